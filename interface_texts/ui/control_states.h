#pragma once
// Saved states of a form's controls, kept in option files so that dialogs
// filled in at length can be reused. The block is keyword text:
//
//   content <form or frame name>
//   begin
//   ctrl <name> <value>          one line per control, in creation order
//   content <frame name>         a nested block for each frame
//   begin ... end
//   end
//
// Values by control (matched by objectName):
//   QLineEdit                         text "..."
//   QComboBox, not editable           pos <index>
//   QComboBox, editable               text "..."
//   QSpinBox (an edit with up-down)   pos <value>
//   QCheckBox, QRadioButton           on | off
//   QPlainTextEdit, QTextEdit         text "..." (not when read-only; line
//                                     breaks stored as CR LF)
//   other buttons with a "Tag" property   id <tag>
//   TFormFrame                        its nested block
// Other widgets write nothing. Main thread only.

#include <QStringList>

class QWidget;
class TBaseIO;
class TTextFileStack;

// Writes the block of `owner` (a form or a frame); false as soon as a write
// fails (later lines are not written).
bool WriteControlStates(TBaseIO* stream, QWidget* owner);

// Reads a block whose "content" line the caller has read already (its name
// is not compared). A control that is missing is looked up again under the
// name `nameMap` gives for it ("stored=used" lines; may be null), and
// ignored when still missing; a "content" block of a missing control, or of
// one that is no frame, is skipped whole. False on a format error: an
// unknown first word ("content", "ctrl", "begin", "end" are exact), a value
// keyword that does not fit the control (keywords ignore letter case) or a
// missing number.
bool ReadControlStates(TTextFileStack& reader, QWidget* owner, const QStringList* nameMap);

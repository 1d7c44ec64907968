#pragma once
// Drop-downs of variable names in the picture property frames, and the
// fields that show a block's picture bindings. Lists are sorted (case
// ignored) and start with one empty entry.

#include <string>

class QComboBox;
class QLineEdit;
class TPictureBlockSource;
class TVarNameSource;
class QWidget;

// An editable drop-down for a variable name: typing never adds an entry.
QComboBox* NewVarNameCombo(QWidget* owner, int minimumWidth = 0);
// The empty entry, then the source's variables of each type letter in turn.
void FillComboBoxWithVarNames(TVarNameSource* source, QComboBox* combo,
                              const std::string& typeLetters);
// The empty entry, every non-empty trimmed line of `text` (may be null),
// then for each type letter the block's variables and dynamic variables of
// that type (no block: none).
void FillComboBoxFromText(TPictureBlockSource* block, QComboBox* combo,
                          const std::string& typeLetters, const char* text);
// The block's picture x, y, angle and scale variables and its visibility
// condition into the five fields (any may be null).
void ShowPictureBindings(TPictureBlockSource* block, QLineEdit* x, QLineEdit* y,
                         QLineEdit* angle, QLineEdit* scale, QLineEdit* visibility);

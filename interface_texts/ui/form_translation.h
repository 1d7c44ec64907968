#pragma once
// Forms translate themselves while they are constructed: TranslateForm loads
// the group named after the form's class from the current language file and
// puts its texts on the form's caption and on its controls, each found by
// objectName. Which property a text kind fills depends on the control:
//
//   QLabel                      1 text, 3 tool tip
//   QAction (menu item)         1 text; separators and "-" items never change
//   QMenu (submenu)             1 title
//   plain QFrame (panel)        3 tool tip
//   QFileDialog                 4 name filters (stored "Text|*.a;*.b" form), 5 title
//   QPushButton                 1 text, 3 tool tip
//   QToolButton (not on a bar)  1 text, 3 tool tip
//   QGroupBox                   1 title, with a blank before and after it
//   QComboBox                   3 tool tip, 7 items ("index=text" lines change
//                               only the listed items)
//   QCheckBox, QRadioButton     1 text, 3 tool tip
//   QLineEdit                   3 tool tip
//   QToolButton on a QToolBar   3 tool tip
//   tab page of a QTabWidget    1 tab text
//   button rows                 objectName + "_Add", "_Del", "_Up", "_Down"
//
// Other controls keep their texts; a form translates them itself with
// InterfaceText. Several parameters of one kind are applied in order, so the
// last wins. Nothing is reported: whatever is missing keeps the design-time
// text. Main thread only.

#include <QString>

class QObject;
class QWidget;
class TInterfaceGroupHolder;

// With the current interface language: translates the window, then gives
// the OK, Cancel and Help controls (each may be null) the general words.
void TranslateForm(TInterfaceGroupHolder& holder, QWidget* window, QObject* okControl,
                   QObject* helpControl, QObject* cancelControl);
// The general form: the file of the interface variant (type, language),
// "zpx.bin" for a null file name. An empty (or blank) language changes
// nothing, the OK, Cancel and Help controls included.
void TranslateFormFromFile(TInterfaceGroupHolder& holder, QWidget* window, const QString& type,
                           QObject* helpControl, QObject* cancelControl, QObject* okControl,
                           const char16_t* fileName, const QString& language);
// Applies the holder's loaded group to the window: its caption (a form, not
// a frame) from the object named after its class, then its controls.
void TranslateComponents(TInterfaceGroupHolder& holder, QWidget* window);
// A button row (add, delete, up, down) met while a form is translated: each
// button from the form's group under the row's objectName followed by
// "_Add", "_Del", "_Up" or "_Down". Anything else is left alone.
void TranslateButtonsFrame(QObject* frame, TInterfaceGroupHolder& holder);
// Kind 1 of the object `key` as the control's text, kind 3 as its tool tip.
void TranslateControlByKey(TInterfaceGroupHolder& holder, QObject* control, const QString& key);

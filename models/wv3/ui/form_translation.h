#pragma once
// The translation of a window of the library when it is made: its caption
// and its controls' texts from the group named after the window's class,
// and the library's words on its OK, Cancel and Help buttons.

#include <string>

class QAbstractButton;
class QComboBox;
class QWidget;

namespace wv3 {

class TInterfaceGroupHolder;

// Loads the group (`group`, or the window's class name when null) into the
// holder. When found: the object named after the group gives the caption
// (kind 1), and every control the window holds, in creation order, takes
// the texts of the object named after it (`objectName`) by its kind: 1
// caption, 3 hint, 4 file filter and 5 title of a file dialog, 7 item list
// of a combo box; a later text of a kind wins. Labels, menu actions (not
// separators), frames, file dialogs, push and tool buttons, group boxes
// (caption padded by a blank on either side), combo boxes, check boxes,
// radio buttons, line edits and tab pages (their tab's text) are
// translated; a frame inside the window that was translated by its own
// group keeps its texts. Then, loaded or not, the given buttons get the library's
// words OK, Cancel and Help.
void TranslateFormByGroup(TInterfaceGroupHolder& holder, QWidget* form, QAbstractButton* ok,
                          QAbstractButton* cancel, QAbstractButton* help,
                          const char* group = nullptr);

// The item list text applied to a combo box's items; the current item stays
// selected.
void ApplyComboItemsText(const std::string& text, QComboBox* combo);

}  // namespace wv3

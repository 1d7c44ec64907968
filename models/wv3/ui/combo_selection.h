#pragma once
// Selecting a combo box item by its text, and boxes whose typed text counts.

#include <string>

class QComboBox;

namespace wv3 {

// Selects the first item equal to `text`; without one, a list-only box
// selects nothing and an editable one gets the text typed in. Whether an
// item was found.
bool SelectComboItem(QComboBox* combo, const std::string& text);

// Makes the box editable (`typed`) or list-only. An editable one leaves its
// text as the user typed it: no inline completion with an item that begins
// with it, and Enter neither adds the text to the items nor swaps it for an
// item differing in letter case.
void SetComboTyped(QComboBox* combo, bool typed);

}  // namespace wv3

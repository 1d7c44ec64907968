#pragma once
// Selecting a combo box item by its text.

#include <string>

class QComboBox;

namespace wv3 {

// Selects the first item equal to `text`; without one, a list-only box
// selects nothing and an editable one gets the text typed in. Whether an
// item was found.
bool SelectComboItem(QComboBox* combo, const std::string& text);

}  // namespace wv3

#pragma once
// The item list of a combo box as a translation gives it: lines of an item
// number, "=" and the item's text.

#include <QStringList>
#include <string>

namespace wv3 {

// Each line "n=text" sets item n (a line without "=" gives an empty text):
// an existing item is replaced, otherwise empty items are appended up to n
// and the text becomes item n. Lines with an empty or negative number, or
// a number of kMaxComboItems or more, are skipped; a number that is no
// number reads as 0. An empty text changes nothing.
constexpr int kMaxComboItems = 65536;
void ApplyComboItemsText(const std::string& text, QStringList* items);

}  // namespace wv3

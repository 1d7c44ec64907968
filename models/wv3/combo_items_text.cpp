/*
 * Applies a translation's numbered lines to a combo box's item list, in the order they stand, so a
 * later line for the same number wins.
 */
#include "combo_items_text.h"

#include <charconv>

#include "foundation/utf_codec.h"
#include "library_files.h"
#include "text_helpers.h"

namespace wv3 {

namespace {
// The item number of a line: a decimal integer, 0 when it is none; beyond
// the 32-bit range it counts as too large.
int64_t ComboItemIndex(const std::string& text) {
  const std::string t = TrimControlsAndBlanks(text);
  const char* begin = t.data();
  const char* end = begin + t.size();
  // std::from_chars accepts a minus sign but no plus, so a plus is skipped here.
  if (begin != end && *begin == '+') ++begin;
  int64_t value = 0;
  const auto [stop, error] = std::from_chars(begin, end, value);
  // Returning the limit makes the caller's range check drop the line.
  if (error == std::errc::result_out_of_range) return kMaxComboItems;
  if (error != std::errc() || stop != end) return 0;
  return value;
}
}  // namespace

void ApplyComboItemsText(const std::string& text, QStringList* items) {
  if (text.empty() || !items) return;
  size_t start = 0;
  while (start <= text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    start = end + 1;
    const auto [indexText, itemText] = SplitAtCharSet(line, "=");
    if (indexText.empty()) continue;
    const int64_t index = ComboItemIndex(indexText);
    if (index < 0 || index >= kMaxComboItems) continue;
    const QString item = Utf8ToUStr(itemText);
    // With two items present, "4=x" fails this test, two empty items are appended and x becomes
    // item 4, counting from 0.
    if (index < items->size()) {
      (*items)[static_cast<qsizetype>(index)] = item;
      continue;
    }
    while (items->size() < index) items->append(QString());
    items->append(item);
  }
}

}  // namespace wv3

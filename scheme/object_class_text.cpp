/*
 * Converts a class list to and from its keyword text. ToText writes the flags first, then the
 * counted entries, then the end word. FromText replaces the list with the numbers it reads, maps
 * them through the holder if there is one, and lets Compact drop what could not be resolved.
 */
#include <climits>
#include <cstdlib>
#include <string>
#include <string_view>

#include "foundation/ascii_case.h"
#include "foundation/text_file_stack.h"
#include "foundation/text_keywords.h"
#include "scheme/class_edits.h"
#include "scheme/object_class_list.h"

TObjectClassLookup::~TObjectClassLookup() = default;
TClassEditApplier::~TClassEditApplier() = default;
TClassEditUndo::~TClassEditUndo() = default;

std::string TObjectClassList::ToText(bool visible, const bool* emptyFlag,
                                     const bool* allFlag) const {
  std::string text = visible ? Kw_classes : Kw_curclasses;
  if (emptyFlag && *emptyFlag) text += std::string(" ") + Kw_empty;
  if (allFlag && *allFlag) text += std::string(" ") + Kw_all;
  // An empty list writes no size part at all, so the entries 3 and 5 give "size 2 3 5" while none
  // gives just the keyword, flags and end.
  if (!items_.empty()) {
    text += std::string(" ") + Kw_size + " " + std::to_string(items_.size());
    for (int32_t entry : items_) text += " " + std::to_string(entry);
  }
  text += std::string(" ") + Kw_end;
  return text;
}

void TObjectClassList::FromText(TTextFileStack& reader, const char*& cursor,
                                const TObjectClassLookup* holder, bool* allFlag,
                                bool* emptyFlag) {
  items_.clear();
  if (allFlag) *allFlag = false;
  if (emptyFlag) *emptyFlag = false;
  for (;;) {
    const std::string word = AsciiLower(reader.ReadValueView(cursor));
    // An empty word means the line ran out, which ends the list just as the end word does.
    if (word.empty() || word == Kw_end) break;
    if (word == Kw_empty) {
      if (emptyFlag) *emptyFlag = true;
    } else if (word == Kw_all) {
      if (allFlag) *allFlag = true;
    } else if (word == Kw_size) {
      // The count is only a hint: entries are kept as the text delivers
      // them, so a damaged count reserves nothing.
      int32_t ignored = 0;
      reader.ReadInt(cursor, &ignored);
    } else {
      const char* p = word.c_str();
      char* end = nullptr;
      const long value = std::strtol(p, &end, 10);
      // A word that does not start with a number, or one outside the int32_t range, becomes -1 and
      // is removed by Compact below.
      items_.push_back(end != p && value >= INT32_MIN && value <= INT32_MAX
                           ? static_cast<int32_t>(value)
                           : -1);
    }
  }
  if (holder)
    for (int32_t& entry : items_)
      if (entry >= 0) entry = holder->FindByNewIndex(entry);
  Compact();
}

#pragma once
// The copier's owned list of strings: exactly Count() entries, each a
// TDynString of its own (possibly empty). Used for command arguments,
// command-line tokens and short folder lists.

#include <cstdint>
#include <memory>
#include <vector>

#include "tools/copier/dyn_string.h"

namespace copier {

class TStringListHolder {
 public:
  int32_t Count() const { return static_cast<int32_t>(items_.size()); }
  const TDynString& operator[](int32_t index) const { return *items_[static_cast<size_t>(index)]; }
  TDynString& operator[](int32_t index) { return *items_[static_cast<size_t>(index)]; }

  void Clear() { items_.clear(); }
  // Nothing when n < 0 or n < Count(); otherwise the list gets exactly n + 1
  // entries, the new ones empty.
  void EnsureIndex(int32_t n);
  TDynString& Add(const char16_t* text);
  TDynString& Add(const std::u16string& text) { return Add(text.c_str()); }
  void Delete(int32_t index);
  // One entry per line (line feeds + 1); one carriage return at the end of
  // each line is dropped; a null or empty text gives an empty list.
  void SetText(const char16_t* text);
  // The tokens of the text: blanks, tabs and line ends separate them; a
  // token opened by one of `quotes` runs to the same character, a doubled
  // one standing for itself; a pair of quotes gives an empty token.
  void Tokenize(const char16_t* text, const char16_t* quotes);

 private:
  std::vector<std::unique_ptr<TDynString>> items_;
};

}  // namespace copier

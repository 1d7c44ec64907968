#pragma once
// The library's integer array: the program's growable array with the few
// operations the library adds.

#include <QString>

#include "foundation/int_array.h"

namespace wv3 {

class TIntArray : public ::TIntArray {
 public:
  // Frees the items: count and capacity 0.
  void Clear();
  // Appends unless present; true when appended.
  bool AddUnique(int32_t value);
  // Stores at `index` (a negative one is ignored); beyond the end the array
  // grows to hold it, and the entries between the old end and the index
  // read -1 (no receiver), never what the memory held.
  void SetAt(int32_t index, int32_t value);
  // Empties the array, then reads signed decimal integers separated by
  // blanks, tabs and commas; any other character ends the list.
  void ParseList(const QString& text);
  // The values joined by "," without blanks; empty for an empty array.
  QString ToText() const;
};

}  // namespace wv3

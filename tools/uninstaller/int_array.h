#pragma once
// The uninstaller's integer array (the package references of the
// installed-files database): the program's growable array with the
// operations the uninstaller adds. It frees its storage when its last entry
// goes.

#include <cstdint>

#include "foundation/int_array.h"

namespace uninstaller {

class TIntArray : public ::TIntArray {
 public:
  explicit TIntArray(int32_t growthStep = 10) { GrowthStep = growthStep; }

  // Frees the storage; the growth step stays.
  void Clear();
  // Exactly n entries (the old ones are lost when new storage is made);
  // with `fill` each becomes `value`.
  void SetCount(int32_t n, int32_t value, bool fill);
  // An index out of range is ignored; the last entry going frees the
  // storage.
  void Delete(int32_t index);

  int32_t operator[](int32_t index) const { return Items[index]; }
};

}  // namespace uninstaller

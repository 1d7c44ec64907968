/*
 * Values of different kinds are copied, matched or ordered by first converting the source into the
 * destination's kind, with the conversion itself left to the shared value functions.
 */
#include "shell/converting_value_transfer.h"

#include <cstdint>
#include <vector>

#include "connections/double_compare.h"
#include "variables/value_compare.h"
#include "variables/value_conversion.h"
#include "variables/var.h"

void TConvertingValueTransfer::CopyValueFrom(TVar* dst, void* cell, void* srcCell, TVar* srcVar) {
  CopyConvertedValue(dst, cell, srcCell, srcVar);
}

bool TConvertingValueTransfer::CompareValueFrom(TVar* dst, void* cell, void* srcCell,
                                                TDoubleCompare* comparer, TVar* srcVar) {
  if (!comparer) return false;
  return CompareConvertedValue(
      dst, cell, srcCell, srcVar,
      [](void* context, double present, double arriving) {
        // The lambda captures nothing; the compare object reaches it through the context pointer.
        return static_cast<TDoubleCompare*>(context)->Equal(present, arriving);
      },
      comparer);
}

void TConvertingValueTransfer::OrderValues(TVar* aVar, void* a, void* b, bool& greater,
                                           bool& less, TVar* bVar) {
  greater = false;
  less = false;
  // Leaving both flags false reads the same as equal values, as does a NaN on either side.
  if (!aVar || !bVar || !a || !b || !aVar->IsPlain() || !bVar->IsPlain()) return;
  // A plain value is bytes without owned parts: the converted copy lives
  // in a scratch cell of the first value's size.
  const int32_t size = aVar->ValueSize();
  if (size <= 0) return;
  // Whole 64-bit words keep the cell aligned for a double; a size of 12 rounds up to 2 words, 16
  // bytes.
  std::vector<uint64_t> scratch((static_cast<size_t>(size) + 7) / 8, 0);
  void* converted = scratch.data();
  CopyConvertedValue(aVar, converted, b, bVar);
  const double x = aVar->ValueAsDouble(a);
  const double y = aVar->ValueAsDouble(converted);
  greater = x > y;
  less = x < y;
}

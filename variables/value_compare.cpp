/*
 * Walks a destination and a source value side by side and hands pairs of doubles to the offer
 * callback until one pair differs. CompareConvertedValue resolves run-time values and passes
 * matrices and structures to the two helpers, which call it again for each element or field, so
 * nested values are handled by recursion. A false result travels straight up and ends the whole
 * walk.
 */
#include "variables/value_compare.h"

#include <limits>

#include "variables/array_var.h"
#include "variables/struct_var.h"
#include "variables/value_conversion.h"
#include "variables/var.h"

namespace {

// Stands in on the destination side only; the source side of an offer is a real value or 0.
constexpr double kCompareNoValue = std::numeric_limits<double>::infinity();

// The first plain value inside a value (for the one offer that reports a
// difference of shape); 0 when there is none.
double FirstPlainValueOf(TVar* var, void* cell) {
  // Each round goes one level down, to element (0, 0) or field 0, so a matrix of structures ends
  // at the first field of its first element. The cell is moved before var, because finding it
  // needs the outer type.
  for (int depth = 0; var && cell && depth < 64; ++depth) {
    if (var->TypeLetter() == 'V') {
      if (!ResolveRuntimeValue(var, cell)) return 0.0;
      continue;
    }
    if (var->TypeLetter() == 'M') {
      auto* matrix = static_cast<TArrayVar*>(var);
      cell = matrix->ElementCell(cell, 0, 0);
      var = matrix->Element;
      continue;
    }
    if (var->TypeLetter() == '{') {
      auto* structure = static_cast<TStructVar*>(var);
      if (structure->FieldCount() == 0) return 0.0;
      cell = structure->FieldCellAddress(0, cell);
      var = structure->GetField(0);
      continue;
    }
    return var->ValueAsDouble(cell);
  }
  return 0.0;
}

bool CompareMatrices(TArrayVar* dst, void* cell, TArrayVar* src, void* srcCell, TValueOffer offer,
                     void* context) {
  int32_t rows = 0, columns = 0, dstRows = 0, dstColumns = 0;
  MatrixDims(srcCell, &rows, &columns);
  MatrixDims(cell, &dstRows, &dstColumns);
  // Shapes must match exactly: 2 by 3 against 3 by 2 differs despite equal element counts. One
  // offer reports it, and the result is false whatever the callback answers.
  if (rows != dstRows || columns != dstColumns || !dst->Element || !src->Element) {
    offer(context, kCompareNoValue, FirstPlainValueOf(src, srcCell));
    return false;
  }
  for (int32_t i = 0; i < rows; ++i)
    for (int32_t j = 0; j < columns; ++j)
      if (!CompareConvertedValue(dst->Element, dst->ElementCell(cell, i, j), src->ElementCell(srcCell, i, j),
                                 src->Element, offer, context))
        return false;
  return true;
}

bool CompareStructures(TStructVar* dst, void* cell, TStructVar* src, void* srcCell,
                       TValueOffer offer, void* context) {
  // The source's fields decide: with 2 in the source and 3 in the destination the third is never
  // looked at, while the other way round it is offered as missing.
  for (int32_t i = 0; i < src->FieldCount(); ++i) {
    TVar* field = src->GetField(i);
    void* fieldCell = src->FieldCellAddress(i, srcCell);
    if (i >= dst->FieldCount()) {
      offer(context, kCompareNoValue, FirstPlainValueOf(field, fieldCell));
      return false;
    }
    if (!CompareConvertedValue(dst->GetField(i), dst->FieldCellAddress(i, cell), fieldCell, field,
                               offer, context))
      return false;
  }
  return true;
}

}  // namespace

bool CompareConvertedValue(TVar* dst, void* cell, void* srcCell, TVar* srcVar, TValueOffer offer,
                           void* context) {
  if (!offer || !srcVar || !srcCell) return true;
  // An empty run-time source would copy nothing, so it counts as equal.
  if (srcVar->TypeLetter() == 'V' && !ResolveRuntimeValue(srcVar, srcCell)) return true;
  if (!dst || !cell || (dst->TypeLetter() == 'V' && !ResolveRuntimeValue(dst, cell)))
    return offer(context, kCompareNoValue, FirstPlainValueOf(srcVar, srcCell));
  const char d = dst->TypeLetter();
  const char s = srcVar->TypeLetter();
  if (d == 'M' && s == 'M')
    return CompareMatrices(static_cast<TArrayVar*>(dst), cell, static_cast<TArrayVar*>(srcVar),
                           srcCell, offer, context);
  if (d == '{' && s == '{')
    return CompareStructures(static_cast<TStructVar*>(dst), cell, static_cast<TStructVar*>(srcVar),
                             srcCell, offer, context);
  // Pairs of unlike shape, such as a matrix against a number, also end here, each side giving its
  // own ValueAsDouble.
  return offer(context, dst->ValueAsDouble(cell), srcVar->ValueAsDouble(srcCell));
}

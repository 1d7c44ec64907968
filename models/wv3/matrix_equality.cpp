/*
 * Compares two matrices of doubles by size and then by raw bytes, after checking through the
 * service functions that both can be read as such.
 */
#include "matrix_equality.h"

#include <cstring>

#include "service_table.h"

namespace wv3 {

namespace {
bool ReadDoubleMatrixAccess(void* matrix, ZPX_ARRAYACCESSDATA* access) {
  *access = ZPX_ARRAYACCESSDATA{};
  if (!Svc.zpxGetVarArrayAccessData(matrix, access)) return false;
  return access->ItemSize == 8 && Svc.zpxGetVarArrayElementType(matrix) == 'D';
}
}  // namespace

bool DoubleMatricesEqual(void* first, void* second, bool* notComparable) {
  ZPX_ARRAYACCESSDATA a, b;
  // If the first matrix fails, the second is not looked at and `b` stays unset, so nothing may use
  // it before the `readable` check.
  const bool readable = ReadDoubleMatrixAccess(first, &a) && ReadDoubleMatrixAccess(second, &b);
  if (notComparable) *notComparable = !readable;
  if (!readable) return true;
  if (a.Rows != b.Rows || a.Cols != b.Cols) return false;
  if (!a.Data) return true;
  // The first matrix has data here, so one without data equals it only if the shared size holds no
  // elements.
  if (!b.Data) return a.Rows <= 0 || a.Cols <= 0;
  // Negative sizes count as 0; 3 rows by 4 columns give 96 bytes.
  const size_t bytes = static_cast<size_t>(a.Rows > 0 ? a.Rows : 0) *
                       static_cast<size_t>(a.Cols > 0 ? a.Cols : 0) * 8;
  // Comparing bytes is stricter than ==: 0.0 and -0.0 differ, while two NaNs of the same bit
  // pattern are equal.
  return std::memcmp(a.Data, b.Data, bytes) == 0;
}

}  // namespace wv3

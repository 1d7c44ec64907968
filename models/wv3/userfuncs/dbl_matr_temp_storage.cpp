/*
 * Keeps a byte copy of a matrix of doubles so that a caller can tell a changed matrix from an
 * unchanged one. Update compares the shape first and the bytes second, and on a difference
 * refreshes the copy in the same call, so a change is normally reported once. Free is the common
 * way back to the empty state.
 */
#include "userfuncs/dbl_matr_temp_storage.h"

#include <cstring>

#include "service_table.h"

namespace wv3 {

void Wv3_DblMatrTempStorage::Free() {
  if (Data) Svc.zpxFree(Data);
  Data = nullptr;
  Rows = Cols = Bytes = 0;
}

Wv3_DblMatrTempStorage& Wv3_DblMatrTempStorage::operator=(
    Wv3_DblMatrTempStorage&& other) noexcept {
  if (this != &other) {
    Free();
    Rows = std::exchange(other.Rows, 0);
    Cols = std::exchange(other.Cols, 0);
    Bytes = std::exchange(other.Bytes, 0);
    Data = std::exchange(other.Data, nullptr);
  }
  return *this;
}

bool Wv3_DblMatrTempStorage::Update(void* matrix) {
  ZPX_ARRAYACCESSDATA access{};
  if (!matrix || !Svc.zpxGetVarArrayAccessData(matrix, &access) || access.ItemSize != 8 ||
      Svc.zpxGetVarArrayElementType(matrix) != 'D')
    return true;
  const int32_t rows = access.Rows, cols = access.Cols;
  if (rows == Rows && cols == Cols) {
    if (!Data) return true;
    if (access.Data && std::memcmp(Data, access.Data, static_cast<size_t>(Bytes)) == 0)
      return true;
  }
  const int64_t wanted = static_cast<int64_t>(rows) * cols * 8;
  if (wanted <= 0 || !access.Data) {
    Free();
    Rows = rows > 0 ? rows : 0;
    Cols = cols > 0 ? cols : 0;
    return false;
  }
  if (wanted > INT32_MAX) {
    Free();
    return false;
  }
  const auto bytes = static_cast<int32_t>(wanted);
  // Bytes is the size of the copy, not of the allocation: after 80 bytes shrink to 8, a return to
  // 80 allocates anew.
  if (bytes > Bytes || !Data) {
    Free();
    Data = Svc.zpxAllocate(bytes);
    if (!Data) return false;
  }
  Bytes = bytes;
  Rows = rows;
  Cols = cols;
  std::memcpy(Data, access.Data, static_cast<size_t>(bytes));
  return false;
}

}  // namespace wv3

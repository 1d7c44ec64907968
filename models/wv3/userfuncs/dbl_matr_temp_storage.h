#pragma once
// The copy of a matrix of doubles that a transferred parameter keeps of the
// last matrix it sent, to tell a changed matrix from an unchanged one.

#include <cstdint>
#include <utility>

namespace wv3 {

struct Wv3_DblMatrTempStorage {
  int32_t Rows = 0;
  int32_t Cols = 0;
  int32_t Bytes = 0;     // Rows × Cols × 8 of the copy held
  void* Data = nullptr;  // the program's memory

  Wv3_DblMatrTempStorage() = default;
  ~Wv3_DblMatrTempStorage() { Free(); }
  Wv3_DblMatrTempStorage(const Wv3_DblMatrTempStorage&) = delete;
  Wv3_DblMatrTempStorage& operator=(const Wv3_DblMatrTempStorage&) = delete;
  // A move takes the copy along and leaves the other empty.
  Wv3_DblMatrTempStorage(Wv3_DblMatrTempStorage&& other) noexcept { *this = std::move(other); }
  Wv3_DblMatrTempStorage& operator=(Wv3_DblMatrTempStorage&& other) noexcept;

  // Frees the copy: all four fields zero.
  void Free();
  bool IsEmpty() const { return !Rows && !Cols && !Bytes && !Data; }
  // True when the matrix variable `matrix` equals the copy. A changed
  // matrix is copied (an empty one empties the copy; when memory for a
  // larger one cannot be had, the copy is left empty). A matrix that cannot
  // be read as doubles counts as unchanged.
  bool Update(void* matrix);
};

}  // namespace wv3

#include "variables/matrix_operations.h"

#include <algorithm>
#include <cstring>

#include "variables/array_var.h"

namespace {

// The value of a matrix variable's cell, as the operations see it.
struct TMatrixView {
  TVar* element = nullptr;
  unsigned char* first = nullptr;  // null for an empty matrix
  int32_t rows = 0;
  int32_t columns = 0;
  size_t size = 0;  // bytes of one element cell

  TMatrixView(TArrayVar* var, void* cell) {
    if (!var || !var->Element) return;
    element = var->Element;
    size = static_cast<size_t>(element->ValueSize());
    first = MatrixDims(cell, &rows, &columns);
  }
  unsigned char* At(int32_t i, int32_t j) const {
    return first + (static_cast<size_t>(i) * columns + j) * size;
  }
};

// A run of n equal slots, slot k at base + k * slotBytes, each holding
// cellsPerSlot element cells: the rows of a matrix, or the cells of one row.
struct TSlots {
  TVar* element;
  unsigned char* base;
  int32_t n;
  int32_t cellsPerSlot;
  size_t size;

  size_t SlotBytes() const { return static_cast<size_t>(cellsPerSlot) * size; }
  unsigned char* Slot(int32_t k) const { return base + static_cast<size_t>(k) * SlotBytes(); }
  void Release(int32_t from, int32_t to) const {
    for (int32_t k = std::max(from, 0); k < std::min(to, n); ++k)
      for (int32_t c = 0; c < cellsPerSlot; ++c) element->ReleaseValue(Slot(k) + c * size);
  }
  void Init(int32_t from, int32_t to) const {
    for (int32_t k = std::max(from, 0); k < std::min(to, n); ++k)
      for (int32_t c = 0; c < cellsPerSlot; ++c) element->InitValue(Slot(k) + c * size);
  }
  // Slot `from` and those after it move so that `from` lands at `to`; the
  // slots pushed off the end are released (when asked), vacated ones
  // initialised.
  void Shift(int32_t from, int32_t to, bool release) const {
    if (to < from) {
      if (from < n) {
        const int32_t k = from - to;
        if (release) Release(to, from);
        std::memmove(Slot(to), Slot(from), static_cast<size_t>(n - from) * SlotBytes());
        Init(n - k, n);
      } else {
        if (release) Release(to, n);
        Init(to, n);
      }
    } else {
      if (to < n) {
        const int32_t k = to - from;
        if (release) Release(n - k, n);
        std::memmove(Slot(to), Slot(from), static_cast<size_t>(n - to) * SlotBytes());
        Init(from, to);
      } else {
        if (release) Release(from, n);
        Init(from, n);
      }
    }
  }
  // Slot a is taken out and put in again at b.
  void Move(int32_t a, int32_t b) const {
    if (a < b)
      std::rotate(Slot(a), Slot(a + 1), Slot(b + 1));
    else if (b < a)
      std::rotate(Slot(b), Slot(a), Slot(a + 1));
  }
  void Swap(int32_t a, int32_t b) const { std::swap_ranges(Slot(a), Slot(a + 1), Slot(b)); }
};

enum class TShiftKind { Rows, RowsPlain, Columns };

bool Shift(TArrayVar* var, void* cell, int32_t from, int32_t to, TShiftKind kind) {
  if (kind == TShiftKind::RowsPlain && (!var || !var->Element || !var->Element->IsPlain()))
    return false;
  from = std::max(from, 0);
  to = std::max(to, 0);
  if (from == to) return true;
  const TMatrixView m(var, cell);
  if (!m.first) return true;
  if (kind == TShiftKind::Columns) {
    for (int32_t i = 0; i < m.rows; ++i)
      TSlots{m.element, m.At(i, 0), m.columns, 1, m.size}.Shift(from, to, true);
  } else {
    TSlots{m.element, m.first, m.rows, m.columns, m.size}.Shift(from, to, kind == TShiftKind::Rows);
  }
  return true;
}

bool MoveValid(int32_t a, int32_t b, int32_t count, int32_t across) {
  return a == b || (a >= 0 && b >= 0 && a < count && b < count && across > 0);
}

// Copies one element value into a cell of the result. Equal plain kinds copy
// their bytes; everything else converts through the element's data copy.
void CopyElement(TVar* dstElement, unsigned char* dst, TVar* srcElement, unsigned char* src) {
  if (dstElement->IsPlain() && srcElement->IsPlain() &&
      dstElement->TypeLetter() == srcElement->TypeLetter())
    std::memcpy(dst, src, static_cast<size_t>(dstElement->ValueSize()));
  else
    dstElement->CopyValueFrom(dst, src, srcElement);
}

// Where a result row or column comes from in the source; -1: nowhere (the
// cell keeps the element default).
struct TIndexMap {
  enum TKind { Same, Insert, Delete, Offset, Shift } kind = Same;
  int32_t position = 0;  // Insert, Delete: the position; Shift: the source start
  int32_t count = 0;     // Insert, Delete: how many; Offset: the offset; Shift: the target start
  int32_t sourceCount = 0;

  int32_t operator()(int32_t r) const {
    switch (kind) {
      case Same:
        return r;
      case Insert:
        return r < position ? r : (r < position + count ? -1 : r - count);
      case Delete:
        return r < position ? r : r + count;
      case Offset:
        return r + count;
      case Shift: {
        // Rows before the smaller start stay; row h from the source start on
        // goes to target start + h - source start.
        if (r < std::min(position, count)) return r < sourceCount ? r : -1;
        if (r < count) return -1;
        const int64_t h = static_cast<int64_t>(r) - count + position;
        return h < sourceCount ? static_cast<int32_t>(h) : -1;
      }
    }
    return -1;
  }
};

// Builds the result in `result` (an empty value of `target`): rows x columns
// cells, each from the source cell the maps give (transposed when asked).
bool BuildResult(TArrayVar* target, void* result, const TMatrixView& src, int64_t rows,
                 int64_t columns, const TIndexMap& rowMap, const TIndexMap& columnMap,
                 bool transpose) {
  if (rows > INT32_MAX || columns > INT32_MAX) return false;
  if (!target->ResizeValue(result, static_cast<int32_t>(rows), static_cast<int32_t>(columns)))
    return false;
  const TMatrixView dst(target, result);
  if (!dst.first) return true;
  for (int32_t i = 0; i < dst.rows; ++i) {
    for (int32_t j = 0; j < dst.columns; ++j) {
      const int32_t si = transpose ? j : rowMap(i);
      const int32_t sj = transpose ? i : columnMap(j);
      if (si < 0 || sj < 0 || si >= src.rows || sj >= src.columns) continue;
      CopyElement(dst.element, dst.At(i, j), src.element, src.At(si, sj));
    }
  }
  return true;
}

// The maps of an insert of `count` rows (columns) before `position` into
// `n` of them; false for a negative count.
bool InsertMap(int64_t position, int64_t count, int32_t n, TIndexMap& map, int64_t& size) {
  if (count < 0) return false;
  position = std::clamp<int64_t>(position, 0, n);
  map.kind = TIndexMap::Insert;
  map.position = static_cast<int32_t>(position);
  if (count > INT32_MAX) return false;
  map.count = static_cast<int32_t>(count);
  size = n + count;
  return true;
}

// The maps of a delete of `count` rows (columns) from `position`: a count
// beyond what remains is cut; nothing to delete gives a copy.
void DeleteMap(int64_t position, int64_t count, int32_t n, TIndexMap& map, int64_t& size) {
  position = std::max<int64_t>(position, 0);
  count = std::min<int64_t>(count, n - position);
  size = n;
  if (count < 1 || position >= n) return;  // a copy
  map.kind = TIndexMap::Delete;
  map.position = static_cast<int32_t>(position);
  map.count = static_cast<int32_t>(count);
  size = n - count;
}

// The maps of an extract of rows (columns) first .. last; false when the
// range is empty after cutting it to the matrix.
bool ExtractMap(int64_t first, int64_t last, int32_t n, TIndexMap& map, int64_t& size) {
  first = std::max<int64_t>(first, 0);
  last = std::min<int64_t>(last, static_cast<int64_t>(n) - 1);
  if (first >= n || last < first) return false;
  map.kind = TIndexMap::Offset;
  map.count = static_cast<int32_t>(first);
  size = last - first + 1;
  return true;
}

// Builds the result of a code other than the in-place moves into `result`.
bool BuildOp(TArrayVar* target, void* result, TArrayVar* srcVar, void* srcCell, int32_t op,
             int32_t a, int32_t b, int32_t c, int32_t d) {
  const TMatrixView src(srcVar, srcCell);
  const int32_t rows = src.rows;
  const int32_t columns = src.columns;
  TIndexMap rowMap, columnMap;
  int64_t newRows = rows, newColumns = columns;
  // Range arguments become counts before the position is clamped.
  const int64_t rowRange = static_cast<int64_t>(b) - a + 1;
  const int64_t columnRange = static_cast<int64_t>(d) - c + 1;
  switch (op) {
    case MatrixOpTranspose:
      return BuildResult(target, result, src, columns, rows, rowMap, columnMap, true);
    case MatrixOpInsertRowRange:
    case MatrixOpInsertRows:
      if (!InsertMap(a, op == MatrixOpInsertRows ? b : rowRange, rows, rowMap, newRows))
        return false;
      break;
    case MatrixOpInsertColumnRange:
    case MatrixOpInsertColumns:
      if (!InsertMap(c, op == MatrixOpInsertColumns ? d : columnRange, columns, columnMap,
                     newColumns))
        return false;
      break;
    case MatrixOpDeleteRowRange:
    case MatrixOpDeleteRows:
      DeleteMap(a, op == MatrixOpDeleteRows ? b : rowRange, rows, rowMap, newRows);
      break;
    case MatrixOpDeleteColumnRange:
    case MatrixOpDeleteColumns:
      DeleteMap(c, op == MatrixOpDeleteColumns ? d : columnRange, columns, columnMap, newColumns);
      break;
    case MatrixOpExtractRange:
    case MatrixOpExtract: {
      int64_t lastRow = b, lastColumn = d;
      if (op == MatrixOpExtract) {
        lastRow = b < 0 ? INT64_MAX : static_cast<int64_t>(a) + b - 1;
        lastColumn = d < 0 ? INT64_MAX : static_cast<int64_t>(c) + d - 1;
      }
      if (!ExtractMap(a, lastRow, rows, rowMap, newRows) ||
          !ExtractMap(c, lastColumn, columns, columnMap, newColumns))
        newRows = newColumns = 0;
      break;
    }
    case MatrixOpShiftRows:
      rowMap = {TIndexMap::Shift, std::max(a, 0), std::max(b, 0), rows};
      break;
    case MatrixOpShiftColumns:
      columnMap = {TIndexMap::Shift, std::max(c, 0), std::max(d, 0), columns};
      break;
    case MatrixOpMove:
      if (!MoveValid(a, b, rows, columns) || !MoveValid(c, d, columns, rows)) return false;
      if (!BuildResult(target, result, src, rows, columns, rowMap, columnMap, false)) return false;
      MoveRow(target, result, a, b);
      MoveColumn(target, result, c, d);
      return true;
    default:
      return false;
  }
  return BuildResult(target, result, src, newRows, newColumns, rowMap, columnMap, false);
}

bool KnownOp(int32_t op) { return (op >= 0 && op <= 10) || (op >= 1000 && op <= 1002); }

}  // namespace

void SortMatrix(TArrayVar* var, void* cell, int32_t index, bool byRow, bool ascending) {
  TMatrixView m(var, cell);
  if (!m.first) return;
  if (var->OneIndex) {  // one row of all its elements
    m.columns = m.rows * m.columns;
    m.rows = 1;
    index = 0;
    byRow = true;
  }
  if (index < 0 || index >= (byRow ? m.rows : m.columns)) return;
  // The slots that move are the columns (by a row) or the rows (by a column).
  const int32_t n = byRow ? m.columns : m.rows;
  const auto key = [&](int32_t k) { return byRow ? m.At(index, k) : m.At(k, index); };
  for (int32_t p = 0; p + 1 < n; ++p) {
    int32_t best = p;
    for (int32_t q = p + 1; q < n; ++q) {
      bool greater = false, less = false;
      m.element->OrderValues(key(q), key(best), greater, less, m.element);
      if (ascending ? less : greater) best = q;
    }
    if (best == p) continue;
    if (byRow) {
      for (int32_t i = 0; i < m.rows; ++i)
        TSlots{m.element, m.At(i, 0), m.columns, 1, m.size}.Swap(p, best);
    } else {
      TSlots{m.element, m.first, m.rows, m.columns, m.size}.Swap(p, best);
    }
  }
}

bool ShiftRows(TArrayVar* var, void* cell, int32_t from, int32_t to) {
  return Shift(var, cell, from, to, TShiftKind::Rows);
}

bool ShiftRowsPlain(TArrayVar* var, void* cell, int32_t from, int32_t to) {
  return Shift(var, cell, from, to, TShiftKind::RowsPlain);
}

bool ShiftColumns(TArrayVar* var, void* cell, int32_t from, int32_t to) {
  return Shift(var, cell, from, to, TShiftKind::Columns);
}

bool MoveRow(TArrayVar* var, void* cell, int32_t a, int32_t b) {
  if (a == b) return true;
  const TMatrixView m(var, cell);
  if (!m.first || !MoveValid(a, b, m.rows, m.columns)) return false;
  TSlots{m.element, m.first, m.rows, m.columns, m.size}.Move(a, b);
  return true;
}

bool MoveColumn(TArrayVar* var, void* cell, int32_t a, int32_t b) {
  if (a == b) return true;
  const TMatrixView m(var, cell);
  if (!m.first || !MoveValid(a, b, m.columns, m.rows)) return false;
  for (int32_t i = 0; i < m.rows; ++i)
    TSlots{m.element, m.At(i, 0), m.columns, 1, m.size}.Move(a, b);
  return true;
}

bool MatrixOp(TArrayVar* srcVar, TArrayVar* dstVar, void* dstCell, void* srcCell, int32_t op,
              int32_t a, int32_t b, int32_t c, int32_t d) {
  if (!srcVar || !srcCell || !srcVar->Element || !KnownOp(op)) return false;
  // The source as its own destination is the in-place form: releasing the
  // destination first would destroy the input.
  const bool inPlace = !dstCell || dstCell == srcCell;
  TArrayVar* target = inPlace ? srcVar : dstVar;
  if (!target || !target->Element) return false;

  if (inPlace) {
    switch (op) {
      case MatrixOpShiftRows:
        return srcVar->Element->IsPlain() ? ShiftRowsPlain(srcVar, srcCell, a, b)
                                          : ShiftRows(srcVar, srcCell, a, b);
      case MatrixOpShiftColumns:
        return ShiftColumns(srcVar, srcCell, c, d);
      case MatrixOpMove: {
        const TMatrixView m(srcVar, srcCell);
        if (!MoveValid(a, b, m.rows, m.columns) || !MoveValid(c, d, m.columns, m.rows))
          return false;
        return MoveRow(srcVar, srcCell, a, b) && MoveColumn(srcVar, srcCell, c, d);
      }
      default:
        break;
    }
  }

  // The result is built apart and replaces the old value only on success.
  unsigned char result[MatrixCellSize] = {};
  SetMatrixBlock(result, nullptr);
  SetMatrixOwner(result, target);
  bool built = false;
  try {
    built = BuildOp(target, result, srcVar, srcCell, op, a, b, c, d);
  } catch (...) {
    target->ReleaseValue(result);
    throw;
  }
  if (!built) {
    target->ReleaseValue(result);
    return false;
  }
  void* cell = inPlace ? srcCell : dstCell;
  target->ReleaseValue(cell);
  SetMatrixBlock(cell, MatrixBlockOf(result));
  SetMatrixOwner(cell, target);
  return true;
}

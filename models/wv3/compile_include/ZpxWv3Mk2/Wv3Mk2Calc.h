// What the C++ code Wv3 generates from a block's user functions relies on:
// the guards of a calculation, the program's no-value double, the value
// types of the user variables, their conversion to a number, and the
// exchange of the values with the variables of the model's block.
#ifndef ZPXWV3MK2_CALC_H
#define ZPXWV3MK2_CALC_H

#include <dlfcn.h>
#include <math.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <stdexcept>
#include <type_traits>
#include <vector>

#define ZPXCPP_TRY try
#define ZPXCPP_CATCHALL catch (...)

// A service function of the program by name (null outside the program).
inline void* ZpxWv3Mk2Service(const char* name) {
  void* program = dlopen(nullptr, RTLD_NOW);
  if (!program) return nullptr;
  void* function = dlsym(program, name);
  dlclose(program);
  return function;
}

// The program's no-value double (infinity when the code runs outside it).
inline double ZpxWv3Mk2ProgramHugeDouble() {
  double value = std::numeric_limits<double>::infinity();
  auto get = reinterpret_cast<int32_t (*)(double*)>(ZpxWv3Mk2Service("zpxGetHugeDouble"));
  if (get) get(&value);
  return value;
}
static const double zpxcppHugeDouble = ZpxWv3Mk2ProgramHugeDouble();

// A logical value: yes or no.
class Wv3_Boolean {
 public:
  Wv3_Boolean() = default;
  template <typename T>
  Wv3_Boolean(T value) : Value(value != 0) {}
  operator bool() const { return Value; }

 private:
  bool Value = false;
};

// A logical value with three states: yes, no and unknown.
class Wv3_TriLogic {
 public:
  Wv3_TriLogic() = default;
  template <typename T>
  Wv3_TriLogic(T value) : State(value == 0 ? 0 : value == 1 ? 1 : -1) {}
  Wv3_TriLogic(Wv3_Boolean value) : State(bool(value) ? 1 : 0) {}
  bool IsTrue() const { return State == 1; }
  bool IsFalse() const { return State == 0; }
  bool IsUnknown() const { return State < 0; }
  operator double() const { return State < 0 ? zpxcppHugeDouble : State; }

 private:
  int State = -1;
};

// Whether a value is one number (the no-value result a calculation that
// failed gives).
template <typename T>
using Wv3_IfNumber = std::enable_if_t<std::is_floating_point_v<T>, int>;

// An array of numbers.
class Wv3_Array {
 public:
  Wv3_Array() = default;
  explicit Wv3_Array(size_t count, double value = 0) : Items(count, value) {}
  // One number: an array of that one item.
  template <typename T, Wv3_IfNumber<T> = 0>
  Wv3_Array(T value) : Items(1, value) {}
  size_t Count() const { return Items.size(); }
  size_t size() const { return Items.size(); }
  void SetCount(size_t count) { Items.resize(count, 0); }
  // An item out of the array throws, and the calculation gives no value.
  double& operator[](size_t i) { return Items.at(i); }
  double operator[](size_t i) const { return i < Items.size() ? Items[i] : zpxcppHugeDouble; }
  double* Data() { return Items.data(); }
  const double* Data() const { return Items.data(); }

 private:
  std::vector<double> Items;
};

// A matrix of numbers, row after row.
class Wv3_Matrix {
 public:
  Wv3_Matrix() = default;
  Wv3_Matrix(size_t rows, size_t columns, double value = 0)
      : RowCount(rows), ColumnCount(columns), Items(rows * columns, value) {}
  // One number: a matrix of one row and one column.
  template <typename T, Wv3_IfNumber<T> = 0>
  Wv3_Matrix(T value) : RowCount(1), ColumnCount(1), Items(1, value) {}
  size_t Rows() const { return RowCount; }
  size_t Cols() const { return ColumnCount; }
  size_t Count() const { return Items.size(); }
  // New sizes; the cells are all `value` then.
  void SetSize(size_t rows, size_t columns, double value = 0) {
    RowCount = rows;
    ColumnCount = columns;
    Items.assign(rows * columns, value);
  }
  // A cell out of the matrix throws, and the calculation gives no value.
  double& operator()(size_t row, size_t column) {
    if (row >= RowCount || column >= ColumnCount) throw std::out_of_range("Wv3_Matrix");
    return Items[row * ColumnCount + column];
  }
  double operator()(size_t row, size_t column) const {
    return row < RowCount && column < ColumnCount ? Items[row * ColumnCount + column]
                                                  : zpxcppHugeDouble;
  }
  double* Data() { return Items.data(); }
  const double* Data() const { return Items.data(); }

 private:
  size_t RowCount = 0, ColumnCount = 0;
  std::vector<double> Items;
};

// A table function of one argument: values at rising arguments, linear
// between them.
class Wv3_OneArgFunc {
 public:
  void Add(double x, double y) { Points.push_back({x, y}); }
  double operator()(double x) const {
    if (Points.empty()) return zpxcppHugeDouble;
    if (x <= Points.front().X) return Points.front().Y;
    for (size_t i = 1; i < Points.size(); ++i)
      if (x <= Points[i].X) {
        const TPoint& a = Points[i - 1];
        const TPoint& b = Points[i];
        return b.X == a.X ? b.Y : a.Y + (b.Y - a.Y) * (x - a.X) / (b.X - a.X);
      }
    return Points.back().Y;
  }

 private:
  struct TPoint {
    double X, Y;
  };
  std::vector<TPoint> Points;
};

// A table function of two arguments: rows of one-argument tables at rising
// first arguments, linear between them.
class Wv3_TwoArgFunc {
 public:
  void AddRow(double x, const Wv3_OneArgFunc& row) { Rows.push_back({x, row}); }
  double operator()(double x, double y) const {
    if (Rows.empty()) return zpxcppHugeDouble;
    if (x <= Rows.front().X) return Rows.front().F(y);
    for (size_t i = 1; i < Rows.size(); ++i)
      if (x <= Rows[i].X) {
        const TRow& a = Rows[i - 1];
        const TRow& b = Rows[i];
        const double fa = a.F(y), fb = b.F(y);
        return b.X == a.X ? fb : fa + (fb - fa) * (x - a.X) / (b.X - a.X);
      }
    return Rows.back().F(y);
  }

 private:
  struct TRow {
    double X;
    Wv3_OneArgFunc F;
  };
  std::vector<TRow> Rows;
};

// A calculation's result as one number.
inline double wv3_AsDouble(double value) { return value; }
inline double wv3_AsDouble(Wv3_Boolean value) { return bool(value) ? 1.0 : 0.0; }
inline double wv3_AsDouble(const Wv3_TriLogic& value) { return double(value); }
inline double wv3_AsDouble(const Wv3_Array& value) { return value.Count() ? value[0] : zpxcppHugeDouble; }
inline double wv3_AsDouble(const Wv3_Matrix& value) {
  return value.Rows() && value.Cols() ? value(0, 0) : zpxcppHugeDouble;
}

// The values of the model's block variables. A number, a logical and a
// three-state value lie in the block's data as one double (8 bytes); a
// matrix or an array as a matrix cell of the program (16 bytes), whose
// address is the handle the program's matrix services take. Templates step
// through the variables by the storage letter of each ("D" or "M").
#define Wv3_ZPXSIZE_D 8
#define Wv3_ZPXSIZE_M 16

// How the program describes a matrix cell's elements (one 8-byte slot per
// field).
struct ZpxWv3Mk2ArrayAccess {
  union { int32_t Exists; uint64_t ExistsSlot; };
  union { int32_t Rows; uint64_t RowsSlot; };
  union { int32_t Cols; uint64_t ColsSlot; };
  union { int32_t ItemSize; uint64_t ItemSizeSlot; };
  union { void* Data; uint64_t DataSlot; };
};
static_assert(sizeof(ZpxWv3Mk2ArrayAccess) == 40, "the program's matrix access record");

// The elements of a block's matrix as numbers, row after row (logical
// elements as 0 and 1); false when the cell is no matrix of numbers or
// logicals.
inline bool ZpxWv3Mk2ReadCells(void* handle, size_t* rows, size_t* cols, std::vector<double>* cells) {
  using TGet = int32_t (*)(void*, ZpxWv3Mk2ArrayAccess*);
  static const TGet get = reinterpret_cast<TGet>(ZpxWv3Mk2Service("zpxGetVarArrayAccessData"));
  ZpxWv3Mk2ArrayAccess access{};
  if (!handle || !get || !get(handle, &access)) return false;
  cells->clear();
  *rows = *cols = 0;
  if (!access.Data || access.Rows <= 0 || access.Cols <= 0) return access.ItemSize == 8 || access.ItemSize == 1;
  const size_t count = static_cast<size_t>(access.Rows) * static_cast<size_t>(access.Cols);
  const auto* bytes = static_cast<const unsigned char*>(access.Data);
  if (access.ItemSize == 8) {
    cells->resize(count);
    std::memcpy(cells->data(), bytes, count * 8);
  } else if (access.ItemSize == 1) {
    cells->reserve(count);
    for (size_t i = 0; i < count; ++i) cells->push_back(bytes[i] ? 1.0 : 0.0);
  } else {
    return false;
  }
  *rows = static_cast<size_t>(access.Rows);
  *cols = static_cast<size_t>(access.Cols);
  return true;
}

// Gives a block's matrix of numbers the size and the cells (row after row).
inline bool ZpxWv3Mk2WriteCells(void* handle, size_t rows, size_t cols, const double* cells) {
  using TResize = int32_t (*)(void*, int32_t, int32_t, int32_t, ZpxWv3Mk2ArrayAccess*);
  static const TResize resize = reinterpret_cast<TResize>(ZpxWv3Mk2Service("zpxResizeVarArray"));
  const size_t limit = static_cast<size_t>(std::numeric_limits<int32_t>::max());
  if (!handle || !resize || rows > limit || cols > limit) return false;
  if (rows == 0 || cols == 0) rows = cols = 0;
  ZpxWv3Mk2ArrayAccess access{};
  if (!resize(handle, static_cast<int32_t>(rows), static_cast<int32_t>(cols), 0, &access)) return false;
  if (rows == 0) return true;
  if (!access.Data || access.ItemSize != 8 || static_cast<size_t>(access.Rows) != rows ||
      static_cast<size_t>(access.Cols) != cols)
    return false;
  std::memcpy(access.Data, cells, rows * cols * 8);
  return true;
}

// Reading a variable of the block into a value of its type.
template <typename T, Wv3_IfNumber<T> = 0>
inline bool wv3_ReadBlockVar(T& value, const void* cell) {
  if (!cell) return false;
  double number;
  std::memcpy(&number, cell, 8);
  value = static_cast<T>(number);
  return true;
}
inline bool wv3_ReadBlockVar(Wv3_Boolean& value, const void* cell) {
  double number;
  if (!wv3_ReadBlockVar(number, cell)) return false;
  value = Wv3_Boolean(number);
  return true;
}
inline bool wv3_ReadBlockVar(Wv3_TriLogic& value, const void* cell) {
  double number;
  if (!wv3_ReadBlockVar(number, cell)) return false;
  value = Wv3_TriLogic(number);
  return true;
}
inline bool wv3_ReadBlockVar(Wv3_Matrix& value, void* handle) {
  size_t rows = 0, cols = 0;
  std::vector<double> cells;
  if (!ZpxWv3Mk2ReadCells(handle, &rows, &cols, &cells)) return false;
  value.SetSize(rows, cols);
  if (!cells.empty()) std::memcpy(value.Data(), cells.data(), cells.size() * 8);
  return true;
}
// An array takes every element of the block's matrix, row after row.
inline bool wv3_ReadBlockVar(Wv3_Array& value, void* handle) {
  size_t rows = 0, cols = 0;
  std::vector<double> cells;
  if (!ZpxWv3Mk2ReadCells(handle, &rows, &cols, &cells)) return false;
  value.SetCount(cells.size());
  if (!cells.empty()) std::memcpy(value.Data(), cells.data(), cells.size() * 8);
  return true;
}

// Writing a value into a variable of the block.
inline bool wv3_WriteBlockVar(void* cell, double value) {
  if (!cell) return false;
  std::memcpy(cell, &value, 8);
  return true;
}
inline bool wv3_WriteBlockVar(void* cell, Wv3_Boolean value) { return wv3_WriteBlockVar(cell, bool(value) ? 1.0 : 0.0); }
inline bool wv3_WriteBlockVar(void* cell, const Wv3_TriLogic& value) { return wv3_WriteBlockVar(cell, double(value)); }
inline bool wv3_WriteBlockVar(void* handle, const Wv3_Matrix& value) {
  return ZpxWv3Mk2WriteCells(handle, value.Rows(), value.Cols(), value.Data());
}
// An array goes out as a matrix of one row.
inline bool wv3_WriteBlockVar(void* handle, const Wv3_Array& value) {
  return ZpxWv3Mk2WriteCells(handle, value.Count() ? 1 : 0, value.Count(), value.Data());
}

#endif  // ZPXWV3MK2_CALC_H

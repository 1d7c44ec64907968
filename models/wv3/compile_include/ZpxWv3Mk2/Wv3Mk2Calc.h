// What the C++ code Wv3 generates from a block's user functions relies on:
// the guards of a calculation, the program's no-value double, the value
// types of the user variables and their conversion to a number.
#ifndef ZPXWV3MK2_CALC_H
#define ZPXWV3MK2_CALC_H

#include <dlfcn.h>
#include <math.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <type_traits>
#include <vector>

#define ZPXCPP_TRY try
#define ZPXCPP_CATCHALL catch (...)

// The program's no-value double (infinity when the code runs outside it).
inline double ZpxWv3Mk2ProgramHugeDouble() {
  double value = std::numeric_limits<double>::infinity();
  void* program = dlopen(nullptr, RTLD_NOW);
  if (!program) return value;
  auto get = reinterpret_cast<int32_t (*)(double*)>(dlsym(program, "zpxGetHugeDouble"));
  if (get) get(&value);
  dlclose(program);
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
  double& operator[](size_t i) { return Items.at(i); }
  double operator[](size_t i) const { return i < Items.size() ? Items[i] : zpxcppHugeDouble; }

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
  double& operator()(size_t row, size_t column) { return Items.at(row * ColumnCount + column); }
  double operator()(size_t row, size_t column) const {
    return row < RowCount && column < ColumnCount ? Items[row * ColumnCount + column]
                                                  : zpxcppHugeDouble;
  }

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

#endif  // ZPXWV3MK2_CALC_H

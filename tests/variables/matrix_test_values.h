#pragma once
// Matrix variables and values for the tests: a variable made from its type
// string, and a value cell that is initialised by the variable and released
// when the test ends. The cell lies at an odd address on purpose, as cells
// inside a structure's value area may.

#include <cstdint>
#include <memory>
#include <string>

#include "variables/array_var.h"
#include "variables/var_factory.h"

// A matrix variable of the type string ("MI", "MMD" ...), with the factory's
// matrix kind registered.
inline std::unique_ptr<TArrayVar> MakeMatrixVar(const std::string& typeText,
                                                bool oneIndex = false) {
  RegisterArrayVarKind();
  size_t position = 0;
  auto* var = dynamic_cast<TArrayVar*>(VarFromTypeString(typeText, position));
  if (var) var->OneIndex = oneIndex ? 1 : 0;
  return std::unique_ptr<TArrayVar>(var);
}

class TMatrixValue {
 public:
  // Initialised by `var` (its default value), optionally then set from a
  // value text such as "{{1, 2}, {3, 4}}".
  explicit TMatrixValue(TArrayVar* var, const std::string& text = std::string()) : var_(var) {
    var_->InitValue(cell());
    if (!text.empty()) var_->ParseValueFull(cell(), text, true);
  }
  ~TMatrixValue() { MatrixOwnerOf(cell())->ReleaseValue(cell()); }
  TMatrixValue(const TMatrixValue&) = delete;
  TMatrixValue& operator=(const TMatrixValue&) = delete;

  unsigned char* cell() { return bytes_ + 3; }
  std::string Text() { return MatrixOwnerOf(cell())->FormatValue(cell(), true); }
  int32_t Rows() {
    int32_t rows = 0;
    MatrixDims(cell(), &rows, nullptr);
    return rows;
  }
  int32_t Columns() {
    int32_t columns = 0;
    MatrixDims(cell(), nullptr, &columns);
    return columns;
  }

 private:
  TArrayVar* var_;
  alignas(16) unsigned char bytes_[MatrixCellSize + 8] = {};
};

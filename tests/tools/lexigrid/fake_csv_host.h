#pragma once
// The answers to a CSV import's questions, for the tests and the fuzz target:
// with `accept` the columns split into `args` arguments (or ArgsFor's) and
// the rest values, and the header guess is flipped with flipHeader; what was
// asked is kept.

#include <cstdint>
#include <functional>

#include "tools/lexigrid/csv_records.h"

namespace lexigrid {

class TFakeCsvHost : public TCsvImportHost {
 public:
  bool AskCsvColumns(int32_t n, int32_t& a, int32_t& v, bool& header) override {
    asked = n;
    guessed = header;
    if (!accept) return false;
    a = ArgsFor ? ArgsFor(n) : args;
    v = n - a;
    header = header != flipHeader;
    return true;
  }
  void ShowNotEnoughColumns() override { ++notEnough; }
  int32_t asked = 0;
  bool guessed = false;
  bool accept = true;
  int32_t args = 2;
  bool flipHeader = false;
  int notEnough = 0;
  std::function<int32_t(int32_t)> ArgsFor;  // the arguments of n columns, else args
};

}  // namespace lexigrid

#pragma once
// TIntervalHelper: a model's set of non-negative integers with one
// question, the smallest number not in the set. Models use it to hand out
// free numbers (item numbers, indexes, name suffixes).

#include <cstdint>

#include "foundation/int_interval_table.h"
#include "helper_objects/helper_object.h"

class TIntervalHelper : public THelperObject {
 public:
  // `fromZero`: free numbers are counted from 0, otherwise from 1.
  explicit TIntervalHelper(bool fromZero) : fromZero_(fromZero) {}

  int32_t TypeCode() const override { return hocInterval; }
  // 0 empties the set (result 1); others give 0.
  int32_t Command(int32_t command, intptr_t a, intptr_t b) override;
  // 1 whether counting from zero, 2 the smallest free number.
  int32_t GetInt(int32_t id, int32_t index) override;
  // 1 sets counting from zero, 2 adds the value (negative ones are ignored).
  void SetInt(int32_t id, int32_t index, int32_t value) override;

 private:
  TIntIntervalTable set_;
  bool fromZero_;
};

#pragma once
// Records that a state graph's blocks exchange through the program's
// function calls: little-endian, every field in its own 8-byte slot, the
// first holding the record's size in bytes. A receiver refuses a record
// smaller than it needs.

#include <cstddef>
#include <cstdint>

#include "service_api/zpx_model_api.h"

namespace stovik {

struct TPositionRecord {
  ZPX_SLOT_I32(Size);
  ZPX_SLOT_I32(Automatic);
  ZPX_SLOT_I32(Number);
  double Value;
  double InitialValue;
};
static_assert(sizeof(TPositionRecord) == 40);
static_assert(offsetof(TPositionRecord, Value) == 24);

// Which fields of a TCalcDataRecord hold data.
enum : int32_t {
  kCalcDataA = 1, kCalcDataP = 2, kCalcDataTP = 4, kCalcDataCalc = 8,
  kCalcDataTStart = 16, kCalcDataTEnd = 32, kCalcDataTDur = 64
};

struct TCalcDataRecord {
  ZPX_SLOT_I32(Size);
  ZPX_SLOT_I32(Flags);
  // The matrix values of the leader's dynamic variables, or null.
  ZPX_SLOT_PTR(void*, A);
  ZPX_SLOT_PTR(void*, P);
  ZPX_SLOT_PTR(void*, TP);
  ZPX_SLOT_PTR(void*, Calc);
  double TStart;
  double TEnd;
  double TDur;
};
static_assert(sizeof(TCalcDataRecord) == 72);
static_assert(offsetof(TCalcDataRecord, Calc) == 40);
static_assert(offsetof(TCalcDataRecord, TStart) == 48);

}  // namespace stovik

#pragma once
// What a data reader block does with the results a state graph's leader
// sends it: the outputs it has take the fields of the record that changed,
// each with its ready signal, and outside the calculation the change is
// passed on at once.

#include <cstdint>

namespace stovik {

// The reader's seven outputs in the order A, p, tp, Calc, tstart, tend,
// tdur: their variable index (the table row), the row of their ready
// signal and whether the block currently has them as outputs.
struct TDataReaderOutput {
  int32_t Row = -1;
  int32_t ReadyRow = -1;
  bool Present = false;
};
constexpr int32_t kDataReaderOutputs = 7;

// Applies a received TCalcDataRecord (`record`, null or as sent) to the
// block's value area laid out by the data reader's variable table. Each
// field is read only when the record's size covers it. `linked`: the block
// has chain data (then the change travels on to the connected blocks).
// The outputs copied, as a bit set in the order above.
uint32_t ApplyCalcData(const void* record, void* block, void* area,
                       const TDataReaderOutput (&outputs)[kDataReaderOutputs], bool linked);

}  // namespace stovik

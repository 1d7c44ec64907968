/*
 * Takes a result record from the graph's leader into the value area of a data reader block. Each
 * field has to be flagged, present as an output, covered by the record's size and different from
 * the stored value before it is copied and its ready signal raised. The returned bit set uses the
 * bit positions of the record's flags, and it also decides whether and where the change is passed
 * on.
 */
#include "data_reader_outputs.h"

#include <cstddef>
#include <cstring>

#include "chain_mmmn.h"
#include "chain_records.h"
#include "service_table.h"
#include "value_area.h"
#include "var_tables.h"

namespace stovik {

namespace {

// Byte offset of a data reader variable in its value area.
int32_t DataReaderOffset(int32_t row) {
  const TVarDescr* table = DataGetVarTable();
  // Rows 0 and 1 stand at offsets 0 and 1 once the table is laid out; other values there mean the
  // layout still has to be computed.
  if (table[0].Offset != 0 || table[1].Offset != 1) VarTableLayout(DataGetVarTable(), 0, 0);
  return table[row].Offset;
}

}  // namespace

uint32_t ApplyCalcData(const void* record, void* block, void* area,
                       const TDataReaderOutput (&outputs)[kDataReaderOutputs], bool linked) {
  if (!record || !area) return 0;
  int32_t size = 0;
  std::memcpy(&size, record, sizeof size);
  // The record must reach its last pointer; each time below is read only
  // when the record covers it as well.
  if (size < static_cast<int32_t>(offsetof(TCalcDataRecord, Calc) + sizeof(void*))) return 0;
  TCalcDataRecord data;
  std::memset(&data, 0, sizeof data);
  std::memcpy(&data, record,
              static_cast<size_t>(size) < sizeof data ? static_cast<size_t>(size) : sizeof data);
  void* const matrices[4] = {data.A, data.P, data.TP, data.Calc};
  const double times[3] = {data.TStart, data.TEnd, data.TDur};
  uint32_t copied = 0;
  for (int32_t k = 0; k < kDataReaderOutputs; ++k) {
    const TDataReaderOutput& output = outputs[k];
    // Bit k of Flags belongs to output k: 1 for A, up to 64 for tdur.
    if (!(data.Flags & (1 << k)) || !output.Present || output.Row < 0) continue;
    void* target = AreaAt(area, DataReaderOffset(output.Row));
    if (k < 4) {
      if (!matrices[k]) continue;
      if (Svc.zpxCompareVarArray(target, matrices[k], -1.0) != 0) continue;
      Svc.zpxCopyVarArray(target, matrices[k]);
    } else {
      // For tstart (k = 4) the record must reach 48 + 8 = 56 bytes, for tend 64 and for tdur 72.
      const size_t end = offsetof(TCalcDataRecord, TStart) + sizeof(double) * (k - 3);
      if (static_cast<size_t>(size) < end) continue;
      // Compared by bytes, so an unchanged NaN is not reported as new on every update.
      if (std::memcmp(target, &times[k - 4], sizeof(double)) == 0) continue;
      std::memcpy(target, &times[k - 4], sizeof(double));
    }
    AreaSetFlag(area, DataReaderOffset(output.ReadyRow), true);
    // Row 1 is raised with whichever output changed, beside that output's own signal.
    AreaSetFlag(area, DataReaderOffset(1), true);
    copied |= 1u << k;
  }
  if (!copied || Svc.zpxCalcProcessIsRunning()) return copied;
  Svc.zpxActivateOutputConnections(nullptr, 1);
  if (linked && ControlValueChangedFunctionId != 0) {
    for (int32_t k = 0; k < kDataReaderOutputs; ++k) {
      if (copied & (1u << k))
        Svc.zpxCallConnectedBlocksFunction(block, outputs[k].Row, 4, ControlValueChangedFunctionId,
                                           nullptr);
    }
  }
  return copied;
}

}  // namespace stovik

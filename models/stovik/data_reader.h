#pragma once
// The data reader block: the results of the state graph in its subsystem
// (intensity matrix, probabilities, calculation state and transient times)
// as ordinary outputs. The user picks which outputs exist; the block keeps
// its variables in line with its table.

#include <cstdint>

#include "data_reader_outputs.h"
#include "linked_block.h"

namespace stovik {

class TDataGet : public TGlobalLinkedBlock {
 public:
  explicit TDataGet(ZPX_BLOCKDATA* blockData);
  ~TDataGet() override;

  bool FunctionCall(const ZPX_FUNCTIONCALLDATA* data, int32_t* answer) override;
  int32_t Setup() override;
  void SaveText() override;
  void LoadText(const char* text) override;

  // The variable check: 0 when the structure is the table's (the block
  // brings its structure in line first), 1 for a foreign one met while
  // the block changes its own structure.
  int32_t CheckVars(const char* signature);
  // Takes a received TCalcDataRecord into the outputs.
  void TakeCalcData(const void* record);

  bool Busy = false;
  TDataReaderOutput Outputs[kDataReaderOutputs];
};

}  // namespace stovik

extern "C" __attribute__((visibility("default"))) int32_t DataGet(int32_t mode,
                                                                  ZPX_BLOCKDATA* data,
                                                                  void* extra);

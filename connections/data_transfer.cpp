#include "connections/data_transfer.h"

#include <atomic>

namespace {

std::atomic<uint64_t> gTransferLayoutGeneration{1};

}  // namespace

uint64_t TransferLayoutGeneration() {
  return gTransferLayoutGeneration.load(std::memory_order_acquire);
}

void InvalidateTransferLayouts() {
  gTransferLayoutGeneration.fetch_add(1, std::memory_order_acq_rel);
}

void TDataTransferBlock::Clear() {
  InvalidateTransferLayouts();
  Source = TTransferSource();
  entries_ = nullptr;
  ownedEntries_.reset();
  sectionStart_.fill(0);
  entryCount_.fill(0);
  plainSectionsOnly_ = true;
  blocks_.reset();
  receivers_ = nullptr;
  blockCount_ = 0;
  typedWatch_.reset();
  connectorWatch_.reset();
}

void TDataTransferBlock::Allocate(TTransferCounters& counters) {
  InvalidateTransferLayouts();
  int32_t total = 0;
  for (int32_t s = 0; s < kTransferSectionCount; ++s) {
    sectionStart_[s] = total;
    entryCount_[s] = counters.Section[s] / kTransferSectionWidth[s];
    total += counters.Section[s];
  }
  plainSectionsOnly_ = true;
  for (int32_t s = 0; s < kTransferSectionCount; ++s)
    if (s != tsDirect && s != tsFlag && entryCount_[s] > 0) plainSectionsOnly_ = false;
  ownedEntries_.reset();
  entries_ = nullptr;
  if (total > kInlineEntries) {
    ownedEntries_.reset(new void*[static_cast<size_t>(total)]());
    entries_ = ownedEntries_.get();
  } else if (total > 0) {
    for (void*& slot : inlineEntries_) slot = nullptr;
    entries_ = inlineEntries_;
  }
  blockCount_ = counters.Blocks;
  blocks_.reset(blockCount_ > 0 ? new TBlock*[static_cast<size_t>(blockCount_)]() : nullptr);
  receivers_ = blocks_.get();
  typedWatch_.reset();
  connectorWatch_.reset();
  if (counters.Watched) {
    if (counters.TypedWatch > 0)
      typedWatch_.reset(new TDoubleCompare*[static_cast<size_t>(counters.TypedWatch)]());
    if (counters.ConnectorWatch > 0)
      connectorWatch_.reset(new TDoubleCompare*[static_cast<size_t>(counters.ConnectorWatch)]());
  }
  const bool watched = counters.Watched;
  counters.Reset();
  counters.Watched = watched;
  counters.Section = sectionStart_;
}

void TDataTransferBlock::AddEntry(TTransferCounters& counters, bool fill,
                                  TTransferSection section, void* a, void* b, void* c, void* d) {
  const int32_t width = kTransferSectionWidth[section];
  if (fill) {
    void* const values[4] = {a, b, c, d};
    void** slot = entries_ + counters.Section[section];
    for (int32_t i = 0; i < width; ++i) slot[i] = values[i];
  }
  counters.Section[section] += width;
}

void TDataTransferBlock::AddDestBlock(TTransferCounters& counters, bool fill, TBlock* block) {
  if (fill) blocks_[static_cast<size_t>(counters.Blocks)] = block;
  ++counters.Blocks;
}

void TDataTransferBlock::AddDirect(TTransferCounters& counters, bool fill, void* address) {
  AddEntry(counters, fill, tsDirect, address);
}

void TDataTransferBlock::AddTyped(TTransferCounters& counters, bool fill, TVar* variable,
                                  void* address, TDoubleCompare* watch) {
  AddEntry(counters, fill, tsTyped, variable, address);
  if (fill && typedWatch_) typedWatch_[static_cast<size_t>(counters.TypedWatch)] = watch;
  ++counters.TypedWatch;
}

void TDataTransferBlock::AddFlag(TTransferCounters& counters, bool fill, void* address) {
  AddEntry(counters, fill, tsFlag, address);
}

void TDataTransferBlock::AddConnectorCopy(TTransferCounters& counters, bool fill,
                                          TVarConnector* connector, TVar* varStruct,
                                          void* dataArea, TDoubleCompare* watch) {
  AddEntry(counters, fill, tsConnector, connector, varStruct, dataArea);
  if (fill && connectorWatch_)
    connectorWatch_[static_cast<size_t>(counters.ConnectorWatch)] = watch;
  ++counters.ConnectorWatch;
}

void TDataTransferBlock::AddBusCopy(TTransferCounters& counters, bool fill,
                                    TVarConnector* connector, TVar* channelVar,
                                    void* channelValue) {
  AddEntry(counters, fill, tsBus, connector, channelVar, channelValue);
}

void TDataTransferBlock::AddPortStructCopy(TTransferCounters& counters, bool fill,
                                           TVar* sourceVar, void* sourceValue,
                                           TVar* destinationVar, void* destinationValue) {
  AddEntry(counters, fill, tsPortStruct, sourceVar, sourceValue, destinationVar,
           destinationValue);
}

void TDataTransferBlock::AddFollowOn(TTransferCounters& counters, bool fill,
                                     TDataTransferArray* transfers) {
  AddEntry(counters, fill, tsFollowOn, transfers);
}

void TDataTransferArray::Allocate(int32_t n) {
  InvalidateTransferLayouts();
  items_.reset(n > 0 ? new TDataTransferBlock[static_cast<size_t>(n)] : nullptr);
  count_ = n > 0 ? n : 0;
  State = 2;
}

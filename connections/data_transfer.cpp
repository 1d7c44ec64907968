/*
 * Builds the pointer tables that a transfer walks. The Add* calls run twice: the first pass only
 * advances the counters, Allocate sizes the arrays from them and turns the counts into start
 * positions, and the second pass writes the pointers. The array sizes come from the first pass
 * alone, so the second must make the same calls. Clearing or sizing an item or an array also moves
 * the layout generation on, which tells holders of flat copies to rebuild.
 */
#include "connections/data_transfer.h"

#include <algorithm>
#include <atomic>
#include <new>

#include "variables/var.h"

std::atomic<uint64_t> gTransferLayoutGeneration{1};

void InvalidateTransferLayouts() {
  gTransferLayoutGeneration.fetch_add(1, std::memory_order_acq_rel);
}

// Must run while blockCount_ still describes the old contents: it alone tells whether the union
// holds an array to delete or a single block pointer. Setting the members back to null and 0 makes
// a second call harmless.
void TDataTransferBlock::ReleaseArrays() {
  if (entries_ != inlineEntries_) delete[] entries_;
  entries_ = nullptr;
  if (blockCount_ > 1) delete[] receivers_.many;
  receivers_.many = nullptr;
  blockCount_ = 0;
}

void TDataTransferBlock::Clear() {
  InvalidateTransferLayouts();
  Source = TTransferSource();
  ReleaseArrays();
  // With all starts equal, EntryCount gives 0 for every section.
  sectionStart_.fill(0);
  plainSectionsOnly_ = true;
  watch_.reset();
}

// Example: counts of 1 direct, 2 typed and 1 flag pointers give the starts 0, 1, 3 and then 4 for
// the remaining sections and the end. The total of 4 exceeds the two inline slots, so the item
// gets its own array, and the typed section holds (3 - 1) / 2 = 1 entry.
void TDataTransferBlock::Allocate(TTransferCounters& counters) {
  InvalidateTransferLayouts();
  ReleaseArrays();
  int32_t total = 0;
  plainSectionsOnly_ = true;
  for (int32_t s = 0; s < kTransferSectionCount; ++s) {
    sectionStart_[s] = total;
    // A count that reaches the width means at least one entry in a section that is neither a plain
    // copy nor a flag.
    if (s != tsDirect && s != tsFlag && counters.Section[s] >= kTransferSectionWidth[s])
      plainSectionsOnly_ = false;
    total += counters.Section[s];
  }
  sectionStart_[kTransferSectionCount] = total;
  if (total > kInlineEntries) {
    entries_ = new void*[static_cast<size_t>(total)]();
  } else if (total > 0) {
    // The inline slots may still hold pointers from an earlier layout; the heap array is zeroed by
    // its initializer instead.
    for (void*& slot : inlineEntries_) slot = nullptr;
    entries_ = inlineEntries_;
  }
  // Set only after ReleaseArrays has used the old count, and before filling, because ReceiverSlot
  // chooses the union member by it.
  blockCount_ = counters.Blocks > 0 ? counters.Blocks : 0;
  if (blockCount_ > 1)
    receivers_.many = new TBlock*[static_cast<size_t>(blockCount_)]();
  else
    receivers_.one = nullptr;
  watch_.reset();
  if (counters.Watched && (counters.TypedWatch > 0 || counters.ConnectorWatch > 0)) {
    watch_ = std::make_unique<TDataTransferBlockWatchers>();
    if (counters.TypedWatch > 0)
      watch_->Typed.reset(new TDoubleCompare*[static_cast<size_t>(counters.TypedWatch)]());
    if (counters.ConnectorWatch > 0)
      watch_->Connector.reset(new TDoubleCompare*[static_cast<size_t>(counters.ConnectorWatch)]());
  }
  // Reset also drops Watched, so it is carried over. Blocks and the watch indices restart at 0,
  // while the section counters become absolute positions in entries_.
  const bool watched = counters.Watched;
  counters.Reset();
  counters.Watched = watched;
  std::copy_n(sectionStart_.begin(), kTransferSectionCount, counters.Section.begin());
}

// While filling, the section's counter is the absolute index of its next free slot. Only the first
// `width` values are stored, so the null defaults of a narrower entry never reach the array.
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
  // With a single receiving block the index is ignored and the pointer goes into the union itself.
  if (fill) ReceiverSlot(counters.Blocks) = block;
  ++counters.Blocks;
}

void TDataTransferBlock::AddDirect(TTransferCounters& counters, bool fill, void* address) {
  AddEntry(counters, fill, tsDirect, address);
}

void TDataTransferBlock::AddTyped(TTransferCounters& counters, bool fill, TVar* variable,
                                  void* address, TDoubleCompare* watch) {
  AddEntry(counters, fill, tsTyped, variable, address);
  // The index advances even when no slots exist or `watch` is null, so slot i belongs to typed
  // entry i.
  if (fill && watch_ && watch_->Typed) watch_->Typed[static_cast<size_t>(counters.TypedWatch)] = watch;
  ++counters.TypedWatch;
}

void TDataTransferBlock::AddFlag(TTransferCounters& counters, bool fill, void* address) {
  AddEntry(counters, fill, tsFlag, address);
}

void TDataTransferBlock::AddConnectorCopy(TTransferCounters& counters, bool fill,
                                          TVarConnector* connector, TVar* varStruct,
                                          void* dataArea, TDoubleCompare* watch) {
  AddEntry(counters, fill, tsConnector, connector, varStruct, dataArea);
  if (fill && watch_ && watch_->Connector)
    watch_->Connector[static_cast<size_t>(counters.ConnectorWatch)] = watch;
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

void TDataTransferArray::ReleaseItems() {
  if (!items_) return;
  // The items were built by placement new in pool memory, so their destructors are called by hand.
  // The pool takes the size back from count_, which therefore has to stay unchanged until then.
  for (int32_t i = count_; i-- > 0;) items_[i].~TDataTransferBlock();
  GiveSmallObject(items_, sizeof(TDataTransferBlock) * static_cast<size_t>(count_));
  items_ = nullptr;
  count_ = 0;
}

void TDataTransferArray::Allocate(int32_t n) {
  InvalidateTransferLayouts();
  ReleaseItems();
  if (n > 0) {
    items_ = static_cast<TDataTransferBlock*>(
        TakeSmallObject(sizeof(TDataTransferBlock) * static_cast<size_t>(n)));
    for (int32_t i = 0; i < n; ++i) new (&items_[i]) TDataTransferBlock();
    count_ = n;
  }
  State = 2;
}

// Both fields are cleared first, so a variable that is not plain leaves HasPlainCopy false. A
// plain structure is recorded by its variable, any other plain variable by its byte size.
void TTransferSource::SetPlainCopyInfo(const TVar* variable) {
  PlainSize = 0;
  PlainStructType = nullptr;
  if (variable->TypeLetter() == '{') {
    if (variable->IsPlain()) PlainStructType = variable;
  } else if (variable->IsPlain()) {
    PlainSize = variable->ValueSize();
  }
}

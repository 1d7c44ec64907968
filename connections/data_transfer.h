#pragma once
// The compiled data transfer of one source: TDataTransferBlock holds what a
// connection's source gives (its value, flag and variable) and one flat
// array of pointers to everything the value goes to, in sections; a block's
// TDataTransferArray holds one item per outgoing source. Link compilation
// fills the items in two passes (counting, then filling, through the Add*
// operations with the same arguments); the calculation walks them every
// cycle without lookups or allocation.

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>

#include "foundation/small_object_pool.h"

class TArrayVar;
class TBlock;
class TDataTransferArray;
class TDoubleCompare;
class TVar;
class TVarConnector;

// Sections of an item's pointer array, in array order, and the pointers one
// entry of each takes.
enum TTransferSection : int32_t {
  tsDirect,      // destination address (same type, plain copy)
  tsTyped,       // destination variable, destination address (converted)
  tsFlag,        // address of a flag to raise
  tsConnector,   // connector, destination variable structure, data area
  tsBus,         // channel connector, channel variable, channel value
  tsPortStruct,  // source variable, source value, destination variable, destination value
  tsFollowOn,    // a TDataTransferArray to run afterwards
  kTransferSectionCount
};
inline constexpr std::array<int32_t, kTransferSectionCount> kTransferSectionWidth = {1, 2, 1, 3,
                                                                                     3, 4, 1};

// While counting: the pointers each section needs; while filling: the next
// free slot of each section. The watch indices count typed and connector
// copies (one watch slot each).
struct TTransferCounters {
  std::array<int32_t, kTransferSectionCount> Section{};
  int32_t Blocks = 0;
  bool Watched = false;
  int32_t TypedWatch = 0;
  int32_t ConnectorWatch = 0;

  void Reset() { *this = TTransferCounters(); }
};

// The index descriptor of a source that is one element of a matrix: which
// element it is and, when the source's condition selects elements, the
// number the condition must show for this element to be carried.
enum : int32_t {
  tikNone = 0,      // no descriptor
  tikElement = 1,   // an element; the condition (if any) does not select
  tikSelected = 3,  // an element the condition selects (kinds above 2 gate)
};
struct TTransferIndex {
  int32_t Kind = tikNone;
  int32_t Row = 0;       // the element in the source matrix
  int32_t Column = 0;
  int32_t Selector = 0;  // a selector ("C", "H", "I") condition must equal this
  // A matrix condition: the element (Row, Column) of this matrix must
  // exist and be non-zero.
  TArrayVar* ConditionMatrix = nullptr;

  bool Gates() const { return Kind > 2; }
};

// What the source point describes.
struct TTransferSource {
  // Read by every transfer, so kept together at the front.
  char SourceType = 0;  // type letter; 0: nothing to transfer
  char FlagType = 0;
  char FlagElementType = 0;
  char VarStructType = 0;
  // Plain-copy information: the value size of a plain variable or the type of
  // a structure of plain type; neither: the value needs its variable.
  int32_t PlainSize = 0;
  void* FlagAddress = nullptr;  // the value's notify flag, raised with it
  void* SourceAddress = nullptr;
  TTransferIndex Index;  // for a flag that selects matrix elements
  const void* PlainStructType = nullptr;
  TVarConnector* SourceConnector = nullptr;
  void* DataArea = nullptr;
  TVar* VarStruct = nullptr;

  bool HasPlainCopy() const { return PlainSize != 0 || PlainStructType != nullptr; }
  // The plain-copy information of `variable`.
  void SetPlainCopyInfo(const TVar* variable);
};

class TDataTransferBlock {
  // What every transfer reads comes first, so that a plain item's run
  // touches few cache lines. Two pointers (a plain copy and a Start flag,
  // the common item) live in the item itself, without a second fetch, and
  // so does a single receiving block; an item of more has an array of its
  // own. A compiled scheme holds one item per connected output: what only
  // some items need (watch slots) lies apart.
  static constexpr int32_t kInlineEntries = 2;
  void** entries_ = nullptr;  // inlineEntries_ or an array of its own
  // The receiving blocks: the one in place, more in an array of their own.
  union {
    TBlock* one;
    TBlock** many;
  } receivers_{nullptr};
  // Where each section's pointers begin, and behind the last their end:
  // a section's entries are the pointers up to the next start.
  std::array<int32_t, kTransferSectionCount + 1> sectionStart_{};
  int32_t blockCount_ = 0;
  bool plainSectionsOnly_ = true;

 public:
  // What the last transfer carried (kind letter 0: nothing), for the
  // clearing of one-shot signals after the whole array has run.
  char LastType = 0;

 private:
  void* inlineEntries_[kInlineEntries] = {};

 public:
  TDataTransferBlock() = default;
  ~TDataTransferBlock() { ReleaseArrays(); }
  TDataTransferBlock(const TDataTransferBlock&) = delete;
  TDataTransferBlock& operator=(const TDataTransferBlock&) = delete;

  // Nothing to transfer: no source, no entries, no blocks, no watch slots.
  void Clear();
  // Sizes the arrays from counted `counters` and turns them into the
  // section starts for the filling pass. Watch slots exist only when a
  // destination is watched.
  void Allocate(TTransferCounters& counters);

  // The filling steps; each advances `counters` alike in both passes and
  // writes only when `fill` is set. A watch slot receives `watch` (the
  // watched end's comparer) when the item has watch slots.
  void AddDestBlock(TTransferCounters& counters, bool fill, TBlock* block);
  void AddDirect(TTransferCounters& counters, bool fill, void* address);
  void AddTyped(TTransferCounters& counters, bool fill, TVar* variable, void* address,
                TDoubleCompare* watch);
  void AddFlag(TTransferCounters& counters, bool fill, void* address);
  void AddConnectorCopy(TTransferCounters& counters, bool fill, TVarConnector* connector,
                        TVar* varStruct, void* dataArea, TDoubleCompare* watch);
  void AddBusCopy(TTransferCounters& counters, bool fill, TVarConnector* connector,
                  TVar* channelVar, void* channelValue);
  void AddPortStructCopy(TTransferCounters& counters, bool fill, TVar* sourceVar,
                         void* sourceValue, TVar* destinationVar, void* destinationValue);
  void AddFollowOn(TTransferCounters& counters, bool fill, TDataTransferArray* transfers);

  bool IsEmpty() const { return Source.SourceType == 0; }
  // Entries (not pointers) of a section.
  int32_t EntryCount(TTransferSection section) const {
    return (sectionStart_[section + 1] - sectionStart_[section]) / kTransferSectionWidth[section];
  }
  // The pointers of entry `index` of a section.
  void* const* Entry(TTransferSection section, int32_t index) const {
    return entries_ + sectionStart_[section] + index * kTransferSectionWidth[section];
  }
  // Only plain copies and flags: no entry needs the source's variable, a
  // port structure or a nested array.
  bool PlainSectionsOnly() const { return plainSectionsOnly_; }
  int32_t BlockCount() const { return blockCount_; }
  TBlock* const* Blocks() const { return blockCount_ > 1 ? receivers_.many : &receivers_.one; }
  // Null when no destination is watched.
  TDoubleCompare* const* TypedWatchSlots() const {
    return watch_ ? watch_->Typed.get() : nullptr;
  }
  TDoubleCompare* const* ConnectorWatchSlots() const {
    return watch_ ? watch_->Connector.get() : nullptr;
  }

  TVar* LastVar = nullptr;
  void* LastValue = nullptr;

  TTransferSource Source;

 private:
  void AddEntry(TTransferCounters& counters, bool fill, TTransferSection section, void* a,
                void* b = nullptr, void* c = nullptr, void* d = nullptr);

  // Frees the entry and receiver arrays of their own.
  void ReleaseArrays();
  TBlock*& ReceiverSlot(int32_t index) {
    return blockCount_ > 1 ? receivers_.many[index] : receivers_.one;
  }

  // The comparers of watched destinations: one slot per typed copy and
  // per connector copy.
  struct TDataTransferBlockWatchers {
    std::unique_ptr<TDoubleCompare*[]> Typed;
    std::unique_ptr<TDoubleCompare*[]> Connector;
  };
  std::unique_ptr<TDataTransferBlockWatchers> watch_;
};

class TDataTransferArray {
  // The items lie in one piece of the small-object pool (one item, a block
  // with one connected output, is the common case): no heap header, no
  // rounding, and no count in front of them, which count_ holds.
  TDataTransferBlock* items_ = nullptr;
  int32_t count_ = 0;

 public:
  TDataTransferArray() = default;
  ~TDataTransferArray() { Allocate(0); }
  TDataTransferArray(const TDataTransferArray&) = delete;
  TDataTransferArray& operator=(const TDataTransferArray&) = delete;

  // 1 while a transfer over this array runs, 2 when idle.
  uint8_t State = 2;

  // n new, empty items (none for n <= 0); state 2.
  void Allocate(int32_t n);
  void Clear() { Allocate(0); }
  int32_t Count() const { return count_; }
  TDataTransferBlock& Item(int32_t index) { return items_[static_cast<size_t>(index)]; }

 private:
  void ReleaseItems();
};

// The layout generation of all compiled transfers: it changes whenever an
// item or an array is cleared or sized again, and when a holder of value
// areas the items point into says they are about to move. Flat copies of
// the items (the calculation's transfer pass) compare it to know they are
// stale. It is read once or twice every calculation cycle: one load.
extern std::atomic<uint64_t> gTransferLayoutGeneration;
inline uint64_t TransferLayoutGeneration() {
  return gTransferLayoutGeneration.load(std::memory_order_acquire);
}
void InvalidateTransferLayouts();

/*
 * Carries the values of a block's outgoing connections to their destinations, one array of
 * prepared items at a time. RunDataTransferArray tries the plain copy on each item first and falls
 * back to TransferItem, which checks the condition, finds the source value and serves the
 * remaining kinds of entry. What an item last carried stays in its LastType, LastVar and
 * LastValue, and a second walk uses these to clear signals once the whole array has run. The
 * initial, refresh and for-each walks share the same items and the same State mark. Nested arrays
 * are reached by recursion, and that mark stops an array from being entered twice.
 */
#include "execution/data_transfer_run.h"

#include <cstdint>
#include <cstring>

#include "connections/data_transfer.h"
#include "connections/double_compare.h"
#include "scheme/block.h"
#include "scheme/macro_block.h"
#include "variables/array_var.h"
#include "variables/struct_var.h"
#include "variables/value_compare.h"
#include "variables/value_conversion.h"
#include "variables/var.h"
#include "variables/var_connector.h"

namespace {

// The array is marked running for the walk and idle again afterwards, also
// when a copy throws (running out of memory while resizing a destination).
class TTransferRunMark {
 public:
  // The constructor does not look at the old State, so a walk has to test for 1 before it makes
  // the mark; a second mark on the same array would set it idle while the outer walk still runs.
  explicit TTransferRunMark(TDataTransferArray& array) : array_(array) { array_.State = 1; }
  ~TTransferRunMark() { array_.State = 2; }
  TTransferRunMark(const TTransferRunMark&) = delete;
  // A copy would run the destructor a second time and end the running state early.
  TTransferRunMark& operator=(const TTransferRunMark&) = delete;

 private:
  TDataTransferArray& array_;
};

// The value a connector names below a root variable whose cell holds
// `area`. The connector's cached address is not used: it is kept for the
// address of the block's own root cell, which the item does not hold.
void* TransferConnectorCell(TVarConnector* connector, TVar* root, void* area, bool grow) {
  // The target is tested here as well, so callers may use connector->Target freely once they get a
  // cell back.
  if (!connector || !connector->Target || !root || !area) return nullptr;
  if (connector->PathLength <= 0) return nullptr;
  // CellAddress wants the address of the cell that holds the pointer, so a local stands in for the
  // block's root cell. With `grow` set the lookup may enlarge the value to reach the element;
  // sources are looked up without it, destinations with it.
  void* rootCell = area;
  return root->CellAddress(connector->Path(), grow, &rootCell, connector->PathLength);
}

// The element a bus-channel entry names inside the channel's own value.
void* TransferChannelCell(TVarConnector* connector, TVar* channelVar, void* channelValue) {
  if (!connector || !channelVar || !channelValue) return nullptr;
  // An empty path means the channel as a whole, unlike in TransferConnectorCell, where it yields
  // no cell.
  if (connector->PathLength <= 0 || !connector->Path()) return channelValue;
  return channelVar->CellAddress(connector->Path(), true, channelValue, connector->PathLength);
}

// A null variable counts as no signal, so callers may pass a connector's target untested.
bool TransferIsSignal(const TVar* variable) {
  return variable && variable->TypeLetter() == 'S';
}

// A plain value of the source's kind, one fixed-size store.
inline void TransferPlainCopy(const TTransferSource& source, void* destination,
                              const void* value) {
  // The constant length lets the compiler turn the memcpy into one load and one store, and neither
  // address needs to be aligned.
  if (source.PlainSize == 8) {
    std::memcpy(destination, value, 8);
    return;
  }
  switch (source.PlainSize) {
    case 1: std::memcpy(destination, value, 1); return;
    case 2: std::memcpy(destination, value, 2); return;
    case 4: std::memcpy(destination, value, 4); return;
    case 8: std::memcpy(destination, value, 8); return;
    default: break;
  }
  // Other positive sizes, 16 for instance, are copied with the length known only at run time.
  if (source.PlainSize > 0) {
    std::memcpy(destination, value, static_cast<size_t>(source.PlainSize));
    return;
  }
  // With no positive size the value is a structure whose block is copied whole, its length taken
  // from the source's type; the destination's block must therefore have the same layout. Equal
  // blocks are skipped because memcpy must not be given overlapping memory. Without a structure
  // type nothing is copied.
  if (const auto* type = static_cast<const TStructVar*>(source.PlainStructType)) {
    uint8_t* to = TStructVar::ValueBlock(destination);
    const uint8_t* from = TStructVar::ValueBlock(value);
    if (to && from && to != from) std::memcpy(to, from, static_cast<size_t>(type->BlockSize()));
  }
}

// The source's variable and value, run-time values resolved; false when
// there is nothing to carry.
bool TransferResolveSource(TDataTransferBlock& item, TVar*& variable, void*& value) {
  const TTransferSource& source = item.Source;
  // Both results are written before the checks, so they can be non-null although the function
  // returns false; they count only after true.
  variable = source.SourceConnector ? source.SourceConnector->Target : nullptr;
  value = source.SourceAddress;
  if (!value)
    value = TransferConnectorCell(source.SourceConnector, source.VarStruct, source.DataArea, false);
  if (!value) return false;
  // The variable and value found so far are those of the run-time holder; resolving comes last
  // because it needs both.
  if (source.SourceType == 'V' && !ResolveRuntimeValue(variable, value)) return false;
  return true;
}

// A selector's value, whatever its width.
int32_t TransferSelectorValue(char type, const void* address) {
  // All widths are read as signed: a 'C' byte of 0xFF gives -1 and matches a Selector of -1, not
  // 255.
  switch (type) {
    case 'C': return *static_cast<const int8_t*>(address);
    case 'H': {
      int16_t v;
      std::memcpy(&v, address, sizeof v);
      return v;
    }
    default: {
      int32_t v;
      std::memcpy(&v, address, sizeof v);
      return v;
    }
  }
}

// An item without a flag address is unconditional. A condition type not handled here leaves the
// item open too, while a gating matrix condition that cannot be looked up closes it.
bool TransferConditionOpen(const TTransferSource& source) {
  if (!source.FlagAddress) return true;
  const TTransferIndex& index = source.Index;
  switch (source.FlagType) {
    case 'L':
    case 'S': return *static_cast<const uint8_t*>(source.FlagAddress) != 0;
    case 'C':
    case 'H':
    case 'I':
      // The selector names the one element of the matrix that travels.
      return !index.Gates() ||
             TransferSelectorValue(source.FlagType, source.FlagAddress) == index.Selector;
    // Here the flag address is that of a whole matrix, and the item looks at the one element at
    // its Row and Column. With Row 1 and Column 2 it travels only while that element is non-zero.
    case 'M': {
      if (!index.Gates()) return true;
      if (!index.ConditionMatrix) return false;
      // Outside the condition matrix's rows and columns nothing is selected.
      const unsigned char* element =
          index.ConditionMatrix->ElementCell(source.FlagAddress, index.Row, index.Column);
      return element && *element != 0;
    }
    default: return true;
  }
}

// Lets the watchers of a destination see the new value before it lands:
// matrices and structures element by element.
void TransferOfferToWatchers(TDoubleCompare* watch, TVar* destination, void* cell, TVar* source,
                             void* value) {
  // The lambda captures nothing so that it can be passed as a plain function pointer; the watcher
  // travels through the context argument instead.
  CompareConvertedValue(
      destination, cell, value, source,
      [](void* context, double present, double arriving) {
        return static_cast<TDoubleCompare*>(context)->Equal(present, arriving);
      },
      watch);
}

// The destinations that need the source's variable (converted copies,
// elements, channels), the port structure copies and the nested arrays:
// kept out of the plain path.
__attribute__((noinline)) void TransferItemConverted(TDataTransferBlock& item, TVar* variable,
                                                     void* value) {
  // Without a source variable there is nothing to convert from, so typed, connector and bus
  // entries are skipped. Port structures and nested arrays further down still run, since they
  // bring their own sources.
  if (variable) {
    // The watch slots run parallel to the entries: slot i belongs to entry i. The whole table may
    // be absent, and so may a single slot.
    TDoubleCompare* const* typedWatch = item.TypedWatchSlots();
    for (int32_t i = 0, n = item.EntryCount(tsTyped); i < n; ++i) {
      // A typed entry is a pair: the destination variable and its cell.
      void* const* e = item.Entry(tsTyped, i);
      auto* destination = static_cast<TVar*>(e[0]);
      if (!destination || !e[1]) continue;
      if (typedWatch && typedWatch[i])
        TransferOfferToWatchers(typedWatch[i], destination, e[1], variable, value);
      destination->CopyValueFrom(e[1], value, variable);
    }
  }

  if (variable) {
    TDoubleCompare* const* connectorWatch = item.ConnectorWatchSlots();
    for (int32_t i = 0, n = item.EntryCount(tsConnector); i < n; ++i) {
      // A connector entry holds the connector, the root variable its path starts from and the area
      // of that root.
      void* const* e = item.Entry(tsConnector, i);
      auto* connector = static_cast<TVarConnector*>(e[0]);
      void* cell = TransferConnectorCell(connector, static_cast<TVar*>(e[1]), e[2], true);
      if (!cell) continue;
      if (connectorWatch && connectorWatch[i])
        TransferOfferToWatchers(connectorWatch[i], connector->Target, cell, variable, value);
      connector->Target->CopyValueFrom(cell, value, variable);
    }
    // Bus entries are copied without an offer to watchers.
    for (int32_t i = 0, n = item.EntryCount(tsBus); i < n; ++i) {
      void* const* e = item.Entry(tsBus, i);
      auto* connector = static_cast<TVarConnector*>(e[0]);
      auto* channelVar = static_cast<TVar*>(e[1]);
      void* cell = TransferChannelCell(connector, channelVar, e[2]);
      // The conversion follows the type of the named element; when the connector has no target,
      // the channel's own variable is used.
      TVar* target = connector && connector->Target ? connector->Target : channelVar;
      if (cell && target) target->CopyValueFrom(cell, value, variable);
    }
  }
  for (int32_t i = 0, n = item.EntryCount(tsPortStruct); i < n; ++i) {
    // The entry is source variable, source value, destination variable, destination value, and it
    // is skipped unless all four are there.
    void* const* e = item.Entry(tsPortStruct, i);
    if (e[0] && e[1] && e[2] && e[3])
      static_cast<TVar*>(e[2])->CopyValueFrom(e[3], e[1], static_cast<TVar*>(e[0]));
  }
  // A nested array runs to its end, its own signal clearing included, before the outer walk goes
  // on to the next item.
  for (int32_t i = 0, n = item.EntryCount(tsFollowOn); i < n; ++i)
    if (auto* nested = static_cast<TDataTransferArray*>(item.Entry(tsFollowOn, i)[0]))
      RunDataTransferArray(*nested);

}

// The common item: a plain value of a fixed size at a fixed place, carried
// by straight copies into same-kind destinations and raising Start flags,
// with no condition and no copy that needs the source's variable. Returns
// false when the item is not of this kind (nothing is touched then); the
// full transfer handles it.
template <size_t Size>
inline void TransferPlainRun(void* const* entries, int32_t count, const void* value) {
  // Direct entries take one pointer each and lie side by side, so the first entry's address serves
  // as an array. None of them is tested for null.
  for (int32_t i = 0; i < count; ++i) std::memcpy(entries[i], value, Size);
}

// Signals, matrices and '{' values are refused because they may need clearing after the walk, and
// 'V' because its value must be resolved first.
__attribute__((always_inline)) inline bool TransferItemPlainKind(const TDataTransferBlock& item) {
  const TTransferSource& source = item.Source;
  const char type = source.SourceType;
  return item.PlainSectionsOnly() && !source.FlagAddress && source.SourceAddress && type != 0 &&
         type != 'V' && type != 'S' && type != 'M' && type != '{';
}

__attribute__((always_inline)) inline bool TransferItemPlain(TDataTransferBlock& item) {
  const TTransferSource& source = item.Source;
  const char type = source.SourceType;
  void* value = source.SourceAddress;
  if (!TransferItemPlainKind(item)) return false;
  const int32_t direct = item.EntryCount(tsDirect);
  if (direct > 0) {
    void* const* entries = item.Entry(tsDirect, 0);
    // The size is settled before the first store, so a refusal leaves every destination untouched
    // and the full transfer can start afresh. An item with no direct entries never gets here,
    // whatever its size, and only raises flags and marks receivers.
    switch (source.PlainSize) {
      case 8: TransferPlainRun<8>(entries, direct, value); break;
      case 4: TransferPlainRun<4>(entries, direct, value); break;
      case 2: TransferPlainRun<2>(entries, direct, value); break;
      case 1: TransferPlainRun<1>(entries, direct, value); break;
      default: return false;
    }
  }
  if (const int32_t flags = item.EntryCount(tsFlag); flags > 0) {
    void* const* entries = item.Entry(tsFlag, 0);
    for (int32_t i = 0; i < flags; ++i)
      if (void* flag = entries[i]) *static_cast<uint8_t*>(flag) = 1;
  }
  TBlock* const* receivers = item.Blocks();
  for (int32_t i = 0, n = item.BlockCount(); i < n; ++i)
    if (receivers[i] && receivers[i]->Parent) receivers[i]->Parent->MarkForRefresh();
  // The variable was never looked up, so none is recorded; AfterTransferItem does not need it for
  // the types that pass here.
  item.LastType = type;
  item.LastVar = nullptr;
  item.LastValue = value;
  return true;
}

}  // namespace

// Accepts more than the fast path does: a direct copy of 16 bytes counts as plain here, though
// TransferItemPlain takes only sizes 1, 2, 4 and 8 and leaves that one to the general copy.
bool TransferItemIsPlain(const TDataTransferBlock& item) {
  if (!TransferItemPlainKind(item)) return false;
  return item.EntryCount(tsDirect) == 0 || item.Source.PlainSize > 0;
}

// True means the value was carried. False means the item is empty, its condition is closed, its
// source has no value or its signal is not raised; nothing has been written to a destination then.
bool TransferItem(TDataTransferBlock& item) {
  if (TransferItemPlain(item)) return true;
  // Forgets the previous cycle's transfer before any early return. Otherwise an item that carries
  // nothing now could have its old value cleared by AfterTransferItem.
  item.LastType = 0;
  item.LastVar = nullptr;
  item.LastValue = nullptr;
  const TTransferSource& source = item.Source;
  if (source.SourceType == 0) return false;
  if (source.FlagAddress && !TransferConditionOpen(source)) return false;
  // The common case, a value at a fixed place, needs neither the source's
  // variable nor a lookup; the variable is read only where a copy needs it.
  TVar* variable = nullptr;
  void* value = source.SourceAddress;
  char type = source.SourceType;
  // After resolving, the variable's own letter replaces the source type. A 'V' that turns out to
  // hold a signal thus becomes 'S', is held back while zero and is cleared after the walk.
  if (!value || type == 'V') {
    if (!TransferResolveSource(item, variable, value)) return false;
    if (variable) type = variable->TypeLetter();
  } else if (item.EntryCount(tsTyped) + item.EntryCount(tsConnector) + item.EntryCount(tsBus) >
                 0 ||
             type == 'M' || type == '{') {
    // Matrices and '{' values need the variable even without converting entries, because
    // AfterTransferItem calls ClearSignals on it.
    variable = source.SourceConnector ? source.SourceConnector->Target : nullptr;
  }
  // A signal travels only while raised: at zero there are no copies, no Start flags and no refresh
  // marks, and LastType stays 0.
  if (type == 'S' && *static_cast<const int8_t*>(value) == 0) return false;

  for (int32_t i = 0, n = item.EntryCount(tsDirect); i < n; ++i)
    TransferPlainCopy(source, item.Entry(tsDirect, i)[0], value);

  for (int32_t i = 0, n = item.EntryCount(tsFlag); i < n; ++i)
    if (void* flag = item.Entry(tsFlag, i)[0]) *static_cast<uint8_t*>(flag) = 1;

  if (item.EntryCount(tsTyped) + item.EntryCount(tsConnector) + item.EntryCount(tsBus) +
          item.EntryCount(tsPortStruct) + item.EntryCount(tsFollowOn) >
      0)
    TransferItemConverted(item, variable, value);

  TBlock* const* receivers = item.Blocks();
  for (int32_t i = 0, n = item.BlockCount(); i < n; ++i)
    if (receivers[i] && receivers[i]->Parent) receivers[i]->Parent->MarkForRefresh();

  // This is the resolved type, not SourceType; the walk over the array decides by it whether
  // clearing is needed.
  item.LastType = type;
  item.LastVar = variable;
  item.LastValue = value;
  return true;
}

// Consumes the signals of a finished transfer. The condition signal is reset even if the item
// carried nothing, while the source is cleared only if LastType shows that it travelled.
void AfterTransferItem(TDataTransferBlock& item) {
  const TTransferSource& source = item.Source;
  if (source.FlagAddress && source.FlagType == 'S') *static_cast<uint8_t*>(source.FlagAddress) = 0;
  switch (item.LastType) {
    case 'M':
    case '{':
      if (item.LastVar && item.LastValue) item.LastVar->ClearSignals(item.LastValue);
      break;
    case 'S':
      if (item.LastValue) *static_cast<uint8_t*>(item.LastValue) = 0;
      break;
    default: break;
  }
}

// Spreads starting values only: no Start flags are raised, no watchers are asked, no receivers are
// marked and the Last fields stay as they were. Each false return comes before the first copy, so
// the caller can then refresh the item's targets without copying anything twice.
bool TransferItemInitial(TDataTransferBlock& item) {
  const TTransferSource& source = item.Source;
  if (source.SourceType == 0 || source.SourceType == 'S' || source.FlagAddress) return false;
  TVar* variable = nullptr;
  void* value = nullptr;
  if (!TransferResolveSource(item, variable, value)) return false;
  // Catches signals that the source type does not show, such as a 'V' resolved to one.
  if (variable && TransferIsSignal(variable)) return false;

  for (int32_t i = 0, n = item.EntryCount(tsDirect); i < n; ++i)
    TransferPlainCopy(source, item.Entry(tsDirect, i)[0], value);
  if (variable) {
    for (int32_t i = 0, n = item.EntryCount(tsTyped); i < n; ++i) {
      void* const* e = item.Entry(tsTyped, i);
      auto* destination = static_cast<TVar*>(e[0]);
      // Signal destinations are left out for every kind of converting entry, so a non-zero
      // starting value cannot raise one.
      if (destination && e[1] && !TransferIsSignal(destination))
        destination->CopyValueFrom(e[1], value, variable);
    }
    for (int32_t i = 0, n = item.EntryCount(tsConnector); i < n; ++i) {
      void* const* e = item.Entry(tsConnector, i);
      auto* connector = static_cast<TVarConnector*>(e[0]);
      if (!connector || TransferIsSignal(connector->Target)) continue;
      if (void* cell = TransferConnectorCell(connector, static_cast<TVar*>(e[1]), e[2], true))
        connector->Target->CopyValueFrom(cell, value, variable);
    }
    for (int32_t i = 0, n = item.EntryCount(tsBus); i < n; ++i) {
      void* const* e = item.Entry(tsBus, i);
      auto* connector = static_cast<TVarConnector*>(e[0]);
      auto* channelVar = static_cast<TVar*>(e[1]);
      TVar* target = connector && connector->Target ? connector->Target : channelVar;
      if (!target || TransferIsSignal(target)) continue;
      if (void* cell = TransferChannelCell(connector, channelVar, e[2]))
        target->CopyValueFrom(cell, value, variable);
    }
  }
  for (int32_t i = 0, n = item.EntryCount(tsPortStruct); i < n; ++i) {
    void* const* e = item.Entry(tsPortStruct, i);
    if (e[0] && e[1] && e[2] && e[3] && !TransferIsSignal(static_cast<TVar*>(e[2])))
      static_cast<TVar*>(e[2])->CopyValueFrom(e[3], e[1], static_cast<TVar*>(e[0]));
  }
  for (int32_t i = 0, n = item.EntryCount(tsFollowOn); i < n; ++i)
    if (auto* nested = static_cast<TDataTransferArray*>(item.Entry(tsFollowOn, i)[0]))
      RunDataTransferArrayInitial(*nested);
  return true;
}

// Updates what does not depend on the item's own source: port structures, which name theirs, and
// nested arrays. The nested ones are refreshed in the same way, so their items' own values are not
// carried either.
void RefreshItemTargets(TDataTransferBlock& item) {
  for (int32_t i = 0, n = item.EntryCount(tsPortStruct); i < n; ++i) {
    void* const* e = item.Entry(tsPortStruct, i);
    if (e[0] && e[1] && e[2] && e[3])
      static_cast<TVar*>(e[2])->CopyValueFrom(e[3], e[1], static_cast<TVar*>(e[0]));
  }
  for (int32_t i = 0, n = item.EntryCount(tsFollowOn); i < n; ++i)
    if (auto* nested = static_cast<TDataTransferArray*>(item.Entry(tsFollowOn, i)[0]))
      RefreshDataTransferArray(*nested);
}

void RunDataTransferArray(TDataTransferArray& array) {
  // An array already being walked is left alone, which ends the recursion when follow-on entries
  // lead back: A to B to A stops at the second A.
  if (array.State == 1) return;
  TTransferRunMark mark(array);
  const int32_t n = array.Count();
  // Most items carried a plain value without a signal condition: nothing
  // to clear afterwards, and no second walk.
  bool clearing = false;
  for (int32_t i = 0; i < n; ++i) {
    TDataTransferBlock& item = array.Item(i);
    if (!TransferItemPlain(item)) {
      TransferItem(item);
      const char last = item.LastType;
      // The flag test stands apart from LastType because a closed condition leaves LastType at 0,
      // yet its signal is still reset.
      clearing = clearing || last == 'S' || last == 'M' || last == '{' ||
                 (item.Source.FlagAddress && item.Source.FlagType == 'S');
    }
  }
  if (!clearing) return;
  // Clearing waits until all items have run, since several may read the same signal. If items 0
  // and 1 share a source, clearing it right after item 0 would leave item 1 with a zero and
  // nothing to carry.
  for (int32_t i = 0; i < n; ++i) {
    TDataTransferBlock& item = array.Item(i);
    const char last = item.LastType;
    if (last == 'S' || last == 'M' || last == '{' ||
        (item.Source.FlagAddress && item.Source.FlagType == 'S'))
      AfterTransferItem(item);
  }
}

void RunDataTransferArrayInitial(TDataTransferArray& array) {
  if (array.State == 1) return;
  TTransferRunMark mark(array);
  // Items that refuse the initial transfer, such as conditional ones, still get their port
  // structures and nested arrays refreshed.
  for (int32_t i = 0, n = array.Count(); i < n; ++i)
    if (!TransferItemInitial(array.Item(i))) RefreshItemTargets(array.Item(i));
}

void RefreshDataTransferArray(TDataTransferArray& array) {
  if (array.State == 1) return;
  TTransferRunMark mark(array);
  for (int32_t i = 0, n = array.Count(); i < n; ++i) RefreshItemTargets(array.Item(i));
}

// Calls back for each receiver of an item first, then for those in its nested arrays. Duplicates
// are not filtered, so a block listed by two items is reported twice. The array counts as running
// meanwhile: a callback that starts a transfer of the same array has no effect, and a call made
// during a transfer reports nothing.
void ForEachTransferTarget(TDataTransferArray& array, TTransferTargetCallback callback,
                           void* data) {
  if (!callback || array.State == 1) return;
  TTransferRunMark mark(array);
  for (int32_t i = 0, n = array.Count(); i < n; ++i) {
    TDataTransferBlock& item = array.Item(i);
    TBlock* const* receivers = item.Blocks();
    for (int32_t k = 0, m = item.BlockCount(); k < m; ++k)
      if (receivers[k]) callback(receivers[k], data);
    for (int32_t k = 0, m = item.EntryCount(tsFollowOn); k < m; ++k)
      if (auto* nested = static_cast<TDataTransferArray*>(item.Entry(tsFollowOn, k)[0]))
        ForEachTransferTarget(*nested, callback, data);
  }
}

// Service functions by which a model finds its way around the scheme: the
// root, the calling block, parents and children, port blocks, connections
// of a subsystem and the blocks joined to a block through connections.
// Handles are looked up before they are read; every failure gives 0 or null.

#include <unordered_set>
#include <string>
#include <vector>

#include "connections/bus.h"
#include "connections/conn_description_record.h"
#include "connections/conn_end_points.h"
#include "connections/plain_connection.h"
#include "execution/block_call_stack.h"
#include "scheme/block.h"
#include "scheme/connection.h"
#include "scheme/connection_list.h"
#include "scheme/connection_walk.h"
#include "scheme/live_blocks.h"
#include "scheme/macro_block.h"
#include "scheme/model_call_gate.h"
#include "service_api/connected_blocks_walk.h"
#include "service_api/service_handles.h"
#include "service_api/zpx_model_api.h"
#include "variables/struct_var.h"

namespace {

// An enumeration that may pass through buses is running: nested ones
// (a callback enumerating again) neither build nor free the bus links.
bool gNavEnumInProgress = false;

// Climbs the Parent links to the top block. The result is null when that top is not a subsystem,
// as with a block that hangs in no scheme, so callers must test it.
TMacroBlock* NavRootOf(TBlock* block) {
  TBlock* b = block;
  while (b && b->Parent) b = b->Parent;
  return b && b->GetKind() == bkSubsystem ? static_cast<TMacroBlock*>(b) : nullptr;
}

// The lists of linked buses exist in calculation mode; otherwise they are
// built for the walk and freed after it, unless an outer walk holds them.
class TNavBusLinksScope {
 public:
  // Builds the links only for the outermost scope, outside calculation mode, and when no tree
  // exists yet. In the other cases root_ stays null, which is how the destructor knows that the
  // links are not its own to free.
  explicit TNavBusLinksScope(TBlock* from) : saved_(gNavEnumInProgress) {
    TModelCallGate* gate = ModelCallGate();
    const bool calcMode = gate && gate->CalcMode();
    if (!saved_ && !calcMode && !BusLinksTreeBuilt()) {
      root_ = from ? NavRootOf(from) : ServiceRootSystem();
      if (root_) root_->BuildBusLinksTree();
    }
    // Set even when nothing was built, so that a scope opened from inside a callback leaves the
    // links alone.
    gNavEnumInProgress = true;
  }
  ~TNavBusLinksScope() {
    if (root_) {
      root_->ClearBusLinksTree();
    }
    // Restores the earlier value rather than false: when a nested scope ends, the outer walk is
    // still running and the flag must stay set.
    gNavEnumInProgress = saved_;
  }
  // A copy would clear the same tree a second time and restore the flag too early.
  TNavBusLinksScope(const TNavBusLinksScope&) = delete;
  TNavBusLinksScope& operator=(const TNavBusLinksScope&) = delete;

 private:
  bool saved_;
  TMacroBlock* root_ = nullptr;
};

// Packs the visitor and its context into the single argument pointer that EnumFarEnds carries
// through to NavFarEndAdapter.
struct TNavVisit {
  TConnectedBlocksVisit Visit;
  void* Context;
};

// Here `own` is the description NavWalkConnected filled for the starting link, handed through
// EnumFarEnds as an untyped pointer and cast back.
int32_t NavFarEndAdapter(void* own, ZPX_POINTDESCRIPTION* far, void* argument) {
  auto* visit = static_cast<TNavVisit*>(argument);
  return visit->Visit(static_cast<ZPX_POINTDESCRIPTION*>(own), far, visit->Context);
}

// The links of the block that pass the flags (1 inputs, 2 outputs, both or
// neither all; 4 through subsystems and port blocks; 8 switched-off
// connections too; 0x10/0x20 far ends at inputs/outputs), each far end
// handed to `visit`; the block of the far end it answered 0 for.
TBlock* NavWalkConnected(TBlock* block, int32_t varIndex, int32_t flags,
                         TConnectedBlocksVisit visit, void* context) {
  if (!block || !visit) return nullptr;
  const uint32_t bits = static_cast<uint32_t>(flags);
  const uint32_t sides = bits & 0x3u;
  // Asking for neither side means the same as asking for both. Flags 0x1 give sides 1 and restrict
  // the walk to inputs; 0x0 and 0x3 leave it unrestricted.
  const bool anySide = sides == 0 || sides == 0x3u;
  uint32_t farFlags = bits & (fewSwitchedOff | fewInputs | fewOutputs);
  // Without a far-side bit no far end would be wanted at all, so both are added. Flags 0x5, for
  // example, name a near side and the passage through ports but no far side, and so accept far
  // ends on either.
  if (!(farFlags & (fewInputs | fewOutputs))) farFlags |= fewInputs | fewOutputs;
  TNavVisit adapter{visit, context};
  // A copy: a callback may change connections and so the block's list.
  std::vector<TConnectionList::TEntry> entries;
  for (int32_t i = block->ConnList.Count() - 1; i >= 0; --i)  // the head first
    entries.push_back(block->ConnList.At(i));
  for (const TConnectionList::TEntry& entry : entries) {
    if (!entry.Connection) continue;
    // Direction 1 answers to the inputs bit and 2 to the outputs bit. This line is reached with
    // exactly one side requested, so testing the low bit is enough to choose.
    if (!anySide && entry.Direction() != ((sides & 0x1u) ? 1 : 2)) continue;
    if (entry.Connection->SwitchedOff() && !(bits & fewSwitchedOff)) continue;
    // Buses and links that do not end at a block point are passed over; the static cast to
    // TConnBlockPoint below depends on the cpkBlock test.
    auto* connection = dynamic_cast<TPlainConnection*>(entry.Connection);
    auto* point = static_cast<TConnPoint*>(entry.Link());
    if (!connection || !point || point->GetKind() != cpkBlock) continue;
    auto* end = static_cast<TConnBlockPoint*>(point);
    // A negative varIndex accepts the links of every variable of the block.
    if (varIndex >= 0 && end->VarIndex() != varIndex) continue;
    ZPX_POINTDESCRIPTION own;
    end->FillDescription(own, connection, connection->IndexOfPoint(end));
    // Unrestricted: a channel's links are reached whatever side they are on
    // (the connection walked from is never walked again).
    if (TBlock* found = connection->EnumFarEnds(point, &own, &adapter, &NavFarEndAdapter,
                                                farFlags, false, (bits & 0x4u) != 0))
      return found;
  }
  return nullptr;
}

// The scope is opened before the walk and closed after it, also when the walk throws, so links
// built here do not outlive the call. A throw from the walk is reported as null, the same as a
// walk nobody stopped.
TBlock* NavGuardedWalk(TBlock* block, int32_t varIndex, int32_t flags,
                       TConnectedBlocksVisit visit, void* context) {
  TNavBusLinksScope links(block);
  try {
    return NavWalkConnected(block, varIndex, flags, visit, context);
  } catch (...) {
    return nullptr;
  }
}

// The hook the calls along connections use; a null block is the caller.
void NavConnectedBlocksHook(void* block, int32_t varIndex, int32_t flags,
                            TConnectedBlocksVisit visit, void* context) {
  TBlock* start = ServiceBlockOrCaller(block);
  if (!start) return;
  // Unlike zpxEnumConnectedBlocks, which rejects flags without a side, the hook reads them as both
  // sides.
  if (!(flags & 0x3)) flags |= 0x3;
  NavGuardedWalk(start, varIndex, flags, visit, context);
}

// Installs the hook while the program's static objects are constructed, and only if no walk is
// there yet, so an earlier installation is kept.
struct TNavHookInstaller {
  TNavHookInstaller() {
    if (!ConnectedBlocksWalk()) InstallConnectedBlocksWalk(&NavConnectedBlocksHook);
  }
};
const TNavHookInstaller gNavHookInstaller;

// A block without a VarStruct counts as having no variables, which makes every variable number out
// of range for it.
int32_t NavVarCount(TBlock* block) {
  return block->VarStruct ? block->VarStruct->FieldCount() : 0;
}

struct TNavEnumContext {
  ZPX_ENUMCONNBLOCKSCALLBACK Callback;
  void* Data;
};

int32_t NavModelVisit(ZPX_POINTDESCRIPTION* own, ZPX_POINTDESCRIPTION* far, void* context) {
  auto* c = static_cast<TNavEnumContext*>(context);
  return c->Callback(own, far, c->Data);
}

// Counts the distinct blocks reached upstream (`sources`) or downstream
// from the start block over the listed variables (all when none).
struct TNavCountState {
  bool Sources = true;
  // Holds the start block too, so a loop leading back to it adds nothing to Count.
  std::unordered_set<TBlock*> Visited;
  // Blocks already counted whose own links are still to be followed.
  std::vector<TBlock*> Work;
  int32_t Count = 0;
};

// Answers 1 in every case, because a 0 would stop the walk and leave blocks uncounted.
int32_t NavCountVisit(ZPX_POINTDESCRIPTION* own, ZPX_POINTDESCRIPTION* far, void* context) {
  auto* state = static_cast<TNavCountState*>(context);
  if (!own || !far || !own->Block || !far->Block) return 1;
  // Keeps only far ends on the wanted side: sources when going upstream, the others when going
  // downstream.
  if ((far->Source != 0) != state->Sources) return 1;
  auto* block = static_cast<TBlock*>(far->Block);
  // Only the first arrival at a block is counted and queued. This makes the search end on looped
  // schemes and counts a block once however many paths lead to it.
  if (state->Visited.insert(block).second) {
    ++state->Count;
    state->Work.push_back(block);
  }
  return 1;
}

// Follows connections transitively from the start. If A feeds B and C, and B also feeds C,
// counting A's destinations gives 2: B and C are inserted on the first walk, and C is found
// already visited when B is expanded.
int32_t NavCountSimple(void* handle, const int32_t* vars, int32_t count, bool sources) {
  try {
    TBlock* start = ServiceBlockOrCaller(handle);
    if (!start) return 0;
    // One scope covers the whole search, so the bus links are built at most once. That is why the
    // loops call NavWalkConnected directly and not NavGuardedWalk.
    TNavBusLinksScope links(start);
    const int32_t flags = sources ? (eiInputs | eiThroughPorts | eiReachedNonInputs)
                                  : (eiOutputs | eiThroughPorts | eiReachedInputs);
    TNavCountState state;
    state.Sources = sources;
    state.Visited.insert(start);
    // The variable list restricts the first step only. A negative entry in it stands for all
    // variables, as does an empty or null list.
    if (vars && count > 0) {
      for (int32_t i = 0; i < count; ++i)
        NavWalkConnected(start, vars[i] < 0 ? -1 : vars[i], flags, &NavCountVisit, &state);
    } else {
      NavWalkConnected(start, -1, flags, &NavCountVisit, &state);
    }
    // Later blocks are expanded over all their variables. Taking them from the back makes the
    // order depth-first, which does not affect the count.
    while (!state.Work.empty()) {
      TBlock* next = state.Work.back();
      state.Work.pop_back();
      NavWalkConnected(next, -1, flags, &NavCountVisit, &state);
    }
    return state.Count;
  } catch (...) {
    return 0;
  }
}

TBlock* NavDescribed(TBlock* block, ZPX_BLOCKDESCRIPTION* description) {
  if (block && description) block->FillDescription(description);
  return block;
}

// The static cast relies on the Subsystem kind requested from ServiceBlock; callers treat null as
// a handle that cannot be used.
TMacroBlock* NavSubsystem(void* handle) {
  return static_cast<TMacroBlock*>(ServiceBlock(handle, TServiceBlockKind::Subsystem));
}

// The description is filled for plain connections only. For another kind the handle is still
// returned and the record is left untouched, so callers should not read it without checking the
// kind.
TConnection* NavConnDescribed(TConnection* connection, ZPX_CONNDESCRIPTION* description) {
  if (connection && description)
    if (auto* plain = dynamic_cast<TPlainConnection*>(connection))
      FillConnDescription(*plain, description);
  return connection;
}

struct TNavBlockEnum {
  ZPX_ENUMBLOCKSCALLBACK Callback;
  void* Data;
};

int32_t NavBlockEnumAdapter(TBlock* block, void* user) {
  auto* e = static_cast<TNavBlockEnum*>(user);
  return e->Callback(block, e->Data);
}

// Counts the units up to the terminating zero itself, then converts that length; null gives an
// empty string, as the A variants do.
std::string NavUtf8(const ZPX_WCHAR* text) {
  if (!text) return std::string();
  size_t n = 0;
  while (text[n]) ++n;
  return QString::fromUtf16(text, static_cast<qsizetype>(n)).toStdString();
}

// Gives null for a connection of another kind, so the callers need one test for both a wrong
// handle and a wrong kind.
TBus* NavBus(void* handle) {
  TConnection* c = ServiceConnection(handle);
  return c && c->GetKind() == cnkBus ? dynamic_cast<TBus*>(c) : nullptr;
}

struct TNavBusEnum {
  ZPX_ENUMBUSESCALLBACK Callback;
  void* Data;
};

int32_t NavBusEnumAdapter(TBus* bus, void* user) {
  auto* e = static_cast<TNavBusEnum*>(user);
  return e->Callback(bus, e->Data);
}

struct TNavBusLinkEnum {
  ZPX_ENUMBUSLINKSCALLBACK Callback;
  void* Data;
};

int32_t NavBusLinkAdapter(TConnection* connection, ZPX_POINTDESCRIPTION* point, void* user) {
  auto* e = static_cast<TNavBusLinkEnum*>(user);
  return e->Callback(connection, point, e->Data);
}

// The channel's name, kept for the borrowed W text until the next call.
const char16_t* NavBorrowedUtf16(const std::string& text) {
  // The text must outlive the local QString, so it is copied here. Each thread has its own buffer,
  // and the UTF-8 variant keeps another, so an A call does not overwrite a W result.
  static thread_local std::u16string kept;
  const QString q = QString::fromStdString(text);
  kept.assign(reinterpret_cast<const char16_t*>(q.utf16()), static_cast<size_t>(q.size()));
  return kept.c_str();
}

const char* NavBorrowedUtf8(const std::string& text) {
  static thread_local std::string kept;
  kept = text;
  return kept.c_str();
}

}  // namespace

extern "C" {

void* zpxGetRootSystem(ZPX_BLOCKDESCRIPTION* description) {
  try {
    return NavDescribed(ServiceRootSystem(), description);
  } catch (...) {
    return nullptr;
  }
}

void* zpxGetCallerBlock(ZPX_BLOCKDESCRIPTION* description) {
  try {
    // A null handle makes ServiceBlockOrCaller answer with the calling block.
    return NavDescribed(ServiceBlockOrCaller(nullptr), description);
  } catch (...) {
    return nullptr;
  }
}

// Gives 0 both for a block inside a subsystem and for a handle that is not found, so 0 alone does
// not prove the block exists.
int32_t zpxIsRoot(void* block) {
  TBlock* b = ServiceBlock(block);
  return b && !b->Parent ? 1 : 0;
}

void* zpxGetParentBlock(void* block, ZPX_BLOCKDESCRIPTION* description) {
  try {
    TBlock* b = ServiceBlock(block);
    return b ? NavDescribed(b->Parent, description) : nullptr;
  } catch (...) {
    return nullptr;
  }
}

int32_t zpxParentIsRoot(void* block) {
  TBlock* b = ServiceBlock(block);
  // True only one level below the top: for a root holding S, and S holding B, the answer is 1 for
  // S and 0 for both B and the root.
  return b && b->Parent && !b->Parent->Parent ? 1 : 0;
}

int32_t zpxCountBlocks(void* subsystem, int32_t mask, int32_t recursive) {
  try {
    TMacroBlock* s = NavSubsystem(subsystem);
    return s ? s->CountBlocks(static_cast<uint32_t>(mask), recursive != 0) : 0;
  } catch (...) {
    return 0;
  }
}

void* zpxGetFirstBlock(void* subsystem, int32_t mask, ZPX_BLOCKDESCRIPTION* description) {
  try {
    TMacroBlock* s = NavSubsystem(subsystem);
    // A null predecessor starts the search at the first child. The description is passed on to
    // NextBlockOfKind, so NavDescribed is not needed here.
    return s ? s->NextBlockOfKind(nullptr, static_cast<uint32_t>(mask), description) : nullptr;
  } catch (...) {
    return nullptr;
  }
}

void* zpxGetNextBlock(void* block, int32_t mask, ZPX_BLOCKDESCRIPTION* description) {
  try {
    TBlock* b = ServiceBlock(block);
    // The search continues among the siblings, so a root, having no parent, has no next block.
    // Pass the same mask as to zpxGetFirstBlock to stay within one selection.
    if (!b || !b->Parent) return nullptr;
    return b->Parent->NextBlockOfKind(b, static_cast<uint32_t>(mask), description);
  } catch (...) {
    return nullptr;
  }
}

void* zpxEnumBlocks(void* subsystem, int32_t mask, int32_t recursive,
                    ZPX_ENUMBLOCKSCALLBACK callback, void* data) {
  try {
    TMacroBlock* s = NavSubsystem(subsystem);
    if (!s || !callback) return nullptr;
    // Lives on the stack, which suffices because the enumeration finishes before the function
    // returns.
    TNavBlockEnum e{callback, data};
    return s->EnumBlocks(static_cast<uint32_t>(mask), recursive != 0, &NavBlockEnumAdapter, &e);
  } catch (...) {
    return nullptr;
  }
}

void* zpxGetChildBlockByNameA(void* subsystem, const char* name,
                              ZPX_BLOCKDESCRIPTION* description) {
  try {
    TMacroBlock* s = NavSubsystem(subsystem);
    return s ? NavDescribed(s->FindBlockByName(name ? name : ""), description) : nullptr;
  } catch (...) {
    return nullptr;
  }
}

void* zpxGetChildBlockByNameW(void* subsystem, const ZPX_WCHAR* name,
                              ZPX_BLOCKDESCRIPTION* description) {
  try {
    TMacroBlock* s = NavSubsystem(subsystem);
    return s ? NavDescribed(s->FindBlockByName(NavUtf8(name)), description) : nullptr;
  } catch (...) {
    return nullptr;
  }
}

void* zpxGetIOBlockByVarNameA(void* subsystem, const char* name,
                              ZPX_BLOCKDESCRIPTION* description) {
  try {
    TMacroBlock* s = NavSubsystem(subsystem);
    return s ? NavDescribed(s->GetPortBlockByVarName(name ? name : ""), description) : nullptr;
  } catch (...) {
    return nullptr;
  }
}

void* zpxGetIOBlockByVarNameW(void* subsystem, const ZPX_WCHAR* name,
                              ZPX_BLOCKDESCRIPTION* description) {
  try {
    TMacroBlock* s = NavSubsystem(subsystem);
    return s ? NavDescribed(s->GetPortBlockByVarName(NavUtf8(name)), description) : nullptr;
  } catch (...) {
    return nullptr;
  }
}

void* zpxGetIOBlockByVarNum(void* subsystem, int32_t number, ZPX_BLOCKDESCRIPTION* description) {
  try {
    TMacroBlock* s = NavSubsystem(subsystem);
    if (!s || number < 0) return nullptr;
    return NavDescribed(s->GetPortBlock(number), description);
  } catch (...) {
    return nullptr;
  }
}

int32_t zpxGetConnDescription(void* connection, ZPX_CONNDESCRIPTION* description) {
  try {
    TConnection* c = ServiceConnection(connection);
    auto* plain = dynamic_cast<TPlainConnection*>(c);
    return plain && description ? FillConnDescription(*plain, description) : 0;
  } catch (...) {
    return 0;
  }
}

void* zpxGetFirstConn(void* subsystem, int32_t mask, ZPX_CONNDESCRIPTION* description) {
  try {
    TMacroBlock* s = NavSubsystem(subsystem);
    if (!s) return nullptr;
    return NavConnDescribed(s->NextConnOfKind(nullptr, static_cast<uint32_t>(mask)), description);
  } catch (...) {
    return nullptr;
  }
}

void* zpxGetNextConn(void* connection, int32_t mask, ZPX_CONNDESCRIPTION* description) {
  try {
    TConnection* c = ServiceConnection(connection);
    if (!c || !c->Parent) return nullptr;
    return NavConnDescribed(c->Parent->NextConnOfKind(c, static_cast<uint32_t>(mask)),
                            description);
  } catch (...) {
    return nullptr;
  }
}

void* zpxEnumConnectedBlocks(void* block, int32_t flags, ZPX_ENUMCONNBLOCKSCALLBACK callback,
                             void* data) {
  try {
    TBlock* start = ServiceBlockOrCaller(block);
    // At least one side must be named; flags such as 0x4 alone give null without any callback.
    if (!start || !(flags & 0x3) || !callback) return nullptr;
    TNavEnumContext context{callback, data};
    return NavGuardedWalk(start, -1, flags, &NavModelVisit, &context);
  } catch (...) {
    return nullptr;
  }
}

void* zpxEnumConnectedBlocksByVar(void* block, int32_t varNum, int32_t flags,
                                  ZPX_ENUMCONNBLOCKSCALLBACK callback, void* data) {
  try {
    TBlock* start = ServiceBlockOrCaller(block);
    // The number must lie within the start block's variables. A negative one is refused here,
    // because NavWalkConnected would take it to mean all of them.
    if (!start || !callback || varNum < 0 || varNum >= NavVarCount(start)) return nullptr;
    TNavEnumContext context{callback, data};
    // Both sides are forced on, since the variable already decides which links are followed.
    return NavGuardedWalk(start, varNum, flags | 0x3, &NavModelVisit, &context);
  } catch (...) {
    return nullptr;
  }
}

int32_t zpxCountSimpleSourceBlocks(void* block, int32_t varNum) {
  // A single number is passed as a list of one; a negative number becomes an empty list and so
  // means all variables.
  return NavCountSimple(block, varNum < 0 ? nullptr : &varNum, varNum < 0 ? 0 : 1, true);
}

int32_t zpxCountSimpleSourceBlocksN(void* block, const int32_t* varNums, int32_t count) {
  return NavCountSimple(block, varNums, count, true);
}

int32_t zpxCountSimpleDestBlocks(void* block, int32_t varNum) {
  return NavCountSimple(block, varNum < 0 ? nullptr : &varNum, varNum < 0 ? 0 : 1, false);
}

int32_t zpxCountSimpleDestBlocksN(void* block, const int32_t* varNums, int32_t count) {
  return NavCountSimple(block, varNums, count, false);
}

void* zpxEnumConnectedBuses(void* bus, int32_t reserved, ZPX_ENUMBUSESCALLBACK callback,
                            void* data) {
  try {
    TBus* b = NavBus(bus);
    if (!b || !callback) return nullptr;
    // The tree is built from the root above the bus's parent; the scope must stay open while the
    // linked buses are enumerated.
    TNavBusLinksScope links(b->Parent);
    TNavBusEnum e{callback, data};
    return b->EnumLinkedBuses(&NavBusEnumAdapter, &e);
  } catch (...) {
    return nullptr;
  }
}

void* zpxEnumBusLinks(void* bus, int32_t channel, int32_t flags,
                      ZPX_ENUMBUSLINKSCALLBACK callback, void* data) {
  try {
    TBus* b = NavBus(bus);
    if (!b || !callback || channel < 0 || channel >= b->ChannelCount() || !b->ChannelVar(channel))
      return nullptr;
    TNavBusLinkEnum e{callback, data};
    // Bit 0x8 is consumed here and only the low three bits go on. Flags 0xA thus follow linked
    // buses and pass 0x2 to EnumChannelLinks.
    const bool followLinked = (flags & 0x8) != 0;
    // Staying on this bus needs no linked-bus lists, so no scope is opened for it.
    if (!followLinked) return b->EnumChannelLinks(channel, flags & 0x7, &NavBusLinkAdapter, &e, true);
    TNavBusLinksScope links(b->Parent);
    return b->EnumChannelLinks(channel, flags & 0x7, &NavBusLinkAdapter, &e, false);
  } catch (...) {
    return nullptr;
  }
}

const char* zpxBusChannelNameByNumA(void* bus, int32_t channel) {
  try {
    TBus* b = NavBus(bus);
    TVar* var = b ? b->ChannelVar(channel) : nullptr;
    // The text is borrowed: it stays valid until the same thread asks for another name through
    // this function, so keep a copy if it is needed longer.
    return var ? NavBorrowedUtf8(var->NameUtf8()) : nullptr;
  } catch (...) {
    return nullptr;
  }
}

const ZPX_WCHAR* zpxBusChannelNameByNumW(void* bus, int32_t channel) {
  try {
    TBus* b = NavBus(bus);
    TVar* var = b ? b->ChannelVar(channel) : nullptr;
    return var ? NavBorrowedUtf16(var->NameUtf8()) : nullptr;
  } catch (...) {
    return nullptr;
  }
}

}  // extern "C"

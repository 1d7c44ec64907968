#include "scheme/macro_block.h"

#include <algorithm>
#include <charconv>

#include "foundation/block_names.h"
#include "foundation/int_interval_table.h"
#include "interface_texts/general_words.h"
#include "scheme/block_destroy_batch.h"
#include "scheme/bus_end_stamp.h"
#include "scheme/conn_destroy_batch.h"
#include "scheme/connection.h"
#include "scheme/network_hooks.h"
#include "scheme/numbered_name_index.h"
#include "scheme/scheme_object_listeners.h"
#include "scheme/scheme_program_services.h"
#include "scheme/selection_groups.h"
#include "scheme/stub_systems.h"
#include "scheme/subsystem_window_hooks.h"
#include "variables/struct_var.h"

namespace {

// The subsystem a block is, or null.
TMacroBlock* BlockAsSubsystem(TBlock* block) {
  return block && block->GetKind() == bkSubsystem ? static_cast<TMacroBlock*>(block) : nullptr;
}

}  // namespace

TSubsystemOwnedObject::~TSubsystemOwnedObject() = default;

TMacroBlock::TMacroBlock(TMacroBlock* parent, const std::string& name, bool loading)
    : TBlock(parent, name) {
  TSchemeProgramServices& program = SchemeProgramServices();
  const TEditorDefaults& d = program.EditorDefaults();
  int32_t screenW = 0, screenH = 0;
  program.ScreenSize(screenW, screenH);
  WinWidth = 640;
  WinHeight = screenH * 2 / 3;
  WinLeft = (screenW - 640) / 2;
  WinTop = screenH / 6;
  FieldWidth = d.FieldWidth;
  FieldHeight = d.FieldHeight;
  BlockNameSpacing = d.BlockNameSpacing;
  BlockNameFont = d.BlockNameFont;
  BlockNameColor = d.BlockNameColor;
  VarNameFont = d.VarNameFont;
  GridX = d.GridX;
  GridY = d.GridY;
  GridColor = d.GridColor;
  CrossColor = d.CrossColor;
  FieldColor = d.FieldColor;
  EditorFlags = (d.EditorFlags & (efGrid | efSnap | efBlockNames | efNamesZoom | efVarNames)) |
                efPrintBar | efStatusBar | efNotices | efSystemFieldColor | efLayerBar | efZoomBar |
                efDisplayBar | efCalcBar;
  if (!loading) {
    ReplaceVarStruct(new TStructVar());
    EnsureDefaultLayer();
  }
  CountInParent(true);
}

void TMacroBlock::CountInParent(bool in) {
  if (countedBy_) --countedBy_->subsystemChildren_;
  countedBy_ = in ? Parent : nullptr;
  if (countedBy_) ++countedBy_->subsystemChildren_;
}

TMacroBlock::~TMacroBlock() {
  CountInParent(false);
  heldRenames_.clear();
  AbandonChildWalks();  // a walk over the children stops without reading them
  MarkDestroying();
  for (TSubsystemOwnedObject* object : OwnedObjects) delete object;
  OwnedObjects.clear();
  ClearContextMenuItems();
  NotifySubsystemDestroying(this);
  if (Window) {
    if (TSubsystemWindowHooks* hooks = SubsystemWindowHooks()) hooks->DetachAndFree(Window);
    Window = nullptr;
  }
  // With notices off no child hears of the connections and blocks going.
  EditorFlags &= ~efNotices;
  NoticesEnabled = false;
  childNames_.Clear();
  numberedNames_.Clear();
  for (TBlock* child = FirstChild; child; child = child->Next) child->ClearConnList();
  ConnNames.Discard();
  while (FirstConn) delete FirstConn;
  while (FirstChild) delete FirstChild;
  for (TConfig* config : LayerConfigs) delete config;
  LayerConfigs.clear();
  CurrentConfig = -1;
  for (TLayer* layer : Layers) delete layer;
  Layers.clear();
}

void TMacroBlock::MarkDestroying() {
  if (Options & boDestroying) return;
  Options |= boDestroying;
  for (TBlock* child = FirstChild; child; child = child->Next) child->SetFlag100();
}

void TMacroBlock::ClearTranslIds() {
  TBlock::ClearTranslIds();
  for (TBlock* child = FirstChild; child; child = child->Next) child->ClearTranslIds();
  for (TConnection* c = FirstConn; c; c = c->Next) LongUidFree(c->TransId);
}

void TMacroBlock::EnsureIdSlot() {
  EnsureId();
  for (TBlock* child = FirstChild; child; child = child->Next) child->EnsureIdSlot();
  for (TConnection* c = FirstConn; c; c = c->Next)
    if (c->Id == 0) c->Id = NextObjectId();
}

void TMacroBlock::ClearConnectionIds() {
  for (TBlock* child = FirstChild; child; child = child->Next) child->ClearConnectionIds();
  for (TConnection* c = FirstConn; c; c = c->Next) c->Id = 0;
}

// ---------------------------------------------------------- name index

void TMacroBlock::AddNameToIndex(std::string_view name, TBlock* holder) {
  ClaimName(name, holder);
}

bool TMacroBlock::ClaimName(std::string_view name, TBlock* holder) {
  numberedNames_.Add(name);
  return childNames_.Claim(name, holder);
}

void TMacroBlock::RemoveNameFromIndex(std::string_view name) {
  // The index goes with the subsystem; children leaving it then need not
  // be counted out one by one.
  if (Options & boDestroying) return;
  childNames_.Release(name);
  numberedNames_.Remove(name);
}

// ---------------------------------------------------------- lookups

TBlock* TMacroBlock::FindBlockByName(const std::string& name) {
  // While every name is held once, the hint and its successor are tried
  // before the hash table: they are right for connections read in the
  // order of the blocks, and cost no probe into a large table.
  if (lookupHint_ && !childNames_.AnyShared() && !(Options & boDestroying)) {
    if (lookupHint_->NameUtf8() == name) return lookupHint_;
    TBlock* next = lookupHint_->Next;
    if (next && next->NameUtf8() == name) return lookupHint_ = next;
  }
  TBlock* found = FindBlockByNameInIndex(name);
  if (found) lookupHint_ = found;
  return found;
}

TBlock* TMacroBlock::FindBlockByNameInIndex(const std::string& name) {
  if (!childNames_.MayContain(name)) return nullptr;
  // While the subsystem is destroyed, leaving children are not counted out,
  // so a remembered child may be gone.
  auto* known =
      (Options & boDestroying) ? nullptr : static_cast<TBlock*>(childNames_.Holder(name));
  if (known && known->Parent == this && known->NameUtf8() == name) return known;
  for (TBlock* child = FirstChild; child; child = child->Next)
    if (child->NameUtf8() == name) {
      childNames_.RememberHolder(name, child);
      return child;
    }
  return nullptr;
}

TBlock* TMacroBlock::FindByPath(const std::string& path, bool subsystemsOnly) {
  std::string_view rest(path);
  if (!rest.empty() && rest.front() == ':') rest.remove_prefix(1);
  if (rest.empty()) return this;
  const size_t colon = rest.find(':');
  const std::string_view first = rest.substr(0, colon);
  const std::string tail = colon == std::string_view::npos ? std::string() : std::string(rest.substr(colon));
  for (TBlock* child = FirstChild; child; child = child->Next) {
    if (subsystemsOnly && child->GetKind() != bkSubsystem) continue;
    if (child->NameUtf8() != first) continue;
    return tail.empty() ? child : child->FindByPath(tail, false);
  }
  return nullptr;
}

void TMacroBlock::RecordCreatedSubsystem(TStubSystems* collector, TMacroBlock* subsystem,
                                         const std::string& fullName) {
  if (collector && subsystem) collector->Add(subsystem, fullName);
}

TMacroBlock* TMacroBlock::FindOrCreateSubsystemPath(const std::string& path,
                                                    TStubSystems* collector) {
  TMacroBlock* current = this;
  std::string_view rest(path);
  while (!rest.empty()) {
    if (rest.front() == ':') {
      rest.remove_prefix(1);
      continue;
    }
    const size_t colon = rest.find(':');
    // A name breaking the rules of block names is cleaned as the text
    // reader cleans a stored one, so that a subsystem made here writes a
    // name that reads back the same.
    const std::string name = SanitizeBlockName(std::string(rest.substr(0, colon)), false);
    rest = colon == std::string_view::npos ? std::string_view() : rest.substr(colon);
    TBlock* child = current->FindBlockByName(name);
    if (!child) {
      TMacroBlock* made = new TMacroBlock(current, name, false);
      if (collector) RecordCreatedSubsystem(collector, made, made->FullName());
      current = made;
      continue;
    }
    current = BlockAsSubsystem(child);
    if (!current) return nullptr;
  }
  return current;
}

TConnection* TMacroBlock::FindConnById(int32_t id) {
  if (!ConnIds.Contains(id)) return nullptr;
  if (TConnection* sole = ConnIds.SoleHolder(id)) return sole;
  // Several hold the id: the first in the list answers.
  for (TConnection* c = FirstConn; c; c = c->Next)
    if (c->RuntimeId == id) return c;
  return nullptr;
}

TConnection* TMacroBlock::FindBusById(int32_t id) {
  TConnection* c = FindConnById(id);
  return c && c->GetKind() == cnkBus ? c : nullptr;
}

TConnection* TMacroBlock::FindBusByName(const std::string& name) {
  for (TConnection* c = FirstConn; c; c = c->Next)
    if (c->GetKind() == cnkBus && c->BusName() == name) return c;
  return nullptr;
}

int32_t TMacroBlock::BlockCount() const {
  int32_t n = 0;
  for (TBlock* child = FirstChild; child; child = child->Next) ++n;
  return n;
}

int32_t TMacroBlock::ConnectionCount() const {
  int32_t n = 0;
  for (TConnection* c = FirstConn; c; c = c->Next) ++n;
  return n;
}

int32_t TMacroBlock::TreeBlockCount() const {
  int32_t n = 0;
  for (TBlock* child = FirstChild; child; child = child->Next) {
    ++n;
    if (TMacroBlock* sub = BlockAsSubsystem(child)) n += sub->TreeBlockCount();
  }
  return n;
}

int32_t TMacroBlock::TreeObjectCount() const {
  int32_t n = 0;
  for (TBlock* child = FirstChild; child; child = child->Next) {
    ++n;
    if (TMacroBlock* sub = BlockAsSubsystem(child)) n += sub->TreeObjectCount();
  }
  for (TConnection* c = FirstConn; c; c = c->Next)
    if (c->PointCount() > 0) ++n;
  return n;
}

std::string TMacroBlock::FullName() {
  if (!Parent) return std::string();
  return Parent->FullName() + ":" + NameUtf8();
}

TMacroBlock* TMacroBlock::Root() {
  TMacroBlock* root = this;
  while (root->Parent) root = root->Parent;
  return root;
}

// ---------------------------------------------------------- names and ids

std::string TMacroBlock::MakeUniqueBlockName(const std::string& wanted, const TBlock* except) {
  const TNumberedName split = SplitNumberedName(wanted);
  if (Options & boDestroying) {
    if (!childNames_.MayContain(wanted)) return wanted;
    // Children leaving a subsystem that goes are not counted out.
    TIntIntervalTable used;
    bool conflict = false;
    for (TBlock* child = FirstChild; child; child = child->Next) {
      if (child == except) continue;
      const std::string& name = child->NameUtf8();
      if (name == wanted) conflict = true;
      const TNumberedName other = SplitNumberedName(name);
      if (other.Number >= 0 && other.Stem == split.Stem)
        used.Include(static_cast<uint32_t>(other.Number));
    }
    if (!conflict) return wanted;
    return NumberedName(split.Stem, used.FirstFree(false));
  }
  // The exact count says at once whether the name is free: one probe of
  // the index, not one of each.
  TBlock* skipped = except && except->Parent == this ? const_cast<TBlock*>(except) : nullptr;
  if (skipped) numberedNames_.Remove(skipped->NameUtf8());
  std::string result = wanted;
  if (numberedNames_.Count(wanted) > 0)
    result = NumberedName(split.Stem, numberedNames_.FirstFree(split.Stem));
  if (skipped) numberedNames_.Add(skipped->NameUtf8());
  return result;
}

void TMacroBlock::ReserveChildNames(int32_t more) {
  if (more <= 0) return;
  const size_t names = childNames_.DistinctNames() + size_t(more);
  childNames_.Reserve(names);
  numberedNames_.Reserve(names);
}

std::string TMacroBlock::MakeUniqueBusName(const std::string& wanted, int32_t busId) {
  const TNumberedName split = SplitNumberedName(wanted);
  TIntIntervalTable used;
  bool conflict = false;
  for (TConnection* c = FirstConn; c; c = c->Next) {
    if (c->GetKind() != cnkBus) continue;
    const std::string name = c->BusName();
    if (name == wanted && c->RuntimeId != busId) conflict = true;
    const TNumberedName other = SplitNumberedName(name);
    if (other.Number >= 0 && other.Stem == split.Stem) used.Include(static_cast<uint32_t>(other.Number));
  }
  if (!conflict) return wanted;
  return NumberedName(split.Stem, used.FirstFree(false));
}

int32_t TMacroBlock::MakeUniqueConnId(int32_t wanted) {
  return ConnIds.Contains(wanted) ? ConnIds.Highest() + 1 : wanted;
}

bool TMacroBlock::ObjectIdRange(uint32_t& lowest, uint32_t& highest) {
  bool any = false;
  auto take = [&](uint32_t id) {
    if (id == 0) return;
    if (!any || id < lowest) lowest = id;
    if (!any || id > highest) highest = id;
    any = true;
  };
  // Iterative walk: schemes can nest deeply.
  std::vector<TMacroBlock*> pending{this};
  while (!pending.empty()) {
    TMacroBlock* sub = pending.back();
    pending.pop_back();
    for (TBlock* child = sub->FirstChild; child; child = child->Next) {
      take(child->Id);
      if (TMacroBlock* inner = BlockAsSubsystem(child)) pending.push_back(inner);
    }
    for (TConnection* c = sub->FirstConn; c; c = c->Next) take(c->Id);
  }
  return any;
}

void TMacroBlock::LearnObjectIdRange() {
  uint32_t lowest = 0;
  uint32_t highest = 0;
  if (!ObjectIdRange(lowest, highest)) {
    // No id yet: the next is 1, as the walk at the first need would give.
    lowest = 1;
    highest = 0;
  }
  if (IdRangeKnown) {
    lowest = std::min(lowest, LowestId);
    highest = std::max(highest, HighestId);
  }
  IdRangeKnown = true;
  LowestId = lowest;
  HighestId = highest;
}

uint32_t TMacroBlock::NextObjectId() {
  TMacroBlock* root = Root();
  if (!root->IdRangeKnown) {
    root->IdRangeKnown = true;
    if (!root->ObjectIdRange(root->LowestId, root->HighestId)) {
      root->LowestId = 1;
      root->HighestId = 1;
      return 1;
    }
  }
  if (root->HighestId != UINT32_MAX) return ++root->HighestId;
  if (root->LowestId > 1) return --root->LowestId;
  return 0;
}

// ---------------------------------------------------------- selection

namespace {

// Unmarks every object a kept set holds and lets the set start small
// again. The set is taken out first: the setter would take each object out
// of it one by one, a probe and a shift of its run each.
template <class T>
void UnmarkAllOf(TPointerSet& marked) {
  if (marked.Size() == 0) return;
  TPointerSet taken;
  std::swap(taken, marked);
  taken.AnyOf([](const void* p) {
    static_cast<T*>(const_cast<void*>(p))->SetSelected(2);
    return false;
  });
}

}  // namespace

void TMacroBlock::DeselectAll() {
  // Only the objects whose flag is not 2 change, found from the kept sets
  // wherever they stand in the lists.
  UnmarkAllOf<TBlock>(markedBlocks_);
  UnmarkAllOf<TConnection>(markedConns_);
}

void TMacroBlock::DeselectAllTree() {
  DeselectAll();
  for (TBlock* child = FirstChild; child; child = child->Next)
    if (TMacroBlock* sub = BlockAsSubsystem(child)) sub->DeselectAllTree();
}

namespace {

// The first selected object of a list holding `selected` of them: stepping
// from the front until one is met and from the back until all are met,
// both at once, so that a selection near either end (a paste, a drawn
// object, the first few blocks) costs its distance from that end.
template <class TObject>
TObject* FirstSelectedOf(TObject* first, TObject* last, int32_t selected) {
  if (selected <= 0) return nullptr;
  TObject* found = nullptr;
  int32_t left = selected;
  for (TObject *front = first, *back = last; front && back;
       front = front->Next, back = back->Prev) {
    if (front->Selected == 1) return front;
    if (back->Selected == 1) {
      found = back;
      if (--left == 0) return found;
    }
  }
  return nullptr;
}

}  // namespace

TBlock* TMacroBlock::NextSelectedBlock(TBlock* after) {
  if (!after) return FirstSelectedOf(FirstChild, LastChild, selectedBlocks_);
  for (TBlock* b = after->Next; b; b = b->Next)
    if (b->Selected == 1) return b;
  return nullptr;
}

TConnection* TMacroBlock::NextSelectedConn(TConnection* after) {
  if (!after) return FirstSelectedOf(FirstConn, LastConn, selectedConns_);
  for (TConnection* c = after->Next; c; c = c->Next)
    if (c->Selected == 1) return c;
  return nullptr;
}

namespace {

// The block and, for a subsystem, every block inside it that use an
// autocompiled model.
int32_t CountAutoCompModelsOfTree(TBlock* block, bool stopAtFirst) {
  int32_t n = block->UsesAutoCompModel() ? 1 : 0;
  if (block->GetKind() != bkSubsystem) return n;
  for (TBlock* c = static_cast<TMacroBlock*>(block)->FirstChild; c; c = c->Next) {
    if (stopAtFirst && n > 0) break;
    n += CountAutoCompModelsOfTree(c, stopAtFirst);
  }
  return n;
}

}  // namespace

bool TMacroBlock::HasAutoCompModels() { return CountAutoCompModelsOfTree(this, true) > 0; }

bool TMacroBlock::AnySelectedUsesAutoComp() {
  for (TBlock* child = FirstChild; child; child = child->Next)
    if (child->Selected == 1 && child->UsesAutoCompModel()) return true;
  return false;
}

void TMacroBlock::CountSelected(int32_t* blocks, int32_t* conns, int32_t* buses, int32_t* onConns,
                                int32_t* offConns, int32_t* autoComp) {
  // The counts are kept; what the selected objects are is looked up only
  // when asked for, from the ends of the lists (where pasted and drawn
  // objects go) back until every selected one was met.
  if (blocks) *blocks = selectedBlocks_;
  if (conns) *conns = selectedConns_;
  if (autoComp) {
    int32_t nauto = 0;
    int32_t left = selectedBlocks_;
    for (TBlock* b = LastChild; b && left > 0; b = b->Prev) {
      if (b->Selected != 1) continue;
      --left;
      nauto += CountAutoCompModelsOfTree(b, false);
    }
    *autoComp = nauto;
  }
  if (!buses && !onConns && !offConns) return;
  int32_t nbus = 0, non = 0, noff = 0;
  int32_t left = selectedConns_;
  for (TConnection* c = LastConn; c && left > 0; c = c->Prev) {
    if (c->Selected != 1) continue;
    --left;
    if (c->GetKind() == cnkBus)
      ++nbus;
    else if (c->Flags & 0x2)
      ++noff;
    else
      ++non;
  }
  if (buses) *buses = nbus;
  if (onConns) *onConns = non;
  if (offConns) *offConns = noff;
}

bool TMacroBlock::SelectionLayer(int32_t* layer) {
  bool any = false;
  int32_t common = 0;
  auto same = [&](int32_t id) {
    if (!any) {
      any = true;
      common = id;
      return true;
    }
    return id == common;
  };
  // The selected are counted: the lists are read from their ends (where
  // pasted and drawn objects go) back until each was met.
  int32_t blocks = SelectedBlockCount();
  for (TBlock* b = LastChild; b && blocks > 0; b = b->Prev)
    if (b->Selected == 1) {
      if (!same(b->LayerId)) return false;
      --blocks;
    }
  int32_t conns = SelectedConnCount();
  for (TConnection* c = LastConn; c && conns > 0; c = c->Prev)
    if (c->Selected == 1) {
      if (!same(c->LayerId)) return false;
      --conns;
    }
  if (any && layer) *layer = common;
  return true;
}

// ---------------------------------------------------------- structure types

int32_t TMacroBlock::UsesStructType(const std::string& name, bool recursive) {
  int32_t n = TBlock::UsesStructType(name, false);
  if (!recursive) return n;
  for (TBlock* child = FirstChild; child; child = child->Next) n += child->UsesStructType(name, true);
  return n;
}

void TMacroBlock::CollectStructs(TStructHolder* holder) {
  TBlock::CollectStructs(holder);
  for (TBlock* child = FirstChild; child; child = child->Next) child->CollectStructs(holder);
}

bool TMacroBlock::HasBusWithType(const std::string& name, bool recursive) {
  for (TConnection* c = FirstConn; c; c = c->Next)
    if (c->GetKind() == cnkBus && c->UsesStructType(name)) return true;
  if (recursive)
    for (TBlock* child = FirstChild; child; child = child->Next)
      if (TMacroBlock* sub = BlockAsSubsystem(child))
        if (sub->HasBusWithType(name, true)) return true;
  return false;
}

// ---------------------------------------------------------- notices

void TMacroBlock::ChildDestroying(TBlock* block) {
  // A waiting notice of the block itself goes with it.
  if (!heldRenames_.empty())
    std::erase_if(heldRenames_, [block](const auto& held) { return held.second == block; });
  SendHeldRenameNotices();
  if (ActiveChild == block) ActiveChild = nullptr;
  if (DrawLockHolder == block) DrawLockHolder = nullptr;
  // While the subsystem itself goes its groups may be gone already.
  if (SelectionGroupStore && !(Options & boDestroying))
    SelectionGroupStore->ForgetBlock(block->NameUtf8());
  DropContentChangeSubscriber(block);
  for (TBlock*& port : PortBlocks)
    if (port == block) port = nullptr;
  if (Window)
    if (TSubsystemWindowHooks* hooks = SubsystemWindowHooks()) hooks->ForgetBlock(Window, block);
  if (!NoticesOn()) return;
  // Ends at the block become free points where they stood.
  if (TBlockDestroyBatch* batch = TBlockDestroyBatch::For(this)) {
    for (TConnection* c : batch->ConnectionsAt(block)) c->DetachBlock(block, true);
    return;
  }
  for (TConnection* c = FirstConn; c; c = c->Next) c->DetachBlock(block, true);
}

void TMacroBlock::ConnDestroying(TConnection* connection) {
  SendHeldRenameNotices();
  if (SelectionGroupStore && !(Options & boDestroying))
    SelectionGroupStore->ForgetConnection(connection->RuntimeId);
  if (!NoticesOn() || TConnDestroyBatchScope::Covers(this, connection)) return;
  for (TBlock* child = FirstChild; child; child = child->Next) child->ConnCheck(connection, true);
  // Without a single end on a bus anywhere no connection has one to free.
  if (LiveBusEndCount() > 0)
    for (TConnection* c = FirstConn; c; c = c->Next) c->DetachBus(connection, true);
}

// ---------------------------------------------------------- window

void TMacroBlock::ShowWindow() {
  TSubsystemWindowHooks* hooks = SubsystemWindowHooks();
  if (!hooks || SchemeWindowsForbidden() || hooks->WindowsSuppressed()) return;
  if (Window) {
    hooks->RestoreOrActivate(Window);
    return;
  }
  Window = hooks->CreateWindow(this);
  if (Window && !hooks->ShowNewWindow(Window)) {
    hooks->CloseWindow(Window);  // closing frees the form
    Window = nullptr;
  }
}

void TMacroBlock::SetWindowBounds(bool maximized, int32_t left, int32_t top, int32_t width,
                                  int32_t height) {
  TSubsystemWindowHooks* hooks = SubsystemWindowHooks();
  if (Window && hooks) {
    hooks->SetBounds(Window, left, top, width, height);
    if (hooks->IsMaximized(Window) != maximized) hooks->SetMaximized(Window, maximized);
    hooks->StorePlacement(Window);
    return;
  }
  WinLeft = left;
  WinTop = top;
  WinWidth = width;
  WinHeight = height;
  if (maximized)
    EditorFlags |= 0x400;
  else
    EditorFlags &= ~0x400u;
}

void TMacroBlock::OpenWindowAt(bool maximized, int32_t left, int32_t top, int32_t width,
                               int32_t height) {
  TSubsystemWindowHooks* hooks = SubsystemWindowHooks();
  if (SchemeWindowsForbidden()) return;
  if (Window && hooks) {
    if (hooks->IsMaximized(Window)) hooks->SetMaximized(Window, false);
    hooks->SetBounds(Window, left, top, width, height);
    if (!maximized)
      hooks->Activate(Window);
    else
      hooks->SetMaximized(Window, true);
    hooks->StorePlacement(Window);
    return;
  }
  SetWindowBounds(maximized, left, top, width, height);
  ShowWindow();
}

/*
 * Keeps a connection and its subsystem's records in step, and implements the per-block lists of
 * links. AttachToParent and DetachFromParent link the connection into the subsystem's list and
 * enter it in, or take it out of, the id index, the selection records and the name map. While it
 * is attached, the setters for selection and block pointers pass each change on to those records,
 * so the underlying values must not be changed around them. TConnectionList stores entries oldest
 * first, while its indexed lookups walk from the newest.
 */
#include "scheme/connection.h"

#include <cassert>
#include <vector>

#include "foundation/hex_data.h"
#include "scheme/block_destroy_batch.h"
#include "scheme/connection_list.h"
#include "scheme/macro_block.h"
#include "scheme/bus_end_stamp.h"
#include "scheme/scheme_object_notices.h"
#include "scheme/scheme_object_listeners.h"

TConnection::TConnection(TMacroBlock* parent) {
  if (parent) AttachToParent(parent);
}

// The notice goes out while the connection is still in its subsystem. Detaching clears Parent, so
// the pointer is saved first for ConnDestroying, which runs once the connection is out of the
// list.
TConnection::~TConnection() {
  NotifyConnectionDestroying(this);
  TMacroBlock* formerParent = Parent;
  DetachFromParent();
  if (formerParent) formerParent->ConnDestroying(this);
}

// Appends the connection at the end of the list, leaving any former subsystem first. A null parent
// therefore just detaches.
void TConnection::AttachToParent(TMacroBlock* parent) {
  DetachFromParent();
  if (!parent) return;
  NoteBusEndChange();
  // Parent is still null here, so assigning the id leaves the index alone and the Add below
  // records it once. With Parent set first, a changed id would be counted twice and its old value
  // removed without having been added.
  RuntimeId = parent->MakeUniqueConnId(RuntimeId);
  Parent = parent;
  parent->ConnIds.Add(RuntimeId, this);
  Prev = parent->LastConn;
  Next = nullptr;
  if (parent->LastConn)
    parent->LastConn->Next = this;
  else
    parent->FirstConn = this;
  parent->LastConn = this;
  // Selected 1 is counted in selectedConns_; any value but 2 belongs in markedConns_, so a
  // connection with 1 is in both.
  if (Selected == 1) {
    ++parent->selectedConns_;
    parent->lastSelectedConn_ = this;
  }
  if (Selected != 2) parent->markedConns_.Insert(this);
  // Overwrites whatever layer the connection had; a caller that wants another one must set it
  // after attaching.
  LayerId = parent->DefaultLayerId();
  // Comes after the linking, because the map derives the connection's place from Prev and Next.
  parent->ConnNames.Join(this);
  TBlockDestroyBatch::ConnAttached(parent, this);
  NoteConnectionPlaced(this);
}

// Does nothing without a parent. The notices and the removals from the records need Parent, which
// is why it is cleared only at the end. RuntimeId is kept and offered again at the next attach.
void TConnection::DetachFromParent() {
  if (!Parent) return;
  NoteConnectionLeaving(this);
  NoteBusEndChange();
  TBlockDestroyBatch::ConnDetached(Parent, this);
  Parent->ConnNames.Leave(this);
  Parent->ConnIds.Remove(RuntimeId, this);
  if (Selected == 1) --Parent->selectedConns_;
  if (Selected != 2) Parent->markedConns_.Erase(this);
  if (Parent->lastSelectedConn_ == this) Parent->lastSelectedConn_ = nullptr;
  if (Prev)
    Prev->Next = Next;
  else
    Parent->FirstConn = Next;
  if (Next)
    Next->Prev = Prev;
  else
    Parent->LastConn = Prev;
  Parent = nullptr;
  Next = nullptr;
  Prev = nullptr;
}

// Both tests compare the old state with the new one, so the value is stored last. Going from 1 to
// 2 lowers the count and leaves markedConns_; going from 0 to 1 raises the count and changes
// nothing in markedConns_.
void TConnection::SetSelected(uint8_t value) {
  if (Parent && (Selected == 1) != (value == 1)) Parent->selectedConns_ += value == 1 ? 1 : -1;
  if (Parent && (Selected != 2) != (value != 2)) {
    if (value != 2)
      Parent->markedConns_.Insert(this);
    else
      Parent->markedConns_.Erase(this);
  }
  if (Parent && value == 1) Parent->lastSelectedConn_ = this;
  Selected.value_ = value;
}

// Without a parent only the pointer changes; the map picks it up when the connection is attached.
void TConnection::SetBlockRef(TConnBlockRef& ref, TBlock* block) {
  if (ref.block_ == block) return;
  TBlock* before = ref.block_;
  ref.block_ = block;
  if (Parent) Parent->ConnNames.BlockRefChanged(this, before, block);
}

void TConnection::SetSourceBlock(TBlock* block) { SetBlockRef(SourceBlock, block); }

void TConnection::SetErrorBlock(TBlock* block) { SetBlockRef(ErrorBlock, block); }

// Returns false without a single visit when the names cannot be listed. The strings live only for
// the duration of the call, so a visitor must copy what it wants to keep.
bool TConnection::VisitEndBlockNames(TEndNameVisit visit, void* context) const {
  std::vector<std::string> names;
  if (!ListEndBlockNames(names)) return false;
  for (const std::string& name : names) visit(context, name);
  return true;
}

void TConnection::NoteEndNamesChanged() {
  if (Parent) Parent->ConnNames.NamesChanged(this);
}

// Adds or withdraws the connection's present selection state in the subsystem's records without
// changing Selected itself. selectedConns_ moves by delta, while markedConns_ looks only at its
// sign.
void TConnection::CountSelectionInParent(int32_t delta) {
  if (!Parent) return;
  if (Selected == 1) Parent->selectedConns_ += delta;
  if (Selected != 2) {
    if (delta > 0)
      Parent->markedConns_.Insert(this);
    else
      Parent->markedConns_.Erase(this);
  }
  if (Selected == 1 && delta > 0) Parent->lastSelectedConn_ = this;
  if (delta < 0 && Parent->lastSelectedConn_ == this) Parent->lastSelectedConn_ = nullptr;
}

// Id 0 means none given yet; a connection without a parent keeps 0.
void TConnection::EnsureId() {
  if (Id == 0 && Parent) Id = Parent->NextObjectId();
}

std::string TConnection::IdText() {
  EnsureId();
  // The id's bytes, lowest first, as the files have always written it.
  const uint8_t bytes[4] = {static_cast<uint8_t>(Id), static_cast<uint8_t>(Id >> 8),
                            static_cast<uint8_t>(Id >> 16), static_cast<uint8_t>(Id >> 24)};
  return BytesToHexText(bytes, 4);
}

void TConnectionList::Add(TConnection* connection, bool input, void* point) {
  // Most blocks have a link in and a link out: room for both is taken at
  // once, so that compiling the links of a scheme does not grow every list.
  if (entries_.capacity() == 0) entries_.reserve(2);
  // The point's address must be even; null passes.
  assert((reinterpret_cast<uintptr_t>(point) & 1u) == 0);
  entries_.push_back(TEntry(connection, input, point));
}

void TConnectionList::RemoveConnections(const std::unordered_set<const TConnection*>& going) {
  std::vector<TEntry> kept;
  kept.reserve(entries_.size());
  for (const TEntry& e : entries_)
    if (!going.count(e.Connection)) kept.push_back(e);
  // Nothing was dropped, so the stored entries are left untouched. Otherwise the survivors keep
  // their order.
  if (kept.size() == entries_.size()) return;
  if (kept.empty()) {
    Clear();
    return;
  }
  entries_.assign(kept.begin(), kept.end());
}

// Connections without a rank come first, and entries of equal rank keep their order. With ranks
// A=2 and B=0 and X unranked, the entries A, X, B become X, B, A.
void TConnectionList::OrderByConnection(
    const std::unordered_map<const TConnection*, int32_t>& rank) {
  const auto rankOf = [&](const TEntry& e) {
    const auto it = rank.find(e.Connection);
    return it == rank.end() ? INT32_MIN : it->second;
  };
  std::stable_sort(entries_.begin(), entries_.end(),
                   [&](const TEntry& a, const TEntry& b) { return rankOf(a) < rankOf(b); });
}

// The copy holds the entries in reverse, so LinkAt(0) on it gives the oldest entry of the
// original.
TConnectionList TConnectionList::Copy() const {
  TConnectionList copy;
  copy.entries_.assign(entries_.rbegin(), entries_.rend());
  return copy;
}

bool TConnectionList::ContainsConnection(int32_t runtimeId) const {
  for (const TEntry& e : entries_)
    if (e.Connection && e.Connection->RuntimeId == runtimeId) return true;
  return false;
}

namespace {

bool ConnListEntryQualifies(const TConnectionList::TEntry& e, bool wantInput, bool wantOutput) {
  if (!e.Connection) return false;
  if (wantInput && wantOutput) return true;
  // With neither direction wanted this still accepts direction 2, the same as asking for outputs
  // alone.
  return e.Direction() == (wantInput ? 1 : 2);
}

}  // namespace

const TConnectionList::TEntry* TConnectionList::LinkAt(int32_t n, bool wantInput,
                                                       bool wantOutput) const {
  if (n < 0) return nullptr;
  for (auto e = entries_.rbegin(); e != entries_.rend(); ++e)
    if (ConnListEntryQualifies(*e, wantInput, wantOutput) && n-- == 0) return &*e;
  return nullptr;
}

// Steps through the links by rising runtime id, whatever their order in the list; a null `after`
// starts at the lowest. With ids 7, 3 and 5, the link after 3 is 5, and after 7 there is none. Of
// several entries with one id only the newest that qualifies is returned, and the next step passes
// over the others.
const TConnectionList::TEntry* TConnectionList::NextLinkAfter(const TConnection* after,
                                                              bool wantInput,
                                                              bool wantOutput) const {
  const TEntry* best = nullptr;
  for (auto e = entries_.rbegin(); e != entries_.rend(); ++e) {
    if (!ConnListEntryQualifies(*e, wantInput, wantOutput)) continue;
    const int32_t id = e->Connection->RuntimeId;
    if (after && id <= after->RuntimeId) continue;
    if (!best || id < best->Connection->RuntimeId) best = &*e;
  }
  return best;
}

bool TConnectionList::Contains(const TConnection* connection) const {
  for (const TEntry& e : entries_)
    if (e.Connection == connection) return true;
  return false;
}

// Each end that matches both block and variable counts once and adds one line naming the other
// ends. For ends A.x, B.y and C, asking for x at A gives "B.y, C". Either output may be null.
int32_t TConnection::DescribeVarAtBlock(QStringList* lines, const std::string& blockName,
                                        const std::string& variable, int32_t,
                                        std::vector<std::string>* references) {
  std::vector<TConnBlockEnd> ends;
  ListBlockEnds(ends);
  int32_t count = 0;
  for (size_t i = 0; i < ends.size(); ++i) {
    if (ends[i].BlockName != blockName || ends[i].VarName != variable) continue;
    ++count;
    QStringList others;
    TBlock* far = nullptr;
    for (size_t j = 0; j < ends.size(); ++j) {
      if (j == i) continue;
      std::string text = ends[j].BlockName;
      if (!ends[j].VarName.empty()) text += "." + ends[j].VarName;
      others.append(QString::fromStdString(text));
      // The first other end whose block is found supplies the reference; without a parent there is
      // none.
      if (!far && Parent) far = Parent->FindBlockByName(ends[j].BlockName);
    }
    if (lines) lines->append(others.join(QStringLiteral(", ")));
    // IdText hands out an id where there was none, so asking for references can change the
    // connection.
    if (references) references->push_back(far ? IdText() + "," + far->IdText() : IdText());
  }
  return count;
}

// TPlainConnection: keeping the ends in step with their targets. Blocks and
// buses are renamed, resized, moved, deleted and pasted apart from the
// connections that touch them; the subsystem tells every connection, and
// the ends that name the target bind again, follow it or become free
// points. Also the questions about the ends other code asks.

#include <QStringList>

#include <cmath>
#include <memory>

#include "connections/conn_description.h"
#include "connections/conn_drawing.h"
#include "connections/conn_end_points.h"
#include "connections/plain_connection.h"
#include "foundation/string_pairs.h"
#include "scheme/block.h"
#include "scheme/macro_block.h"
#include "variables/var.h"

TConnDescription::~TConnDescription() { delete Var; }

namespace {

// A copy of the variable an end is bound to; null for an unbound end or an
// end without a block variable.
TVar* EndsCloneBoundVar(const TConnPoint& point) {
  if (point.GetKind() != cpkBlock) return nullptr;
  TVar* target = static_cast<const TConnBlockPoint&>(point).VarConnector.Target;
  return target ? target->Clone() : nullptr;
}

// The first name of a variable path ("a" of "a.b[2]").
std::string EndsPathHead(const std::string& path) {
  return path.substr(0, path.find_first_of(".[("));
}

// A renamed top-level name carried into the path; true when it changed.
bool EndsRenamePath(std::string& path, const TStringPairs* renames) {
  if (!renames) return false;
  const std::string head = EndsPathHead(path);
  const int32_t at = renames->IndexOfKey(head);
  if (at < 0) return false;
  const std::string renamed = renames->ValueList[at].toStdString() + path.substr(head.size());
  if (renamed == path) return false;
  path = renamed;
  return true;
}

}  // namespace

// ----------------------------------------------------------- questions

void TPlainConnection::GetEndState(TConnDescription& record, int32_t excluded) const {
  record.Kind = static_cast<uint8_t>(GetKind());
  const TConnPoint* input = nullptr;
  const TConnPoint* output = nullptr;
  for (int32_t i = 0; i < PointCount(); ++i) {
    if (i == excluded) continue;
    const TConnPoint* p = Points[static_cast<size_t>(i)].get();
    if (!input && p->IsInput()) input = p;
    if (!output && p->IsOutput()) output = p;
  }
  record.HasDestination = input ? 1 : 0;
  record.HasSource = output ? 1 : 0;
  delete record.Var;
  record.Var = nullptr;
  if (output)
    record.Var = EndsCloneBoundVar(*output);
  else if (input)
    record.Var = EndsCloneBoundVar(*input);
}

bool TPlainConnection::RefersToBlock(const std::string& blockName) const {
  if (PointCount() < 2 || SegmentCount() < 1) return false;
  for (const auto& p : Points)
    if (p->RefersToBlock(blockName)) return true;
  return false;
}

bool TPlainConnection::AttachedToBlock(const std::string& name) const {
  for (const auto& p : Points)
    if (p->GetKind() == cpkBlock && static_cast<const TConnBlockPoint&>(*p).BlockName == name)
      return true;
  return false;
}

bool TPlainConnection::RefersToBus(int32_t busRuntimeId) const {
  if (PointCount() < 2 || SegmentCount() < 1) return false;
  for (const auto& p : Points)
    if (p->RefersToBus(busRuntimeId)) return true;
  return false;
}

bool TPlainConnection::HasSelectedTarget() const {
  if (PointCount() < 2 || SegmentCount() < 1) return false;
  for (const auto& p : Points)
    if (p->IsTargetSelected()) return true;
  return false;
}

TConnPoint* TPlainConnection::NextPointOfBlock(const std::string& blockName,
                                               int32_t& index) const {
  for (int32_t i = std::max(0, index + 1); i < PointCount(); ++i) {
    TConnPoint* p = Points[static_cast<size_t>(i)].get();
    if (p->GetKind() == cpkBlock && p->RefersToBlock(blockName)) {
      index = i;
      return p;
    }
  }
  index = -1;
  return nullptr;
}

TConnPoint* TPlainConnection::NextPointOfPort(const std::string& blockName,
                                              int32_t& index) const {
  for (int32_t i = std::max(0, index + 1); i < PointCount(); ++i) {
    TConnPoint* p = Points[static_cast<size_t>(i)].get();
    if (p->GetKind() == cpkBusPort && p->RefersToBlock(blockName)) {
      index = i;
      return p;
    }
  }
  index = -1;
  return nullptr;
}

TConnPoint* TPlainConnection::NextBusLinkPoint(int32_t busRuntimeId, const std::string& channel,
                                               int32_t& index) const {
  for (int32_t i = std::max(0, index + 1); i < PointCount(); ++i) {
    TConnPoint* p = Points[static_cast<size_t>(i)].get();
    if (p->GetKind() == cpkBus && p->BusLinkDirection(busRuntimeId, &channel) != 0) {
      index = i;
      return p;
    }
  }
  index = -1;
  return nullptr;
}

void TPlainConnection::CollectBlockVarNames(QStringList& names,
                                            const std::string& blockName) const {
  for (const auto& p : Points)
    if (p->GetKind() == cpkBlock && p->RefersToBlock(blockName))
      names.append(QString::fromStdString(p->GetVarName()));
}

TVar* TPlainConnection::CloneSourceVar() const {
  for (const auto& p : Points)
    if (p->IsOutput()) return EndsCloneBoundVar(*p);
  return nullptr;
}

// ------------------------------------------------------------ renaming

namespace {

// A block end (kind 1) or bus-port end (kind 3) takes `block`'s name and
// the renames of its variable or port; then it binds again. True when
// anything changed.
bool EndsApplyBlockRenames(TConnPoint* point, TBlock* block, const TStringPairs* varRenames,
                           const TStringPairs* portRenames, int32_t index,
                           TPlainConnection* connection) {
  if (!block) return false;
  if (point->GetKind() == cpkBlock)
    return static_cast<TConnBlockPoint*>(point)->ApplyBlockRenames(block, varRenames, index,
                                                                   connection);
  if (point->GetKind() != cpkBusPort) return false;
  auto* end = static_cast<TConnBusBlockPoint*>(point);
  bool changed = false;
  if (end->BlockName != block->NameUtf8()) {
    end->SetBlockName(block->NameUtf8());
    changed = true;
  }
  if (end->VarName.Change([&](std::string& path) { return EndsRenamePath(path, portRenames); }))
    changed = true;
  if (end->Attach(connection->Parent, connection->RuntimeId, connection, index, nullptr))
    changed = true;
  return changed;
}

}  // namespace

void TPlainConnection::BlockRenamed(const std::string& oldName, TBlock* block,
                                    const TStringPairs* varRenames,
                                    const TStringPairs* portRenames) {
  for (int32_t i = 0; i < PointCount(); ++i) {
    TConnPoint* p = Points[static_cast<size_t>(i)].get();
    if (!p->RefersToBlock(oldName)) continue;
    if (EndsApplyBlockRenames(p, block, varRenames, portRenames, i, this))
      p->AutoPlaceLabel(this, i);
  }
  UpdateLinkState(false);
}

void TPlainConnection::BlocksRenamed(const std::vector<std::string>& oldNames,
                                     const std::vector<TBlock*>& blocks) {
  const size_t n = std::min(oldNames.size(), blocks.size());
  for (int32_t i = 0; i < PointCount(); ++i) {
    TConnPoint* p = Points[static_cast<size_t>(i)].get();
    for (size_t k = 0; k < n; ++k) {
      if (!p->RefersToBlock(oldNames[k])) continue;
      if (EndsApplyBlockRenames(p, blocks[k], nullptr, nullptr, i, this)) {
        p->AutoPlaceLabel(this, i);
        break;
      }
    }
  }
  UpdateLinkState(false);
}

void TPlainConnection::BlocksRenamedTogether(const TRenamedBlocks& renamed) {
  for (int32_t i = 0; i < PointCount(); ++i) {
    TConnPoint* p = Points[static_cast<size_t>(i)].get();
    const std::string* name = nullptr;
    if (p->GetKind() == cpkBlock)
      name = &static_cast<TConnBlockPoint*>(p)->BlockName.Get();
    else if (p->GetKind() == cpkBusPort)
      name = &static_cast<TConnBusBlockPoint*>(p)->BlockName.Get();
    if (!name) continue;
    const auto found = renamed.find(*name);
    if (found == renamed.end()) continue;
    if (EndsApplyBlockRenames(p, found->second, nullptr, nullptr, i, this))
      p->AutoPlaceLabel(this, i);
  }
  UpdateLinkState(false);
}

void TPlainConnection::ApplyVarRenames(const std::vector<TBlockVarRenames>& list) {
  for (int32_t i = 0; i < PointCount(); ++i) {
    TConnPoint* p = Points[static_cast<size_t>(i)].get();
    if (p->GetKind() != cpkBlock) continue;
    for (const TBlockVarRenames& entry : list) {
      if (!entry.Block || entry.Renames.KeyList.isEmpty() || entry.Renames.ValueList.isEmpty())
        continue;
      if (!p->RefersToBlock(entry.Block->NameUtf8())) continue;
      if (EndsApplyBlockRenames(p, entry.Block, &entry.Renames, nullptr, i, this)) {
        p->AutoPlaceLabel(this, i);
        break;
      }
    }
  }
  UpdateLinkState(false);
}

void TPlainConnection::BlockResized(TBlock* block, const TERect& oldFrame, const TERect& newFrame,
                                    int32_t dx, int32_t dy) {
  if (!block) return;
  const std::string name = block->NameUtf8();
  int32_t index = -1;
  while (TConnPoint* p = NextPointOfBlock(name, index))
    static_cast<TConnBlockPoint*>(p)->BlockResized(oldFrame, newFrame, dx, dy);
}

void TPlainConnection::ConnChanged(TConnection* other, const TStringPairs* channelRenames) {
  if (!other || other->RuntimeId == RuntimeId) return;
  for (int32_t i = 0; i < PointCount(); ++i) {
    TConnPoint* p = Points[static_cast<size_t>(i)].get();
    if (p->GetKind() != cpkBus || !p->RefersToBus(other->RuntimeId)) continue;
    auto* end = static_cast<TConnBusPoint*>(p);
    bool changed = end->VarName.Change(
        [&](std::string& path) { return EndsRenamePath(path, channelRenames); });
    if (end->Attach(Parent, RuntimeId, this, i, nullptr)) changed = true;
    if (changed) p->AutoPlaceLabel(this, i);
  }
  UpdateLinkState(false);
}

void TPlainConnection::ConnsChanged(const TChangedConns& changed) {
  for (int32_t i = 0; i < PointCount(); ++i) {
    TConnPoint* p = Points[static_cast<size_t>(i)].get();
    if (p->GetKind() != cpkBus) continue;
    auto* end = static_cast<TConnBusPoint*>(p);
    if (end->BusId() == RuntimeId || changed.find(end->BusId()) == changed.end()) continue;
    if (end->Attach(Parent, RuntimeId, this, i, nullptr)) p->AutoPlaceLabel(this, i);
  }
  UpdateLinkState(false);
}

// ------------------------------------------------------------ deleting

bool TPlainConnection::ListEndBlockNames(std::vector<std::string>& names) const {
  for (const auto& p : Points)
    if (p->GetKind() == cpkBlock)
      names.push_back(static_cast<const TConnBlockPoint*>(p.get())->BlockName.Get());
    else if (p->GetKind() == cpkBusPort)
      names.push_back(static_cast<const TConnBusBlockPoint*>(p.get())->BlockName.Get());
  return true;
}

bool TPlainConnection::VisitEndBlockNames(TEndNameVisit visit, void* context) const {
  for (const auto& p : Points)
    if (p->GetKind() == cpkBlock)
      visit(context, static_cast<const TConnBlockPoint*>(p.get())->BlockName.Get());
    else if (p->GetKind() == cpkBusPort)
      visit(context, static_cast<const TConnBusBlockPoint*>(p.get())->BlockName.Get());
  return true;
}

bool TPlainConnection::NamesAnyBlockOf(const TRenamedBlocks& blocks) const {
  // A few names (a small paste) are compared one by one: most ends differ
  // in length already, and no end name is hashed.
  const bool few = blocks.size() <= 16;
  for (const auto& p : Points) {
    const std::string* name = nullptr;
    if (p->GetKind() == cpkBlock)
      name = &static_cast<const TConnBlockPoint*>(p.get())->BlockName.Get();
    else if (p->GetKind() == cpkBusPort)
      name = &static_cast<const TConnBusBlockPoint*>(p.get())->BlockName.Get();
    if (!name) continue;
    if (!few) {
      if (blocks.count(*name)) return true;
      continue;
    }
    for (const auto& entry : blocks)
      if (entry.first == *name) return true;
  }
  return false;
}

bool TPlainConnection::EndsOnBus() const {
  for (const auto& p : Points)
    if (p->GetKind() == cpkBus || p->GetKind() == cpkBusPort) return true;
  return false;
}

void TPlainConnection::DetachBlock(TBlock* block, bool attach) {
  if (!block) return;
  bool recheck = false;
  if (ErrorBlock == block) {
    SetErrorBlock(nullptr);
    ErrorCode = 0;
    recheck = true;
  }
  const std::string name = block->NameUtf8();
  for (int32_t i = 0; i < PointCount(); ++i) {
    TConnPoint* p = Points[static_cast<size_t>(i)].get();
    if (!p->RefersToBlock(name)) continue;
    const TPoint at = p->GetPosition(false);
    ReplacePoint(std::make_unique<TConnInternalPoint>(at.x, at.y), i, attach);
  }
  if (recheck) CheckErrors();
}

void TPlainConnection::DetachBus(TConnection* bus, bool attach) {
  if (!bus || bus == this || bus->RuntimeId == RuntimeId) return;
  const int32_t busId = bus->RuntimeId;
  DetachBuses([busId](int32_t id) { return id == busId; }, attach);
}

void TPlainConnection::DetachBuses(const std::function<bool(int32_t busId)>& goes, bool attach) {
  for (int32_t i = 0; i < PointCount(); ++i) {
    TConnPoint* p = Points[static_cast<size_t>(i)].get();
    const auto* end = dynamic_cast<const TConnBusPoint*>(p);
    if (!end || !goes(end->BusId())) continue;
    const TPoint at = p->GetPosition(false);
    ReplacePoint(std::make_unique<TConnInternalPoint>(at.x, at.y), i, attach);
  }
}

// --------------------------------------------------------------- buses

void TPlainConnection::ReplaceBusRef(int32_t oldId, int32_t newId) {
  for (int32_t i = 0; i < PointCount(); ++i) {
    TConnPoint* p = Points[static_cast<size_t>(i)].get();
    if (p->GetKind() != cpkBus || !p->RefersToBus(oldId)) continue;
    static_cast<TConnBusPoint*>(p)->SetBusId(newId);
    p->Attach(Parent, RuntimeId, this, i, nullptr);
    p->RecompileTarget();
  }
  UpdateLinkState(true);
}

void TPlainConnection::RemapBusIds(const int32_t* oldIds, TConnection* const* newBuses,
                                   int32_t count) {
  for (int32_t i = 0; i < PointCount(); ++i) {
    TConnPoint* p = Points[static_cast<size_t>(i)].get();
    if (p->GetKind() != cpkBus) continue;
    for (int32_t k = 0; k < count; ++k) {
      TConnection* bus = newBuses[k];
      if (!bus || bus->GetKind() != cnkBus || !p->RefersToBus(oldIds[k])) continue;
      static_cast<TConnBusPoint*>(p)->SetBusId(bus->RuntimeId);
      p->Attach(Parent, RuntimeId, this, i, nullptr);
      p->RecompileTarget();
      break;
    }
  }
  UpdateLinkState(false);
}

namespace {

// The topmost connection under the point's window position.
TConnection* EndsConnectionUnder(TMacroBlock* parent, const TConnPoint& point) {
  const TPoint at = point.GetPosition(false);
  const auto x = static_cast<int32_t>(std::trunc(at.x * parent->Zoom));
  const auto y = static_cast<int32_t>(std::trunc(at.y * parent->Zoom));
  return parent->ConnectionAt(x, y, false, nullptr).Connection;
}

bool EndsIsThisBus(const TConnection* hit, const TConnection* bus) {
  return hit && hit->GetKind() == cnkBus && hit->RuntimeId == bus->RuntimeId;
}

// The end at `index` goes onto the nearest place of `bus` (preferring the
// element `preferred` names, 0 for none); true when it took a place.
bool EndsPutOntoBus(TPlainConnection& c, int32_t index, const TConnection* bus,
                    int32_t preferred) {
  if (!bus || bus->GetKind() != cnkBus) return false;
  const auto& target = static_cast<const TPlainConnection&>(*bus);
  TConnPoint* p = c.Points[static_cast<size_t>(index)].get();
  const TPoint at = p->GetPosition(false);
  TPoint onBus = at;
  if (!SnapToConnection(target, at, c.LinkedPointPosition(index, at), -1, TPoint{}, -1, nullptr,
                        &onBus, nullptr, preferred))
    if (onBus == at) return false;
  p->SetPosition(onBus.x, onBus.y);
  p->AutoLabel(&c, index);
  return true;
}

}  // namespace

void TPlainConnection::FollowBusMove(TConnection* bus, int32_t dx, int32_t dy, bool reseat) {
  if (!bus) return;
  for (auto& p : Points)
    if (p->RefersToBus(bus->RuntimeId)) p->MoveBy(dx, dy);
  if (!reseat || !Parent) return;
  for (int32_t i = 0; i < PointCount(); ++i) {
    TConnPoint* p = Points[static_cast<size_t>(i)].get();
    if (!p->RefersToBus(bus->RuntimeId)) continue;
    if (EndsIsThisBus(EndsConnectionUnder(Parent, *p), bus)) continue;
    EndsPutOntoBus(*this, i, bus, 0);
  }
}

void TPlainConnection::RefitToBus(int32_t busId) {
  if (!Parent) return;
  for (int32_t i = 0; i < PointCount(); ++i) {
    TConnPoint* p = Points[static_cast<size_t>(i)].get();
    if (p->GetKind() != cpkBus || !p->RefersToBus(busId)) continue;
    auto* end = static_cast<TConnBusPoint*>(p);
    TConnection* hit = EndsConnectionUnder(Parent, *p);
    if (hit && hit->GetKind() == cnkBus && hit->RuntimeId != busId) {
      end->SetBusId(hit->RuntimeId);
      p->Attach(Parent, RuntimeId, this, i, nullptr);
      p->RecompileTarget();
      p->AutoLabel(this, i);
    } else if (!hit || hit->GetKind() != cnkBus) {
      if (end->Bus) EndsPutOntoBus(*this, i, end->Bus, 0);
    }
  }
  UpdateLinkState(true);
}

void TPlainConnection::SnapToBus(TConnection* bus, bool useSegment) {
  if (!bus || PointCount() < 2 || SegmentCount() < 1) return;
  for (int32_t i = 0; i < PointCount(); ++i) {
    TConnPoint* p = Points[static_cast<size_t>(i)].get();
    if (!p->RefersToBus(bus->RuntimeId)) continue;
    // With `useSegment` an end stays on the bus element it recorded.
    const int32_t element =
        useSegment && p->GetKind() == cpkBus ? static_cast<TConnBusPoint*>(p)->BusElement : 0;
    EndsPutOntoBus(*this, i, bus, element);
  }
}

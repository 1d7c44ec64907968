// The subsystem's port table (which port block serves which of its
// variables), its bus-port list, and the compilation of the links between
// its blocks, its port blocks and the connections of its own and of its
// parent.

#include <string>
#include <unordered_set>
#include <vector>

#include "scheme/connection.h"
#include "scheme/connection_block_end.h"
#include "scheme/gathered_conn_notices.h"
#include "scheme/input_block.h"
#include "scheme/macro_block.h"
#include "scheme/output_block.h"
#include "scheme/scheme_object_notices.h"
#include "variables/direction_letters.h"
#include "variables/struct_var.h"

namespace {

// The port block's own list of the links that enter the subsystem at its
// variable, emptied; other blocks are left alone.
void ClearPortBlockLinks(TBlock* block) {
  if (!block) return;
  if (block->GetKind() == bkInput) {
    if (auto* input = dynamic_cast<TInputBlock*>(block)) input->ClearPortConnList();
  } else if (block->GetKind() == bkOutput) {
    if (auto* output = dynamic_cast<TOutputBlock*>(block)) output->ClearPortLinks();
  }
}

// The top-level variable index of the end of `connection` at `point`, -1
// when the end names no variable of `subsystem`.
int32_t PortTableVarIndexOfEnd(TMacroBlock* subsystem, TConnection* connection, void* point) {
  std::vector<TConnBlockEnd> ends;
  connection->ListBlockEnds(ends);
  for (const TConnBlockEnd& end : ends)
    if (end.Point == point) return subsystem->VarIndexByPath(end.VarName);
  return -1;
}

}  // namespace

int32_t TConnection::CompileLinks(bool registerLinks) {
  if (!registerLinks || !Parent) return 0;
  NoteConnectionChanged(this);
  std::vector<TConnBlockEnd> ends;
  ListBlockEnds(ends);
  for (const TConnBlockEnd& end : ends)
    if (TBlock* block = Parent->FindBlockByName(end.BlockName))
      block->AddConnListEntry(this, end.Input, end.Point);
  return 0;
}

void TMacroBlock::RebuildPortTable() {
  if (!VarStruct) {
    PortBlocks.clear();
    PortBlocks.shrink_to_fit();
    RebuildBusPortList();
    return;
  }
  BusPorts.Clear();
  PortBlocks.assign(static_cast<size_t>(VarStruct->FieldCount()), nullptr);
  for (TBlock* child = FirstChild; child; child = child->Next) {
    const int32_t kind = child->GetKind();
    if (kind == bkBusPort) {
      BusPorts.Add(child);
      continue;
    }
    if ((kind != bkInput && kind != bkOutput) || child->NameUtf8().empty()) continue;
    auto* port = dynamic_cast<TPortBlock*>(child);
    if (!port || port->PortName.IsEmpty()) continue;
    const int32_t index = VarStruct->IndexOfField(port->PortName.GetUtf8());
    if (index < 0) continue;
    // The later of two blocks naming one variable holds the entry.
    PortBlocks[static_cast<size_t>(index)] = child;
    if (auto* output = kind == bkOutput ? dynamic_cast<TOutputBlock*>(child) : nullptr)
      output->BindParentConnector();
  }
}

void TMacroBlock::ResetPortTable() {
  BusPorts.Clear();
  if (VarStruct) {
    PortBlocks.assign(static_cast<size_t>(VarStruct->FieldCount()), nullptr);
  } else {
    PortBlocks.clear();
    PortBlocks.shrink_to_fit();
  }
}

void TMacroBlock::RebuildBusPortList() {
  BusPorts.Clear();
  for (TBlock* child = FirstChild; child; child = child->Next)
    if (child->GetKind() == bkBusPort) BusPorts.Add(child);
}

TBlock* TMacroBlock::GetPortBlock(int32_t index) const {
  if (index < 0 || static_cast<size_t>(index) >= PortBlocks.size()) return nullptr;
  return PortBlocks[static_cast<size_t>(index)];
}

TBlock* TMacroBlock::GetPortBlockByVarName(const std::string& name) {
  if (!VarStruct || name.empty()) return nullptr;
  return GetPortBlock(VarStruct->IndexOfField(name));
}

TVar* TMacroBlock::FirstFreePortVar(bool wantInput) {
  if (!VarStruct) return nullptr;
  for (int32_t i = 0; i < VarStruct->FieldCount(); ++i) {
    TVar* field = VarStruct->GetField(i);
    const bool fits = wantInput ? IsInputLetter(field->DirLetter) : IsOutputLetter(field->DirLetter);
    if (fits && !GetPortBlock(i)) return field;
  }
  return nullptr;
}

std::string TMacroBlock::UniquePortVarName(const std::string& wanted) {
  return VarStruct ? VarStruct->UniqueFieldName(wanted) : wanted;
}

TBlock* TMacroBlock::BusPortBlockByName(const std::string& name) {
  for (int32_t i = 0; i < BusPorts.Count; ++i) {
    auto* block = static_cast<TBlock*>(BusPorts.GetItem(i));
    if (block && block->NameUtf8() == name) return block;
  }
  return nullptr;
}

bool TMacroBlock::HasBusPorts() const {
  for (TBlock* child = FirstChild; child; child = child->Next)
    if (child->GetKind() == bkBusPort) return true;
  return false;
}

void TMacroBlock::VarsChanged(const TStringPairs* renames) {
  RebuildPortTable();
  TBlock::VarsChanged(renames);
}

void TMacroBlock::ClearConnList2() {
  TBlock::ClearConnList2();
  for (TBlock* port : PortBlocks) ClearPortBlockLinks(port);
  for (int32_t i = 0; i < BusPorts.Count; ++i)
    if (auto* port = static_cast<TBlock*>(BusPorts.GetItem(i))) port->ClearOuterBusLinks();
}

void TMacroBlock::AddConnListEntry(TConnection* connection, bool input, void* point) {
  TBlock::AddConnListEntry(connection, input, point);
  if (!connection || PortBlocks.empty()) return;
  TBlock* port = GetPortBlock(PortTableVarIndexOfEnd(this, connection, point));
  if (!port) return;
  if (port->GetKind() == bkInput) {
    if (auto* in = dynamic_cast<TInputBlock*>(port)) in->AddPortConnListEntry(connection, point);
  } else if (auto* out = dynamic_cast<TOutputBlock*>(port)) {
    out->AddPortLink(connection, point);
  }
}

void TMacroBlock::CompileConnections() {
  ClearConnList2();
  // The base walks the parent's connections and enters every end at this
  // block through AddConnListEntry, which routes it on to its port block.
  TBlock::CompileConnections();
}

void TMacroBlock::CompileAllLinks() {
  // The table is brought up to date first, so that ends entering a nested
  // subsystem reach the port blocks that serve their variables now.
  for (TBlock* child = FirstChild; child; child = child->Next)
    if (child->GetKind() == bkSubsystem) static_cast<TMacroBlock*>(child)->RebuildPortTable();
  for (TBlock* child = FirstChild; child; child = child->Next) child->ClearConnList2();
  {
    // Every connection reports its ends changed: the reports go on
    // together once all are bound.
    TConnNoticeGathering gathering;
    for (TConnection* connection = FirstConn; connection; connection = connection->Next)
      connection->CompileLinks(true);
    gathering.Deliver();
  }
  RebuildPortTable();
  // The names just bound are read into the map now, so that the first
  // small edit after a whole compilation (an open) does not read them all.
  ConnNames.Refresh();
}

void TMacroBlock::CompileLinksOfAdded(const std::vector<TBlock*>& blocks,
                                      const std::vector<TConnection*>& connections) {
  // Port blocks change this subsystem's port table, buses link to other
  // buses: the whole compilation then.
  TRenamedBlocks names;
  for (TBlock* block : blocks) {
    const int32_t kind = block->GetKind();
    if (kind == bkInput || kind == bkOutput || kind == bkBusPort) return CompileAllLinks();
    names.emplace(block->NameUtf8(), block);
  }
  for (TConnection* connection : connections)
    if (connection->GetKind() == cnkBus) return CompileAllLinks();
  // An older connection whose end names a new block binds to it now (a
  // kind that cannot tell its ends may name any).
  if (OlderConnectionNamesAny(names, connections)) return CompileAllLinks();
  for (TBlock* block : blocks) {
    if (block->GetKind() == bkSubsystem) static_cast<TMacroBlock*>(block)->RebuildPortTable();
    block->ClearConnList2();
  }
  // The new connections are the last of the list: their entries come last
  // in the blocks' lists, as a whole compilation puts them.
  TConnNoticeGathering gathering;
  for (TConnection* connection : connections) connection->CompileLinks(true);
  gathering.Deliver();
}

bool TMacroBlock::OlderConnectionNamesAny(const TRenamedBlocks& names,
                                          const std::vector<TConnection*>& connections) {
  if (names.empty()) return false;
  // The new connections are the last of the list. When the older ones are
  // no more than the new names, asking each of them costs less than a
  // look-up per name (and leaves the new connections' names unread until
  // the next question).
  const TConnection* firstAdded = connections.empty() ? nullptr : connections.front();
  size_t older = 0;
  const TConnection* c = FirstConn;
  for (; c && c != firstAdded && older < names.size(); c = c->Next) ++older;
  if (c == firstAdded) {
    for (c = FirstConn; c != firstAdded; c = c->Next)
      if (c->NamesAnyBlockOf(names)) return true;
    return false;
  }
  std::vector<std::string> listed;
  listed.reserve(names.size());
  for (const auto& entry : names) listed.push_back(entry.first);
  std::vector<TConnection*> naming;
  ConnNames.ConnectionsNamingAny(listed, naming);
  for (TConnection* connection : naming) {
    // In list order: the first new one ends the older ones.
    if (firstAdded && !TConnNameMap::Earlier(connection, firstAdded)) break;
    if (connection->NamesAnyBlockOf(names)) return true;
  }
  return false;
}

void TMacroBlock::CompileLinksAfterDelete(const std::unordered_set<const TConnection*>& going,
                                          const std::vector<TBlock*>& farEnds,
                                          const std::vector<TConnection*>& detached) {
  for (TBlock* block : farEnds) block->ConnList.RemoveConnections(going);
  if (detached.empty()) return;
  // Their entries in the blocks that stay are where a whole compilation
  // puts them; their ends are bound and checked again in list order.
  TConnNoticeGathering gathering;
  for (TConnection* connection : detached) connection->CompileLinks(false);
  gathering.Deliver();
}

void TMacroBlock::ClearAllLinks() {
  for (TBlock* child = FirstChild; child; child = child->Next) child->ClearConnList2();
  for (TConnection* connection = FirstConn; connection; connection = connection->Next)
    connection->ClearLinks();
  ResetPortTable();
}

void TMacroBlock::CompilePendingLinks() {
  for (TBlock* child = FirstChild; child; child = child->Next)
    if (child->GetKind() == bkSubsystem) static_cast<TMacroBlock*>(child)->CompilePendingLinks();
  if (!LinksPending) return;
  LinksPending = false;
  CompileAllLinks();
}

void TMacroBlock::CompileAllLinksDeep(bool fixPoints, TTextFileStack* reader) {
  for (TBlock* child = FirstChild; child; child = child->Next)
    if (child->GetKind() == bkSubsystem)
      static_cast<TMacroBlock*>(child)->CompileAllLinksDeep(fixPoints, reader);
  CompileAllLinks();
  if (!fixPoints) return;
  int32_t replaced = 0;
  for (TConnection* connection = FirstConn; connection; connection = connection->Next)
    replaced += connection->FreeUnboundPoints(reader);
  // A replaced point may have been entered in a block's connection list
  // (its block exists, its variable does not): the lists are compiled
  // again so that none keeps a pointer to a point that is gone.
  if (replaced > 0) CompileAllLinks();
}

bool TMacroBlock::SearchConnErrors(bool recursive) {
  bool found = false;
  for (TConnection* connection = FirstConn; connection; connection = connection->Next) {
    if (connection->GetKind() == cnkBus) continue;
    connection->CheckErrors();
    if (connection->ErrorReporter()) found = true;
  }
  if (recursive)
    for (TBlock* child = FirstChild; child; child = child->Next)
      if (child->GetKind() == bkSubsystem &&
          static_cast<TMacroBlock*>(child)->SearchConnErrors(true))
        found = true;
  return found;
}

void TMacroBlock::ClearTransfers() {
  for (TBlock* child = FirstChild; child; child = child->Next) child->ClearTransfers();
}

void TMacroBlock::BuildTransfers() {
  for (TBlock* child = FirstChild; child; child = child->Next) child->BuildTransfers();
}

bool& BusLinksTreeBuilt() {
  static bool built = false;
  return built;
}

void TMacroBlock::BuildBusLinksTree() {
  if (Options & boDestroying) return;
  for (TConnection* connection = FirstConn; connection; connection = connection->Next)
    if (connection->GetKind() == cnkBus) connection->UpdateLinkedBusList(true);
  for (TBlock* child = FirstChild; child; child = child->Next)
    if (child->GetKind() == bkSubsystem) static_cast<TMacroBlock*>(child)->BuildBusLinksTree();
  if (!Parent) BusLinksTreeBuilt() = true;
}

void TMacroBlock::ClearBusLinksTree() {
  BusLinksTreeBuilt() = false;
  for (TConnection* connection = FirstConn; connection; connection = connection->Next)
    if (connection->GetKind() == cnkBus) connection->FreeLinkedBusList();
  for (TBlock* child = FirstChild; child; child = child->Next)
    if (child->GetKind() == bkSubsystem) static_cast<TMacroBlock*>(child)->ClearBusLinksTree();
}

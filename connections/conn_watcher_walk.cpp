#include "connections/conn_watcher_walk.h"

#include <algorithm>

#include "connections/conn_end_points.h"
#include "connections/plain_connection.h"
#include "scheme/block.h"
#include "scheme/conn_change_ask.h"
#include "scheme/conn_watcher_state.h"
#include "scheme/connection.h"
#include "scheme/dyn_vars.h"
#include "scheme/macro_block.h"

namespace {

struct TWatchWalkState {
  std::vector<TBlock*> Frontier;
  std::vector<TBlock*> Visited;
  const std::string* NameFilter = nullptr;
  bool ExactNames = false;
  TConnWatcher* Watcher = nullptr;
};

// Enters the block into the list unless it is there; true when new.
bool WatchWalkAdd(std::vector<TBlock*>& list, TBlock* block) {
  if (std::find(list.begin(), list.end(), block) != list.end()) return false;
  list.push_back(block);
  return true;
}

void WatchDynVarBlock(TBlock* block, TWatchWalkState& state) {
  if (!(block->BlockData.Flags & kWatchDynVarFlag)) return;
  if (WatchWalkAdd(state.Visited, block)) state.Frontier.push_back(block);
}

// Every block that requests a provided dynamic variable B subscribes to.
void WatchFollowDynVars(TBlock* block, TWatchWalkState& state) {
  if (!block->DynVarsRequests) return;
  std::vector<TBlock*> requesters;
  for (TDVElement* element : block->DynVarsRequests->Elements) {
    TDVSource* source = element->Source;
    if (!source || source->Signature() != 0x1234) continue;
    std::vector<TDVRequest*> requests;
    source->CollectRequests(requests);
    for (TDVRequest* request : requests)
      if (request->Container && request->Container->Owner)
        WatchWalkAdd(requesters, request->Container->Owner);
  }
  for (TBlock* requester : requesters) WatchDynVarBlock(requester, state);
}

int32_t WatchLinkCallback(void* nearData, ZPX_POINTDESCRIPTION* far, void* stateData) {
  auto* state = static_cast<TWatchWalkState*>(stateData);
  if (!state) return 0;
  auto* nearEnd = static_cast<ZPX_POINTDESCRIPTION*>(nearData);
  if (!nearEnd || !far || !nearEnd->Block || !far->Block || far->Source == 0) return 1;
  if (state->NameFilter &&
      !WatchedNameMatches(nearEnd->VarNameA ? nearEnd->VarNameA : "", *state->NameFilter,
                          state->ExactNames))
    return 1;
  auto* connection = static_cast<TPlainConnection*>(nearEnd->Owner);
  TConnPoint* point = connection ? connection->Point(nearEnd->PointNum) : nullptr;
  if (!point || point->GetKind() != cpkBlock) return 1;
  TConnWatcher& watcher = *state->Watcher;
  auto* source = static_cast<TBlock*>(far->Block);
  // A source outside the watched block's subsystem is neither attached to
  // nor counted when the watcher stays inside.
  if ((watcher.WatchFlags & cwfOwnSubsystem) && watcher.Block->Parent &&
      !source->IsDescendantOf(watcher.Block->Parent, nullptr))
    return 1;
  static_cast<TConnBlockPoint*>(point)->EnsureWatchers().AddWatcher(&watcher);
  const bool isNew = WatchWalkAdd(state->Visited, source);
  if (isNew) WatchFollowDynVars(source, *state);
  if (source->BlockData.Flags & kWatchControllerFlag) {
    const std::string farName = far->VarNameA ? far->VarNameA : "";
    // The question is asked on behalf of the watcher the list announces
    // (a watcher made for another one's question asks for that one), once
    // per such watcher and variable.
    const int32_t askingKey = ConnWatcherState().CurrentKey ? ConnWatcherState().CurrentKey : watcher.Key;
    if (!source->FindConnChangeAsk(askingKey, farName)) {
      TConnChangeAsk* ask = source->AddConnChangeAsk();
      ask->Key = askingKey;
      // The model is asked with the handle it knows the watcher by.
      ask->Object = watcher.ObjectHandle ? watcher.ObjectHandle : &watcher;
      ask->VarName = farName;
      auto* farConnection = static_cast<TConnection*>(far->Owner);
      ask->Owner = farConnection ? static_cast<int32_t>(farConnection->RuntimeId) : 0;
      ask->VarNum = far->VarNum;
    }
    return 1;
  }
  if (isNew) {
    state->Frontier.push_back(source);
    if (source->BlockData.Flags & kWatchListedFlag) WatchWalkAdd(watcher.ListedBlocks, source);
  }
  return 1;
}

// The links into the block's variable (every variable for -1), far ends
// that are outputs reported to the callback.
void WatchEnumVarLinks(TBlock* block, int32_t varIndex, TWatchWalkState& state) {
  for (int32_t i = block->ConnList.Count() - 1; i >= 0; --i) {  // the head first
    if (i >= block->ConnList.Count()) continue;
    const TConnectionList::TEntry entry = block->ConnList.At(i);
    if (!entry.Connection || entry.Direction() != 1) continue;
    auto* connection = dynamic_cast<TPlainConnection*>(entry.Connection);
    auto* point = static_cast<TConnPoint*>(entry.Link());
    if (!connection || !point || point->GetKind() != cpkBlock) continue;
    auto* end = static_cast<TConnBlockPoint*>(point);
    if (varIndex >= 0 && end->VarIndex() != varIndex) continue;
    ZPX_POINTDESCRIPTION nearEnd;
    end->FillDescription(nearEnd, connection, connection->IndexOfPoint(end));
    connection->EnumFarEnds(point, &nearEnd, &state, WatchLinkCallback, fewOutputs, true, true);
  }
}

}  // namespace

bool WatchedNameMatches(const std::string& path, const std::string& name, bool exact) {
  if (exact) return path == name;
  if (path.compare(0, name.size(), name) != 0) return false;
  if (path.size() == name.size()) return true;
  const char next = path[name.size()];
  return next == ' ' || next == '(' || next == ')' || next == '.' || next == '[' || next == ']';
}

void CollectWatchedLinks(TConnWatcher& watcher, bool prepareBusLinks) {
  watcher.ListedBlocks.clear();
  watcher.ReachedCount = 0;
  TBlock* block = watcher.Block;
  if (!block || watcher.Deleted) return;
  TWatchWalkState state;
  state.ExactNames = (watcher.WatchFlags & cwfExactNames) != 0;
  int32_t start = watcher.VarIndex;
  if (start < 0) {
    start = block->VarIndexByPath(watcher.VarName);
    state.NameFilter = &watcher.VarName;
  }
  if (start < 0 && watcher.ExtraIndices.empty() && watcher.ExtraNames.empty()) return;
  state.Watcher = &watcher;
  state.Visited.push_back(block);

  const bool savedBuilt = BusLinksTreeBuilt();
  TMacroBlock* root = nullptr;
  if (prepareBusLinks && !savedBuilt) {
    root = block->Parent;
    while (root && root->Parent) root = root->Parent;
    if (root) root->BuildBusLinksTree();
  }
  try {
    if (start >= 0) WatchEnumVarLinks(block, start, state);
    state.NameFilter = nullptr;
    for (int32_t index : watcher.ExtraIndices)
      if (index >= 0) WatchEnumVarLinks(block, index, state);
    // Further names are followed like the further indices, each with its
    // name as the filter.
    for (const std::string& name : watcher.ExtraNames) {
      const int32_t index = block->VarIndexByPath(name);
      if (index < 0) continue;
      state.NameFilter = &name;
      WatchEnumVarLinks(block, index, state);
      state.NameFilter = nullptr;
    }
    // The blocks reached report no far ends of their own: the rounds over
    // the frontier only empty it.
    state.Frontier.clear();
  } catch (...) {
  }
  watcher.ReachedCount = static_cast<int32_t>(state.Visited.size());
  if (root) root->ClearBusLinksTree();
  BusLinksTreeBuilt() = savedBuilt;
}

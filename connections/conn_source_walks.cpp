// The walks of a plain connection from its ends: the model blocks that
// feed it, through subsystems, port blocks and buses, and the far ends
// seen from one of its points.

#include <algorithm>
#include <string>
#include <vector>

#include "connections/conn_end_points.h"
#include "connections/plain_connection.h"
#include "scheme/block.h"
#include "scheme/connection_walk.h"
#include "scheme/input_block.h"
#include "scheme/macro_block.h"
#include "scheme/output_block.h"

namespace {

// The connections a walk of this thread is inside. Port blocks joined
// directly inside a subsystem whose output feeds its own input make a ring
// without any model block; a connection met again is not walked twice.
thread_local std::vector<const TConnection*> tWalkedConnections;

class TWalkEntry {
 public:
  explicit TWalkEntry(const TConnection* connection)
      : entered_(std::find(tWalkedConnections.begin(), tWalkedConnections.end(), connection) ==
                 tWalkedConnections.end()) {
    if (entered_) tWalkedConnections.push_back(connection);
  }
  ~TWalkEntry() {
    if (entered_) tWalkedConnections.pop_back();
  }
  TWalkEntry(const TWalkEntry&) = delete;
  TWalkEntry& operator=(const TWalkEntry&) = delete;
  bool Entered() const { return entered_; }

 private:
  bool entered_;
};

// While a walk hands a far end to its caller, the caller may start a walk
// of its own (a model enumerating again from the block it was told of):
// that walk begins with nothing walked, and the outer walk's connections
// come back when the callback returns.
class TWalkCallbackScope {
 public:
  TWalkCallbackScope() { saved_.swap(tWalkedConnections); }
  ~TWalkCallbackScope() { saved_.swap(tWalkedConnections); }
  TWalkCallbackScope(const TWalkCallbackScope&) = delete;
  TWalkCallbackScope& operator=(const TWalkCallbackScope&) = delete;

 private:
  std::vector<const TConnection*> saved_;
};

// The subsystem's port variable a point's variable path starts with.
std::string PortVarOfPath(const std::string& path) {
  return path.substr(0, path.find_first_of(".[("));
}

// Whether `block` stands for itself in a collection bounded by `within`:
// not when it lies in the selection of `within`.
bool CountsWithin(TBlock* block, TMacroBlock* within) {
  return !within || !block->IsSelectedInside(within);
}

TBlock* PortBlockInside(TBlock* subsystem, const std::string& varPath) {
  return static_cast<TMacroBlock*>(subsystem)->GetPortBlockByVarName(PortVarOfPath(varPath));
}

}  // namespace

void TPlainConnection::CollectSourceBlocks(std::vector<TBlock*>& blocks, TMacroBlock* within) {
  if (Flags & cfOff) return;
  TWalkEntry walk(this);
  if (!walk.Entered()) return;
  for (auto& point : Points) {
    if (!point->IsOutput()) continue;
    if (point->GetKind() == cpkBus) {
      auto* end = static_cast<TConnBusPoint*>(point.get());
      if (end->Bus) end->Bus->CollectChannelSources(end->VarName, blocks, within);
      continue;
    }
    if (point->GetKind() != cpkBlock) continue;
    auto* end = static_cast<TConnBlockPoint*>(point.get());
    TBlock* block = end->Block;
    if (!block) continue;
    switch (block->GetKind()) {
      case bkModel:
        if (CountsWithin(block, within) &&
            std::find(blocks.begin(), blocks.end(), block) == blocks.end())
          blocks.push_back(block);
        break;
      case bkSubsystem:
        if (TBlock* port = PortBlockInside(block, end->VarName))
          port->ConnList.NotifyLinks(blocks, within, false);
        break;
      case bkInput:
        static_cast<TInputBlock*>(block)->PortConnList.NotifyLinks(blocks, within, true);
        break;
      default:
        break;
    }
  }
}

TBlock* TPlainConnection::EnumFarEnds(void* from, void* data, void* argument,
                                      TFarEndCallback callback, uint32_t flags, bool restrict,
                                      bool descend) {
  if ((Flags & cfOff) && !(flags & fewSwitchedOff)) return nullptr;
  auto* fromPoint = static_cast<TConnPoint*>(from);
  const bool fromIsInput = fromPoint && fromPoint->IsInput();
  TWalkEntry walk(this);
  if (!walk.Entered()) return nullptr;
  for (size_t i = 0; i < Points.size(); ++i) {
    TConnPoint* point = Points[i].get();
    if (point == fromPoint) continue;
    if (point->GetKind() == cpkBus) {
      auto* end = static_cast<TConnBusPoint*>(point);
      if (!end->Bus) continue;
      if (TBlock* found = end->Bus->EnumChannelLinks(end->VarName, data, !fromIsInput, argument,
                                                     callback, flags, restrict))
        return found;
      continue;
    }
    if (point->GetKind() != cpkBlock) continue;
    auto* end = static_cast<TConnBlockPoint*>(point);
    TBlock* block = end->Block;
    if (!block) continue;
    if (descend && block->GetKind() != bkModel) {
      // The port lists of port blocks hold the links of one side only, all
      // entered as outputs: they are walked whole.
      const TConnectionList* list = nullptr;
      bool direction = false;
      bool restrictHere = restrict;
      switch (block->GetKind()) {
        case bkSubsystem:
          if (TBlock* port = PortBlockInside(block, end->VarName)) list = &port->ConnList;
          direction = fromIsInput;
          break;
        case bkInput:
          list = &static_cast<TInputBlock*>(block)->PortConnList;
          direction = true;
          restrictHere = false;
          break;
        case bkOutput:
          list = &static_cast<TOutputBlock*>(block)->PortLinks;
          direction = false;
          restrictHere = false;
          break;
        default:
          break;
      }
      if (!list) continue;
      if (TBlock* found =
              list->EnumLinkedPoints(data, direction, argument, callback, flags, restrictHere))
        return found;
      continue;
    }
    const bool wanted = end->IsInput() ? (flags & fewInputs) != 0 : (flags & fewOutputs) != 0;
    if (!wanted || !callback) continue;
    ZPX_POINTDESCRIPTION record;
    end->FillDescription(record, this, static_cast<int32_t>(i));
    TWalkCallbackScope fresh;
    if (callback(data, &record, argument) == 0) return block;
  }
  return nullptr;
}

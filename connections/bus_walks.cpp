// The walks and link listings of a bus over its channels: the model blocks
// that feed them, the far ends behind them and the names its bus points
// use, each over the same-named channel of every linked bus.

#include <algorithm>
#include <charconv>
#include <string>
#include <vector>

#include "connections/bus.h"
#include "connections/bus_port_block.h"
#include "connections/conn_point.h"
#include "connections/linked_buses.h"
#include "scheme/connection_walk.h"
#include "variables/var.h"
#include "variables/var_paths.h"

namespace {

// A linked-bus list built for one walk only: freed again afterwards when
// the bus had none before.
class TBusWalkListScope {
 public:
  // built_ records whether the list was missing before the build. A walk started inside another on
  // the same bus thus finds the list present and leaves it for the outer one to free.
  explicit TBusWalkListScope(TBus& bus) : bus_(bus), built_(!bus.LinkedBuses) {
    if (built_) bus_.UpdateLinkedBusList(false);
  }
  ~TBusWalkListScope() {
    if (built_) bus_.FreeLinkedBusList();
  }
  TBusWalkListScope(const TBusWalkListScope&) = delete;
  TBusWalkListScope& operator=(const TBusWalkListScope&) = delete;

 private:
  TBus& bus_;
  bool built_;
};

std::string BusWalkChannelName(const std::string& path) {
  std::string head, rest;
  SplitPathHead(path, head, rest);
  return head;
}

// The buses whose same-named channel a walk visits: the linked buses, or
// the bus alone.
std::vector<TBus*> BusWalkMembers(TBus& bus) {
  if (bus.LinkedBuses) return bus.LinkedBuses->Buses;
  return {&bus};
}

}  // namespace

void TBus::CollectChannelSources(const std::string& channel, std::vector<TBlock*>& blocks,
                                 TMacroBlock* within) {
  // The scope must stand before BusWalkMembers is called, which reads LinkedBuses: without a list
  // only this bus's own links would be walked.
  TBusWalkListScope scope(*this);
  const std::string name = BusWalkChannelName(channel);
  for (TBus* bus : BusWalkMembers(*this))
    if (const TConnectionList* links = bus->ChannelLinksByName(name))
      links->NotifyLinks(blocks, within, true);
}

TBlock* TBus::EnumChannelLinks(const std::string& channel, void* data, bool direction,
                               void* argument, TFarEndCallback callback, uint32_t flags,
                               bool restrict) {
  TBusWalkListScope scope(*this);
  const std::string name = BusWalkChannelName(channel);
  for (TBus* bus : BusWalkMembers(*this)) {
    const TConnectionList* links = bus->ChannelLinksByName(name);
    if (!links) continue;
    if (TBlock* found =
            links->EnumLinkedPoints(data, direction, argument, callback, flags, restrict))
      return found;
  }
  return nullptr;
}

void TBus::CollectSourceBlocks(std::vector<TBlock*>& blocks, TMacroBlock* within) {
  TBusWalkListScope scope(*this);
  for (TBus* bus : BusWalkMembers(*this))
    for (const auto& channel : bus->Channels) channel->Links.NotifyLinks(blocks, within, false);
}

// Returns the connection at which the callback gave 0, or null when the walk ran to its end, the
// index has no variable or the callback is null. It builds no linked-bus list itself, so other
// buses are visited only if the list already exists.
TConnection* TBus::EnumChannelLinks(int32_t index, int32_t flags, TBusLinkCallback callback,
                                    void* user, bool linked) {
  TVar* var = ChannelVar(index);
  if (!var || !callback) return nullptr;
  const TConnectionList& links = Channels[static_cast<size_t>(index)]->Links;
  for (int32_t i = 0; i < links.Count(); ++i) {
    const TConnectionList::TEntry& entry = links.At(i);
    if (!entry.Connection || !entry.Link()) continue;
    // In `flags`, 1 admits switched-off connections, 2 the links of direction 1 and 4 the other
    // links. With 6 both directions are visited but switched-off connections are skipped; with 1
    // alone nothing is visited.
    if (entry.Connection->SwitchedOff() && !(flags & 0x1)) continue;
    const bool wanted = entry.Direction() == 1 ? (flags & 0x2) != 0 : (flags & 0x4) != 0;
    if (!wanted) continue;
    auto* connection = static_cast<TPlainConnection*>(entry.Connection);
    auto* point = static_cast<TConnPoint*>(entry.Link());
    // The record is local to this pass of the loop, so a callback must copy what it wants to keep.
    ZPX_POINTDESCRIPTION record;
    record.servSize = 152;
    point->FillDescription(record, connection, connection->IndexOfPoint(point));
    if (callback(entry.Connection, &record, user) == 0) return entry.Connection;
  }
  if (linked || !LinkedBuses) return nullptr;
  const std::string name = var->NameUtf8();
  for (TBus* bus : LinkedBuses->Buses) {
    if (bus == this) continue;
    // The channel is matched by name, as its index can differ from bus to bus. Passing `linked` as
    // true keeps the other bus from going on to its own list, which ends the recursion after one
    // level.
    const int32_t other = bus->IndexOfChannel(name);
    if (other < 0) continue;
    if (TConnection* found = bus->EnumChannelLinks(other, flags, callback, user, true))
      return found;
  }
  return nullptr;
}

void TBus::ListLinkedNames(std::vector<std::string>& names, const std::string& channel,
                           bool feeding, bool taking, bool unique, bool linked) const {
  if (const TConnectionList* links = ChannelLinksByName(channel)) {
    for (int32_t i = 0; i < links->Count(); ++i) {
      const TConnectionList::TEntry& entry = links->At(i);
      if (!entry.Connection || !entry.Link()) continue;
      if (!(entry.Direction() == 1 ? feeding : taking)) continue;
      std::string text = static_cast<const TConnPoint*>(entry.Link())->GetVarName();
      // The text is compared with everything already in `names`, including entries from before the
      // call and from other buses.
      if (unique && std::find(names.begin(), names.end(), text) != names.end()) continue;
      names.push_back(std::move(text));
    }
  }
  if (linked || !LinkedBuses) return;
  for (TBus* bus : LinkedBuses->Buses)
    if (bus != this) bus->ListLinkedNames(names, channel, feeding, taking, unique, true);
}

// Finds the highest first index used directly after `path`, or -1. For "m" the names "m[2]",
// "m[10,4]" and "m[i]" give 10: reading stops at the comma, "m[i]" has no number, and "m1[30]"
// does not start with "m[".
int32_t TBus::MaxLinkIndex(const std::string& path, bool feeding, bool taking) {
  TBusWalkListScope scope(*this);
  std::vector<std::string> names;
  ListLinkedNames(names, BusWalkChannelName(path), feeding, taking, true, false);
  const std::string stem = path + "[";
  int32_t highest = -1;
  for (const std::string& name : names) {
    if (name.size() <= stem.size() || name.compare(0, stem.size(), stem) != 0) continue;
    const char* first = name.data() + stem.size();
    const char* last = name.data() + name.size();
    int32_t n = 0;
    auto [end, error] = std::from_chars(first, last, n);
    // A number too large for int32_t comes back as an error and is skipped; the sign test is
    // needed because from_chars accepts a minus.
    if (error != std::errc() || end == first || n < 0) continue;
    highest = std::max(highest, n);
  }
  return highest;
}

void TBusPortBlock::CollectOuterSources(std::vector<TBlock*>& blocks, TMacroBlock* within) {
  if (OuterLinks.Count() == 0) return;
  TConnection* first = OuterLinks.At(0).Connection;
  if (first && first->GetKind() == cnkBus) static_cast<TBus*>(first)->CollectSourceBlocks(blocks, within);
}

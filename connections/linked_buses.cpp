// Building the lists of linked buses, keeping their channels in step and
// the counts and enumerations over them.

#include "connections/linked_buses.h"

#include <algorithm>
#include <map>
#include <string>

#include "connections/bus.h"
#include "connections/bus_port_block.h"
#include "connections/conn_change_notices.h"
#include "connections/conn_edit_undo.h"
#include "connections/conn_end_points.h"
#include "foundation/string_pairs.h"
#include "scheme/macro_block.h"
#include "variables/var.h"

namespace {

// Whether `other` has a channel of the same name and type signature for
// every channel of `bus`, and as many.
bool BusesHaveSameChannels(const TBus& bus, const TBus& other) {
  // With distinct channel names, equal counts make the one-way search below enough: an extra
  // channel in `other` would leave some channel of `bus` without a match.
  if (bus.ChannelCount() != other.ChannelCount()) return false;
  for (const auto& channel : bus.Channels) {
    TVar* match = nullptr;
    if (other.IndexOfChannel(channel->Name(), &match) < 0 || !match) return false;
    if (match->TypeText() != channel->TypeText()) return false;
  }
  return true;
}

// The buses of a connection list other than `self`, in list order.
void VisitListedBuses(const TConnectionList& links, TBus* self, TVBusList& list) {
  // Recurses through CollectLinkedBuses, which returns at once for a bus already in the list, so a
  // ring of buses ends.
  for (int32_t i = 0; i < links.Count(); ++i) {
    TConnection* c = links.At(i).Connection;
    if (c && c != self && c->GetKind() == cnkBus) static_cast<TBus*>(c)->CollectLinkedBuses(list);
  }
}

// The bus points of the plain connections of the bus's subsystem follow
// the channel renames.
void RepointBusConnections(TBus& bus, const TStringPairs& renames) {
  if (!bus.Parent || renames.Count() == 0) return;
  for (TConnection* c = bus.Parent->FirstConn; c; c = c->Next) {
    if (c->GetKind() != cnkPlain) continue;
    auto* connection = static_cast<TPlainConnection*>(c);
    // One connection can touch the bus at several points, so the search goes on after a hit; BusId
    // separates points on this bus from those on others.
    for (int32_t i = 0; i < connection->PointCount(); ++i) {
      auto* point = dynamic_cast<TConnBusPoint*>(connection->Point(i));
      if (point && point->BusId() == bus.RuntimeId)
        point->ApplyBusRenames(&bus, &renames, i, connection);
    }
  }
}

}  // namespace

TVBusList::~TVBusList() {
  // A bus that has since joined a newer list keeps that pointer, because only pointers to this
  // list are reset.
  for (TBus* bus : Buses)
    if (bus->LinkedBuses == this) bus->LinkedBuses = nullptr;
}

bool TVBusList::Contains(const TBus* bus) const {
  return std::find(Buses.begin(), Buses.end(), bus) != Buses.end();
}

bool TVBusList::ChannelsInStep() const {
  // Comparing with the first bus alone is enough, since two buses that both equal it equal each
  // other.
  for (size_t i = 1; i < Buses.size(); ++i)
    if (!BusesHaveSameChannels(*Buses[0], *Buses[i])) return false;
  return true;
}

// Works in two passes. The first changes only the first bus, merging the others' channels into it;
// the second rebuilds each other bus from the result. They cannot be joined, because a later bus
// may still add channels that earlier ones need. Fewer than two buses change nothing and give an
// empty set.
TConnEditUndoSet TVBusList::SyncChannels(bool recordUndo) {
  TConnEditUndoSet undo;
  if (Buses.size() < 2) return undo;
  TConnEditUndoHistory* history = recordUndo ? ConnEditUndoHistory() : nullptr;
  // Each bus's record takes its state before it changes; null while the
  // history records nothing.
  std::vector<std::unique_ptr<TConnEditUndo>> records(Buses.size());
  auto begin = [&](size_t b) {
    if (history) records[b] = history->BeginConnectionEdit(Buses[b]->Parent, Buses[b]->RuntimeId);
  };
  auto finish = [&](size_t b) {
    if (!records[b]) return;
    records[b]->StoreAfter();
    undo.push_back(std::move(records[b]));
  };
  TBus& reference = *Buses[0];
  // The reference's record has to begin before the merge, which already adds channels to it.
  begin(0);
  std::map<std::string, std::string> newNames;  // name + "_" + signature -> new name
  std::vector<TStringPairs> renames(Buses.size());
  for (size_t b = 1; b < Buses.size(); ++b) {
    begin(b);
    for (const auto& channel : Buses[b]->Channels) {
      if (!channel->Var) continue;
      const std::string name = channel->Name();
      TVar* match = nullptr;
      // A channel added here counts as the reference's own for the buses that follow, so their
      // channels of that name are compared with it.
      if (reference.IndexOfChannel(name, &match) < 0) {
        reference.AddChannel(channel->Var->Clone());
        continue;
      }
      if (match && match->TypeText() == channel->TypeText()) continue;
      // The type is part of the key so that buses agreeing on a conflicting type share one new
      // channel. If the reference has x of type A and buses 1 and 2 have x of type B, bus 1 adds
      // the new name under "x_B" and bus 2 finds it there; an x of type C gets a name of its own.
      const std::string key = name + "_" + channel->TypeText();
      auto found = newNames.find(key);
      if (found == newNames.end()) {
        const std::string unique = reference.UniqueChannelName(name);
        found = newNames.emplace(key, unique).first;
        TVar* copy = channel->Var->Clone();
        copy->Name.SetUtf8(unique);
        reference.AddChannel(copy);
      }
      // Kept per bus, because the same old name can stay valid on one bus and be renamed on
      // another.
      renames[b].AddRename(name, found->second);
    }
  }
  if (reference.Parent) NotifyConnChanged(reference.Parent, &reference);
  reference.CompileLinks(false);
  finish(0);
  for (size_t b = 1; b < Buses.size(); ++b) {
    TBus& bus = *Buses[b];
    // The old channels can be dropped because the first pass has put each of them, under its old
    // or new name, into the reference.
    bus.ClearChannels();
    for (const auto& channel : reference.Channels)
      if (channel->Var) bus.AddChannel(channel->Var->Clone());
    // Runs after the new channels are in place, so the names the points move to already exist on
    // the bus.
    RepointBusConnections(bus, renames[b]);
    if (bus.Parent) NotifyConnChanged(bus.Parent, &bus);
    bus.CompileLinks(false);
    finish(b);
  }
  return undo;
}

// --- The bus's side ---

void TBus::UpdateLinkedBusList(bool force) {
  if (force) FreeLinkedBusList();
  // An existing list is reused unless `force` dropped it above, and a bus without bus port points
  // gets none.
  if (LinkedBuses || !HasBusPortPoints()) return;
  auto* list = new TVBusList();
  CollectLinkedBuses(*list);
  if (list->Count() < 2) {
    // The destructor also resets this bus's LinkedBuses, which CollectLinkedBuses had set to the
    // list.
    delete list;
    return;
  }
  LinkedBuses = list;
}

void TBus::FreeLinkedBusList() {
  if (!LinkedBuses) return;
  TVBusList* list = LinkedBuses;
  // Cleared before the deletion; the list's destructor does the same for the other members.
  LinkedBuses = nullptr;
  delete list;
}

// Searches depth first: the bus enters itself, then goes through its bus port ends to the buses
// attached there. The starting bus is therefore the first entry, which SyncChannels takes as its
// reference.
void TBus::CollectLinkedBuses(TVBusList& list) {
  LinkedBuses = &list;
  if (list.Contains(this)) return;
  list.Buses.push_back(this);
  for (auto& point : Points) {
    if (point->GetKind() != cpkBusPort) continue;
    auto* end = static_cast<TConnBusBlockPoint*>(point.get());
    if (!end->Block) continue;
    // An end at a subsystem continues through the port block behind it, using both of that port's
    // connection lists; an end at a port block itself uses only OuterLinks.
    if (end->Block->GetKind() == bkSubsystem) {
      auto* port = dynamic_cast<TBusPortBlock*>(end->SubsystemPort);
      if (!port) continue;
      VisitListedBuses(port->ConnList, this, list);
      VisitListedBuses(port->OuterLinks, this, list);
    } else if (auto* port = dynamic_cast<TBusPortBlock*>(end->Block)) {
      VisitListedBuses(port->OuterLinks, this, list);
    }
  }
}

// A callback result of 0 stops the walk and gives the bus it stopped at; null means that no call
// returned 0. Without a list only this bus is offered.
TBus* TBus::EnumLinkedBuses(int32_t (*callback)(TBus* bus, void* user), void* user) {
  if (!callback) return nullptr;
  if (!LinkedBuses) return callback(this, user) == 0 ? this : nullptr;
  for (TBus* bus : LinkedBuses->Buses)
    if (callback(bus, user) == 0) return bus;
  return nullptr;
}

// Leaves out this bus's own links, so both counts stay 0 without a list or for an index that has
// no channel. The other buses are asked by name because the channel's index may differ there.
void TBus::CountLinkedChannelLinks(int32_t index, int32_t& feeding, int32_t& taking) const {
  feeding = taking = 0;
  TVar* v = ChannelVar(index);
  if (!LinkedBuses || !v) return;
  const std::string name = v->NameUtf8();
  for (TBus* bus : LinkedBuses->Buses) {
    if (bus == this) continue;
    int32_t f = 0, t = 0;
    bus->CountChannelLinks(bus->IndexOfChannel(name), f, t);
    feeding += f;
    taking += t;
  }
}

// Looks at this bus first and then at the linked ones, stopping at the first feeding link; without
// a list the answer covers this bus alone.
bool TBus::ChannelFedAnywhere(int32_t index) const {
  TVar* v = ChannelVar(index);
  if (!v) return false;
  const std::string name = v->NameUtf8();
  auto fedHere = [&name](const TBus& bus) {
    const TConnectionList* links = bus.ChannelLinksByName(name);
    if (!links) return false;
    for (int32_t i = 0; i < links->Count(); ++i) {
      const TConnectionList::TEntry& e = links->At(i);
      const auto* point = static_cast<const TConnPoint*>(e.Link());
      // A link feeds the channel only with direction 1 and a point that still names this channel.
      if (e.Connection && e.Direction() == 1 && point && point->GetVarName() == name) return true;
    }
    return false;
  };
  if (fedHere(*this)) return true;
  if (!LinkedBuses) return false;
  for (TBus* bus : LinkedBuses->Buses)
    if (bus != this && fedHere(*bus)) return true;
  return false;
}

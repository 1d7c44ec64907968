#pragma once
// TVBusList: the buses reachable from one another through bus ports, the
// bus it was built from first. Every member points at the list while it
// lives; the list exists only while it holds at least two buses and only
// while an operation needs it. Channels of linked buses are matched by
// name.

#include <cstdint>
#include <vector>

#include "connections/conn_edit_undo.h"

class TBus;

class TVBusList {
 public:
  TVBusList() = default;
  // Members that still point at the list forget it.
  ~TVBusList();
  TVBusList(const TVBusList&) = delete;
  TVBusList& operator=(const TVBusList&) = delete;

  bool Contains(const TBus* bus) const;
  int32_t Count() const { return static_cast<int32_t>(Buses.size()); }
  // Every bus has the channels of the first (same names, same type
  // signatures, same count); a list of one is in step.
  bool ChannelsInStep() const;
  // Gives every bus the channels of all: the first bus takes the channels
  // it lacks from the others in list order (a same-named channel of
  // another type joins under a new unique name), then every other bus
  // takes copies of the first's channels, and its connections on a
  // renamed channel follow the new name. With `recordUndo`, while the
  // editor's history records edits: one edit record per bus, the first
  // bus's first, for the caller to add as one step (else empty).
  TConnEditUndoSet SyncChannels(bool recordUndo = false);

  std::vector<TBus*> Buses;
};

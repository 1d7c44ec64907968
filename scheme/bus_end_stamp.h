#pragma once
// A program-wide count of changes to which connections have ends on which
// buses: an end on a bus made, dropped or pointed at another bus, an end put
// into a connection, a connection joining, leaving or moving within its
// subsystem. A receiver that keeps an index of the ends on each bus compares
// it with the count the index was built at and rebuilds when it moved on.
// Safe on any thread.

#include <cstdint>

uint64_t BusEndStamp();
void NoteBusEndChange();

// How many ends on a bus exist in the program (in schemes, copies and undo
// records alike): none, and no connection has an end a bus could take.
int64_t LiveBusEndCount();
void CountBusEnd(int32_t delta);

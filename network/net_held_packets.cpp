/*
 * Answers wait in groups, each with one cycle mark, and the front group leaves first, so a later
 * answer never overtakes an earlier one.
 */
#include "network/net_held_packets.h"

void TNetHeldPackets::Take(TNetworkQueue& packets, TNetworkQueue& queue, bool taken) {
  if (packets.Count() == 0) return;
  const TNetCycleMark mark = taken ? TNetCycleMark::Now() : TNetCycleMark();
  if (mark.Marked()) {
    Groups_.push_back({mark, 0});
  } else if (Groups_.empty()) {
    queue.TakeAll(packets);
    return;
  }
  // Packets without a mark of their own join the newest group and leave with it.
  Groups_.back().Packets += packets.Count();
  Held_.TakeAll(packets);
}

bool TNetHeldPackets::Release(TNetworkQueue& queue) {
  while (!Groups_.empty() && Groups_.front().Mark.Passed()) {
    for (int32_t n = Groups_.front().Packets; n > 0 && Held_.Head(); --n) queue.Append(Held_.Head());
    Groups_.pop_front();
  }
  return !Groups_.empty();
}

void TNetHeldPackets::Clear() {
  Held_.Clear();
  Groups_.clear();
}

/*
 * Answers which connections end on a given bus from a map by bus id, which is filled in one walk
 * over the subsystem's connections and refilled when the subsystem or the bus end stamp differs
 * from the one it was built for.
 */
#include "connections/bus_end_index.h"

#include "connections/conn_end_points.h"
#include "connections/plain_connection.h"
#include "scheme/bus_end_stamp.h"
#include "scheme/macro_block.h"

const std::vector<TPlainConnection*>* TBusEndIndex::ConnsOnBus(TMacroBlock* subsystem,
                                                               int32_t busId) {
  if (!subsystem) return nullptr;
  if (subsystem != subsystem_ || stamp_ != BusEndStamp()) Build(subsystem);
  const auto found = onBus_.find(busId);
  return found == onBus_.end() ? nullptr : &found->second;
}

void TBusEndIndex::Build(TMacroBlock* subsystem) {
  ++builds_;
  // Read before the walk: a change during it leaves the index stale, and
  // the next question builds it again.
  stamp_ = BusEndStamp();
  subsystem_ = subsystem;
  onBus_.clear();
  for (TConnection* c = subsystem->FirstConn; c; c = c->Next) {
    auto* plain = dynamic_cast<TPlainConnection*>(c);
    if (!plain) continue;
    for (const auto& point : plain->Points) {
      if (point->GetKind() != cpkBus) continue;
      std::vector<TPlainConnection*>& on =
          onBus_[static_cast<const TConnBusPoint*>(point.get())->BusId()];
      // A connection's points are visited in one run, so comparing with the last entry is enough
      // to list it once.
      if (on.empty() || on.back() != plain) on.push_back(plain);
    }
  }
}

/*
 * Keeps two independent process-wide atomics; relaxed order makes each count exact but orders no
 * other memory, so whatever they describe needs its own synchronisation.
 */
#include "scheme/bus_end_stamp.h"

#include <atomic>

namespace {
std::atomic<uint64_t> gBusEndStamp{1};
std::atomic<int64_t> gLiveBusEnds{0};
}  // namespace

uint64_t BusEndStamp() { return gBusEndStamp.load(std::memory_order_relaxed); }

void NoteBusEndChange() { gBusEndStamp.fetch_add(1, std::memory_order_relaxed); }

int64_t LiveBusEndCount() { return gLiveBusEnds.load(std::memory_order_relaxed); }

void CountBusEnd(int32_t delta) { gLiveBusEnds.fetch_add(delta, std::memory_order_relaxed); }

#include "scheme/bus_end_stamp.h"

#include <atomic>

namespace {
std::atomic<uint64_t> gBusEndStamp{1};
}  // namespace

uint64_t BusEndStamp() { return gBusEndStamp.load(std::memory_order_relaxed); }

void NoteBusEndChange() { gBusEndStamp.fetch_add(1, std::memory_order_relaxed); }

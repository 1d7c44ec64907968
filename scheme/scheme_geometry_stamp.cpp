/*
 * Keeps one atomic counter; relaxed order makes the counting itself thread-proof but orders no
 * other memory.
 */
#include "scheme/scheme_geometry_stamp.h"

#include <atomic>

namespace {
std::atomic<uint64_t> gSchemeGeometryStamp{1};
}  // namespace

uint64_t SchemeGeometryStamp() { return gSchemeGeometryStamp.load(std::memory_order_relaxed); }

void NoteSchemeGeometryChange() { gSchemeGeometryStamp.fetch_add(1, std::memory_order_relaxed); }

#pragma once
// Fresh memory made present before it is first written.

#include <cstddef>

// Makes the pages of [begin, begin + bytes) present and writable, from the
// page holding `begin` to the last one the range fills, in one request to
// the system, where the first write to each page would otherwise take a
// fault of its own (about twice the time in all). What the memory holds
// stays as it is. False where the system did not (an older kernel, a
// range that fills no page to its end): the writes then fault as before.
bool PrefaultForWriting(void* begin, size_t bytes);

// Buffers from this size on are large enough for the allocator to have
// mapped them apart, so their pages are fresh and worth making present.
constexpr size_t kPrefaultWorthFrom = size_t{8} << 20;

#pragma once
// A fetch of the cache line at an address ahead of its use, for the
// calculation passes that walk one record per block. Written as an
// instruction of its own because the optimiser drops __builtin_prefetch on
// addresses it loads only for the fetch. The address is only named, never
// read: a null or stale one is harmless.

inline void PrefetchCacheLine(const void* address) {
  __asm__ volatile("prefetcht0 (%0)" : : "r"(address));
}

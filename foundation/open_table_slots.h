#pragma once
// The slots of a flat hash table probed in line (open addressing), of any
// length rather than a power of two: a key's home slot is its 64-bit hash
// scaled to the length (the high half of their product), so the hash's high
// bits must be well mixed. A table grows by half again, not twice over: a
// table doubled just past a round count holds more than two slots a key,
// which for the tables of a scheme of a million blocks is more than the
// rest of what some blocks hold.

#include <cstddef>
#include <cstdint>

// The length of a new table, and by how much a table grows.
constexpr size_t kOpenTableFirstSlots = 16;

inline size_t OpenTableHome(uint64_t hash, size_t slots) {
  return static_cast<size_t>((static_cast<unsigned __int128>(hash) * slots) >> 64);
}

inline size_t OpenTableNext(size_t at, size_t slots) { return at + 1 == slots ? 0 : at + 1; }

// How far `to` lies past `from`, going round the end of the table.
inline size_t OpenTableDistance(size_t from, size_t to, size_t slots) {
  return to >= from ? to - from : to + slots - from;
}

inline size_t OpenTableGrown(size_t slots) {
  return slots < kOpenTableFirstSlots ? kOpenTableFirstSlots : slots + slots / 2;
}

// Whether `keys` keys leave a table of `slots` at most seven eighths full.
inline bool OpenTableHolds(size_t slots, size_t keys) { return keys * 8 <= slots * 7; }

// The length of the table grown from `slots` until it holds `keys` keys.
inline size_t OpenTableSlotsFor(size_t keys, size_t slots = 0) {
  if (slots < kOpenTableFirstSlots) slots = kOpenTableFirstSlots;
  while (!OpenTableHolds(slots, keys)) slots = OpenTableGrown(slots);
  return slots;
}

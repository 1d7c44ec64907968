#pragma once
// The per-process registry of objects that references on the wire and in
// the network records name: blocks, server frames, a server's per-client
// connection records and UDP exchanges. An object gets a 32-bit id (never 0)
// the first time it is named; a reference is resolved by looking its id up
// here, never by reading memory, and an id that names nothing (or an object
// of another kind) resolves to null. Objects are forgotten when they go away.
// Thread-safe: models name their blocks from the calculation thread.

#include <cstdint>

enum class TNetObjectKind : int32_t {
  Block = 1,
  ServerFrame = 2,
  ServerConnData = 3,
  UdpExchange = 4,
};

// The id of `object` (registering it on first use); 0 for null.
uint32_t NetObjectId(const void* object, TNetObjectKind kind);
// The id `object` already has, 0 when it has none.
uint32_t NetObjectKnownId(const void* object);
// The object of that id and kind, null when there is none.
void* NetObjectById(uint32_t id, TNetObjectKind kind);
// The object is going away: its id names nothing from now on.
void ForgetNetObject(const void* object);

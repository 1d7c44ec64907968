#pragma once
// A reference to an object of the program that made it, as packets and the
// network records carry it: eight bytes, the object's registry id in the low
// four (little-endian) and four zero bytes; eight zero bytes are the null
// reference. A reference from another program is only compared with the
// receiver's own references or resolved through the registry
// (net_object_registry.h); one whose high four bytes are not zero resolves
// to nothing.

#include <cstdint>

#include "network/net_object_registry.h"

class TNetworkPointer {
 public:
  TNetworkPointer() = default;

  // From the 8 wire bytes at `source`; null exactly when all are zero.
  void Load(const uint8_t* source);
  // The 8 wire bytes (zeros when null).
  void Store(uint8_t* destination) const;
  // As Load and Store, then the cursor (when given) moves on by 8.
  void Read(const uint8_t* source, int32_t* cursor);
  void Write(uint8_t* destination, int32_t* cursor) const;
  // Writes an id and four zero bytes; the form of a reference to `id`.
  static void WriteAddress(uint8_t* destination, uint32_t id);

  // Null for id 0, else a reference to `id`.
  void Set(uint32_t id);
  // A reference to `object` (registering it), null for null.
  void SetObject(const void* object, TNetObjectKind kind);
  // The id, 0 when null or when the high four bytes are not zero.
  uint32_t Get() const;
  // The registered object of that kind, null when the reference names none.
  void* Resolve(TNetObjectKind kind) const;

  void Assign(const TNetworkPointer& other) { *this = other; }
  bool SameAs(const TNetworkPointer& other) const;
  // Null references refer to id 0; others to their own id.
  bool RefersTo(uint32_t id) const;

  bool IsNull() const { return Null; }
  // The 8 bytes as one little-endian value (what the records hold).
  uint64_t Value() const { return Null ? 0 : Bits; }
  static TNetworkPointer FromValue(uint64_t value);

 private:
  uint64_t Bits = 0;
  bool Null = true;
};

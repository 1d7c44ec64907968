/*
 * Converts references between eight wire bytes and a 64-bit value with a null flag; whatever fills
 * one here sets the flag exactly when the value is zero.
 */
#include "network/network_pointer.h"

void TNetworkPointer::Load(const uint8_t* source) {
  Bits = 0;
  // Runs from the last byte down so that source[0] ends lowest: 2C 01 and six zeros give 300.
  for (int i = 7; i >= 0; --i) Bits = (Bits << 8) | source[i];
  Null = Bits == 0;
}

void TNetworkPointer::Store(uint8_t* destination) const {
  const uint64_t value = Value();
  for (int i = 0; i < 8; ++i) destination[i] = static_cast<uint8_t>(value >> (8 * i));
}

void TNetworkPointer::Read(const uint8_t* source, int32_t* cursor) {
  Load(source);
  if (cursor) *cursor += 8;
}

void TNetworkPointer::Write(uint8_t* destination, int32_t* cursor) const {
  Store(destination);
  if (cursor) *cursor += 8;
}

void TNetworkPointer::WriteAddress(uint8_t* destination, uint32_t id) {
  for (int i = 0; i < 4; ++i) destination[i] = static_cast<uint8_t>(id >> (8 * i));
  for (int i = 4; i < 8; ++i) destination[i] = 0;
}

void TNetworkPointer::Set(uint32_t id) {
  Bits = id;
  Null = id == 0;
}

void TNetworkPointer::SetObject(const void* object, TNetObjectKind kind) {
  Set(NetObjectId(object, kind));
}

uint32_t TNetworkPointer::Get() const {
  // Without the high-half test, 0x100000005 would be cut down to id 5 and could name a local
  // object.
  if (Null || (Bits >> 32) != 0) return 0;
  return static_cast<uint32_t>(Bits);
}

void* TNetworkPointer::Resolve(TNetObjectKind kind) const { return NetObjectById(Get(), kind); }

bool TNetworkPointer::SameAs(const TNetworkPointer& other) const {
  if (Null || other.Null) return Null == other.Null;
  // Compares all 64 bits, so two references for which Get() gives 0 can still differ.
  return Bits == other.Bits;
}

bool TNetworkPointer::RefersTo(uint32_t id) const {
  if (Null) return id == 0;
  // The id != 0 test keeps a non-null reference with high bits set, whose Get() is 0, from
  // matching id 0.
  return id != 0 && Get() == id;
}

TNetworkPointer TNetworkPointer::FromValue(uint64_t value) {
  TNetworkPointer p;
  p.Bits = value;
  p.Null = value == 0;
  return p;
}

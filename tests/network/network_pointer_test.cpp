// References on the wire: eight bytes holding a registry id, never an
// address; null as eight zero bytes; ids that name nothing refused.

#include <gtest/gtest.h>

#include <vector>

#include "network/network_pointer.h"

namespace {

// The buffer starts as 0xEE, so each zero found afterwards must have been written by Store. The
// second pointer holds 5 before Load, which shows that loading zeros clears an id already there.
TEST(NetworkPointer, NullIsEightZeroBytes) {
  TNetworkPointer p;
  uint8_t bytes[8];
  std::fill(bytes, bytes + 8, 0xEE);
  p.Store(bytes);
  EXPECT_EQ(std::vector<uint8_t>(bytes, bytes + 8), std::vector<uint8_t>(8, 0));
  TNetworkPointer back;
  back.Set(5);
  back.Load(bytes);
  EXPECT_TRUE(back.IsNull());
  EXPECT_TRUE(back.SameAs(TNetworkPointer()));
  EXPECT_TRUE(back.RefersTo(0));
}

// The id goes out with its lowest byte first: 0x11223344 becomes 44 33 22 11, then four zero
// bytes. Write moves the cursor on by the eight bytes it fills, and WriteAddress must give the
// same bytes without a pointer object.
TEST(NetworkPointer, IdInTheLowFourBytes) {
  TNetworkPointer p;
  p.Set(0x11223344);
  uint8_t bytes[8];
  int32_t cursor = 0;
  p.Write(bytes, &cursor);
  EXPECT_EQ(cursor, 8);
  EXPECT_EQ(std::vector<uint8_t>(bytes, bytes + 8),
            (std::vector<uint8_t>{0x44, 0x33, 0x22, 0x11, 0, 0, 0, 0}));
  uint8_t written[8];
  TNetworkPointer::WriteAddress(written, 0x11223344);
  EXPECT_EQ(std::vector<uint8_t>(written, written + 8), std::vector<uint8_t>(bytes, bytes + 8));
  EXPECT_TRUE(p.RefersTo(0x11223344));
  EXPECT_FALSE(p.RefersTo(0));
}

TEST(NetworkPointer, HighBytesSetResolveToNothing) {
  int object = 0;
  TNetworkPointer own;
  own.SetObject(&object, TNetObjectKind::Block);
  const uint32_t id = own.Get();
  ASSERT_NE(id, 0u);
  uint8_t bytes[8];
  own.Store(bytes);
  // Byte 6 holds bits 48 to 55, so the loaded value is id + 2^48. It is not null, yet Get gives 0
  // and Resolve finds nothing, although the low four bytes still hold a live id.
  bytes[6] = 1;
  TNetworkPointer foreign;
  foreign.Load(bytes);
  EXPECT_FALSE(foreign.IsNull());
  EXPECT_EQ(foreign.Get(), 0u);
  EXPECT_EQ(foreign.Resolve(TNetObjectKind::Block), nullptr);
  EXPECT_FALSE(foreign.SameAs(own));
  // The registry knows the object by its address, and this local dies with the test, so its entry
  // must go first.
  ForgetNetObject(&object);
}

TEST(NetObjectRegistry, ResolvesOnlyLiveObjectsOfTheKindAsked) {
  int block = 0, station = 0;
  const uint32_t blockId = NetObjectId(&block, TNetObjectKind::Block);
  const uint32_t stationId = NetObjectId(&station, TNetObjectKind::ServerConnData);
  EXPECT_NE(blockId, 0u);
  EXPECT_NE(blockId, stationId);
  // Asking again for a registered object returns the id it already has.
  EXPECT_EQ(NetObjectId(&block, TNetObjectKind::Block), blockId);
  EXPECT_EQ(NetObjectKnownId(&block), blockId);
  EXPECT_EQ(NetObjectById(blockId, TNetObjectKind::Block), &block);
  EXPECT_EQ(NetObjectById(blockId, TNetObjectKind::ServerConnData), nullptr);
  EXPECT_EQ(NetObjectById(stationId, TNetObjectKind::ServerConnData), &station);
  EXPECT_EQ(NetObjectId(nullptr, TNetObjectKind::Block), 0u);
  EXPECT_EQ(NetObjectById(0, TNetObjectKind::Block), nullptr);
  // An id nobody was given.
  EXPECT_EQ(NetObjectById(0xFFFFFFF0u, TNetObjectKind::Block), nullptr);
  ForgetNetObject(&block);
  EXPECT_EQ(NetObjectById(blockId, TNetObjectKind::Block), nullptr);
  EXPECT_EQ(NetObjectKnownId(&block), 0u);
  // Named again it gets a new id: an old reference never finds it.
  EXPECT_NE(NetObjectId(&block, TNetObjectKind::Block), blockId);
  // Needed a second time because the check above registered the block again.
  ForgetNetObject(&block);
  ForgetNetObject(&station);
}

}  // namespace

/*
 * Checks how a package is cut into datagrams and how their headers are laid out, using bytes in
 * memory only. Kind 1 carries a whole package behind a 21-byte header; kind 2 opens a split
 * package and gives the number of datagrams, and kind 3 gives its index, both behind 25 bytes. The
 * split tests parse what Build produced and join the payloads again, while the datagram tests
 * compare single bytes and feed Parse sizes on either side of its limits.
 */
#include <gtest/gtest.h>

#include <numeric>

#include "network/udp_datagram.h"
#include "network/udp_exchange_package.h"

namespace {

std::vector<uint8_t> CountingBytes(size_t n) {
  std::vector<uint8_t> bytes(n);
  // The uint8_t start value makes the count wrap from 255 to 0.
  std::iota(bytes.begin(), bytes.end(), uint8_t(1));
  return bytes;
}

// Kinds and Lengths run in parallel, one entry for each expected datagram; the lengths include the
// header.
struct TSplitCase {
  int32_t MaxSize;
  size_t Size;
  std::vector<int> Kinds;
  std::vector<size_t> Lengths;
};

TEST(UDPPackageSplitTest, SplitsIntoDatagramsOfTheMaximumSize) {
  // With a maximum of 512, 491 + 21 just fits into one datagram. One byte more forces a split into
  // chunks of 512 - 25 = 487, leaving 5; 975 leaves 1 after two chunks, hence 26. An empty package
  // is still one bare header.
  const TSplitCase cases[] = {
      {512, 491, {1}, {512}},
      {512, 492, {2, 3}, {512, 25 + 5}},
      {512, 974, {2, 3}, {512, 512}},
      {512, 975, {2, 3, 3}, {512, 512, 26}},
      {512, 0, {1}, {21}},
      {64, 43, {1}, {64}},
      {64, 44, {2, 3}, {64, 25 + 5}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "M=" << c.MaxSize << " size=" << c.Size);
    const auto data = CountingBytes(c.Size);
    TUDPExchangePackage package;
    package.Id = 7;
    package.Build(data.data(), data.size(), c.MaxSize, true, TUDPReference::ForId(3));
    ASSERT_EQ(package.Slots.size(), c.Kinds.size());
    std::vector<uint8_t> joined;
    for (size_t i = 0; i < package.Slots.size(); ++i) {
      TUDPDatagramHeader h;
      ASSERT_TRUE(package.Slots[i]->Parse(h));
      EXPECT_EQ(h.Kind, c.Kinds[i]);
      EXPECT_EQ(package.Slots[i]->Bytes.size(), c.Lengths[i]);
      EXPECT_EQ(h.Id, 7);
      // The count in kind 2 includes that datagram itself, so kind 3 indices start at 1.
      EXPECT_EQ(h.CountOrIndex, h.Kind == 2 ? int32_t(c.Kinds.size()) : h.Kind == 3 ? int32_t(i) : 0);
      const auto& b = package.Slots[i]->Bytes;
      joined.insert(joined.end(), b.begin() + h.PayloadOffset, b.end());
    }
    EXPECT_EQ(joined, data);
  }
}

TEST(UDPPackageSplitTest, DatagramSizeSettingIsKeptInItsRange) {
  // A size of 25 or less would leave no room for a chunk (division by zero
  // or a negative count); 65507 is the most one IPv4 datagram carries.
  const std::pair<int32_t, int32_t> cases[] = {{-5, 26},  {0, 26},      {25, 26},      {26, 26},
                                               {60, 60},  {512, 512},   {65507, 65507}, {70000, 65507}};
  for (const auto& [given, kept] : cases) EXPECT_EQ(ClampUDPDatagramSize(given), kept) << given;

  const auto data = CountingBytes(1000);
  TUDPExchangePackage package;
  package.Build(data.data(), data.size(), 60, false, TUDPReference::ForId(1));
  // 28 full chunks make 980 bytes, and the 29th carries the last 20.
  ASSERT_EQ(package.Slots.size(), 29u);  // 1000 bytes in chunks of 60 - 25 = 35
  for (const auto& d : package.Slots) EXPECT_LE(d->Bytes.size(), 60u);
  package.Build(data.data(), 10, 20, false, TUDPReference::ForId(1));
  // The requested size of 20 was raised to 26, and the second Build replaced the 29 earlier slots
  // instead of adding to them.
  ASSERT_EQ(package.Slots.size(), 10u);  // one byte a datagram at the least size
  for (const auto& d : package.Slots) EXPECT_EQ(d->Bytes.size(), 26u);
}

TEST(UDPDatagramTest, HeaderBytesOfEachKind) {
  const uint8_t payload[] = {0xAA, 0xBB};
  const auto single = TUDPExchangeDatagram::BuildSingle(TUDPReference::ForId(0x04030201), 0x0A0B0C0D,
                                                        true, payload, 2);
  // 0x11 is kind 1 with the acknowledgement bit 0x10. The reference starts at byte 1 and the id at
  // byte 17, both lowest byte first; the payload starts at byte 21.
  const std::vector<uint8_t> expected = {0x11, 1, 2, 3, 4, 0, 0, 0, 0, 0, 0,    0,    0,
                                         0,    0, 0, 0, 0x0D, 0x0C, 0x0B, 0x0A, 0xAA, 0xBB};
  EXPECT_EQ(single.Bytes, expected);

  const auto loose = TUDPExchangeDatagram::BuildSingle(TUDPReference::ForId(9), 1, false, payload, 0);
  EXPECT_EQ(loose.Bytes[0], 0x01);
  EXPECT_EQ(loose.Bytes.size(), 21u);

  const auto further =
      TUDPExchangeDatagram::BuildFurther(TUDPReference::ForId(9), 5, 0x01020304, true, payload, 2);
  ASSERT_EQ(further.Bytes.size(), 27u);
  EXPECT_EQ(further.Bytes[0], 0x13);
  // The index fills bytes 21 to 24, lowest byte first, which moves the payload to byte 25.
  EXPECT_EQ(further.Bytes[21], 0x04);
  EXPECT_EQ(further.Bytes[24], 0x01);
  EXPECT_EQ(further.Bytes[25], 0xAA);

  const auto ack = TUDPExchangeDatagram::BuildAcknowledge(TUDPReference(), 5, 2);
  ASSERT_EQ(ack.Bytes.size(), 25u);
  EXPECT_EQ(ack.Bytes[0], 0x04);
  EXPECT_EQ(ack.Bytes[9], 1);  // no reference: null flag, zero bytes
  for (int i = 1; i <= 8; ++i) EXPECT_EQ(ack.Bytes[size_t(i)], 0);
  EXPECT_EQ(TUDPExchangeDatagram::BuildProbe(TUDPReference::ForId(1), 3).Bytes.size(), 21u);
  EXPECT_EQ(TUDPExchangeDatagram::BuildProbeReply(TUDPReference::ForId(1), 3).Bytes[0], 0x06);
}

TEST(UDPDatagramTest, ParseRefusesShortDatagramsAndUnknownKinds) {
  struct TCase {
    uint8_t First;
    size_t Size;
    bool Valid;
  };
  // Kinds 1, 5 and 6 need 21 bytes; 2, 3 and 4 need 25. Kinds 0, 7 and 15 are refused even at 40
  // bytes, while 0x13 is kind 3 with the acknowledgement bit and passes.
  const TCase cases[] = {
      {0x01, 21, true},  {0x01, 20, false}, {0x02, 24, false}, {0x02, 25, true},
      {0x04, 25, true},  {0x04, 21, false}, {0x05, 21, true},  {0x06, 21, true},
      {0x00, 40, false}, {0x07, 40, false}, {0x0F, 40, false}, {0x13, 25, true},
  };
  for (const auto& c : cases) {
    TUDPExchangeDatagram d;
    d.Bytes.assign(c.Size, 0);
    d.Bytes[0] = c.First;
    TUDPDatagramHeader h;
    EXPECT_EQ(d.Parse(h), c.Valid) << int(c.First) << " " << c.Size;
  }
  // The acknowledgement bit counts only for data.
  TUDPExchangeDatagram probe = TUDPExchangeDatagram::BuildProbe(TUDPReference::ForId(1), 1);
  probe.Bytes[0] |= kUDPAckRequestedBit;
  TUDPDatagramHeader h;
  ASSERT_TRUE(probe.Parse(h));
  EXPECT_FALSE(h.AckRequested);
}

}  // namespace

#include "tools/common/checksums.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

struct TCheckValue {
  const char* Text;
  uint32_t Crc;
  uint64_t Fnv;
};

TEST(Checksums, PublishedCheckValues) {
  const TCheckValue cases[] = {
      {"", 0x00000000u, 0xCBF29CE484222325ull},
      {"a", 0xE8B7BE43u, 0xAF63DC4C8601EC8Cull},
      {"abc", 0x352441C2u, 0xE71FA2190541574Bull},
      {"123456789", 0xCBF43926u, 0x06D5573923C6CDFCull},
  };
  for (const TCheckValue& c : cases) {
    SCOPED_TRACE(c.Text);
    EXPECT_EQ(Crc32Of(c.Text, std::strlen(c.Text)), c.Crc);
    TFnv1a64State fnv;
    Fnv1a64Init(fnv);
    Fnv1a64Update(c.Text, std::strlen(c.Text), fnv);
    EXPECT_EQ(fnv.Value(), c.Fnv);
    EXPECT_EQ(Fnv1a64(c.Text, std::strlen(c.Text), kFnv1a64OffsetBasis), c.Fnv);
  }
}

TEST(Checksums, EveryByteValueMatchesTheBitwiseCrc) {
  // The table against the plain bit-by-bit definition, for every byte.
  for (int b = 0; b < 256; ++b) {
    uint32_t crc = 0xFFFFFFFFu ^ static_cast<uint32_t>(b);
    for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ ((crc & 1) ? 0xEDB88320u : 0);
    const uint8_t byte = static_cast<uint8_t>(b);
    ASSERT_EQ(Crc32Of(&byte, 1), ~crc) << b;
  }
}

TEST(Checksums, PiecesGiveTheSameAsOneUpdate) {
  uint32_t crc = 0;
  TFnv1a64State fnv;
  Fnv1a64Init(fnv);
  for (const char* piece : {"1234", "56789"}) {
    Crc32Update(crc, piece, std::strlen(piece));
    Fnv1a64Update(piece, std::strlen(piece), fnv);
  }
  EXPECT_EQ(crc, 0xCBF43926u);
  EXPECT_EQ(fnv.Value(), 0x06D5573923C6CDFCull);
}

TEST(Checksums, EmptyUpdatesLeaveTheStateAlone) {
  // No inversion takes place without bytes.
  uint32_t crc = 0xCBF43926u;
  Crc32Update(crc, nullptr, 5);
  Crc32Update(crc, "x", 0);
  EXPECT_EQ(crc, 0xCBF43926u);
  EXPECT_EQ(Crc32Of(nullptr, 5), 0u);
  EXPECT_EQ(Crc32Of("x", 0), 0u);
  TFnv1a64State fnv;
  Fnv1a64Init(fnv);
  Fnv1a64Update("x", 0, fnv);
  Fnv1a64Update(nullptr, 3, fnv);
  EXPECT_EQ(fnv.Value(), kFnv1a64OffsetBasis);
}

TEST(Checksums, FnvStateHoldsTheLowWordFirst) {
  TFnv1a64State fnv;
  Fnv1a64Init(fnv);
  EXPECT_EQ(fnv.Words[0], 0x84222325u);
  EXPECT_EQ(fnv.Words[1], 0xCBF29CE4u);
  uint8_t bytes[8];
  std::memcpy(bytes, fnv.Words, sizeof bytes);
  EXPECT_EQ(bytes[0], 0x25);  // the little-endian 64-bit value in memory
  EXPECT_EQ(bytes[7], 0xCB);
}

TEST(Checksums, PairBytesOfAbc) {
  const auto bytes = ChecksumPair::Of("abc", 3).Bytes();
  const uint8_t expected[] = {0xC2, 0x41, 0x24, 0x35, 0x4B, 0x57,
                              0x41, 0x05, 0x19, 0xA2, 0x1F, 0xE7};
  EXPECT_EQ(std::memcmp(bytes.data(), expected, sizeof expected), 0);
  EXPECT_TRUE(ChecksumPair::FromBytes(expected) == ChecksumPair::Of("abc", 3));
  EXPECT_FALSE(ChecksumPair::FromBytes(expected) == ChecksumPair::Of("abd", 3));
}

TEST(Checksums, PairOfNothingIsZeroAndTheOffsetBasis) {
  const ChecksumPair pair;
  EXPECT_EQ(pair.Crc, 0u);
  EXPECT_EQ(pair.Fnv.Value(), kFnv1a64OffsetBasis);
}

}  // namespace

#include "tools/common/copier_command.h"

#include <gtest/gtest.h>

#include <vector>

#include "tools/common/checksums.h"
#include "tools/common/copier_block.h"

namespace {

std::vector<uint8_t> Record(const TSharedMemCommand& command) {
  std::vector<uint8_t> record;
  EXPECT_TRUE(command.Serialize(&record));
  return record;
}

void PutRecordWord(std::vector<uint8_t>& bytes, size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<uint8_t>(v >> (8 * i));
}

TSharedMemCommand Decoded(const std::vector<uint8_t>& record, bool* ok) {
  TSharedMemCommand command;
  *ok = command.Deserialize(record.data(), record.size());
  return command;
}

TEST(CopierCommand, MakeDirRecordByteForByte) {
  TSharedMemCommand md;
  md.Code = ccMakeDir;
  md.SetString(0, u"C:\\A");
  const std::vector<uint8_t> expected = {
      0x42, 0, 0, 0, 0x42, 0, 0, 0,  // T twice
      3, 0, 0, 0, 3, 0, 0, 0,        // code twice
      0,                             // deferred
      0, 0, 0, 0,                    // number
      1, 0, 0, 0, 1, 0, 0, 0,        // one string, twice
      4, 0, 0, 0, 4, 0, 0, 0,        // its length twice
      'C', 0, ':', 0, '\\', 0, 'A', 0,
      0, 0, 0, 0, 0, 0, 0, 0, 0, 0,  // check words and size words
      0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
      0};                            // no times
  EXPECT_EQ(md.SerializedSize(), 66u);
  EXPECT_EQ(Record(md), expected);
}

TEST(CopierCommand, RecordSizeFollowsTheStringsAndTimes) {
  const FILETIME t1{1, 2};
  const FILETIME t2{3, 4};
  struct TCase {
    std::vector<std::u16string> Strings;
    const FILETIME* Creation;
    const FILETIME* LastWrite;
    uint64_t Size;
    bool HasTimes;
  } cases[] = {
      {{}, nullptr, nullptr, 50, false},  // the smallest record
      {{u""}, nullptr, nullptr, 58, false},
      {{u"ab", u"", u"xyz"}, nullptr, nullptr, 50 + 12 + 8 + 14, false},
      {{}, &t1, &t2, 66, true},
      {{}, &t1, nullptr, 50, false},  // one time alone is not sent
      {{}, nullptr, &t2, 50, false},
  };
  for (const TCase& c : cases) {
    TSharedMemCommand command;
    command.Code = ccClose;
    command.Strings = c.Strings;
    command.SetTimes(c.Creation, c.LastWrite);
    EXPECT_EQ(command.HasTimes, c.HasTimes);
    EXPECT_EQ(command.SerializedSize(), c.Size);
    EXPECT_EQ(Record(command).size(), c.Size);
  }
}

TEST(CopierCommand, CloseWithTimesSetsTheFlagAndAppendsThem) {
  TSharedMemCommand close;
  close.Code = ccClose;
  close.Number = 2;
  const FILETIME creation{0x11111111, 0x22222222};
  const FILETIME lastWrite{0x33333333, 0x44444444};
  close.SetTimes(&creation, &lastWrite);
  close.SetChecksum(ChecksumPair::Of("abc", 3));
  const std::vector<uint8_t> record = Record(close);
  ASSERT_EQ(record.size(), 66u);
  EXPECT_EQ(record[49], 1);
  EXPECT_EQ(record[50], 0x11);
  EXPECT_EQ(record[65], 0x44);
  // The check words hold the pair's bytes as they stand.
  const auto pair = ChecksumPair::Of("abc", 3).Bytes();
  EXPECT_TRUE(std::equal(pair.begin(), pair.end(), record.begin() + 29));
}

TEST(CopierCommand, OpenWithoutSizeSendsAllOnes) {
  TSharedMemCommand open;
  open.Code = ccOpen;
  open.SetString(0, u"/t/a");
  open.SetAnnouncedSize(nullptr);
  EXPECT_EQ(open.SizeHigh, kCopierNoSize);
  EXPECT_EQ(open.SizeLow, kCopierNoSize);
  const uint64_t size = 0x123456789ull;
  open.SetAnnouncedSize(&size);
  EXPECT_EQ(open.SizeHigh, 1u);
  EXPECT_EQ(open.SizeLow, 0x23456789u);
}

TEST(CopierCommand, StringsBelowTheHighestSetGoOutEmpty) {
  TSharedMemCommand copy;
  copy.Code = ccCopy;
  copy.SetString(2, u".old");
  ASSERT_EQ(copy.Strings.size(), 3u);
  EXPECT_TRUE(copy.String(0).empty());
  EXPECT_TRUE(copy.String(7).empty());
  bool ok = false;
  const TSharedMemCommand back = Decoded(Record(copy), &ok);
  ASSERT_TRUE(ok);
  EXPECT_EQ(back.Strings, (std::vector<std::u16string>{u"", u"", u".old"}));
}

TEST(CopierCommand, RoundTripKeepsEveryField) {
  TSharedMemCommand command;
  command.Code = ccSpawnTemp;
  command.Deferred = true;
  command.Number = 0xDEADBEEF;
  command.Strings = {u"/tmp/Прив\U0001F600", u"", u"65536"};
  command.CheckCrc = 1;
  command.CheckFnv[0] = 2;
  command.CheckFnv[1] = 3;
  command.SizeHigh = 4;
  command.SizeLow = 5;
  const FILETIME a{6, 7};
  const FILETIME b{8, 9};
  command.SetTimes(&a, &b);
  bool ok = false;
  const TSharedMemCommand back = Decoded(Record(command), &ok);
  ASSERT_TRUE(ok);
  EXPECT_EQ(back.Code, command.Code);
  EXPECT_TRUE(back.Deferred);
  EXPECT_EQ(back.Number, command.Number);
  EXPECT_EQ(back.Strings, command.Strings);
  EXPECT_EQ(back.CheckCrc, 1u);
  EXPECT_EQ(back.CheckFnv[0], 2u);
  EXPECT_EQ(back.CheckFnv[1], 3u);
  EXPECT_EQ(back.SizeHigh, 4u);
  EXPECT_EQ(back.SizeLow, 5u);
  EXPECT_TRUE(back.HasTimes);
  EXPECT_EQ(back.CreationTime.dwLowDateTime, 6u);
  EXPECT_EQ(back.LastWriteTime.dwHighDateTime, 9u);
}

TEST(CopierCommand, EmptyStringsAndNoStringsDecode) {
  TSharedMemCommand none;
  none.Code = ccCheck;
  bool ok = false;
  EXPECT_TRUE(Decoded(Record(none), &ok).Strings.empty());
  EXPECT_TRUE(ok);
  TSharedMemCommand one;
  one.Code = ccText;
  one.SetString(0, u"");
  const TSharedMemCommand back = Decoded(Record(one), &ok);
  ASSERT_TRUE(ok);
  ASSERT_EQ(back.Strings.size(), 1u);
  EXPECT_TRUE(back.Strings[0].empty());
}

TEST(CopierCommand, DecodeRefusesBrokenRecords) {
  TSharedMemCommand base;
  base.Code = ccDelete;
  base.SetString(0, u"/x/yz");
  const std::vector<uint8_t> good = Record(base);  // 50 + 8 + 10 = 68 bytes
  ASSERT_EQ(good.size(), 68u);
  struct TCase {
    const char* What;
    size_t At;
    uint32_t Word;
    size_t AgainAt;  // 0: only the first word changes
  } cases[] = {
      {"total words differ", 4, 67, 0},
      {"total beyond the bytes received", 0, 69, 4},
      {"code words differ", 12, ccOpen, 0},
      {"string count words differ", 25, 2, 0},
      {"length words differ", 33, 4, 0},
      {"string longer than the record", 29, 100, 33},
      {"more strings than the record holds", 21, 2, 25},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.What);
    std::vector<uint8_t> bad = good;
    PutRecordWord(bad, c.At, c.Word);
    if (c.AgainAt) PutRecordWord(bad, c.AgainAt, c.Word);
    bool ok = true;
    const TSharedMemCommand back = Decoded(bad, &ok);
    EXPECT_FALSE(ok);
    EXPECT_TRUE(back.Strings.empty());
  }
  // Words that agree but announce more strings than the bytes can hold.
  std::vector<uint8_t> many = good;
  PutRecordWord(many, 21, 0x7FFFFFFF);
  PutRecordWord(many, 25, 0x7FFFFFFF);
  bool ok = true;
  Decoded(many, &ok);
  EXPECT_FALSE(ok);
}

TEST(CopierCommand, DecodeRefusesEveryShortPrefix) {
  TSharedMemCommand base;
  base.Code = ccOpen;
  base.SetString(0, u"/a");
  const FILETIME t{1, 1};
  base.SetTimes(&t, &t);
  const std::vector<uint8_t> good = Record(base);
  for (size_t n = 0; n < good.size(); ++n) {
    // Only the bytes received, in a buffer of exactly that size.
    std::vector<uint8_t> prefix(good.begin(), good.begin() + static_cast<long>(n));
    TSharedMemCommand command;
    EXPECT_FALSE(command.Deserialize(n ? prefix.data() : nullptr, n)) << n;
  }
  TSharedMemCommand command;
  EXPECT_TRUE(command.Deserialize(good.data(), good.size()));
  EXPECT_FALSE(command.Deserialize(nullptr, good.size()));
}

TEST(CopierBlock, CapacityAndSequenceRules) {
  EXPECT_EQ(CopierChunkCapacity(60), 10u);
  EXPECT_EQ(CopierChunkCapacity(kCopierDefaultBlockSize), 65486u);
  EXPECT_EQ(CopierChunkCapacity(59), 0u);
  EXPECT_EQ(NextCopierSequence(0), 1u);
  EXPECT_EQ(NextCopierSequence(0x7FFFFFFF), 0u);
}

TEST(CopierBlock, FieldsAreLittleEndianAndUnaligned) {
  uint8_t bytes[64] = {};
  const TCopierBlock block(bytes, sizeof bytes);
  block.SetWord(kCopierReaderPid, 0x01020304);
  block.SetByte(kCopierPidValid, 1);
  EXPECT_EQ(bytes[3], 0x04);
  EXPECT_EQ(bytes[6], 0x01);
  EXPECT_EQ(block.Word(kCopierReaderPid), 0x01020304u);
  EXPECT_EQ(block.Byte(kCopierPidValid), 1);
  block.StoreState(csCommand);
  EXPECT_EQ(block.LoadState(), csCommand);
  EXPECT_EQ(block.Data(), bytes + 48);
}

}  // namespace

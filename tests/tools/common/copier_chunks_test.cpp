#include "tools/common/copier_chunks.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "tools/common/checksums.h"

namespace {

// A block in memory between a writer and a reader of one thread: the
// reader answers each chunk by setting the state back to idle.
class CopierChunks : public ::testing::Test {
 protected:
  explicit CopierChunks(uint32_t size = 60) : bytes_(size), block_(bytes_.data(), size) {}

  std::vector<uint8_t> LongCopyRecord() {
    TSharedMemCommand copy;
    copy.Code = ccCopy;
    copy.Deferred = true;
    copy.SetString(0, u"/opt/zpx/Bin/a-rather-long-source-name.so");
    copy.SetString(1, u"/opt/zpx/Bin/a-rather-long-target-name.so");
    std::vector<uint8_t> record;
    EXPECT_TRUE(copy.Serialize(&record));
    return record;
  }

  // Sends the record as a writer does; `tamper` may spoil a chunk after it
  // was written. Gives what the reader made of the last chunk it took.
  TCopierTake Send(const std::vector<uint8_t>& record,
                   const std::function<void(uint32_t chunk)>& tamper = {}) {
    const uint32_t capacity = CopierChunkCapacity(block_.Size());
    uint32_t sequence = 0;
    TCopierTake take = TCopierTake::More;
    for (size_t at = 0, chunk = 0; at < record.size(); ++chunk) {
      const auto n = static_cast<uint32_t>(std::min<size_t>(capacity, record.size() - at));
      const bool last = at + n == record.size();
      EXPECT_TRUE(WriteCopierChunk(block_, record.data() + at, n, chunk == 0 ? csCommand : csContinue,
                                   last, 0, sequence));
      states_.push_back(block_.LoadState());
      lastFlags_.push_back(block_.Byte(kCopierLastChunk));
      sequences_.push_back(block_.Word(kCopierSequence));
      if (tamper) tamper(static_cast<uint32_t>(chunk));
      take = reader_.Take(block_);
      block_.StoreState(csIdle);
      if (take != TCopierTake::More) return take;
      sequence = NextCopierSequence(sequence);
      at += n;
    }
    return take;
  }

  std::vector<uint8_t> bytes_;
  TCopierBlock block_;
  TCopierRecordAssembler reader_;
  std::vector<uint8_t> states_, lastFlags_;
  std::vector<uint32_t> sequences_;
};

TEST_F(CopierChunks, LongRecordTravelsInNumberedChunks) {
  const std::vector<uint8_t> record = LongCopyRecord();
  ASSERT_GT(record.size(), 10u * 3);
  ASSERT_EQ(Send(record), TCopierTake::Complete);
  const size_t chunks = (record.size() + 9) / 10;
  ASSERT_EQ(states_.size(), chunks);
  for (size_t i = 0; i < chunks; ++i) {
    EXPECT_EQ(states_[i], i == 0 ? csCommand : csContinue);
    EXPECT_EQ(sequences_[i], i);
    EXPECT_EQ(lastFlags_[i], i + 1 == chunks ? 1 : 0);
  }
  EXPECT_EQ(reader_.Command().Code, static_cast<uint32_t>(ccCopy));
  EXPECT_TRUE(reader_.Command().Deferred);
  EXPECT_EQ(reader_.Command().String(1), u"/opt/zpx/Bin/a-rather-long-target-name.so");
}

TEST_F(CopierChunks, ChunkHeaderCarriesTheDataChecksums) {
  const uint8_t data[] = {'a', 'b', 'c'};
  block_.SetWord(kCopierResult, 77);
  block_.SetWord(kCopierDetail, 78);
  ASSERT_TRUE(WriteCopierChunk(block_, data, 3, csData, true, 2, 9));
  EXPECT_EQ(block_.Word(kCopierResult), 0u);
  EXPECT_EQ(block_.Word(kCopierDetail), 0u);
  EXPECT_EQ(block_.Word(kCopierWriterIndex), 2u);
  EXPECT_EQ(block_.Word(kCopierSequence), 9u);
  EXPECT_EQ(block_.Word(kCopierLength), 3u);
  EXPECT_EQ(block_.Word(kCopierLengthCheck), 3u);
  const auto pair = ChecksumPair::Of(data, 3).Bytes();
  EXPECT_TRUE(std::equal(pair.begin(), pair.end(), bytes_.begin() + kCopierCrc32));
  EXPECT_EQ(block_.LoadState(), csData);
  // A chunk beyond the capacity is refused before anything is written.
  std::vector<uint8_t> big(11);
  block_.StoreState(csIdle);
  EXPECT_FALSE(WriteCopierChunk(block_, big.data(), 11, csCommand, true, 0, 0));
  EXPECT_EQ(block_.LoadState(), csIdle);
}

TEST_F(CopierChunks, FaultyChunksAreRefusedWithTheirCodes) {
  const std::vector<uint8_t> record = LongCopyRecord();
  struct TCase {
    const char* What;
    uint32_t Chunk;
    std::function<void(TCopierBlock&)> Spoil;
    uint32_t Result;
    uint32_t Detail;
  } cases[] = {
      {"data changed after the checksums", 1, [](TCopierBlock& b) { b.Data()[0] ^= 1; }, 2, 5},
      {"first chunk numbered 1", 0, [](TCopierBlock& b) { b.SetWord(kCopierSequence, 1); }, 1, 8},
      {"a later chunk skips a number", 2, [](TCopierBlock& b) { b.SetWord(kCopierSequence, 3); }, 1, 8},
      {"lengths differ", 1, [](TCopierBlock& b) { b.SetWord(kCopierLengthCheck, 9); }, 2, 10},
      {"length beyond the block", 1,
       [](TCopierBlock& b) {
         b.SetWord(kCopierLength, 13);
         b.SetWord(kCopierLengthCheck, 13);
       },
       2, 4},
      {"a later chunk with state 1", 1, [](TCopierBlock& b) { b.StoreState(csCommand); }, 2, 3},
      {"a later chunk with data state", 1, [](TCopierBlock& b) { b.StoreState(csData); }, 2, 3},
      {"total words differ", 0, [](TCopierBlock& b) { b.Data()[4] ^= 1; }, 1, 1},
      {"total smaller than the chunks", 0,
       [](TCopierBlock& b) {
         b.SetWord(kCopierData, 15);
         b.SetWord(kCopierData + 4, 15);
         const ChecksumPair p = ChecksumPair::Of(b.Data(), 10);
         b.SetWord(kCopierCrc32, p.Crc);
         b.SetWord(kCopierFnv64, p.Fnv.Words[0]);
         b.SetWord(kCopierFnv64 + 4, p.Fnv.Words[1]);
       },
       2, 6},
      {"last chunk before the announced bytes", 1,
       [](TCopierBlock& b) { b.SetByte(kCopierLastChunk, 1); }, 2, 9},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.What);
    reader_.Clear();
    TCopierBlock& block = block_;
    EXPECT_EQ(Send(record, [&](uint32_t chunk) { if (chunk == c.Chunk) c.Spoil(block); }),
              TCopierTake::Refused);
    EXPECT_EQ(reader_.Result(), c.Result);
    EXPECT_EQ(reader_.Detail(), c.Detail);
    EXPECT_FALSE(reader_.Receiving());
  }
}

TEST_F(CopierChunks, RestOfARefusedRecordAndStrayStates) {
  const std::vector<uint8_t> record = LongCopyRecord();
  ASSERT_EQ(Send(record, [&](uint32_t chunk) { if (chunk == 0) block_.Data()[0] ^= 1; }),
            TCopierTake::Refused);
  // The writer goes on with the record's second chunk.
  ASSERT_TRUE(WriteCopierChunk(block_, record.data() + 10, 10, csContinue, false, 0, 1));
  EXPECT_EQ(reader_.Take(block_), TCopierTake::Refused);
  EXPECT_EQ(reader_.Result(), 1u);
  EXPECT_EQ(reader_.Detail(), 0xFFFFFFu);
  block_.StoreState(5);
  EXPECT_EQ(reader_.Take(block_), TCopierTake::Refused);
  EXPECT_EQ(reader_.Detail(), 0xFFFFFFu);
  // A reset in the middle of a record drops it.
  ASSERT_TRUE(WriteCopierChunk(block_, record.data(), 10, csCommand, false, 0, 0));
  ASSERT_EQ(reader_.Take(block_), TCopierTake::More);
  block_.StoreState(csReset);
  EXPECT_EQ(reader_.Take(block_), TCopierTake::Reset);
  EXPECT_FALSE(reader_.Receiving());
}

TEST(CopierChunksSmallBlock, BlockBelowFiftySixBytesIsRefused) {
  std::vector<uint8_t> bytes(55);
  TCopierBlock block(bytes.data(), 55);
  block.StoreState(csCommand);
  TCopierRecordAssembler reader;
  EXPECT_EQ(reader.Take(block), TCopierTake::Refused);
  EXPECT_EQ(reader.Result(), 2u);
  EXPECT_EQ(reader.Detail(), 7u);
}

}  // namespace

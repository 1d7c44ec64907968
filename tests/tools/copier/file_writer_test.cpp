// Target file writers, their hand-over records, and the reader's side of the
// block.

#include <QDateTime>
#include <QFileInfo>
#include <QTemporaryDir>

#include <fcntl.h>
#include <sys/stat.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include "copier_test_files.h"
#include "tools/common/checksums.h"
#include "tools/common/copier_block.h"
#include "tools/common/copier_chunks.h"
#include "tools/common/named_block.h"
#include "tools/copier/file_writer.h"
#include "tools/copier/shared_mem_reader.h"

using namespace copier;

namespace {

// Receives the two codes that the list's calls write through pointers: the result, 0 for success,
// and a further error number that goes with it.
struct TAnswer {
  uint32_t result = 0, error = 0;
};

// A chunk is accepted only when its number is the next one expected for that target. A refused
// chunk must change nothing, neither the numbering nor the bytes.
TEST(CopierWriters, ChunksAreNumberedFromZeroPerTarget) {
  QTemporaryDir dir;
  TFileWritersList list;
  TAnswer a;
  const uint32_t index = list.OpenWriter(dir.path() + "/t.bin", nullptr, nullptr, &a.result, &a.error);
  ASSERT_EQ(a.result, 0u);
  // Number 1 comes before 0 and is refused. The next call still gets through with 0, so the
  // refusal did not move the count.
  EXPECT_FALSE(list.WriteChunk(index, 1, "x", 1, &a.result, &a.error));
  EXPECT_EQ(a.result, uint32_t(crSequenceMismatch));
  EXPECT_TRUE(list.WriteChunk(index, 0, "ab", 2, &a.result, &a.error));
  // The same chunk again is refused, not appended: the file holds "ab" at the end, not "abab".
  EXPECT_FALSE(list.WriteChunk(index, 0, "ab", 2, &a.result, &a.error));
  EXPECT_EQ(a.result, uint32_t(crSequenceMismatch));
  // An empty chunk only advances the numbering.
  EXPECT_TRUE(list.WriteChunk(index, 1, nullptr, 0, &a.result, &a.error));
  // Two bytes but also two chunks: "ab" gave the bytes, and the empty chunk 1 raised the next
  // number to 2.
  EXPECT_EQ(list.Writer(index)->Written().Value(), 2u);
  EXPECT_EQ(list.Writer(index)->NextChunk(), 2u);
  // Index 3 of a list of one slot, and a second close.
  EXPECT_FALSE(list.WriteChunk(3, 2, "x", 1, &a.result, &a.error));
  EXPECT_EQ(a.result, uint32_t(crNoSuchWriter));
  const ChecksumPair check = ChecksumPair::Of("ab", 2);
  // Closing compares the check block with all bytes received and then frees the slot, so the
  // second close finds no writer there.
  EXPECT_TRUE(list.CloseWriter(index, nullptr, nullptr, &check, &a.result, &a.error));
  EXPECT_FALSE(list.CloseWriter(index, nullptr, nullptr, &check, &a.result, &a.error));
  EXPECT_EQ(a.result, uint32_t(crNoSuchWriter));
  EXPECT_EQ(ReadTestFile(dir.path() + "/t.bin"), QByteArray("ab"));
  // The bytes are gathered under a separate partial name, which must be gone after the commit.
  EXPECT_FALSE(QFile::exists(PartialPathOf(dir.path() + "/t.bin")));
}

// Every row sends the three bytes "new" and varies the announced size and the check block. The
// rows share `old`, so the one that succeeds and replaces it has to come last; the others expect
// "previous".
TEST(CopierWriters, CommitChecksSizeAndCheckBlockAndNeverLeavesABadTarget) {
  QTemporaryDir dir;
  const QString old = dir.path() + "/old.bin";
  const QString fresh = dir.path() + "/fresh.bin";
  WriteTestFile(old, "previous");
  const struct {
    QString target;
    // The size announced when the writer is opened. In the row with 4 and a bad check block both
    // are wrong, and the size mismatch is the one reported.
    uint64_t size;
    bool badCheck;
    uint32_t result;
    QByteArray after;
  } cases[] = {
      {old, 3, true, crChecksumMismatch, "previous"},
      {fresh, 3, true, crChecksumMismatch, "<missing>"},
      {old, 4, false, crSizeMismatch, "previous"},
      {fresh, 4, true, crSizeMismatch, "<missing>"},
      {old, 3, false, crSuccess, "new"},
  };
  for (const auto& c : cases) {
    TFileWritersList list;
    TAnswer a;
    const uint32_t index = list.OpenWriter(c.target, nullptr, &c.size, &a.result, &a.error);
    ASSERT_EQ(a.result, 0u);
    ASSERT_TRUE(list.WriteChunk(index, 0, "new", 3, &a.result, &a.error));
    // While the bytes arrive the target is whole and its backup waits.
    EXPECT_EQ(ReadTestFile(c.target), c.target == old ? QByteArray("previous") : QByteArray("<missing>"));
    ChecksumPair check = ChecksumPair::Of("new", 3);
    // Flips one bit in one word and leaves the rest of the pair right: a partly matching check
    // block must be refused too.
    if (c.badCheck) check.Fnv.Words[1] ^= 1;
    list.CloseWriter(index, nullptr, nullptr, &check, &a.result, &a.error);
    EXPECT_EQ(a.result, c.result);
    EXPECT_EQ(ReadTestFile(c.target), c.after);
    EXPECT_FALSE(QFile::exists(c.target + ".bak"));
    EXPECT_FALSE(QFile::exists(PartialPathOf(c.target)));
  }
  // A replaced file keeps its permission bits.
  {
    const QString tool = dir.path() + "/tool";
    WriteTestFile(tool, "#!/bin/sh\n");
    ASSERT_EQ(::chmod(tool.toLocal8Bit().constData(), 0750), 0);
    TFileWritersList list;
    TAnswer a;
    const uint32_t index = list.OpenWriter(tool, nullptr, nullptr, &a.result, &a.error);
    // With no size and no check block given there is nothing to compare, and the close succeeds
    // without a single chunk.
    ASSERT_TRUE(list.CloseWriter(index, nullptr, nullptr, nullptr, &a.result, &a.error));
    struct stat st {};
    ASSERT_EQ(::stat(tool.toLocal8Bit().constData(), &st), 0);
    // The mask drops the file type bits that st_mode also holds.
    EXPECT_EQ(st.st_mode & 07777, 0750u);
  }
  // An empty file: size 0, no chunk, the check block of no bytes.
  TFileWritersList list;
  TAnswer a;
  const uint64_t zero = 0;
  const uint32_t index = list.OpenWriter(dir.path() + "/empty", nullptr, &zero, &a.result, &a.error);
  // A default pair is the check block of zero bytes, so it matches a target that got no chunk.
  const ChecksumPair none;
  EXPECT_TRUE(list.CloseWriter(index, nullptr, nullptr, &none, &a.result, &a.error));
  // An absent file would read as "<missing>", so an empty result also proves that the file was
  // created.
  EXPECT_EQ(ReadTestFile(dir.path() + "/empty"), QByteArray());
}

TEST(CopierWriters, CloseSetsTheLastWriteTimeOnlyWhenGiven) {
  QTemporaryDir dir;
  TFileWritersList list;
  TAnswer a;
  // 2001-02-03 04:05:06 UTC.
  const FILETIME when = FileTimeFromTicks(116444736000000000ull + 981173106ull * 10000000ull);
  // A zero time counts as not given, the same as leaving the time out.
  const FILETIME zero;
  for (const bool given : {true, false}) {
    const QString target = dir.path() + (given ? "/dated" : "/undated");
    const uint32_t index = list.OpenWriter(target, nullptr, nullptr, &a.result, &a.error);
    list.WriteChunk(index, 0, "x", 1, &a.result, &a.error);
    EXPECT_TRUE(list.CloseWriter(index, &zero, given ? &when : &zero, nullptr, &a.result, &a.error));
    const qint64 seconds = QFileInfo(target).lastModified().toSecsSinceEpoch();
    if (given) {
      EXPECT_EQ(seconds, 981173106);
    } else {
      // The undated file keeps the time of its writing, which is later than the 2001 date.
      EXPECT_GT(seconds, 981173106);
    }
  }
  // A time that cannot be set fails with 8; a wrong size then says 6.
  const FILETIME early = FileTimeFromTicks(1);
  // One byte is written each time. Size 1 is right, so the failed time is what gets reported; size
  // 2 is wrong, and the mismatch takes its place. In both cases the target must not appear.
  for (const uint64_t size : {1ull, 2ull}) {
    const uint32_t index = list.OpenWriter(dir.path() + "/early", nullptr, &size, &a.result, &a.error);
    list.WriteChunk(index, 0, "x", 1, &a.result, &a.error);
    EXPECT_FALSE(list.CloseWriter(index, &zero, &early, nullptr, &a.result, &a.error));
    EXPECT_EQ(a.result, size == 1 ? uint32_t(crWriteFailed) : uint32_t(crSizeMismatch));
    EXPECT_EQ(a.error, 0u);
    EXPECT_FALSE(QFile::exists(dir.path() + "/early"));
  }
}

// A new writer gets the lowest free slot. An open that fails still occupies one, so its index
// stays valid until it is closed or abandoned.
TEST(CopierWriters, SlotsAreReusedAndAFailedOpenKeepsItsSlot) {
  QTemporaryDir dir;
  TFileWritersList list;
  TAnswer a;
  EXPECT_EQ(list.OpenWriter(dir.path() + "/a", nullptr, nullptr, &a.result, &a.error), 0u);
  EXPECT_EQ(list.OpenWriter(dir.path() + "/b", nullptr, nullptr, &a.result, &a.error), 1u);
  // The same target twice: refused.
  EXPECT_EQ(list.OpenWriter(dir.path() + "/b", nullptr, nullptr, &a.result, &a.error), 2u);
  EXPECT_EQ(a.result, uint32_t(crSystemError));
  // Frees slot 2, which the refused second open of /b had taken. The first writer of /b goes on in
  // slot 1.
  list.AbandonWriter(2, &a.result, &a.error);
  EXPECT_TRUE(list.CloseWriter(0, nullptr, nullptr, nullptr, &a.result, &a.error));
  // Slot 0 was just closed, so it is given out again although slot 1 is still in use. The open
  // fails because the folder does not exist, and `error` then holds a nonzero code.
  EXPECT_EQ(list.OpenWriter(dir.path() + "/missing/x", nullptr, nullptr, &a.result, &a.error), 0u);
  EXPECT_EQ(a.result, uint32_t(crSystemError));
  EXPECT_NE(a.error, 0u);
  // Closing a writer whose open failed succeeds and sets the result back to 0; it only gives the
  // slot free.
  EXPECT_TRUE(list.CloseWriter(0, nullptr, nullptr, nullptr, &a.result, &a.error));
  EXPECT_EQ(a.result, 0u);
  // Abandon puts an older file back; without one nothing is left.
  WriteTestFile(dir.path() + "/c", "keep");
  const uint32_t c = list.OpenWriter(dir.path() + "/c", nullptr, nullptr, &a.result, &a.error);
  list.WriteChunk(c, 0, "zz", 2, &a.result, &a.error);
  EXPECT_TRUE(list.AbandonWriter(c, &a.result, &a.error));
  EXPECT_EQ(ReadTestFile(dir.path() + "/c"), QByteArray("keep"));
  EXPECT_FALSE(QFile::exists(dir.path() + "/c.bak"));
  // The writer of /b is still open in slot 1. Abandoning it must leave no target, as there was no
  // older file to put back.
  list.AbandonAll();
  EXPECT_FALSE(QFile::exists(dir.path() + "/b"));
}

// One list saves its state and lets go, and a second list loads it and finishes the work. Slot
// numbers must survive, because chunks name their target by them.
TEST(CopierWriters, HandOverCarriesSlotsAndNumbering) {
  QTemporaryDir dir;
  const QString file = dir.path() + "/hand.dat";
  {
    TFileWritersList list;
    TAnswer a;
    list.OpenWriter(dir.path() + "/s0", nullptr, nullptr, &a.result, &a.error);
    list.OpenWriter(dir.path() + "/s1", nullptr, nullptr, &a.result, &a.error);
    const uint64_t size = 4;
    list.OpenWriter(dir.path() + "/s2", nullptr, &size, &a.result, &a.error);
    // Leaves a gap between two open writers. Closing it up at the hand-over would turn slot 2 into
    // slot 1.
    list.AbandonWriter(1, &a.result, &a.error);
    // Slot 2 now has 2 of its 4 bytes and expects chunk 1 next; both facts have to pass through
    // the file.
    list.WriteChunk(2, 0, "ab", 2, &a.result, &a.error);
    const int fd = ::open(file.toLocal8Bit().constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    ASSERT_TRUE(list.SaveToFile(fd));
    ::close(fd);
    // Lets go of the writers without abandoning them, so the bytes written so far remain for the
    // list that loads the file.
    list.ReleaseAll();
  }
  TFileWritersList list;
  int fd = ::open(file.toLocal8Bit().constData(), O_RDONLY);
  ASSERT_TRUE(list.LoadFromFile(fd));
  ::close(fd);
  ASSERT_EQ(list.SlotCount(), 3);
  EXPECT_EQ(list.Writer(1), nullptr);
  TAnswer a;
  // Goes on with chunk 1, not 0: the numbering continues across the hand-over.
  EXPECT_TRUE(list.WriteChunk(2, 1, "cd", 2, &a.result, &a.error));
  // The check block covers "abcd", so the two bytes written before the hand-over have to be
  // counted in with the two after it.
  const ChecksumPair check = ChecksumPair::Of("abcd", 4);
  EXPECT_TRUE(list.CloseWriter(2, nullptr, nullptr, &check, &a.result, &a.error));
  EXPECT_EQ(ReadTestFile(dir.path() + "/s2"), QByteArray("abcd"));

  // A writer without file at the hand-over fails the whole load.
  {
    TFileWritersList broken;
    // The folder is missing, so the open fails, but its slot stays occupied by a writer that has
    // no file. Saving such a list works; loading it is what fails.
    broken.OpenWriter(dir.path() + "/none/x", nullptr, nullptr, &a.result, &a.error);
    fd = ::open(file.toLocal8Bit().constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    ASSERT_TRUE(broken.SaveToFile(fd));
    ::close(fd);
  }
  fd = ::open(file.toLocal8Bit().constData(), O_RDONLY);
  EXPECT_FALSE(list.LoadFromFile(fd));
  ::close(fd);
}

// The reader against a block in this process: the test plays the writer
// and takes each answer from the block.
class CopierReader : public ::testing::Test {
 protected:
  // The block must exist before the reader can open it by name. The test then names itself as the
  // writer, a process sure to be alive for the whole test.
  void SetUp() override {
    name_ = QStringLiteral("zpx_copier_reader_test_%1").arg(::getpid());
    ASSERT_EQ(block_.Create(name_, 120), TNamedBlockStatus::Ok);
    QString error;
    ASSERT_TRUE(reader_.Open(name_, 120, &error));
    reader_.WatchWriter(static_cast<uint32_t>(::getpid()));
  }
  TCopierBlock Block() const { return TCopierBlock(block_.View(), block_.Size()); }
  // The words come as result, detail and extra, so {2, 5, 0} is the answer the comments below
  // write as 2/5.
  std::vector<uint32_t> AnswerWords() const {
    return {Block().Word(kCopierResult), Block().Word(kCopierDetail), Block().Word(kCopierExtra)};
  }

  QString name_;
  TNamedSharedBlock block_;
  TSharedMemReader reader_;
};

// Faulty chunks are sent one after another to the same reader. After each refusal chunk 0 has to
// be accepted as a first chunk again, which the whole record near the end shows.
TEST_F(CopierReader, RefusesFaultyChunksWithTheProtocolsCodes) {
  TSharedMemCommand command;
  command.Code = ccCheck;
  std::vector<uint8_t> record;
  ASSERT_TRUE(command.Serialize(&record));
  // A bad checksum: 2/5, nothing to execute.
  WriteCopierChunk(Block(), record.data(), static_cast<uint32_t>(record.size()), csCommand, true, 0, 0);
  // Changed after the chunk was written, so the stored checksum no longer fits the bytes in the
  // block.
  Block().SetWord(kCopierCrc32, Block().Word(kCopierCrc32) ^ 1);
  EXPECT_EQ(reader_.PollState(), csCommand);
  EXPECT_EQ(reader_.ReceiveCommand(), nullptr);
  EXPECT_EQ(AnswerWords(), (std::vector<uint32_t>{2, 5, 0}));
  // A first chunk numbered 1: 1/8.
  WriteCopierChunk(Block(), record.data(), static_cast<uint32_t>(record.size()), csCommand, true, 0, 1);
  EXPECT_EQ(reader_.ReceiveCommand(), nullptr);
  EXPECT_EQ(AnswerWords(), (std::vector<uint32_t>{1, 8, 0}));
  // Differing code words: 2/9.
  record[12] ^= 1;
  // The record was altered before this call, so its checksum is right and the chunk itself passes.
  // The fault is found only when the record is read.
  WriteCopierChunk(Block(), record.data(), static_cast<uint32_t>(record.size()), csCommand, true, 0, 0);
  EXPECT_EQ(reader_.ReceiveCommand(), nullptr);
  EXPECT_EQ(AnswerWords(), (std::vector<uint32_t>{2, 9, 0}));
  // The same XOR a second time restores the byte, so the next record is whole again.
  record[12] ^= 1;
  // A whole record comes back as the command.
  WriteCopierChunk(Block(), record.data(), static_cast<uint32_t>(record.size()), csCommand, true, 0, 0);
  const auto received = reader_.ReceiveCommand();
  ASSERT_NE(received, nullptr);
  EXPECT_EQ(received->Code, uint32_t(ccCheck));
  EXPECT_EQ(Block().LoadState(), csCommand);  // answered only after execution
  // A data chunk whose lengths differ: 2/11; one for no writer: 9.
  WriteCopierChunk(Block(), "abc", 3, csData, true, 0, 0);
  // The length stays 3 while its second copy says 4.
  Block().SetWord(kCopierLengthCheck, 4);
  reader_.ReadDataChunk();
  EXPECT_EQ(AnswerWords(), (std::vector<uint32_t>{2, 11, 0}));
  // The chunk is well formed, but no writer was ever opened in this reader, so index 5 names none.
  WriteCopierChunk(Block(), "abc", 3, csData, true, 5, 0);
  reader_.ReadDataChunk();
  EXPECT_EQ(AnswerWords(), (std::vector<uint32_t>{9, 0, 0}));
  // The process id is published with its flag.
  reader_.PublishPid();
  EXPECT_EQ(Block().Byte(kCopierPidValid), 1);
  EXPECT_EQ(Block().Word(kCopierReaderPid), static_cast<uint32_t>(::getpid()));
}

TEST_F(CopierReader, StopsOnTheStopByteAndWatchesAtMost64Processes) {
  EXPECT_FALSE(reader_.WriterEnded());
  // The same id may be added again and again, and each time takes a place. The writer watched
  // since SetUp does not use one up: all 64 additions still succeed.
  for (int i = 0; i < kMaxWatchedProcesses; ++i) EXPECT_TRUE(reader_.AddWatched(static_cast<uint32_t>(::getpid())));
  EXPECT_FALSE(reader_.AddWatched(static_cast<uint32_t>(::getpid())));
  EXPECT_EQ(reader_.WatchedCount(), kMaxWatchedProcesses);
  Block().SetByte(kCopierStop, 1);
  // With the stop byte set the poll reports no state to work on, and the request is kept in
  // StopRequested.
  EXPECT_EQ(reader_.PollState(), 0);
  EXPECT_TRUE(reader_.StopRequested);
  // An id that names no process gives no writer: nothing has ended, and
  // only the stop byte ends the copier.
  TSharedMemReader lone;
  QString error;
  ASSERT_TRUE(lone.Open(name_, 120, &error));
  // The id lies far above the highest process id Linux gives out, so it can never name a running
  // process.
  EXPECT_FALSE(lone.WatchWriter(0x7FFFFFF0));
  EXPECT_FALSE(lone.HasWriterProcess());
  // Having no writer must not look like a writer that ended, or such a copier would stop at once.
  EXPECT_FALSE(lone.WriterEnded());
}

}  // namespace

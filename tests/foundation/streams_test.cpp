/*
 * Runs byte streams over different stores (memory, a chain of blocks, a file, a pipe, or mere
 * counters) through writing, seeking and reading. Most tests fill a stream with known bytes,
 * compare what comes back, and check position and size, also after calls that fail. A stream has
 * one position for reading and writing, so a test seeks back before it reads what it wrote. The
 * progress tests share a fixture that records captions and reports and restores the global
 * interval. The last tests put a Qt device on top of such streams.
 */
#include <gtest/gtest.h>

#include <QBuffer>
#include <QByteArray>
#include <QColor>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

#include "file_test_support.h"
#include "foundation/base_io.h"
#include "foundation/binary_values.h"
#include "foundation/byte_array_io.h"
#include "foundation/file_io.h"
#include "foundation/global_mem_io.h"
#include "foundation/installed_slot.h"
#include "foundation/io_stream.h"
#include "foundation/local_mem_io.h"
#include "foundation/picture_streams.h"
#include "foundation/progress_hooks.h"
#include "foundation/seq_buf_io.h"
#include "foundation/shell_services.h"
#include "tests/common/fake_main_form_services.h"

namespace {

// The factor 7 alone would repeat the bytes after 256 places; adding i / 251 shifts them, so data
// taken from a wrong offset shows. Byte 0 is 0, while byte 256 is 1792 + 1, which leaves 1.
std::vector<char> Pattern(int n) {
  std::vector<char> v(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) v[size_t(i)] = char(i * 7 + i / 251);
  return v;
}

void PutFile(const QString& path, const std::string& bytes) {
  QFile f(path);
  // A failed assertion returns from this helper, not from the calling test, which goes on without
  // the file.
  ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
  f.write(bytes.data(), qint64(bytes.size()));
}

// Installs the recording services and a progress interval for one test.
class StreamProgress : public ::testing::Test {
 protected:
  void SetUp() override {
    mainFormServicesInstalled_.emplace(InstallMainFormServices, &services);
    savedDelay = ProgrDelay;
  }
  void TearDown() override {
    // The services are uninstalled while the object they point to still exists; the caption source
    // and the interval follow.
    mainFormServicesInstalled_.reset();
    SetLoadingProgressTextSource(nullptr);
    ProgrDelay = savedDelay;
  }
  TFakeMainFormServices services{TFakeMainFormServices::kNotInstalled};
  int32_t savedDelay = 0;
  QTemporaryDir dir;
  // Optional, so that SetUp and TearDown decide when the installation begins and ends.
  std::optional<TInstallScope<TMainFormServices*>> mainFormServicesInstalled_;
};

}  // namespace

TEST(StreamEmpty, CountsWithoutCopying) {
  TEmptyIO io;
  char buf[3] = {'x', 'y', 'z'};
  EXPECT_TRUE(io.Write(buf, 3));
  io.Seek(0);
  EXPECT_TRUE(io.Write(buf, 1));
  EXPECT_EQ(io.GetPosition(), 1);
  // The size is the furthest point written: going back and writing one byte does not shorten it.
  EXPECT_EQ(io.GetSize(), 3);
  EXPECT_TRUE(io.Read(buf, 2));  // reading only moves, nothing is copied
  EXPECT_EQ(std::string(buf, 3), "xyz");
  EXPECT_EQ(io.GetPosition(), 3);
  io.Reset();
  EXPECT_EQ(io.GetPosition(), 0);
  EXPECT_EQ(io.GetSize(), 0);
  io.Seek(2147483640);
  // Seven bytes are left below 2147483647, so 100 do not fit.
  EXPECT_FALSE(io.Write(buf, 100));  // never past 2 GiB
  EXPECT_FALSE(io.Write(buf, -1));
}

TEST(StreamLocalMem, AttachedBufferNeverGrows) {
  char data[4] = {1, 2, 3, 4};
  TLocalMemIO io;
  io.Attach(data, 4);
  const char five[5] = {9, 9, 9, 9, 9};
  // Five bytes do not fit into four, and the write is refused as a whole instead of filling what
  // room there is.
  EXPECT_FALSE(io.Write(five, 5));
  EXPECT_EQ(io.GetPosition(), 0);
  EXPECT_EQ(data[0], 1);  // nothing copied
  io.Seek(0);
  // The last byte is a marker: the short read delivers four bytes and must leave the fifth alone.
  char out[5] = {0, 0, 0, 0, 0x55};
  EXPECT_FALSE(io.Read(out, 5));
  EXPECT_EQ(io.GetPosition(), 4);
  EXPECT_EQ(std::string(out, 5), std::string("\1\2\3\4\x55", 5));
  io.Close();
  EXPECT_EQ(io.Buffer(), nullptr);  // the caller's buffer is not freed, only let go
  EXPECT_FALSE(io.Write(five, 1));  // no buffer
}

TEST(StreamLocalMem, GrowthRules) {
  std::vector<char> bytes = Pattern(0x100001);
  {
    TLocalMemIO io;
    io.CreateAdaptive(1024, 0, 0);
    // One byte more than the capacity doubles it, from 1024 to 2048.
    ASSERT_TRUE(io.Write(bytes.data(), 1025));
    EXPECT_EQ(io.GetSize(), 2048);
    EXPECT_EQ(0, std::memcmp(io.Buffer(), bytes.data(), 1025));
  }
  {
    TLocalMemIO io;
    io.SetGrowthLimits(1024, 0x100000);
    io.CreateAdaptive(0x100000, 0, 0);
    // From the last byte of the buffer, two bytes need one more than there is, and the buffer
    // grows by a whole 0x100000.
    io.Seek(0x100000 - 1);
    ASSERT_TRUE(io.Write(bytes.data(), 2));
    EXPECT_EQ(io.GetSize(), 0x200000);
  }
  {
    TLocalMemIO io;
    io.CreateAdaptive(10, 100, 0);  // a small buffer grows by at least the minimum
    io.Seek(9);
    ASSERT_TRUE(io.Write(bytes.data(), 2));
    // Doubling 10 would add just 10, so the minimum step of 100 decides: 10 + 100.
    EXPECT_EQ(io.GetSize(), 110);
    EXPECT_EQ(io.MinimumStep(), 100);
    // A maximum of 0 stands for the default limit.
    EXPECT_EQ(io.MaximumStep(), TLocalMemIO::DefaultMaxStep);
  }
  // With Create the step is fixed. A buffer of 10 with step 100 grows to 110. With step 5 it would
  // reach 15, too little for 40 bytes, so it grows to exactly 40. Step 0 also gives exactly what
  // the write needs.
  struct Case {
    int32_t size, step, write, expected;
  } cases[] = {{10, 0, 11, 11}, {10, 100, 11, 110}, {10, 5, 40, 40}, {0, 0, 3, 3}};
  for (const Case& c : cases) {
    TLocalMemIO io;
    io.Create(c.size, c.step);
    ASSERT_TRUE(io.Write(bytes.data(), c.write)) << c.size << " " << c.step;
    EXPECT_EQ(io.GetSize(), c.expected) << c.size << " " << c.step;
    EXPECT_EQ(io.GetPosition(), c.write);
    EXPECT_EQ(0, std::memcmp(io.Buffer(), bytes.data(), size_t(c.write)));
  }
}

// Counts the bytes each growth of the buffer moves: the capacity before it.
class GrowthCountingIO : public TLocalMemIO {
 public:
  bool Write(const void* buffer, int32_t count) override {
    const int32_t before = GetSize();
    const bool ok = TLocalMemIO::Write(buffer, count);
    // GetSize is the capacity, not the bytes written, so it changes only when the buffer grows.
    // Growing from 1024 to 2048 adds 1024 to the total.
    if (GetSize() != before) moved += before;
    return ok;
  }
  int64_t moved = 0;
};

TEST(StreamLocalMem, AdaptiveGrowthCopiesLinearlyInWhatIsWritten) {
  // A large text written line by line: every growth past the maximum step
  // must still multiply the capacity, so what the growths move stays within
  // a few times the text (a fixed step moves the text once per step).
  struct Case {
    int32_t minimum, maximum, lines, line;
  } cases[] = {{0, 0, 24 * 1024, 1000},     // the default limits, 24 MB in lines
               {64, 256, 4096, 256},        // small limits, a line a step
               {1024, 20000000, 1000, 3},   // never past the maximum step
               {16, 64, 20000, 1}};         // single bytes
  const std::vector<char> line = Pattern(1000);
  for (const Case& c : cases) {
    GrowthCountingIO io;
    io.CreateAdaptive(0, c.minimum, c.maximum);
    for (int32_t i = 0; i < c.lines; ++i) ASSERT_TRUE(io.Write(line.data(), c.line));
    const int64_t written = int64_t(c.lines) * c.line;
    EXPECT_EQ(io.GetPosition(), written);
    // With doubling, the old capacities add up to less than the new one: 1024 + 2048 + 4096 is
    // below 8192. The factor 5 leaves room for a gentler multiplier, but not for a fixed step over
    // a long text.
    EXPECT_LE(io.moved, 5 * written) << c.maximum;
    // The other side of the bargain: growing fast must not leave more unused room than there is
    // text.
    EXPECT_LE(io.GetSize(), std::max<int64_t>(2 * written, 2048)) << c.maximum;
    // The position stands behind the last line, so that line begins c.line bytes earlier.
    EXPECT_EQ(0, std::memcmp(io.Buffer() + written - c.line, line.data(), size_t(c.line)));
  }
}

TEST(StreamLocalMem, LargePictureTextCopiesLinearly) {
  // A picture of a few megabytes written as hexadecimal lines, as the scheme
  // writers do, into a buffer with the default limits.
  QImage image(2048, 1024, QImage::Format_RGB32);
  image.fill(QColor(10, 20, 30));
  TBitmapPicture bitmap;
  bitmap.Image = image;
  GrowthCountingIO io;
  io.CreateAdaptive(0, 0, 0);
  ASSERT_TRUE(PictureToHexText(&io, &bitmap, nullptr, "picture ", 0, 0));
  const int64_t written = io.GetPosition();
  // Three bytes per pixel and two digits per byte give 12582912 characters; the rest of the text
  // comes on top.
  EXPECT_GT(written, 2 * 2048 * 1024 * 3);
  EXPECT_LE(io.moved, 5 * written);
}

TEST(StreamLocalMem, WritePastTwoGigabytesFailsAndKeepsContents) {
  TLocalMemIO io;
  io.Create(4, 0);
  ASSERT_TRUE(io.Write("abcd", 4));
  io.Seek(2);
  // Position 2 plus this count does not fit into 32 bits. The refusal has to come before any
  // copying, since the source holds just two bytes.
  EXPECT_FALSE(io.Write("x", 2147483647));  // cannot grow past the stream limit
  EXPECT_EQ(io.GetSize(), 4);
  EXPECT_EQ(std::string(io.Buffer(), 4), "abcd");
  EXPECT_EQ(io.GetPosition(), 2);
}

TEST(StreamLocalMem, SeekClampsIntoBuffer) {
  // The furthest position is the last byte, not the place behind it, so seeking to 10 in a buffer
  // of 10 gives 9. An empty buffer gives 0.
  struct Case {
    int32_t size, seek, expected;
  } cases[] = {{10, 100, 9}, {10, -5, 0}, {10, 10, 9}, {10, 4, 4}, {0, 3, 0}, {0, -1, 0}};
  for (const Case& c : cases) {
    QByteArray block(c.size, '\0');
    TLocalMemIO local;
    local.Attach(block.data(), c.size);
    local.Seek(c.seek);
    EXPECT_EQ(local.GetPosition(), c.expected) << c.size << " " << c.seek;
    // The same rule holds for the stream over a shared block.
    TGlobalMemIO global;
    global.Attach(&block);
    global.Seek(c.seek);
    EXPECT_EQ(global.GetPosition(), c.expected) << c.size << " " << c.seek;
  }
}

TEST(StreamByteArray, WritesSeeksAndHandsOverTheBytes) {
  TByteArrayIO io;
  io.Reserve(5000);  // room, no bytes: the writes run past it
  EXPECT_EQ(io.GetSize(), 0);
  const std::vector<char> line = Pattern(1000);
  // Many small writes past several growths, then a field patched in place.
  for (int32_t i = 0; i < 3000; ++i) ASSERT_TRUE(io.Write(line.data(), 1 + i % 7));
  // The writes are 1 to 7 bytes long in turn, so growth strikes at varying places within them.
  int32_t written = 0;
  for (int32_t i = 0; i < 3000; ++i) written += 1 + i % 7;
  EXPECT_EQ(io.GetPosition(), written);
  EXPECT_EQ(io.GetSize(), written);
  io.Seek(2);
  ASSERT_TRUE(io.Write("XY", 2));
  // Patching bytes in the middle leaves the size as it was.
  EXPECT_EQ(io.GetSize(), written);
  char back[3] = {};
  io.Seek(1);
  ASSERT_TRUE(io.Read(back, 3));
  // The first write was one byte long and the second began again at the start of the line, so byte
  // 1 is line[0] once more.
  EXPECT_EQ(std::string(back, 3), std::string(1, line[0]) + "XY");
  // Reading past the end copies what there is and says so.
  io.Seek(written - 1);
  char tail[4] = {};
  EXPECT_FALSE(io.Read(tail, 4));
  EXPECT_EQ(io.GetPosition(), written);
  // Unlike the local memory stream, this one can stand behind its last byte, which is where
  // appending continues.
  struct Seek {
    int32_t to, expected;
  } seeks[] = {{-5, 0}, {written + 10, written}, {7, 7}};
  for (const Seek& c : seeks) {
    io.Seek(c.to);
    EXPECT_EQ(io.GetPosition(), c.expected) << c.to;
  }
  io.Seek(written);
  EXPECT_FALSE(io.Write("x", -1));
  EXPECT_FALSE(io.Write("x", 2147483647));  // past the stream limit: refused, nothing changed
  EXPECT_EQ(io.GetSize(), written);
  const QByteArray bytes = io.TakeBytes();
  ASSERT_EQ(bytes.size(), written);
  EXPECT_EQ(bytes.left(4), QByteArray(2, line[0]) + "XY");
  EXPECT_EQ(bytes.right(4), QByteArray(line.data(), 4));  // the last write, 1 + 2999 % 7 bytes
  // Taking the bytes leaves the stream empty and at position 0.
  EXPECT_EQ(io.GetSize(), 0);
  EXPECT_EQ(io.GetPosition(), 0);
}

TEST(StreamLocalMem, LoadFromChecksTheCountAgainstTheSource) {
  std::vector<char> bytes = Pattern(100);
  TLocalMemIO source;
  source.Attach(bytes.data(), 100);
  // Leaves 60 of the 100 bytes to load.
  source.Seek(40);

  TLocalMemIO io;
  // Loading nothing succeeds and allocates no buffer.
  EXPECT_TRUE(io.LoadFrom(0, &source));
  EXPECT_EQ(io.Buffer(), nullptr);
  EXPECT_FALSE(io.LoadFrom(-1, &source));
  EXPECT_FALSE(io.LoadFrom(61, &source));  // only 60 remain: refused before allocating
  EXPECT_EQ(io.Buffer(), nullptr);
  // A refused load does not move the source, so the next one still starts at 40.
  EXPECT_EQ(source.GetPosition(), 40);
  EXPECT_FALSE(io.LoadFrom(2147483647, &source));
  ASSERT_TRUE(io.LoadFrom(60, &source));
  EXPECT_TRUE(io.Owned());
  EXPECT_EQ(io.GetSize(), 60);
  EXPECT_EQ(0, std::memcmp(io.Buffer(), bytes.data() + 40, 60));
}

TEST(StreamLocalMem, LoadFromPipeWithForgedCount) {
  int fds[2];
  ASSERT_EQ(::pipe(fds), 0);
  ASSERT_EQ(::write(fds[1], "0123456789", 10), 10);
  ::close(fds[1]);
  // The writing end is closed by now, so a read past the ten bytes reports the end instead of
  // waiting for more.
  THandleInput input(fds[0]);
  TLocalMemIO io;
  // A pipe cannot tell its size, so the count cannot be checked beforehand and the load fails
  // while reading, after it has used up the ten bytes.
  EXPECT_FALSE(io.LoadFrom(2000000000, &input));  // the data ends long before
  EXPECT_EQ(input.GetPosition(), 10);
  ::close(fds[0]);
}

TEST_F(StreamProgress, LocalMemProgressReportsEveryRead) {
  SetLoadingProgressTextSource([] { return QStringLiteral("Loading: %d%"); });
  {
    ProgrDelay = 500;
    std::vector<char> bytes = Pattern(30);
    TLocalMemIOProgress io;
    io.Attach(bytes.data(), 30);
    char out[10];
    EXPECT_TRUE(io.Read(out, 10));
    EXPECT_TRUE(io.Read(out, 10));
    // An interval of 0 switches the remote reports off but not the captions, so two reports remain
    // from four reads.
    ProgrDelay = 0;
    EXPECT_TRUE(io.Read(out, 10));
    EXPECT_TRUE(io.Read(out, 0));  // the same step shows nothing new
  }
  ASSERT_EQ(services.RemoteProgress.size(), 2u);
  // A report is the pair of position and size. The captions round down to steps of five: 10 of 30
  // is 33 %, shown as 30, and 20 of 30 is 66 %, shown as 65.
  EXPECT_EQ(services.RemoteProgress[1], std::make_pair(20, 30));
  // The caption in steps of 5 %, then back when the stream goes.
  EXPECT_EQ(services.Captions, (std::vector<std::string>{"Loading: 30%", "Loading: 65%",
                                                          "Loading: 100%", TFakeMainFormServices::kPlainCaption}));
}

TEST(StreamSeqBuf, BlockSizeRules) {
  // A negative size picks the default of 1024, and sizes from 0 to 4 are raised to 5.
  struct Case {
    int32_t asked, expected;
  } cases[] = {{-1, 1024}, {0, 5}, {3, 5}, {5, 5}, {6, 6}, {0x4000, 0x4000}};
  for (const Case& c : cases) {
    TLocalMemSeqBufIO io;
    io.SetBlockSize(c.asked);
    EXPECT_EQ(io.BlockSize(), c.expected) << c.asked;
  }
  TLocalMemSeqBufIO io;
  io.SetBlockSize(100);
  ASSERT_TRUE(io.Write("abc", 3));
  io.Close();
  // Close drops the blocks and also forgets the chosen block size.
  EXPECT_EQ(io.BlockSize(), 1024);
  EXPECT_EQ(io.GetSize(), 0);
  EXPECT_EQ(io.GetPosition(), 0);
}

TEST(StreamSeqBuf, WriteSeekReadAndCopy) {
  TLocalMemSeqBufIO io;
  // Raised to the smallest block size, 5, so the 12 bytes below take three blocks with a capacity
  // of 15.
  io.SetBlockSize(3);
  const std::vector<char> bytes = Pattern(13);
  ASSERT_TRUE(io.Write(bytes.data(), 12));
  EXPECT_EQ(io.BlockCount(), 3);
  EXPECT_EQ(io.GetSize(), 15);
  EXPECT_EQ(io.GetPosition(), 12);

  char copy[13] = {};
  EXPECT_TRUE(io.CopyData(copy, 12));
  EXPECT_EQ(0, std::memcmp(copy, bytes.data(), 12));
  std::memset(copy, 0x77, sizeof copy);
  // One byte more than was written: the 12 bytes are copied, the answer is false, and the 0x77
  // behind them stays.
  EXPECT_FALSE(io.CopyData(copy, 13));
  EXPECT_EQ(0, std::memcmp(copy, bytes.data(), 12));
  EXPECT_EQ(copy[12], 0x77);

  io.Seek(7);  // block 1, offset 2
  EXPECT_EQ(io.GetPosition(), 7);
  char one;
  ASSERT_TRUE(io.Read(&one, 1));
  EXPECT_EQ(one, bytes[7]);

  io.Seek(20);  // past the capacity: end of the last block
  EXPECT_EQ(io.GetPosition(), 15);
  EXPECT_FALSE(io.Read(&one, 1));

  io.Seek(0);
  char all[15];
  ASSERT_TRUE(io.Read(all, 12));
  EXPECT_EQ(0, std::memcmp(all, bytes.data(), 12));
  EXPECT_TRUE(io.Read(all, 3));   // reads are bounded by whole blocks, not by the bytes written
  EXPECT_FALSE(io.Read(all, 1));  // past the last block
  EXPECT_EQ(io.GetPosition(), 15);
  EXPECT_FALSE(io.Read(all, 0));  // no current block until the next Seek
  io.Seek(5);
  ASSERT_TRUE(io.Read(all, 1));
  EXPECT_EQ(all[0], bytes[5]);
}

TEST(StreamSeqBuf, ReadAcrossBlocksAndShortRead) {
  TLocalMemSeqBufIO io;
  io.SetBlockSize(10);
  std::vector<char> bytes = Pattern(1000);
  // Pieces of 7 in blocks of 10 often straddle two blocks. 142 pieces reach 994 and the last one
  // has 6 bytes.
  for (int i = 0; i < 1000; i += 7) ASSERT_TRUE(io.Write(bytes.data() + i, std::min(7, 1000 - i)));
  EXPECT_EQ(io.GetPosition(), 1000);
  EXPECT_EQ(io.BlockCount(), 100);
  io.Seek(0);
  std::vector<char> back(1000);
  ASSERT_TRUE(io.Read(back.data(), 1000));
  EXPECT_EQ(back, bytes);
  io.Seek(995);
  char tail[10];
  // Five bytes remain and are delivered, though the answer is false.
  EXPECT_FALSE(io.Read(tail, 10));
  EXPECT_EQ(io.GetPosition(), 1000);
  EXPECT_EQ(0, std::memcmp(tail, bytes.data() + 995, 5));
}

TEST(StreamSeqBuf, WritingBackIntoTheChainReusesItsBlocks) {
  TLocalMemSeqBufIO io;
  io.SetBlockSize(5);
  ASSERT_TRUE(io.Write("abcdefghijklmn", 14));
  io.Seek(3);
  // Positions 3 and 4 lie in the first block, 5 and 6 in the second, so this overwrite crosses a
  // boundary. It must move on to the existing next block; adding a new one would cut off the rest
  // of the text.
  ASSERT_TRUE(io.Write("XYZW", 4));
  EXPECT_EQ(io.BlockCount(), 3);
  io.Seek(0);
  char out[14];
  ASSERT_TRUE(io.Read(out, 14));
  EXPECT_EQ(std::string(out, 14), "abcXYZWhijklmn");
}

TEST(StreamGlobalMem, FixedBlock) {
  QByteArray block(8, '\0');
  TGlobalMemIO io;
  EXPECT_FALSE(io.Write("a", 1));  // not attached
  io.Attach(&block);
  EXPECT_EQ(io.GetSize(), 8);
  EXPECT_EQ(io.Handle(), &block);
  ASSERT_TRUE(io.Write("abcdef", 6));
  // 6 + 3 passes the 8 bytes of the block. The position stays at 6, so the two bytes written next
  // fill it exactly.
  EXPECT_FALSE(io.Write("ghi", 3));  // would pass the end: nothing copied
  EXPECT_EQ(io.GetPosition(), 6);
  ASSERT_TRUE(io.Write("gh", 2));
  EXPECT_EQ(block, QByteArray("abcdefgh"));
  io.Seek(2);
  char out[7] = {};
  // Unlike the local memory stream, a read that is too long copies nothing and does not move.
  EXPECT_FALSE(io.Read(out, 7));
  EXPECT_EQ(io.GetPosition(), 2);
  EXPECT_EQ(out[0], 0);
  ASSERT_TRUE(io.Read(out, 6));
  EXPECT_EQ(std::string(out, 6), "cdefgh");
  io.Close();
  EXPECT_EQ(block.size(), 8);  // the block is not freed
  EXPECT_FALSE(io.Read(out, 1));
}

TEST(StreamFile, MissingFileStaysClosed) {
  QTemporaryDir dir;
  TFileIO io(dir.filePath("missing.bin"), TFileIO::ModeRead);
  EXPECT_FALSE(io.IsOpen());
  EXPECT_EQ(io.GetSize(), 0);
  EXPECT_EQ(io.GetPosition(), 0);
  char c;
  EXPECT_FALSE(io.Read(&c, 1));
  EXPECT_FALSE(io.Write(&c, 1));
  EXPECT_EQ(io.ReadPartial(&c, 1), 0);
  // The name is kept even though opening failed.
  EXPECT_EQ(io.GetFileName(), dir.filePath("missing.bin"));
  EXPECT_FALSE(io.Open(dir.path(), TFileIO::ModeRead));  // a folder is not a file
  EXPECT_FALSE(io.Open(dir.path(), TFileIO::ModeCreate));
}

TEST(StreamFile, RoundTripAcrossBufferBoundaries) {
  QTemporaryDir dir;
  const QString path = dir.filePath("data.bin");
  const std::vector<char> bytes = Pattern(300000);
  {
    TFileIO io(path, TFileIO::ModeCreate);
    ASSERT_TRUE(io.IsOpen());
    // Small fields, then a large block, then small fields again.
    int i = 0;
    // Ends at 100002, the first multiple of 3 that is not below 100000, and the large block
    // continues from there.
    for (; i < 100000; i += 3) ASSERT_TRUE(io.Write(bytes.data() + i, 3));
    ASSERT_TRUE(io.Write(bytes.data() + i, 150000));
    i += 150000;
    for (; i < 300000; i += 5) ASSERT_TRUE(io.Write(bytes.data() + i, std::min(5, 300000 - i)));
    EXPECT_EQ(io.GetPosition(), 300000);
    EXPECT_EQ(io.GetSize(), 300000);
  }
  // Compared after the stream is gone, because a created file takes its place under the name only
  // on closing.
  EXPECT_EQ(file_test::ReadBytes(path), std::string(bytes.begin(), bytes.end()));

  TFileIO io(path, TFileIO::ModeRead);
  EXPECT_EQ(io.GetSize(), 300000);
  std::vector<char> back(300000);
  // Small and large reads alternate, so the edges of the read buffer fall at changing places
  // within them.
  const int sizes[] = {1, 4, 8, 70000, 13, 100000, 2};
  int pos = 0;
  for (int k = 0; pos < 300000; ++k) {
    const int n = std::min(sizes[k % 7], 300000 - pos);
    ASSERT_TRUE(io.Read(back.data() + pos, n)) << pos;
    pos += n;
  }
  EXPECT_EQ(back, bytes);
  char c;
  EXPECT_FALSE(io.Read(&c, 1));
  io.Seek(299990);
  char tail[20];
  // ReadPartial delivers the ten bytes that are left and returns their number, where Read would
  // answer false.
  EXPECT_EQ(io.ReadPartial(tail, 20), 10);
  EXPECT_EQ(0, std::memcmp(tail, bytes.data() + 299990, 10));
  io.Seek(12345);
  ASSERT_TRUE(io.Read(&c, 1));
  EXPECT_EQ(c, bytes[12345]);
  io.Seek(12340);  // back inside the read buffer
  ASSERT_TRUE(io.Read(&c, 1));
  EXPECT_EQ(c, bytes[12340]);
}

TEST(StreamFile, MixedReadWriteAndSeek) {
  QTemporaryDir dir;
  const QString path = dir.filePath("rw.bin");
  TFileIO io(path, TFileIO::ModeCreate);
  ASSERT_TRUE(io.Write("0123456789", 10));
  io.Seek(2);
  char two[2];
  ASSERT_TRUE(io.Read(two, 2));  // sees the buffered bytes
  EXPECT_EQ(std::string(two, 2), "23");
  ASSERT_TRUE(io.Write("ab", 2));  // continues at position 4
  io.Seek(20);  // past the end: a later write leaves a gap of zeros
  ASSERT_TRUE(io.Write("z", 1));
  // The bytes 10 to 19 are the gap and "z" lies at 20, which makes 21.
  EXPECT_EQ(io.GetSize(), 21);
  io.Close();
  EXPECT_EQ(file_test::ReadBytes(path), std::string("0123ab6789") + std::string(10, '\0') + "z");
}

TEST(StreamFile, CreateReplacesTheOldFileOnlyWhenClosed) {
  QTemporaryDir dir;
  const QString path = dir.filePath("scheme.bin");
  PutFile(path, "old contents");
  ::chmod(QFile::encodeName(path).constData(), 0640);
  {
    TFileIO io(path, TFileIO::ModeCreate);
    ASSERT_TRUE(io.Write("new", 3));
    ASSERT_TRUE(io.Flush());
    // Flush does not touch the named file; the new contents appear there when the stream closes.
    EXPECT_EQ(file_test::ReadBytes(path), "old contents");  // a failed save would keep it
  }
  EXPECT_EQ(file_test::ReadBytes(path), "new");
  struct stat st {};
  ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &st), 0);
  // The new file takes over the permissions of the one it replaces.
  EXPECT_EQ(st.st_mode & 0777, 0640u);
  // Hidden files are counted too, so a temporary file left behind would make it two.
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 1);  // no leftovers

  // Through a link the file it points to is replaced, the link stays.
  const QString link = dir.filePath("link.bin");
  ASSERT_TRUE(QFile::link(path, link));
  {
    TFileIO io(link, TFileIO::ModeCreate);
    ASSERT_TRUE(io.Write("linked", 6));
  }
  EXPECT_TRUE(QFileInfo(link).isSymLink());
  EXPECT_EQ(file_test::ReadBytes(path), "linked");

  // A read-only file is not overwritten, also by root.
  ::chmod(QFile::encodeName(path).constData(), 0440);
  {
    TFileIO io(path, TFileIO::ModeCreate);
    EXPECT_FALSE(io.IsOpen());
    EXPECT_EQ(file_test::ReadBytes(path), "linked");
  }
}

TEST(StreamFile, WriteModeChangesAnExistingFileInPlace) {
  QTemporaryDir dir;
  const QString path = dir.filePath("inplace.bin");
  // Tried before the file is made, since this mode does not create one.
  TFileIO missing(path, TFileIO::ModeWrite);
  EXPECT_FALSE(missing.IsOpen());  // must exist
  PutFile(path, "0123456789");
  {
    TFileIO io(path, TFileIO::ModeWrite);
    io.Seek(3);
    ASSERT_TRUE(io.Write("xy", 2));
    char c;
    EXPECT_FALSE(io.Read(&c, 1));  // opened for writing only
  }
  // Bytes 3 and 4 change; the rest and the length stay, as nothing is cut off on opening.
  EXPECT_EQ(file_test::ReadBytes(path), "012xy56789");
}

TEST(StreamFile, FailedWritesAreReported) {
  if (!QFile::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
  // A device that opens normally and fails on writing for lack of space. It has to be written
  // directly: a new file put in its place would accept the bytes.
  TFileIO io(QStringLiteral("/dev/full"), TFileIO::ModeCreate);
  ASSERT_TRUE(io.IsOpen());
  std::vector<char> bytes = Pattern(1000000);
  ASSERT_TRUE(io.Write(bytes.data(), 10));  // buffered: the failure shows on the flush
  EXPECT_FALSE(io.Flush());
  EXPECT_FALSE(io.Write(bytes.data(), 1000000));
  // The error sticks: even a single byte, which the buffer could take, is refused after a failure.
  EXPECT_FALSE(io.Write(bytes.data(), 1));
}

TEST(StreamFile, CommitTellsWhetherTheSaveReachedTheFile) {
  if (!QFile::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
  TFileIO full(QStringLiteral("/dev/full"), TFileIO::ModeCreate);
  ASSERT_TRUE(IOWriteInt(&full, 7));  // only buffered so far
  // Commit flushes, closes and tells whether the bytes arrived. A caller that skips it would take
  // the buffered write above for a finished save.
  EXPECT_FALSE(full.Commit());
  // The file is closed even when the commit fails.
  EXPECT_FALSE(full.IsOpen());

  QTemporaryDir dir;
  const QString path = dir.filePath("saved.bin");
  TFileIO io(path, TFileIO::ModeCreate);
  ASSERT_TRUE(IOWriteInt(&io, 7));
  EXPECT_TRUE(io.Commit());
  // An int is stored as four bytes, lowest first.
  EXPECT_EQ(file_test::ReadBytes(path), std::string("\x07\0\0\0", 4));
  EXPECT_TRUE(io.Commit());  // nothing open: nothing failed
}

TEST(StreamFile, WritesToAFileOpenedForReadingFail) {
  QTemporaryDir dir;
  const QString path = dir.filePath("read.bin");
  PutFile(path, "0123");
  TFileIO io(path, TFileIO::ModeRead);
  ASSERT_TRUE(io.IsOpen());
  EXPECT_FALSE(io.Write("abcd", 4));
  EXPECT_FALSE(IOWriteInt(&io, 7));
  char c = 0;
  // The refused writes did not move the position, so reading starts at the first byte.
  EXPECT_TRUE(io.Read(&c, 1));
  EXPECT_EQ(c, '0');
  // A write refused because of the mode does not count as a failed save.
  EXPECT_TRUE(io.Commit());
  EXPECT_EQ(file_test::ReadBytes(path), "0123");
}

TEST_F(StreamProgress, FileReadShowsProgressInStepsOfFivePercent) {
  const QString path = dir.filePath("progress.bin");
  // With 100 bytes the position equals the percentage.
  PutFile(path, std::string(100, 'p'));
  ProgrDelay = 1000;
  TFileIO io(path, TFileIO::ModeRead, true);
  // Opening with progress already sends a report, before anything is read.
  ASSERT_EQ(services.RemoteProgress.size(), 1u);
  EXPECT_EQ(services.RemoteProgress[0], std::make_pair(0, 100));
  char buf[30];
  ASSERT_TRUE(io.Read(buf, 3));   // 3 %: still step 0, no caption
  ASSERT_TRUE(io.Read(buf, 7));   // 10 %
  ASSERT_TRUE(io.Read(buf, 2));   // 12 %: step unchanged
  ASSERT_TRUE(io.Read(buf, 30));  // 42 %: step 8 → 40 %
  EXPECT_EQ(io.ReadPartial(buf, 30), 30);  // 72 % → 70 %
  // Just 28 bytes are left after 72.
  EXPECT_EQ(io.ReadPartial(buf, 30), 28);  // 100 %
  EXPECT_EQ(services.Captions,
            (std::vector<std::string>{"Загрузка: 10%", "Загрузка: 40%", "Загрузка: 70%",
                                      "Загрузка: 100%"}));
  for (bool secondIsNull : services.CaptionsWithoutPart2) EXPECT_TRUE(secondIsNull);
  // One report for opening and six for the reads, including those that changed no caption.
  ASSERT_EQ(services.RemoteProgress.size(), 7u);  // the open, then every read
  EXPECT_EQ(services.RemoteProgress.back(), std::make_pair(100, 100));
}

TEST_F(StreamProgress, TranslatedCaptionAndNoRemoteWhenInactive) {
  const QString path = dir.filePath("progress.bin");
  PutFile(path, std::string(20, 'p'));
  ProgrDelay = 0;
  SetLoadingProgressTextSource([] { return QStringLiteral("Loading: %d%"); });
  TFileIO io(path, TFileIO::ModeRead, true);
  char buf[20];
  ASSERT_TRUE(io.Read(buf, 20));
  // One read takes the whole file, so the caption goes straight to 100 %.
  EXPECT_EQ(services.Captions, std::vector<std::string>{"Loading: 100%"});
  EXPECT_TRUE(services.RemoteProgress.empty());

  TFileIO quiet(path, TFileIO::ModeRead);  // progress off
  ASSERT_TRUE(quiet.Read(buf, 20));
  EXPECT_EQ(services.Captions.size(), 1u);
}

TEST_F(StreamProgress, EmptyFileWithProgressDoesNotDivideByZero) {
  const QString path = dir.filePath("empty.bin");
  PutFile(path, "");
  ProgrDelay = 1000;
  TFileIO io(path, TFileIO::ModeRead, true);
  ASSERT_TRUE(io.IsOpen());
  EXPECT_EQ(io.GetSize(), 0);
  char c;
  EXPECT_FALSE(io.Read(&c, 1));
  EXPECT_EQ(io.ReadPartial(&c, 1), 0);
  // Reading zero bytes succeeds even at the end.
  EXPECT_TRUE(io.Read(&c, 0));
  EXPECT_TRUE(services.Captions.empty());
  // With size 0 even the report on opening is left out, although the interval is set.
  EXPECT_TRUE(services.RemoteProgress.empty());
}

TEST(StreamHandle, ReadSkipAndTotals) {
  int fds[2];
  ASSERT_EQ(::pipe(fds), 0);
  std::vector<char> bytes = Pattern(3010);
  // Writer and reader are the same thread, so the data must fit into the pipe's own buffer or this
  // call would wait forever. The 3010 bytes are 4 to read, 3000 to skip and 6 for the short read.
  ASSERT_EQ(::write(fds[1], bytes.data(), bytes.size()), 3010);
  ::close(fds[1]);
  THandleInput input(fds[0]);
  // A pipe has no known size, which is told as -1.
  EXPECT_EQ(input.GetSize(), -1);
  EXPECT_FALSE(input.Write("x", 1));
  char head[4];
  ASSERT_TRUE(input.Read(head, 4));
  EXPECT_EQ(input.GetPosition(), 4);
  EXPECT_TRUE(SkipHandleInput(&input, 3000));
  EXPECT_EQ(input.GetPosition(), 4);  // skipped bytes are not counted
  char tail[10];
  EXPECT_FALSE(input.Read(tail, 10));  // only 6 remain
  EXPECT_EQ(0, std::memcmp(tail, bytes.data() + 3004, 6));
  // 4 bytes from the first read and 6 from the short one; the skipped 3000 do not appear.
  EXPECT_EQ(input.GetPosition(), 10);
  EXPECT_FALSE(SkipHandleInput(&input, 1));
  // At the end of the data the answer is 0, not an error value.
  EXPECT_EQ(input.ReadPartial(tail, 10), 0);
  ::close(fds[0]);
}

TEST(StreamAdapter, SeekOriginsAndAllOrNothingReads) {
  QTemporaryDir dir;
  const QString path = dir.filePath("hundred.bin");
  PutFile(path, std::string(100, 'h'));
  TFileIO file(path, TFileIO::ModeRead);
  TIOStream stream(&file);
  EXPECT_FALSE(stream.isSequential());
  EXPECT_EQ(stream.size(), 100);
  EXPECT_EQ(stream.Seek(int32_t(-3), soEnd), 100);
  EXPECT_EQ(stream.Seek(int64_t(10), soBeginning), 10);
  EXPECT_EQ(stream.Seek(int32_t(5), soCurrent), 15);
  EXPECT_EQ(stream.pos(), 15);
  char buf[100];
  // 15 + 85 reaches the end exactly, so the whole count is returned.
  EXPECT_EQ(stream.Read(buf, 85), 85);
  stream.Seek(int32_t(90), soBeginning);
  // Ten bytes remain at 90, yet the answer is 0 and not 10.
  EXPECT_EQ(stream.Read(buf, 20), 0);  // fewer remained: nothing counts
  QByteArray array(4, '\0');
  stream.Seek(int32_t(0), soBeginning);
  // The first number is the place in the array, the second the count: index 0 keeps its zero and
  // three bytes follow.
  EXPECT_EQ(stream.Read(array, 1, 3), 3);
  EXPECT_EQ(array, QByteArray("\0hhh", 4));
  EXPECT_THROW(stream.Read(array, 5, 1), std::out_of_range);
  // Place 2 plus three bytes needs five, but the array has four. The range is checked against the
  // array, not against the stream.
  EXPECT_THROW(stream.Read(array, 2, 3), std::out_of_range);
}

TEST(StreamAdapter, ArrayWriteCountsTheBytesThatFit) {
  char data[3];
  TLocalMemIO io;
  io.Attach(data, 3);
  TIOStream stream(&io);
  const QByteArray bytes("abcdef");
  // Starts at "b". Going byte by byte matters here: the stream refuses a write that does not fit
  // as a whole, so five bytes at once would store none.
  EXPECT_EQ(stream.Write(bytes, 1, 5), 3);  // one byte at a time until the buffer is full
  EXPECT_EQ(std::string(data, 3), "bcd");
  EXPECT_EQ(stream.Write(bytes.constData(), 1), 0);
}

TEST(StreamAdapter, ImagesThroughAnyStream) {
  QImage image(7, 5, QImage::Format_ARGB32);
  image.fill(QColor(10, 200, 30, 255));
  // A half-transparent pixel, so a lost alpha channel shows in the comparison.
  image.setPixel(3, 2, qRgba(255, 0, 0, 128));

  TLocalMemSeqBufIO chain;
  // Bytes before the image make sure that the adapter starts at the stream's position and not at
  // 0.
  ASSERT_TRUE(chain.Write("HEAD", 4));
  {
    TIOStream out(&chain);
    EXPECT_EQ(out.pos(), 4);
    ASSERT_TRUE(image.save(&out, "PNG"));
  }
  const int32_t end = chain.GetPosition();
  EXPECT_GT(end, 4);

  // The image begins behind "HEAD", so the chain is moved there before the adapter is put on it.
  chain.Seek(4);
  TIOStream in(&chain);
  QImage back;
  ASSERT_TRUE(back.load(&in, "PNG"));
  // The loader may choose another pixel format, and images of different formats do not compare
  // equal, hence the conversion.
  EXPECT_EQ(back.convertToFormat(QImage::Format_ARGB32), image);
}

// The inline value readers and writers on a file stream go straight into its
// buffer; positions, sizes, seeks, mode changes and progress must come out as
// if every field went through Write and Read.

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <optional>
#include <string>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

#include "file_test_support.h"
#include "foundation/binary_values.h"
#include "foundation/file_io.h"
#include "foundation/installed_slot.h"
#include "foundation/progress_hooks.h"
#include "foundation/shell_services.h"
#include "tests/common/fake_main_form_services.h"

namespace {

std::string Le32(uint32_t v) {
  std::string s(4, '\0');
  for (int i = 0; i < 4; ++i) s[size_t(i)] = char(v >> (8 * i));
  return s;
}

}  // namespace

TEST(FileIOWindow, ValuesAcrossBufferEndsKeepPositions) {
  QTemporaryDir dir;
  const QString path = dir.filePath("values.bin");
  // Enough records to fill the stream's buffer several times, with strings
  // of every short length so that values straddle each buffer end.
  constexpr int kRecords = 60000;
  std::vector<int32_t> starts;
  {
    TFileIO io(path, TFileIO::ModeCreate);
    ASSERT_TRUE(io.IsOpen());
    int32_t position = 0;
    for (int i = 0; i < kRecords; ++i) {
      starts.push_back(position);
      ASSERT_TRUE(IOWriteInt(&io, i));
      ASSERT_TRUE(IOWriteDouble(&io, i * 0.25));
      ASSERT_TRUE(IOWriteUtf8(&io, std::string(size_t(i % 13), char('a' + i % 26))));
      ASSERT_TRUE(IOWriteBool(&io, i % 2 == 0));
      position += 4 + 8 + 4 + i % 13 + 1;
      if (i % 997 == 0) {
        ASSERT_EQ(io.GetPosition(), position) << i;
        ASSERT_EQ(io.GetSize(), position) << i;
      }
    }
    starts.push_back(position);
  }
  EXPECT_EQ(int32_t(file_test::ReadBytes(path).size()), starts.back());

  TFileIO io(path, TFileIO::ModeRead);
  ASSERT_EQ(io.GetSize(), starts.back());
  for (int i = 0; i < kRecords; ++i) {
    int32_t n = -1;
    double d = -1;
    std::string s;
    bool b = false;
    ASSERT_TRUE(IOReadInt(&io, n) && IOReadDouble(&io, d) && IOReadUtf8(&io, s) && IOReadBool(&io, b))
        << i;
    ASSERT_EQ(n, i);
    ASSERT_EQ(d, i * 0.25);
    ASSERT_EQ(s, std::string(size_t(i % 13), char('a' + i % 26)));
    ASSERT_EQ(b, i % 2 == 0);
    if (i % 1009 == 0) {
      ASSERT_EQ(io.GetPosition(), starts[size_t(i) + 1]) << i;
    }
  }
  int32_t n;
  EXPECT_FALSE(IOReadInt(&io, n));  // nothing after the last record
  // Back to records before and after the buffered part.
  for (int i : {40000, 7, 59999, 23456}) {
    io.Seek(starts[size_t(i)]);
    ASSERT_TRUE(IOReadInt(&io, n));
    EXPECT_EQ(n, i);
    EXPECT_EQ(io.GetPosition(), starts[size_t(i)] + 4);
  }
}

TEST(FileIOWindow, WritesAndReadsMixInOneStream) {
  QTemporaryDir dir;
  const QString path = dir.filePath("mixed.bin");
  TFileIO io(path, TFileIO::ModeCreate);
  ASSERT_TRUE(IOWriteInt(&io, 1) && IOWriteInt(&io, 2) && IOWriteInt(&io, 3));
  EXPECT_EQ(io.GetPosition(), 12);
  io.Seek(4);
  int32_t v = 0;
  ASSERT_TRUE(IOReadInt(&io, v));  // sees the bytes still buffered
  EXPECT_EQ(v, 2);
  ASSERT_TRUE(IOWriteInt(&io, 9));  // goes on where the read stopped
  EXPECT_EQ(io.GetPosition(), 12);
  EXPECT_EQ(io.GetSize(), 12);
  ASSERT_TRUE(io.Write("xy", 2));
  ASSERT_TRUE(IOWriteUtf8(&io, "abc"));
  EXPECT_EQ(io.GetSize(), 21);
  io.Seek(8);
  ASSERT_TRUE(IOReadInt(&io, v));
  EXPECT_EQ(v, 9);
  std::string s;
  char two[2];
  ASSERT_TRUE(io.Read(two, 2));
  ASSERT_TRUE(IOReadUtf8(&io, s));
  EXPECT_EQ(s, "abc");
  EXPECT_FALSE(IOReadInt(&io, v));
  io.Close();
  EXPECT_EQ(file_test::ReadBytes(path), Le32(1) + Le32(2) + Le32(9) + "xy" + Le32(3) + "abc");
}

TEST(FileIOWindow, StringsReadOnlyWithinTheSizeTakenAtOpen) {
  // The stream knows the size it found at open; a count beyond it fails even
  // when the file has grown since and the bytes were read into the buffer.
  QTemporaryDir dir;
  const QString path = dir.filePath("grows.bin");
  {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    const std::string head = Le32(7) + Le32(20) + std::string(8, 's');
    f.write(head.data(), qint64(head.size()));
  }
  TFileIO io(path, TFileIO::ModeRead);
  ASSERT_EQ(io.GetSize(), 16);
  const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_APPEND);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(::write(fd, "tttttttttttt", 12), 12);
  ::close(fd);
  int32_t v = 0;
  ASSERT_TRUE(IOReadInt(&io, v));
  EXPECT_EQ(v, 7);
  std::string s = "kept";
  EXPECT_FALSE(IOReadUtf8(&io, s));
  EXPECT_EQ(s, "kept");
}

TEST(FileIOWindow, ProgressSeesEveryInlineRead) {
  QTemporaryDir dir;
  const QString path = dir.filePath("progress.bin");
  {
    TFileIO out(path, TFileIO::ModeCreate);
    for (int i = 0; i < 25; ++i) ASSERT_TRUE(IOWriteInt(&out, i));
  }
  TFakeMainFormServices services;
  const int32_t savedDelay = ProgrDelay;
  ProgrDelay = 1000;  // progress goes to a controlling program
  {
    TFileIO io(path, TFileIO::ModeRead, true);
    const size_t afterOpen = services.RemoteProgress.size();
    int32_t v = 0;
    for (int i = 0; i < 25; ++i) ASSERT_TRUE(IOReadInt(&io, v));
    EXPECT_EQ(services.RemoteProgress.size() - afterOpen, 25u);
  }
  ProgrDelay = savedDelay;
}

namespace {

}  // namespace

// Reads with progress that leave the shown step as it is may take the
// window; each step still shows on the very read that reaches it.
TEST(FileIOWindow, ProgressShowsEachStepOnTheReadThatReachesIt) {
  QTemporaryDir dir;
  const QString path = dir.filePath("steps.bin");
  {
    TFileIO out(path, TFileIO::ModeCreate);
    for (int i = 0; i < 250; ++i) ASSERT_TRUE(IOWriteInt(&out, i));  // 1,000 bytes
  }
  // The captions a load shows, each with the reads done before it.
  std::vector<std::pair<std::string, int>> shown;
  int reads = 0;
  std::optional<TFakeMainFormServices> services;
  services.emplace();
  services->OnCaption = [&] { shown.emplace_back(services->Captions.back(), reads); };
  {
    TFileIO io(path, TFileIO::ModeRead, true);
    shown.clear();
    int32_t v = 0;
    for (int i = 0; i < 250; ++i) {
      ASSERT_TRUE(IOReadInt(&io, v));
      ASSERT_EQ(v, i);
      ++reads;
    }
  }
  services.reset();
  // Step k (5 k %) begins at byte 50 k: the read ending there or beyond.
  ASSERT_EQ(shown.size(), 20u);
  for (int k = 1; k <= 20; ++k) {
    const auto& [text, readsBefore] = shown[size_t(k - 1)];
    EXPECT_NE(text.find(std::to_string(5 * k)), std::string::npos) << text;
    EXPECT_EQ(readsBefore, (50 * k + 3) / 4 - 1) << k;
  }
}

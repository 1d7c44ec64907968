#include "tools/uninstaller/handle_blocks.h"

#include <QFile>
#include <QTemporaryDir>

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <vector>

namespace uninstaller {
namespace {

struct SeekCall {
  int64_t Distance;
  bool FromStart;
};
std::vector<SeekCall> SeekCalls;

bool SpySeek(int handle, int64_t distance, bool fromStart) {
  SeekCalls.push_back({distance, fromStart});
  return ::lseek(handle, distance, fromStart ? SEEK_SET : SEEK_CUR) >= 0;
}

class HandleBlocks : public ::testing::Test {
 protected:
  void SetUp() override {
    path_ = dir_.path() + QStringLiteral("/data");
    QFile f(path_);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("0123456789");
    f.close();
    fd_ = ::open(path_.toLocal8Bit().constData(), O_RDWR);
    ASSERT_GE(fd_, 0);
  }
  void TearDown() override {
    SetHandleSeek(nullptr);
    if (fd_ >= 0) ::close(fd_);
  }
  QTemporaryDir dir_;
  QString path_;
  int fd_ = -1;
};

TEST_F(HandleBlocks, ShortReadSucceedsWithTheBytesThatCame) {
  ASSERT_EQ(::lseek(fd_, 6, SEEK_SET), 6);
  char buffer[10] = {};
  uint32_t count = 10;
  EXPECT_TRUE(ReadHandleBlock(fd_, buffer, &count));
  EXPECT_EQ(count, 4u);
  EXPECT_EQ(std::string(buffer, 4), "6789");
}

TEST_F(HandleBlocks, ReadWithoutBufferSkips) {
  uint32_t count = 3;
  EXPECT_TRUE(ReadHandleBlock(fd_, nullptr, &count));
  EXPECT_EQ(count, 3u);
  EXPECT_EQ(::lseek(fd_, 0, SEEK_CUR), 3);
  // Skipping past the end is allowed, as the system's pointer move allows it.
  count = 10;
  EXPECT_TRUE(ReadHandleBlock(fd_, nullptr, &count));
  EXPECT_EQ(count, 10u);
  EXPECT_EQ(::lseek(fd_, 0, SEEK_CUR), 13);
}

TEST_F(HandleBlocks, ZeroCountAndInvalidHandle) {
  uint32_t count = 0;
  EXPECT_TRUE(ReadHandleBlock(-1, nullptr, &count));
  count = 5;
  char buffer[5];
  EXPECT_FALSE(ReadHandleBlock(-1, buffer, &count));
  EXPECT_EQ(count, 5u);
  EXPECT_FALSE(WriteHandleExact(-1, "x", 1));
  EXPECT_TRUE(WriteHandleExact(-1, "x", 0));
}

TEST_F(HandleBlocks, SizeAndExactWrite) {
  TTwoDWordsSize size;
  EXPECT_TRUE(GetFileSize64(fd_, &size));
  EXPECT_EQ(size.Value(), 10u);
  ASSERT_EQ(::lseek(fd_, 0, SEEK_END), 10);
  EXPECT_TRUE(WriteHandleExact(fd_, "ab", 2));
  EXPECT_TRUE(GetFileSize64(fd_, &size));
  EXPECT_EQ(size.Value(), 12u);
  EXPECT_FALSE(GetFileSize64(-1, &size));
  EXPECT_EQ(size.Value(), 0u);
}

TEST_F(HandleBlocks, SeekMovesInPiecesOfFourMebibytes) {
  SetHandleSeek(SpySeek);
  SeekCalls.clear();
  EXPECT_TRUE(SeekFromStart64(fd_, TTwoDWordsSize::From(9u << 20)));
  ASSERT_EQ(SeekCalls.size(), 3u);
  EXPECT_EQ(SeekCalls[0].Distance, 4 << 20);
  EXPECT_TRUE(SeekCalls[0].FromStart);
  EXPECT_EQ(SeekCalls[1].Distance, 4 << 20);
  EXPECT_FALSE(SeekCalls[1].FromStart);
  EXPECT_EQ(SeekCalls[2].Distance, 1 << 20);
  EXPECT_FALSE(SeekCalls[2].FromStart);
  EXPECT_EQ(::lseek(fd_, 0, SEEK_CUR), 9 << 20);

  SeekCalls.clear();
  EXPECT_TRUE(SeekFromStart64(fd_, {}));
  ASSERT_EQ(SeekCalls.size(), 1u);
  EXPECT_EQ(SeekCalls[0].Distance, 0);
  EXPECT_TRUE(SeekCalls[0].FromStart);
  EXPECT_EQ(::lseek(fd_, 0, SEEK_CUR), 0);
}

}  // namespace
}  // namespace uninstaller

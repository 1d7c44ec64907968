#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <cmath>
#include <string>

#include "remote/remote_stream.h"
#include "remote/remote_values.h"

namespace {

std::string Bytes(std::initializer_list<int> values) {
  std::string out;
  for (int v : values) out.push_back(static_cast<char>(v));
  return out;
}

}  // namespace

TEST(RemoteValues, EachKindIsWrittenInItsBytes) {
  struct Case {
    const char* name;
    bool (*write)(TRemoteStream&);
    std::string bytes;
  };
  const Case cases[] = {
      {"int32 -2", [](TRemoteStream& s) { return WriteHandleInt32(s, -2); },
       Bytes({0xFE, 0xFF, 0xFF, 0xFF})},
      {"uint32", [](TRemoteStream& s) { return WriteHandleUInt32(s, 0x01020304u); },
       Bytes({4, 3, 2, 1})},
      {"bool true", [](TRemoteStream& s) { return WriteHandleBool(s, true); }, Bytes({1})},
      {"bool false", [](TRemoteStream& s) { return WriteHandleBool(s, false); }, Bytes({0})},
      {"double 1.0", [](TRemoteStream& s) { return WriteHandle64(s, 1.0); },
       Bytes({0, 0, 0, 0, 0, 0, 0xF0, 0x3F})},
      {"empty text is the count alone", [](TRemoteStream& s) { return WriteHandleText(s, ""); },
       Bytes({0, 0, 0, 0})},
      {"text in UTF-8", [](TRemoteStream& s) { return WriteHandleText(s, "Я1"); },
       Bytes({3, 0, 0, 0, 0xD0, 0xAF, '1'})},
      {"buffer without a count ends at its zero",
       [](TRemoteStream& s) { return WriteHandleBuffer(s, "ab\0cd", 0); },
       Bytes({2, 0, 0, 0, 'a', 'b'})},
      {"buffer with a count keeps its zero",
       [](TRemoteStream& s) { return WriteHandleBuffer(s, "a\0b", 3); },
       Bytes({3, 0, 0, 0, 'a', 0, 'b'})},
      {"null buffer", [](TRemoteStream& s) { return WriteHandleBuffer(s, nullptr, 0); },
       Bytes({0, 0, 0, 0})},
  };
  for (const Case& c : cases) {
    TMemoryRemoteStream stream;
    EXPECT_TRUE(c.write(stream)) << c.name;
    EXPECT_EQ(stream.Output, c.bytes) << c.name;
  }
}

TEST(RemoteValues, ReadsTakeWhatTheWritesGave) {
  TMemoryRemoteStream out;
  ASSERT_TRUE(WriteHandleInt32(out, INT32_MIN));
  ASSERT_TRUE(WriteHandle64(out, -0.125));
  ASSERT_TRUE(WriteHandleText(out, "строка"));
  ASSERT_TRUE(WriteHandleText(out, ""));
  // Any non-zero byte reads as true.
  out.Output += Bytes({0x80});

  TMemoryRemoteStream in(out.Output);
  int32_t i = 0;
  double d = 0;
  std::string text, empty = "x";
  bool flag = false;
  ASSERT_TRUE(ReadHandleInt32(in, i));
  ASSERT_TRUE(ReadHandle64(in, d));
  ASSERT_TRUE(ReadHandleText(in, text));
  ASSERT_TRUE(ReadHandleText(in, empty));
  ASSERT_TRUE(ReadHandleBool(in, flag));
  EXPECT_EQ(i, INT32_MIN);
  EXPECT_EQ(d, -0.125);
  EXPECT_EQ(text, "строка");
  EXPECT_EQ(empty, "");
  EXPECT_TRUE(flag);
  EXPECT_EQ(in.Remaining(), 0u);
}

TEST(RemoteValues, ATextCountFromOutsideIsCheckedBeforeAnythingIsTaken) {
  struct Case {
    const char* name;
    std::string input;
  };
  const Case cases[] = {
      {"negative count", Bytes({0xFF, 0xFF, 0xFF, 0xFF})},
      {"count above the limit", Bytes({0x01, 0x00, 0x00, 0x10}) /* 256 MiB + 1 */},
      {"huge count, few bytes", Bytes({0xFF, 0xFF, 0xFF, 0x7F, 'a', 'b'})},
      {"cut count", Bytes({5, 0})},
      {"bytes cut short", Bytes({5, 0, 0, 0, 'a', 'b'})},
  };
  for (const Case& c : cases) {
    TMemoryRemoteStream in(c.input);
    std::string text = "left over";
    EXPECT_FALSE(ReadHandleText(in, text)) << c.name;
    EXPECT_TRUE(text.empty()) << c.name;
  }
}

TEST(RemoteValues, AFailedWriteIsReported) {
  TMemoryRemoteStream out;
  out.FailWritesAfter = 2;
  EXPECT_FALSE(WriteHandleInt32(out, 1));
  // A text's count and bytes go together: nothing of a refused text is left.
  out.FailWritesAfter = 5;
  EXPECT_FALSE(WriteHandleText(out, "abc"));
  EXPECT_TRUE(out.Output.empty());
}

// A controller that stops reading its replies: the write gives up at the
// stream's bound and says why, and once a value was cut short on the
// stream every later write fails, even when the reader makes room again.
TEST(RemoteValues, AReplyTheControllerDoesNotTakeFailsAtTheBoundAndBreaksTheStream) {
  int fds[2];
  ASSERT_EQ(::pipe(fds), 0);
  TFdRemoteStream replies(fds[1], 300);
  const std::string large(4 << 20, 'r');
  EXPECT_FALSE(WriteHandleText(replies, large));
  EXPECT_NE(replies.Failure.find("did not read"), std::string::npos) << replies.Failure;
  ::fcntl(fds[0], F_SETFL, O_NONBLOCK);
  char drain[65536];
  while (::read(fds[0], drain, sizeof drain) > 0) {
  }
  EXPECT_FALSE(WriteHandleInt32(replies, 1));
  EXPECT_EQ(::read(fds[0], drain, 1), -1);
  ::close(fds[0]);
  ::close(fds[1]);
}

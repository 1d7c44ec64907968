#include "foundation/text_line_writers.h"

#include <gtest/gtest.h>

#include <string>

#include "foundation/base_io.h"
#include "foundation/local_mem_io.h"
#include "foundation/text_file_stack.h"

namespace {

// The bytes the writer produced.
std::string Written(TLocalMemIO& io) { return std::string(io.Buffer(), io.GetPosition()); }

// Accepts `room` bytes, then refuses every write.
class LimitedIO : public TEmptyIO {
 public:
  explicit LimitedIO(int32_t room) : room_(room) {}
  bool Write(const void* buffer, int32_t count) override {
    if (GetPosition() + count > room_) return false;
    return TEmptyIO::Write(buffer, count);
  }

 private:
  int32_t room_;
};

}  // namespace

TEST(TextLineWriters, IndentedLines) {
  TLocalMemIO io;
  io.Create(0, 0);
  EXPECT_TRUE(IOWriteIndentedLine(&io, "begin", 2));
  EXPECT_TRUE(IOWriteIndentedLine(&io, "flat", -1));
  EXPECT_TRUE(IOWriteIndentedChars(&io, "abcdef", 3, 1));
  EXPECT_TRUE(IOWriteIndentedChars(&io, "abc", 0, 0));
  EXPECT_TRUE(IOWriteIndented(&io, "x", 3));
  EXPECT_TRUE(IOWriteIndented(&io, "y", 0));
  EXPECT_TRUE(IOWriteLineBreak(&io));
  EXPECT_TRUE(IOWriteIndentedLine(&io, "", 70));
  EXPECT_EQ(Written(io), "  begin\r\nflat\r\n abc\r\n\r\n   xy\r\n" + std::string(70, ' ') + "\r\n");
}

TEST(TextLineWriters, TextLines) {
  struct Case {
    std::string text;
    std::string written;
  } cases[] = {
      {"a\r\n\r\nb", "a\r\nb"},
      {"a\nb\rc\n", "a\r\nb\r\nc\r\n"},
      {"\n\nx", "\r\nx"},
      {"", ""},
      {"one", "one"},
  };
  for (const auto& c : cases) {
    TLocalMemIO io;
    io.Create(0, 0);
    EXPECT_TRUE(IOWriteTextLines(&io, c.text));
    EXPECT_EQ(Written(io), c.written) << c.text;
  }
}

TEST(TextLineWriters, ErrorMarkIsSkippedOnReading) {
  TLocalMemIO io;
  io.Create(0, 0);
  EXPECT_TRUE(IOWriteIndented(&io, "name \"bro", 1));
  EXPECT_TRUE(IOWriteErrorMark(&io));
  EXPECT_TRUE(IOWriteIndentedLine(&io, "end", 0));
  EXPECT_EQ(Written(io), " name \"bro\r\n; $$$$ WRITE ERROR\r\nend\r\n");

  TTextFileStack stack;
  TLocalMemIO in;
  in.Attach(io.Buffer(), io.GetPosition());
  stack.OpenStream(&in, QString(), false);
  ASSERT_TRUE(stack.NextLine(true));
  EXPECT_EQ(stack.Line(), "name \"bro");
  ASSERT_TRUE(stack.NextLine(true));
  EXPECT_EQ(stack.Line(), "end");
}

TEST(TextLineWriters, FailedWritesReturnFalse) {
  {
    LimitedIO io(4);
    EXPECT_FALSE(IOWriteIndentedLine(&io, "abc", 2));  // the line break does not fit
  }
  {
    LimitedIO io(1);
    EXPECT_FALSE(IOWriteIndentedLine(&io, "abc", 2));
    EXPECT_EQ(io.GetPosition(), 0);
  }
  {
    LimitedIO io(3);
    EXPECT_FALSE(IOWriteTextLines(&io, "ab\ncd"));
    EXPECT_FALSE(IOWriteErrorMark(&io));
    EXPECT_FALSE(IOWriteLineBreak(&io));
    EXPECT_FALSE(IOWriteIndentedChars(&io, "abcd", 4, 0));
    EXPECT_FALSE(IOWriteIndented(&io, "abcd", 0));
  }
}

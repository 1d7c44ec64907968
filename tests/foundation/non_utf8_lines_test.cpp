// Text declared UTF-8 whose bytes are not: the reader notes the first such
// line as it reads, and the line check finds it with a text editor's
// numbering (empty lines counted).

#include <gtest/gtest.h>

#include <QString>

#include <string>

#include "foundation/local_mem_io.h"
#include "foundation/text_file_stack.h"
#include "foundation/utf8_line_check.h"

namespace {

// The reader's first non-UTF-8 line after reading all of `text`.
int32_t ReaderFirstNonUtf8Line(std::string text, bool stream, bool ansi) {
  TTextFileStack reader;
  TLocalMemIO io;
  if (stream) {
    io.Attach(text.data(), static_cast<int32_t>(text.size()));
    reader.OpenStream(&io, QStringLiteral("t.txt"), ansi);
  } else {
    reader.OpenBuffer(text.data(), static_cast<int32_t>(text.size()), QStringLiteral("t"), ansi);
  }
  while (reader.ReadLine()) {
  }
  return reader.FirstNonUtf8Line();
}

TEST(NonUtf8Lines, TheReaderNotesTheFirstLineThatIsNotUtf8) {
  const std::string longLine(3 * TTextFileReader::ChunkSize / 2, 'x');
  const struct {
    const char* Name;
    std::string Text;
    bool Ansi;
    int32_t Line;
  } cases[] = {
      {"8-bit letters in line 3", "one\ntwo\nd\xE9j\xE0\nfour \xFF\n", false, 3},
      {"the same read as 8-bit text", "one\ntwo\nd\xE9j\xE0\n", true, 0},
      {"valid two- and three-byte letters", "\xD0\xB1\n\xE2\x82\xAC\n", false, 0},
      {"a byte-order mark inside a line", "a\nb\xEF\xBB\xBF" "c\n", false, 0},
      {"an encoded surrogate", "a\n\xED\xA0\x80\n", false, 2},
      {"an overlong form", "\xC0\x80\n", false, 1},
      {"cut at the end of the text", "a\nb\xD0", false, 2},
      {"a line longer than a chunk", "a\n" + longLine + "\xFF\n", false, 2},
      {"a mark at the start overrides 8-bit", "\xEF\xBB\xBF" "a\n\xFF\n", true, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    EXPECT_EQ(ReaderFirstNonUtf8Line(c.Text, true, c.Ansi), c.Line);
    // A buffer has no mark test: only the cases without one.
    if (c.Text.rfind("\xEF\xBB\xBF", 0) != 0) {
      EXPECT_EQ(ReaderFirstNonUtf8Line(c.Text, false, c.Ansi), c.Line);
    }
  }
}

TEST(NonUtf8Lines, ANewOpenForgetsTheLastText) {
  std::string bad = "\xFF\n";
  std::string good = "a\n";
  TTextFileStack reader;
  reader.OpenBuffer(bad.data(), static_cast<int32_t>(bad.size()), QStringLiteral("t"), false);
  while (reader.ReadLine()) {
  }
  EXPECT_EQ(reader.FirstNonUtf8Line(), 1);
  reader.OpenBuffer(good.data(), static_cast<int32_t>(good.size()), QStringLiteral("t"), false);
  while (reader.ReadLine()) {
  }
  EXPECT_EQ(reader.FirstNonUtf8Line(), 0);
}

TEST(NonUtf8Lines, TheLineCheckNumbersLinesAsAnEditorDoes) {
  const struct {
    const char* Name;
    std::string Text;
    int32_t Line;
  } cases[] = {
      {"empty lines counted", "a\r\n\r\n\r\nb\xFF\r\n", 4},
      {"lone CR ends a line", "a\rb\r\xFF\n", 3},
      {"LF alone", "a\n\nb\n\xC3(\n", 4},
      {"last line without a break", "a\n\xE9", 2},
      {"every line UTF-8", "\xEF\xBB\xBF" "EXPSYSUT8\r\n\xD0\xB1\r\n", 0},
      {"the first of two", "\xFF\n\xFF\n", 1},
      {"empty text", "", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    TUtf8LineCheck whole;
    whole.Feed(c.Text.data(), c.Text.size());
    EXPECT_EQ(whole.Finish(), c.Line);
    // Fed a byte at a time (a CR LF pair split between two pieces).
    TUtf8LineCheck pieces;
    for (const char ch : c.Text) pieces.Feed(&ch, 1);
    EXPECT_EQ(pieces.Finish(), c.Line);
  }
}

}  // namespace

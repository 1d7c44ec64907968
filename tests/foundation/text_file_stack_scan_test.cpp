// The reader's block scans and views: words and quoted strings of every
// length near the ends of lines and chunks, two-byte UTF-8 across block
// edges, values as views, and lines that stay readable after Clear.

#include "foundation/text_file_stack.h"

#include <gtest/gtest.h>

#include <QString>

#include <string>
#include <vector>

#include "foundation/local_mem_io.h"

namespace {

using Lines = std::vector<std::string>;

// Reads a text through a stream (lines held in the reader's chunk) or
// through a buffer (lines copied).
class ScanSource {
 public:
  ScanSource(const std::string& text, bool stream) : bytes_(text) {
    if (stream) {
      io_.Attach(bytes_.data(), static_cast<int32_t>(bytes_.size()));
      stack.OpenStream(&io_, QStringLiteral("scan.txt"), false);
    } else {
      stack.OpenBuffer(bytes_.data(), static_cast<int32_t>(bytes_.size()), QStringLiteral("buf"),
                       false);
    }
  }
  TTextFileStack stack;

 private:
  std::string bytes_;
  TLocalMemIO io_;
};

// Every value of every line, each as "value|rest of the line".
std::vector<std::string> AllValues(const std::string& text, bool stream, bool views) {
  ScanSource source(text, stream);
  std::vector<std::string> values;
  while (source.stack.NextLine(true)) {
    const char* cursor = nullptr;
    do {
      std::string value = views ? std::string(source.stack.ReadValueView(cursor))
                                : source.stack.ReadValue(cursor);
      values.push_back(value + "|" + cursor);
    } while (*cursor);
  }
  return values;
}

Lines ScannedLines(const std::string& text) {
  ScanSource source(text, true);
  Lines lines;
  while (source.stack.ReadLine()) lines.push_back(source.stack.Line());
  return lines;
}

}  // namespace

TEST(TextFileStackScan, WordsAndStringsOfEveryLengthAtLineEnds) {
  // Short lines first (block scans near the start of the buffer), then
  // words and strings of 1 to 60 bytes ending at the line's end or before
  // one more short word, with an escape, a control character (part of a
  // word) and "+" joins.
  std::string text = "a\nbc d\n\"e\"\n";
  std::vector<std::string> expected = {"a|", "bc|d", "d|", "e|"};
  for (size_t n = 1; n <= 60; ++n) {
    const std::string word(n, 'w');
    const std::string inner = std::string(n - 1, 's') + "\\\"";
    text += word + "\r\n" + word + " z\r\n" + "\"" + inner + "\"\r\n" + "\"" + inner + "\" z\r\n" +
            word + "\x01" + "q+r\r\n" + "\"" + inner + "\" + \"" + word + "\"\r\n";
    expected.insert(expected.end(), {word + "|", word + "|z", "z|", inner + "|", inner + "|z",
                                     "z|", word + "\x01q|+r", "r|", inner + word + "|"});
  }
  for (bool stream : {true, false})
    for (bool views : {true, false})
      EXPECT_EQ(AllValues(text, stream, views), expected) << stream << views;
}

TEST(TextFileStackScan, ValueViewsPointIntoTheLineOrJoin) {
  ScanSource source("name \"a b\" 12 \"x\"+\r\n+\"y\" tail\r\n", true);
  ASSERT_TRUE(source.stack.NextLine(true));
  const char* line = source.stack.LineChars();
  const size_t size = source.stack.Line().size();
  const char* cursor = nullptr;
  std::string_view view = source.stack.ReadValueView(cursor);
  EXPECT_EQ(view, "name");
  EXPECT_EQ(view.data(), line);  // no copy
  view = source.stack.ReadValueView(cursor);
  EXPECT_EQ(view, "a b");
  EXPECT_TRUE(view.data() > line && view.data() < line + size);
  EXPECT_EQ(source.stack.ReadValueView(cursor), "12");
  // Pieces over two lines are joined into a buffer of the stack.
  EXPECT_EQ(source.stack.ReadValueView(cursor), "xy");
  EXPECT_STREQ(cursor, "tail");
  EXPECT_EQ(source.stack.Line(), "+\"y\" tail");
  EXPECT_EQ(source.stack.ReadValueView(cursor), "tail");
  const char* atEnd = cursor;
  EXPECT_EQ(source.stack.ReadValueView(cursor), "");
  EXPECT_EQ(cursor, atEnd);
}

TEST(TextFileStackScan, TwoByteTextAcrossBlockEdges) {
  // Two-byte characters at every offset against the 16-byte blocks, whole
  // or broken: a line is taken as it is only when the platform conversion
  // would give it back unchanged.
  const std::string zh = "\xD0\x96";
  const std::vector<std::string> tails = {
      zh + zh + zh,       // well formed
      zh + "\xD0",        // a lead at the very end
      "\xD0" "a" + zh,    // a lead before ASCII
      "\xD0" + std::string(20, 'b'),  // a lead before a whole block of ASCII
      zh + "\x96" + zh,   // a stray continuation byte
      "\xC1\x96" + zh,    // an overlong lead
      zh + "\xE2\x82\xAC",  // a three-byte character after two-byte ones
  };
  Lines pieces;
  for (size_t pad = 0; pad < 34; ++pad)
    for (const auto& tail : tails) pieces.push_back(std::string(pad, 'a') + tail + " x");
  std::string text;
  for (const auto& piece : pieces) text += piece + "\r\n";
  const Lines lines = ScannedLines(text);
  ASSERT_EQ(lines.size(), pieces.size() + 1);
  for (size_t i = 0; i < pieces.size(); ++i) {
    const QByteArray converted =
        QString::fromUtf8(pieces[i].data(), static_cast<qsizetype>(pieces[i].size())).toUtf8();
    EXPECT_EQ(lines[i], converted.toStdString()) << i;
  }
}

TEST(TextFileStackScan, LineStaysReadableAfterClear) {
  ScanSource source("first line\r\nsecond\r\n", true);
  ASSERT_TRUE(source.stack.NextLine(true));
  source.stack.Clear();  // the chunk that held the line is gone
  EXPECT_STREQ(source.stack.LineChars(), "first line");
  EXPECT_EQ(source.stack.Line(), "first line");
  EXPECT_FALSE(source.stack.ReadLine());
  EXPECT_EQ(source.stack.Line(), "");
}

TEST(TextFileStackScan, EscapesAtEveryPlaceOfABlock) {
  // Escaped backslashes and quotes at every offset, runs of escapes over
  // block edges, and a backslash right before the line's end (unclosed
  // string): the string ends at the first quote that no escape takes.
  std::string text;
  std::vector<std::string> expected;
  for (size_t n = 0; n <= 40; ++n) {
    const std::string s(n, 's');
    const std::string escapes = "\\\\\\\"\\\\\\\\\\\"";  // \\ \" \\ \\ \"
    text += "\"" + s + escapes + "x\" z\r\n";
    expected.insert(expected.end(), {s + escapes + "x|z", "z|"});
    text += "\"" + s + "\\\"\"\r\n";
    expected.push_back(s + "\\\"|");
    text += "\"" + s + "\\\r\n";
    expected.push_back(s + "\\|");
    text += "\"" + s + "\\\\\r\n";
    expected.push_back(s + "\\\\|");
  }
  for (bool stream : {true, false})
    for (bool views : {true, false})
      EXPECT_EQ(AllValues(text, stream, views), expected) << stream << views;
}

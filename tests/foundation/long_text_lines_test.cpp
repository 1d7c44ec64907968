// Long quoted text values over several lines, and the line-style codes.
#include <gtest/gtest.h>

#include <QString>

#include <string>
#include <vector>

#include "foundation/line_style_codes.h"
#include "foundation/local_mem_io.h"
#include "foundation/text_file_stack.h"
#include "foundation/text_keywords.h"
#include "foundation/text_line_writers.h"

namespace {

std::string WrittenLong(const std::string& text, const std::string& first, int32_t indentation,
                        int32_t extra) {
  TLocalMemIO io;
  io.Create(0, 0);
  EXPECT_TRUE(WriteLongTextLine(&io, text, first, indentation, extra));
  return std::string(io.Buffer(), size_t(io.GetPosition()));
}

std::vector<std::string> CrLfLines(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  for (size_t at; (at = text.find("\r\n", start)) != std::string::npos; start = at + 2)
    lines.push_back(text.substr(start, at - start));
  EXPECT_EQ(start, text.size());
  return lines;
}

// Reads the value behind `first` back with the text reader.
std::string ReadBack(std::string written, const std::string& keyword) {
  TLocalMemIO io;
  io.Attach(written.data(), int32_t(written.size()));
  TTextFileStack reader;
  reader.OpenStream(&io, QStringLiteral("long.txt"), false);
  EXPECT_TRUE(reader.NextLine(true));
  const char* cursor = nullptr;
  EXPECT_EQ(reader.ReadValue(cursor), keyword);
  return UnescapeTextValue(reader.ReadValue(cursor));
}

}  // namespace

TEST(LongTextLines, ShortTextIsOneLine) {
  EXPECT_EQ(WrittenLong("0123456789", "comment ", 2, 1), "  comment \"0123456789\"\r\n");
  EXPECT_EQ(WrittenLong("", "comment ", 0, 1), "comment \"\"\r\n");
}

TEST(LongTextLines, LineBreakEndsAPiece) {
  const auto lines = CrLfLines(WrittenLong("ab\ncd", "comment ", 1, 2));
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0], " comment \"ab\\n\"+");
  EXPECT_EQ(lines[1], "   +\"cd\"");
  // A text ending in a line break needs no second line.
  EXPECT_EQ(CrLfLines(WrittenLong("ab\n", "c ", 0, 0)).size(), 1u);
}

TEST(LongTextLines, LongTextsAreCutAndReadBack) {
  std::string ascii;
  for (int i = 0; i < 250; ++i) ascii += char('a' + i % 26);
  const std::string written = WrittenLong(ascii, "comment ", 2, 3);
  const auto lines = CrLfLines(written);
  ASSERT_EQ(lines.size(), 3u);
  // 100 - 8 - 2 bytes counted, then the byte at the limit.
  EXPECT_EQ(lines[0], "  comment \"" + ascii.substr(0, 91) + "\"+");
  EXPECT_EQ(lines[1].substr(0, 7), "     +\"");
  EXPECT_EQ(lines[2].back(), '"');
  EXPECT_EQ(ReadBack(written, "comment"), ascii);

  // A first text longer than 80 widens the lines.
  const std::string longFirst(90, 'k');
  const auto wide = CrLfLines(WrittenLong(ascii, longFirst + " ", 0, 0));
  EXPECT_EQ(wide[0], longFirst + " \"" + ascii.substr(0, 21) + "\"+");
}

TEST(LongTextLines, CharactersAreNeverSplit) {
  // Two-byte letters behind an odd number of ASCII bytes put a letter
  // across every length limit.
  std::string text = "x";
  for (int i = 0; i < 300; ++i) text += "ж";
  text += "€€€";
  const std::string written = WrittenLong(text, "comment ", 0, 1);
  for (const std::string& line : CrLfLines(written)) {
    const QByteArray bytes = QByteArray::fromStdString(line);
    EXPECT_EQ(QString::fromUtf8(bytes).toUtf8(), bytes) << line;
    EXPECT_EQ(QString::fromUtf8(bytes).indexOf(QChar::ReplacementCharacter), -1) << line;
  }
  EXPECT_EQ(ReadBack(written, "comment"), text);
  // Indentation beyond the line length still makes progress.
  const std::string deep = WrittenLong(text, "c ", 0, 200);
  EXPECT_EQ(ReadBack(deep, "c"), text);
}

TEST(LineStyleCodes, PenStyles) {
  const struct {
    int32_t code, pen, exNoLine, exSolid;
  } cases[] = {
      {0, 0, 0, 0}, {3, 3, 3, 3}, {4, 4, 4, 4}, {5, 5, 5, 0}, {9, 5, 5, 0}, {-1, 5, 5, 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(LineStyleToPenStyle(c.code), c.pen) << c.code;
    EXPECT_EQ(LineStyleToPenStyleEx(c.code, true), c.exNoLine) << c.code;
    EXPECT_EQ(LineStyleToPenStyleEx(c.code, false), c.exSolid) << c.code;
  }
}

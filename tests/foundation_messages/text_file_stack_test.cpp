/*
 * Feeds small texts to TTextFileStack and checks the lines, words, joined values, numbers, colours
 * and error lists that come out. A text enters through OpenStream or OpenBuffer, ReadLine or
 * NextLine makes a line current, and the reading calls then walk that line with a cursor kept by
 * the caller, where null means the start of the line. Stream tests attach a TLocalMemIO to a
 * string that has to stay alive and unmoved while it is read. Several tests change process-wide
 * settings such as the legacy code page or the interface language and put them back before they
 * end.
 */
#include "foundation/text_file_stack.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <numbers>
#include <string>
#include <vector>

#include "comma_locale.h"
#include "foundation/double_text.h"
#include "foundation/installed_slot.h"
#include "foundation/interface_binary_file.h"
#include "foundation/interface_records.h"
#include "foundation/local_mem_io.h"
#include "foundation/shell_services.h"
#include "foundation/text_keywords.h"
#include "foundation/text_line_writers.h"
#include "tests/common/fake_main_form_services.h"

namespace {

// Every line of a text, read through a stream.
std::vector<std::string> StreamLines(const std::string& bytes, bool ansi = false) {
  // The reader gets a writable pointer, not a copy, so the bytes live in a local string declared
  // before the stream and the stack and therefore destroyed after them.
  std::string copy = bytes;
  TLocalMemIO io;
  io.Attach(copy.data(), static_cast<int32_t>(copy.size()));
  TTextFileStack stack;
  stack.OpenStream(&io, QStringLiteral("test.txt"), ansi);
  std::vector<std::string> lines;
  while (stack.ReadLine()) lines.push_back(stack.Line());
  return lines;
}

// Every line of a text, read from a buffer.
std::vector<std::string> BufferLines(const std::string& bytes, bool ansi = false) {
  // OpenBuffer may write into the bytes it is given (zero bytes become blanks), so the caller's
  // const text is copied first.
  std::string copy = bytes;
  TTextFileStack stack;
  stack.OpenBuffer(copy.data(), static_cast<int32_t>(copy.size()), QStringLiteral("buf"), ansi);
  std::vector<std::string> lines;
  while (stack.ReadLine()) lines.push_back(stack.Line());
  return lines;
}

using Lines = std::vector<std::string>;

// A stack over a text held by the fixture; the first line already read.
class TextStack : public ::testing::Test {
 protected:
  // Opens `text` and makes its first non-empty line current. The ASSERT leaves only this helper,
  // not the test that called it, so a text without such a line is reported but the test body still
  // goes on.
  void Open(const std::string& text, bool comments = true) {
    // The text is stored before Attach because io_ keeps pointing at the bytes of text_; assigning
    // to text_ later calls for a new Attach.
    text_ = text;
    io_.Attach(text_.data(), static_cast<int32_t>(text_.size()));
    stack_.SetCommentSkipping(comments);
    stack_.OpenStream(&io_, QStringLiteral("scheme.txt"), false);
    ASSERT_TRUE(stack_.NextLine(true));
  }
  // Declared in this order so that the stack goes first on destruction, then the stream, then the
  // bytes they read.
  std::string text_;
  TLocalMemIO io_;
  TTextFileStack stack_;
};

}  // namespace

// A run of break characters counts as one break: "a\r\n\r\nb" gives "a" and "b" with nothing
// between. A break at the end still opens one last empty line, so "a\r\n" gives "a" and "", and an
// empty text gives a single "". A line made of blanks does count as a line: 16 spaces with "a", a
// break, 17 tabs and a break give "a", "" and "".
TEST(TextFileStack, LineEnds) {
  struct Case {
    std::string bytes;
    Lines lines;
  } cases[] = {
      {"a\r\n\r\nb", {"a", "b"}},
      {"a\r\n", {"a", ""}},
      {"", {""}},
      {"a\rb\nc\r", {"a", "b", "c", ""}},
      {"  x \t\n\n", {"x", ""}},
      {std::string("a\0b\0", 4), {"a b"}},
      {"\n\nabc", {"", "abc"}},
      {"\tone\t\r\ntwo", {"one", "two"}},
      // Indentation and blank lines longer than the reader's 16-byte steps.
      {std::string(40, ' ') + "x  \r\n" + std::string(33, ' ') + "\r\n\t\t   \ty z\r\n",
       {"x", "", "y z", ""}},
      {std::string(16, ' ') + "a\n" + std::string(17, '\t') + "\n", {"a", "", ""}},
  };
  for (const auto& c : cases) {
    // Both ways of opening run through the same table, so a stream and a buffer have to cut lines
    // alike.
    EXPECT_EQ(StreamLines(c.bytes), c.lines) << c.bytes;
    EXPECT_EQ(BufferLines(c.bytes), c.lines) << c.bytes;
  }
}

TEST(TextFileStack, BufferZeroBytesAreBlankedInPlace) {
  // There is no terminating zero here; the reader has to rely on the length 3 passed to
  // OpenBuffer.
  char buffer[] = {'a', '\0', 'b'};
  TTextFileStack stack;
  stack.OpenBuffer(buffer, 3, QStringLiteral("buf"), false);
  // Checked before the first ReadLine: the open itself does the blanking.
  EXPECT_EQ(buffer[1], ' ');
  ASSERT_TRUE(stack.ReadLine());
  EXPECT_EQ(stack.Line(), "a b");
  EXPECT_FALSE(stack.ReadLine());
  // Asking again after the end keeps giving false instead of starting over or adding another empty
  // line.
  EXPECT_FALSE(stack.ReadLine());
  EXPECT_EQ(stack.SourceName(), QStringLiteral("buf"));
}

TEST(TextFileStack, EmptyBufferAndMissingStreamGiveOneEmptyLine) {
  TTextFileStack stack;
  stack.OpenBuffer(nullptr, 0, QString(), false);
  ASSERT_TRUE(stack.ReadLine());
  EXPECT_EQ(stack.Line(), "");
  EXPECT_FALSE(stack.ReadLine());

  // The stack had reached its end; a new open makes it readable again. A null stream reads like an
  // empty text and puts nothing in the error list.
  stack.OpenStream(nullptr, QStringLiteral("missing.txt"), false);
  ASSERT_TRUE(stack.ReadLine());
  EXPECT_EQ(stack.Line(), "");
  EXPECT_FALSE(stack.ReadLine());
  EXPECT_FALSE(stack.HasErrors());
}

TEST(TextFileStack, LongLinesAndChunkBoundaries) {
  // Sizes are built from the reader's own ChunkSize, so the edge cases below stay on the edge if
  // that constant changes.
  const int32_t chunk = TTextFileReader::ChunkSize;
  std::string longLine;
  // More than three chunks long, so the line has to be put together from at least four of them.
  for (int i = 0; longLine.size() < 3 * chunk + 77; ++i) longLine += "word" + std::to_string(i) + ' ';
  longLine += "\xD0\x96";  // a character at the very end
  EXPECT_EQ(StreamLines("x\r\n" + longLine + "\r\ny"), (Lines{"x", longLine, "y"}));

  // A multi-byte character cut by the chunk boundary reads whole.
  std::string cut(chunk - 1, 'a');
  // The byte D0 is the last of the first chunk and 96 the first of the second, so converting the
  // chunks separately would spoil the character.
  cut += "\xD0\x96z";
  EXPECT_EQ(StreamLines(cut), Lines{cut});

  // Exactly one full chunk, with and without a final break.
  const std::string full(chunk, 'b');
  EXPECT_EQ(StreamLines(full), Lines{full});
  // chunk - 2 letters plus CR LF fill the chunk exactly: the closing empty line has to appear
  // although no byte follows the break.
  EXPECT_EQ(StreamLines(std::string(chunk - 2, 'c') + "\r\n"),
            (Lines{std::string(chunk - 2, 'c'), ""}));

  // A CR LF split by the boundary and followed by another break gives one
  // empty line; without the second break it gives none.
  std::string split(chunk - 1, 'd');
  // With chunk - 1 letters the CR is the last byte of the first chunk and its LF the first byte of
  // the next. The LF has to be taken as the second half of that break, not as a new one.
  EXPECT_EQ(StreamLines(split + "\r\n\r\ne"),
            (Lines{std::string(chunk - 1, 'd'), "", "e"}));
  EXPECT_EQ(StreamLines(split + "\r\ne"), (Lines{std::string(chunk - 1, 'd'), "e"}));
}

TEST(TextFileStack, ByteOrderMarkAndLegacyCodePage) {
  // A process-wide setting. The checks in this test are EXPECTs, which go on after a failure, so
  // the restoring line at the end is still reached.
  const int32_t saved = LegacySchemesCodePage;
  LegacySchemesCodePage = 1251;
  // Without a mark, the ANSI flag decodes the code page: C0 is U+0410.
  EXPECT_EQ(StreamLines("\xC0\xE1 z", true), Lines{"\xD0\x90\xD0\xB1 z"});
  // The mark wins over the flag and is skipped.
  EXPECT_EQ(StreamLines("\xEF\xBB\xBF\xD0\x96\r\n\xD0\x90", true), (Lines{"\xD0\x96", "\xD0\x90"}));
  {
    std::string bytes = "\xEF\xBB\xBFx";
    TLocalMemIO io;
    io.Attach(bytes.data(), static_cast<int32_t>(bytes.size()));
    TTextFileStack stack;
    stack.OpenStream(&io, QStringLiteral("f"), true);
    // The mark switches the ANSI flag off for this opening, whatever the caller passed. The next
    // open finds no mark and keeps the caller's flag.
    EXPECT_FALSE(stack.AnsiFlag());
    stack.OpenStream(&io, QStringLiteral("f"), true);  // position now at the end: empty text
    EXPECT_TRUE(stack.AnsiFlag());
  }
  // Without the flag, bytes that are not UTF-8 go through the platform
  // conversion (U+FFFD).
  EXPECT_EQ(StreamLines("a\xC0z", false), Lines{"a\xEF\xBF\xBDz"});
  // Another code page.
  LegacySchemesCodePage = 1252;
  // The same byte C0 that gave U+0410 under 1251 gives U+00C0 under 1252, so the code page is
  // looked up at reading time rather than fixed once.
  EXPECT_EQ(StreamLines("\xC0", true), Lines{"\xC3\x80"});
  // A buffer gets no mark test: the flag decodes the mark's bytes too.
  LegacySchemesCodePage = 1251;
  // In code page 1251 the bytes EF BB BF are three ordinary characters, U+043F, U+00BB and U+0457,
  // and they appear at the start of the line.
  EXPECT_EQ(BufferLines("\xEF\xBB\xBFok", true), Lines{"\xD0\xBF\xC2\xBB\xD1\x97ok"});
  LegacySchemesCodePage = saved;
}

// Lines are the bytes converted to UTF-16 by the platform conversion,
// trimmed, and converted back; the reader skips that round trip for text it
// can prove unchanged, so check it gives the same on tricky bytes.
TEST(TextFileStack, LinesMatchThePlatformConversion) {
  // A piece beginning with a mark must not come first in this list: at the start of the text the
  // open would take it for the byte-order mark of the whole stream.
  const std::string pieces[] = {
      "plain ascii text that is longer than sixteen bytes",
      "\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82 \xE2\x82\xAC \xF0\x9F\x98\x80",
      "overlong \xC0\xAF and \xE0\x80\xAF and \xF0\x80\x80\xAF",
      "surrogate \xED\xA0\x80 high \xF4\x90\x80\x80 max \xF4\x8F\xBF\xBF",
      "mark \xEF\xBB\xBF inside, \xEF\xBF\xBF kept",
      "\xEF\xBB\xBFmark first",
      " \t\xEF\xBB\xBFmark after blanks ",
      "cut \xD0", "cut \xE2\x82", "stray \x80\xBF continuation",
      "\xFE\xFF bytes never used",
      std::string(40, 'a') + "\xD0\x96" + std::string(40, 'b'),
  };
  std::string text;
  for (const auto& piece : pieces) text += piece + "\r\n";
  const Lines lines = StreamLines(text);
  // One line more than there are pieces, because the last piece also ends in a break. The ASSERT
  // keeps the indexing below inside `lines`.
  ASSERT_EQ(lines.size(), std::size(pieces) + 1);
  for (size_t i = 0; i < std::size(pieces); ++i) {
    // The expected line is made the long way. Trimming takes place after the conversion and
    // removes UTF-16 units up to U+0020, so a mark that follows blanks stays: it has become
    // U+FEFF, which is above that limit.
    QString wide = QString::fromUtf8(pieces[i].data(), static_cast<qsizetype>(pieces[i].size()));
    while (!wide.isEmpty() && wide.front().unicode() <= 0x20) wide.remove(0, 1);
    while (!wide.isEmpty() && wide.back().unicode() <= 0x20) wide.chop(1);
    EXPECT_EQ(lines[i], wide.toUtf8().toStdString()) << i;
  }
}

TEST(TextFileStack, NextLineSkipsCommentsAndEmptyLines) {
  // Runs of line breaks give no empty lines; a line of blanks does.
  const std::string text = "; comment\r\n \r\nx ; y\r\n;\r\n\t\r\nlast";
  // Comment skipping is on without being asked for. A ";" starts a comment only at the beginning
  // of a line, so "x ; y" comes through whole.
  TTextFileStack stack;
  std::string copy = text;
  stack.OpenBuffer(copy.data(), static_cast<int32_t>(copy.size()), QString(), false);
  Lines got;
  while (stack.NextLine(true)) got.push_back(stack.Line());
  EXPECT_EQ(got, (Lines{"x ; y", "last"}));

  // The previous pass had write access to `copy`, so the text is put back before it is opened
  // again.
  copy = text;
  stack.OpenBuffer(copy.data(), static_cast<int32_t>(copy.size()), QString(), false);
  got.clear();
  while (stack.NextLine(false)) got.push_back(stack.Line());
  EXPECT_EQ(got, (Lines{"", "x ; y", "", "last"}));

  copy = text;
  // With skipping off, comment lines are returned like others, while NextLine(true) still passes
  // over empty ones: the two switches work independently.
  stack.SetCommentSkipping(false);
  stack.OpenBuffer(copy.data(), static_cast<int32_t>(copy.size()), QString(), false);
  got.clear();
  while (stack.NextLine(true)) got.push_back(stack.Line());
  EXPECT_EQ(got, (Lines{"; comment", "x ; y", ";", "last"}));
}

// A quoted word ends at the first quote that is not escaped, or at the end of the line, and is
// returned with its backslashes still in it. In the third case the two backslashes form a pair, so
// the quote after them closes the word. An unquoted word stops at a blank or a "+", and blanks
// after a word are passed so that the cursor stands on the next one.
TEST_F(TextStack, ReadWord) {
  struct Case {
    const char* line;
    const char* word;
    const char* rest;  // the line from the cursor on
  } cases[] = {
      {"\"ab\\\"c\" d", "ab\\\"c", "d"},
      {"\"abc", "abc", ""},
      {"\"a\\\\\" b", "a\\\\", "b"},
      {"\"end\\", "end\\", ""},
      {"word+x", "word", "+x"},
      {"name  \t value", "name", "value"},
      {"\"\" x", "", "x"},
  };
  for (const auto& c : cases) {
    Open(c.line);
    const char* cursor = nullptr;
    EXPECT_EQ(stack_.ReadWord(cursor), c.word) << c.line;
    EXPECT_STREQ(cursor, c.rest) << c.line;
    // The view reads the same word and leaves the cursor at the same place.
    const char* viewCursor = nullptr;
    EXPECT_EQ(stack_.ReadWordView(viewCursor), c.word) << c.line;
    // Compares addresses, not texts: both cursors have to point to the same place in the current
    // line.
    EXPECT_EQ(viewCursor, cursor) << c.line;
  }
  Open("begin \"x y\" z");
  const char* cursor = nullptr;
  // SkipWord simply runs to the next blank, so it is suited to keywords and not to quoted values,
  // which it would cut in the middle.
  stack_.SkipWord(cursor);
  EXPECT_STREQ(cursor, "\"x y\" z");
  stack_.SkipWord(cursor);  // quotes are not special here
  EXPECT_STREQ(cursor, "y\" z");
}

TEST_F(TextStack, ReadWordLongQuotedStrings) {
  // Escapes at every position of strings long enough to be scanned in blocks.
  for (size_t length = 1; length < 48; ++length) {
    for (size_t at = 0; at < length; at += 5) {
      std::string inner(length, 'x');
      // Puts an escaped quote at position `at`. For length 6 and at 0 the content is \"xxxx and
      // the word ends at the real closing quote. For at 5 there is no room for the quote, so the
      // backslash takes the closing one with it and the word runs to the end of the line.
      inner[at] = '\\';
      if (at + 1 < length) inner[at + 1] = '"';
      Open("\"" + inner + "\" tail");
      const char* cursor = nullptr;
      const std::string word = stack_.ReadWord(cursor);
      if (at + 1 < length) {
        EXPECT_EQ(word, inner) << length << " " << at;
        EXPECT_STREQ(cursor, "tail") << length << " " << at;
      } else {
        // A final backslash escapes the closing quote: the string runs on.
        EXPECT_EQ(word, inner + "\" tail") << length;
        EXPECT_STREQ(cursor, "") << length;
      }
    }
  }
}

// Quoted pieces are joined when they touch or have a "+" between them, and a "+" at the end of a
// line carries the value on to the next line that is neither empty nor a comment. Unquoted words
// are not joined: "x+y" gives "x" and leaves "+y". A leading "+" is dropped, so "+5" gives "5".
TEST_F(TextStack, ReadValue) {
  struct Case {
    const char* text;
    const char* value;
    const char* rest;  // the current line from the cursor on, afterwards
  } cases[] = {
      {"\"ab\" + \"cd\" next", "abcd", "next"},
      {"\"ab\"\"cd\"", "abcd", ""},
      {"\"ab\" +\r\n+\"cd\" tail", "abcd", "tail"},
      {"\"ab\"+\r\n\"cd\"+\r\n  +\"ef\"", "abcdef", ""},
      {"\"ab\" +\r\n; a comment\r\n\r\n\"cd\"", "abcd", ""},
      {"x+y", "x", "+y"},
      {"+5", "5", ""},
      {"plain word", "plain", "word"},
      {"\"a\\\"b\" +", "a\\\"b", ""},  // continued past the end of the text
      {"\"q\" x \"r\"", "q", "x \"r\""},
  };
  for (const auto& c : cases) {
    Open(c.text);
    const char* cursor = nullptr;
    EXPECT_EQ(stack_.ReadValue(cursor), c.value) << c.text;
    // When a value goes on over several lines, reading it makes a later line current, and the
    // cursor comes back standing in that line rather than in the one where it began.
    EXPECT_STREQ(cursor, c.rest) << c.text;
  }
  Open("end");
  const char* cursor = nullptr;
  stack_.SkipWord(cursor);
  // At the end of a line the cursor is not null. The difference matters: a null cursor would read
  // "end" again from the start of the line.
  const char* atEnd = cursor;
  EXPECT_EQ(stack_.ReadValue(cursor), "");
  EXPECT_EQ(cursor, atEnd);
}

TEST(TextFileStack, LongValuesRoundTrip) {
  // The value mixes quotes, a backslash, a line break, non-Latin letters, a character outside the
  // 16-bit range and a length above 300, so both escaping and splitting are put to the test.
  const std::string value =
      "Ж\"quoted\"\\path\r\nline two " + std::string(300, 'x') + "ёжик \xF0\x9F\x98\x80 end";
  TLocalMemIO out;
  out.Create(0, 0);
  ASSERT_TRUE(IOWriteIndentedLine(&out, "begin", 0));
  ASSERT_TRUE(IOWriteIndentedLine(&out, std::string(Kw_name) + " " + QuoteLongTextValue(value, 2, 7),
                                  1));
  ASSERT_TRUE(IOWriteIndentedLine(&out, "end", 0));
  // The position after the last write is the number of bytes written, so the second stream covers
  // exactly the written text.
  const int32_t length = out.GetPosition();

  TLocalMemIO in;
  in.Attach(out.Buffer(), length);
  TTextFileStack stack;
  stack.OpenStream(&in, QStringLiteral("t"), false);
  ASSERT_TRUE(stack.NextLine(true));
  EXPECT_TRUE(MatchTextKeyword(stack.LineChars(), Kw_begin));
  ASSERT_TRUE(stack.NextLine(true));
  int32_t skip = 0;
  ASSERT_TRUE(MatchTextKeyword(stack.LineChars(), Kw_name, &skip));
  // MatchTextKeyword reports through `skip` how far the value lies from the start of the line, so
  // reading begins past the keyword.
  const char* cursor = stack.LineChars() + skip;
  // ReadValue leaves the escapes in the text; UnescapeTextValue has to follow before the result
  // equals the original.
  EXPECT_EQ(UnescapeTextValue(stack.ReadValue(cursor)), value);
  // "end" can be the next line only if ReadValue took in whatever lines the value was spread over.
  ASSERT_TRUE(stack.NextLine(true));
  EXPECT_EQ(stack.Line(), "end");
}

namespace {

// Runs the table on the caller's stack, text and stream, so that tests with different locales can
// share it. "gr" in either letter case is accepted only when degrees are asked for, and the result
// is then in radians: "gr 180" gives pi. A number must begin with a digit after its sign, so ".5"
// is refused, while text after the number, as in "-1.25xyz", is ignored.
void CheckNumberValues(TTextFileStack& stack, std::string& text, TLocalMemIO& io) {
  struct Case {
    const char* line;
    bool degrees;
    bool ok;
    double value;
  } cases[] = {
      {"gr 180", true, true, std::numbers::pi},
      {"GR -90", true, true, -std::numbers::pi / 2},
      {"gr 180", false, false, 0},
      {".5", false, false, 0},
      {"2.5e3", false, true, 2500},
      {"-1.25xyz", false, true, -1.25},
      {"+0.125", false, true, 0.125},
      {"\"7.5\"", false, true, 7.5},
      {"abc", false, false, 0},
      // An exponent's sign belongs to the number, not to a joined value.
      {"9.99e+32", false, true, 9.99e32},
      {"1E+44 rest", false, true, 1e44},
      {"gr 1.8e+2", true, true, std::numbers::pi},
      {"1e +5", false, true, 1},
      {"1e+", false, true, 1},
  };
  for (const auto& c : cases) {
    text = c.line;
    // Attached anew for each case, since assigning to the string can move its bytes and changes
    // its length.
    io.Attach(text.data(), static_cast<int32_t>(text.size()));
    stack.OpenStream(&io, QString(), false);
    ASSERT_TRUE(stack.NextLine(true));
    const char* cursor = nullptr;
    // -999 occurs in no case, so finding it afterwards shows that a refused read left the target
    // alone.
    double d = -999;
    EXPECT_EQ(stack.ReadDouble(cursor, &d, c.degrees), c.ok) << c.line;
    EXPECT_DOUBLE_EQ(d, c.ok ? c.value : -999) << c.line;
  }
}

}  // namespace

TEST_F(TextStack, ReadDouble) { CheckNumberValues(stack_, text_, io_); }

namespace {

// Every real the stored form writes reads back as the same bits, and the
// cursor stands on the next word.
void CheckStoredRealsReadBack(TTextFileStack& stack, std::string& text, TLocalMemIO& io) {
  // Takes in the extremes: 4.9e-324 is the smallest positive double, max() the largest, and 1.0 /
  // 3 has no short exact decimal form.
  const double values[] = {9.99e32, 1e44, -1.5e-300, 6.9e44, 1e-7, 0.1, 1.0 / 3, -2.0 / 3,
                           0.0, -0.0, 42, -17, 123456789012345678.0, 4.9e-324,
                           std::numeric_limits<double>::max(),
                           -std::numeric_limits<double>::max()};
  for (const double v : values) {
    const std::string written = StoredRealText(v);
    text = written + " next";
    io.Attach(text.data(), static_cast<int32_t>(text.size()));
    stack.OpenStream(&io, QString(), false);
    ASSERT_TRUE(stack.NextLine(true));
    const char* cursor = nullptr;
    double d = -999;
    ASSERT_TRUE(stack.ReadDouble(cursor, &d, false)) << written;
    // Bytes are compared because == holds for 0.0 and -0.0 alike and would let a lost minus sign
    // through.
    EXPECT_EQ(std::memcmp(&d, &v, sizeof d), 0) << written << " read as " << d;
    EXPECT_STREQ(cursor, "next") << written;
  }
}

}  // namespace

TEST_F(TextStack, StoredRealsReadBackExactly) { CheckStoredRealsReadBack(stack_, text_, io_); }

TEST_F(TextStack, StoredRealsReadBackExactlyUnderCommaLocale) {
  // The object has to exist before the numbers are written and read, as both directions are to be
  // tested under the changed locale.
  CommaLocale locale;
  if (!locale.Active()) GTEST_SKIP() << "no locale with a ',' decimal separator on this system";
  CheckStoredRealsReadBack(stack_, text_, io_);
}

// A bounded real: what is not a finite number inside the bounds is refused
// and leaves the value as it was.
TEST_F(TextStack, ReadDoubleInRefusesWhatLiesOutside) {
  // Both bounds belong to the range: 0 and 10 pass for 0 to 10. Infinite bounds still do not admit
  // infinity or NaN, and "1e999" is refused as well because it is too large for a double.
  const double inf = std::numeric_limits<double>::infinity();
  struct Case {
    std::string line;
    double lowest, highest;
    bool ok;
    double value;
  } cases[] = {
      {"5", 0, 10, true, 5},
      {"0", 0, 10, true, 0},
      {"10", 0, 10, true, 10},
      {"1e+33", 0, 2147483647, false, 0},
      {"-1", 0, 10, false, 0},
      {StoredRealText(inf), -1e300, 1e300, false, 0},
      {StoredRealText(-inf), -inf, inf, false, 0},
      {StoredRealText(std::nan("")), -inf, inf, false, 0},
      {StoredRealText(-std::nan("")), -inf, inf, false, 0},
      {"1e999", -inf, inf, false, 0},
      {"x", 0, 10, false, 0},
  };
  for (auto& c : cases) {
    text_ = c.line;
    io_.Attach(text_.data(), static_cast<int32_t>(text_.size()));
    stack_.OpenStream(&io_, QString(), false);
    ASSERT_TRUE(stack_.NextLine(true));
    const char* cursor = nullptr;
    double d = -999;
    EXPECT_EQ(stack_.ReadDoubleIn(cursor, &d, c.lowest, c.highest), c.ok) << c.line;
    EXPECT_EQ(d, c.ok ? c.value : -999) << c.line;
  }
}

TEST_F(TextStack, ReadDoubleUnderCommaLocale) {
  // Repeats the table of ReadDouble. A conversion that followed the C locale would stop at the
  // point here and read "2.5e3" as 2.
  CommaLocale locale;
  if (!locale.Active()) GTEST_SKIP() << "no locale with a ',' decimal separator on this system";
  CheckNumberValues(stack_, text_, io_);
}

// Values beyond 32 bits stop at the limits instead of wrapping: "2147483648" gives INT32_MAX.
// Digits are read up to the first other character, so "12abc" is 12. A lone "-" counts as a number
// with the value 0, as does "--5", but "+x" fails, because the plus is dropped and "x" is left.
TEST_F(TextStack, ReadInt) {
  struct Case {
    const char* line;
    bool ok;
    int32_t value;
  } cases[] = {
      {"12abc", true, 12},     {"-7", true, -7},
      {"+5", true, 5},         {"x", false, 0},
      {"99999999999", true, INT32_MAX},  {"-99999999999", true, INT32_MIN},
      {"\"42\"", true, 42},
      {"123456789", true, 123456789},     {"-123456789x", true, -123456789},
      {"2147483647", true, INT32_MAX},    {"2147483648", true, INT32_MAX},
      {"-2147483648", true, INT32_MIN},   {"0000000000012", true, 12},
      {"-", true, 0},                     {"+x", false, 0},
      {"12+3", true, 12},                 {"-5\"q\"", true, -5},
      {"--5", true, 0},                   {"9x 7", true, 9},
  };
  for (const auto& c : cases) {
    Open(c.line);
    const char* cursor = nullptr;
    int32_t v = -999;
    EXPECT_EQ(stack_.ReadInt(cursor, &v), c.ok) << c.line;
    EXPECT_EQ(v, c.ok ? c.value : -999) << c.line;
  }
  Open("pos 10 -20");
  const char* cursor = nullptr;
  // Usual way to read a keyword line: pass the keyword, then let the successive reads share one
  // cursor.
  stack_.SkipWord(cursor);
  int32_t x = 0, y = 0;
  EXPECT_TRUE(stack_.ReadInt(cursor, &x));
  EXPECT_TRUE(stack_.ReadInt(cursor, &y));
  EXPECT_EQ(x, 10);
  EXPECT_EQ(y, -20);
  EXPECT_FALSE(stack_.ReadInt(cursor, nullptr));  // nothing left
  // The cursor goes past each number and its blanks, and stops at a "+".
  Open("40  -3\t7+8");
  cursor = nullptr;
  int32_t a = 0, b = 0, c = 0;
  EXPECT_TRUE(stack_.ReadInt(cursor, &a));
  EXPECT_STREQ(cursor, "-3\t7+8");
  EXPECT_TRUE(stack_.ReadInt(cursor, &b));
  EXPECT_TRUE(stack_.ReadInt(cursor, &c));
  EXPECT_STREQ(cursor, "+8");
  EXPECT_EQ(a, 40);
  EXPECT_EQ(b, -3);
  EXPECT_EQ(c, 7);
  Open("9x 7");  // digits that do not end the word: the whole word is passed
  cursor = nullptr;
  EXPECT_TRUE(stack_.ReadInt(cursor, &a));
  EXPECT_EQ(a, 9);
  EXPECT_STREQ(cursor, "7");
}

// A colour is either one unsigned number or "rgb" with three parts, red in the lowest byte: "RGB
// 255 128 0" is 255 + 128 * 256 = 33023. Numbers too large stop at 0xFFFFFFFF, and a negative one
// is refused rather than wrapped round.
TEST_F(TextStack, ReadColor) {
  struct Case {
    const char* line;
    bool ok;
    uint32_t color;
  } cases[] = {
      {"RGB 255 128 0", true, 33023},
      {"rgb 1 2 3", true, 0x030201},
      {"255", true, 255},
      {"4294967295", true, 0xFFFFFFFFu},
      {"536870912", true, 0x20000000u},
      {"99999999999", true, 0xFFFFFFFFu},
      {"-1", false, 0},
      {"rgb 1 2", false, 0},
      {"red", false, 0},
  };
  for (const auto& c : cases) {
    Open(c.line);
    const char* cursor = nullptr;
    uint32_t v = 12345;
    EXPECT_EQ(stack_.ReadColor(cursor, &v), c.ok) << c.line;
    // Unlike the number tests, this one leaves open what the target holds after a failed read.
    if (c.ok) {
      EXPECT_EQ(v, c.color) << c.line;
    }
  }
  // What the writer emits reads back.
  for (uint32_t color : {0u, 0x7FFFFFFFu, 0x80000000u, 0x1FFFFFFFu, 0xFFFFFFFFu}) {
    // Includes colours with the top bit set; read as a signed number, 0x80000000 would be cut down
    // to 0x7FFFFFFF.
    Open(TextKeywordUnsigned(Kw_color, color));
    int32_t skip = 0;
    ASSERT_TRUE(MatchTextKeyword(stack_.LineChars(), Kw_color, &skip));
    const char* cursor = stack_.LineChars() + skip;
    uint32_t v = 0;
    EXPECT_TRUE(stack_.ReadColor(cursor, &v));
    EXPECT_EQ(v, color);
  }
}

TEST(TextFileStackErrors, LimitAndClosingNote) {
  TTextFileStack stack;
  EXPECT_FALSE(stack.HasErrors());
  // Until a text is opened or an error added there is no list at all, so callers have to expect
  // null here and not an empty list.
  EXPECT_EQ(stack.ErrorList(), nullptr);
  for (int i = 1; i <= 700; ++i) stack.AddError("error " + std::to_string(i));
  const QStringList& list = *stack.ErrorList();
  // 601 errors plus the closing note. The error that takes the list past the limit is itself kept,
  // the note follows it at once, and the remaining 99 are dropped.
  ASSERT_EQ(list.size(), 602);
  EXPECT_EQ(list[0], QStringLiteral("error 1"));
  EXPECT_EQ(list[600], QStringLiteral("error 601"));
  EXPECT_EQ(list[601], QStringLiteral(u"* Слишком много ошибок"));
  EXPECT_EQ(list.count(QStringLiteral(u"* Слишком много ошибок")), 1);
}

TEST(TextFileStackErrors, MultiLineEntries) {
  TTextFileStack stack;
  // An error is split at line feeds: empty parts vanish, and later parts are trimmed and marked
  // with " ... ". A CR on its own does not split, as the second error shows.
  stack.AddError("a\n\n  b  \r\n");
  stack.AddError("single\rline");
  ASSERT_NE(stack.ErrorList(), nullptr);
  EXPECT_EQ(*stack.ErrorList(),
            (QStringList{QStringLiteral("a"), QStringLiteral(" ... b"), QStringLiteral("single\rline")}));

  // An error of several lines that takes the list past the limit still gets
  // the closing note, once.
  TTextFileStack full;
  // 599 entries plus the three lines of the next error make 602. The limit is looked at after the
  // whole error is in, so "z" is not cut off, the note becomes entry 603 and "more" is dropped.
  for (int i = 0; i < 599; ++i) full.AddError("e");
  full.AddError("x\ny\nz");
  full.AddError("more");
  const QStringList& list = *full.ErrorList();
  ASSERT_EQ(list.size(), 603);
  EXPECT_EQ(list[601], QStringLiteral(" ... z"));
  EXPECT_EQ(list[602], QStringLiteral(u"* Слишком много ошибок"));
}

TEST_F(TextStack, SyntaxErrorAndErrorF) {
  Open("  pos 1 x  ");
  // The message quotes the current line as the reader trimmed it. A null and an empty prefix mean
  // the same: no prefix, and the message begins with a capital.
  stack_.SyntaxError(nullptr);
  stack_.SyntaxError("");
  stack_.SyntaxError("Блок 5");
  // Placeholders and their values come in pairs after the default text; the value goes in as it
  // is, quotes included.
  stack_.ErrorF("UnknownBlockType", u"Неизвестный тип блока %NAME в %FILE", "%NAME", "Ж\"1\"",
                "%FILE", "a.txt", nullptr);
  stack_.ErrorF(nullptr, u"Строка 1\nстрока 2");
  EXPECT_EQ(*stack_.ErrorList(),
            (QStringList{
                QStringLiteral(u"Ошибка синтаксиса: \"pos 1 x\""),
                QStringLiteral(u"Ошибка синтаксиса: \"pos 1 x\""),
                QStringLiteral(u"Блок 5: ошибка синтаксиса: \"pos 1 x\""),
                QStringLiteral(u"Неизвестный тип блока Ж\"1\" в a.txt"),
                QStringLiteral(u"Строка 1"),
                QStringLiteral(u" ... строка 2"),
            }));
  EXPECT_EQ(stack_.SourceName(), QStringLiteral("scheme.txt"));
}

TEST(TextFileStackErrors, AddLoadErrorF) {
  QStringList list;
  // Works on a plain list without the stack's rules: a text with a line break stays one entry, and
  // the 700 further errors below all go in.
  AddLoadErrorF(&list, "Key", u"Файл %s:\nне найден", "%s", "x.so");
  EXPECT_EQ(list, QStringList{QStringLiteral(u"Файл x.so:\nне найден")});  // one entry
  // A null list is accepted and the error is simply lost.
  AddLoadErrorF(nullptr, "Key", u"ignored");
  for (int i = 0; i < 700; ++i) AddLoadErrorF(&list, nullptr, u"e");
  EXPECT_EQ(list.size(), 701);  // no limit
}

TEST(TextFileStackErrors, ShowAndClear) {
  // Stands in for the main form and records in ErrorLists what ShowErrors hands over, so a missing
  // call can be seen as well.
  TFakeMainFormServices services;
  TTextFileStack stack;
  EXPECT_FALSE(stack.ShowErrors());
  std::string text = "x";
  stack.OpenBuffer(text.data(), 1, QString(), false);
  // Here a list exists but is empty. Use HasErrors to learn whether something went wrong; a
  // non-null ErrorList does not say so.
  EXPECT_NE(stack.ErrorList(), nullptr);  // created empty by the open
  EXPECT_FALSE(stack.HasErrors());
  EXPECT_FALSE(stack.ShowErrors());
  EXPECT_TRUE(services.ErrorLists.empty());
  stack.AddError("bad");
  while (stack.ReadLine()) {
  }
  EXPECT_TRUE(stack.HasErrors());  // the list outlives the end of reading
  EXPECT_TRUE(stack.ShowErrors());
  ASSERT_EQ(services.ErrorLists.size(), 1u);
  EXPECT_EQ(services.ErrorLists[0], QStringList{QStringLiteral("bad")});
  // Clear takes away the list itself, so the pointer is null again as before the first open.
  stack.Clear();
  EXPECT_FALSE(stack.HasErrors());
  EXPECT_EQ(stack.ErrorList(), nullptr);
}

TEST(TextFileStackErrors, TranslatedTexts) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString folder = dir.path() + QStringLiteral("/");
  // The language file is found through these three shared values; they are saved here and put back
  // at the end, so that other tests do not read texts from the temporary folder.
  const QString savedSettings = SettingsFolderPath.GetUnicode();
  const QString savedProgram = ProgramFolderPath.GetUnicode();
  const QString savedLanguage = CurrentInterfaceLanguage.GetUnicode();
  SettingsFolderPath.SetUnicode(folder);
  ProgramFolderPath.SetUnicode(folder);
  CurrentInterfaceLanguage.SetUtf8("English");
  {
    TInterfaceGroups groups;
    // Group and object names are the lookup keys: "Missing" below is what ErrorF passes to find
    // its text. "Absent" is left out on purpose, so its default text is used.
    TInterfaceGroup* group = groups.FindOrAddGroup("LoadErrors");
    const struct {
      const char* key;
      const char* text;
    } texts[] = {
        {"SyntaxError", "Syntax error:\r\n\"%TEXT\""},
        {"PrefixedSyntaxError", "%PREFIX: syntax\nerror: \"%TEXT\""},
        {"TooManyErrors", "* Too\nmany errors"},
        {"Missing", "File %NAME\nis missing"},
    };
    for (const auto& t : texts) {
      TInterfaceObjectParam* param = group->FindOrAddObject(t.key)->AddParam();
      param->Kind = 2;
      param->SetText(t.text);
    }
    const QString languageFolder = folder + QStringLiteral("Interface/Language/English");
    ASSERT_TRUE(QDir().mkpath(languageFolder));
    ASSERT_TRUE(WriteInterfaceBinaryFile(groups, languageFolder + QStringLiteral("/zpx.bin")));
  }

  std::string text = "pos 1";
  TTextFileStack stack;
  stack.OpenBuffer(text.data(), static_cast<int32_t>(text.size()), QString(), false);
  ASSERT_TRUE(stack.NextLine(true));
  stack.SyntaxError(nullptr);
  // A line break in the prefix becomes a blank too ("P Q"), unlike one in a value given to ErrorF,
  // which splits the entry.
  stack.SyntaxError("P\nQ");
  // Translations are made one line; the values put in afterwards are not.
  stack.ErrorF("Missing", u"Файл %NAME не найден", "%NAME", "a\nb");
  stack.ErrorF("Absent", u"Нет\nперевода");  // the default, also made one line
  EXPECT_EQ(*stack.ErrorList(), (QStringList{
                                    QStringLiteral("Syntax error: \"pos 1\""),
                                    QStringLiteral("P Q: syntax error: \"pos 1\""),
                                    QStringLiteral("File a"),
                                    QStringLiteral(" ... b is missing"),
                                    QStringLiteral(u"Нет перевода"),
                                }));
  while (stack.ErrorList()->size() <= TTextFileStack::MaxErrors) stack.AddError("e");
  // The call that takes the list past MaxErrors also adds the note, so the loop stops with the
  // translated note at the back.
  EXPECT_EQ(stack.ErrorList()->back(), QStringLiteral("* Too many errors"));

  SettingsFolderPath.SetUnicode(savedSettings);
  ProgramFolderPath.SetUnicode(savedProgram);
  CurrentInterfaceLanguage.SetUnicode(savedLanguage);
}

namespace {

// A source that hands out at most `piece` bytes per read, as a pipe does.
class TDribbleIO : public TBaseIO {
 public:
  TDribbleIO(std::string bytes, int32_t piece) : bytes_(std::move(bytes)), piece_(piece) {}
  bool Write(const void*, int32_t) override { return false; }
  // Succeeds only if one partial read delivers the full count, and the position moves on even when
  // it fails. A reader that wants more than `piece` bytes has to use ReadPartial and repeat it.
  bool Read(void* buffer, int32_t count) override { return ReadPartial(buffer, count) == count; }
  int32_t ReadPartial(void* buffer, int32_t count) override {
    // The smallest of what is asked for, the piece size and what is left: 10 bytes in pieces of 7
    // come as 7, then 3, then 0, which marks the end.
    const int32_t n = std::min({count, piece_, static_cast<int32_t>(bytes_.size() - at_)});
    std::memcpy(buffer, bytes_.data() + at_, static_cast<size_t>(n));
    at_ += static_cast<size_t>(n);
    return n;
  }
  int32_t GetPosition() override { return static_cast<int32_t>(at_); }
  // A pipe cannot tell its size, so the reader must find the end by reading.
  int32_t GetSize() override { return -1; }
  void Seek(int32_t) override {}
  void Close() override {}

 private:
  std::string bytes_;
  int32_t piece_;
  size_t at_ = 0;
};

Lines DribbleLines(const std::string& bytes, int32_t piece) {
  TDribbleIO io(bytes, piece);
  TTextFileStack stack;
  stack.OpenStream(&io, QStringLiteral("pipe"), false);
  Lines lines;
  while (stack.ReadLine()) lines.push_back(stack.Line());
  return lines;
}

}  // namespace

// The first break stands right after one or two full chunks, at the first byte of the next. The
// line has to end there without an extra empty line or a lost letter, and "\r\n" in that place
// still counts as one break.
TEST(TextFileStack, BreakOnTheFirstByteOfAChunkEndsTheLine) {
  const int32_t chunk = TTextFileReader::ChunkSize;
  const std::string a(chunk, 'a');
  std::string thousand;
  Lines thousandLines;
  for (int i = 0; i < 1000; ++i) {
    thousand += "0123456789\n";
    thousandLines.push_back("0123456789");
  }
  // The last of the 1000 lines also ends in a break, which gives the closing empty line.
  thousandLines.push_back("");
  struct Case {
    std::string bytes;
    Lines lines;
  } cases[] = {
      {a + "\nbbbb\nccc\n", {a, "bbbb", "ccc", ""}},
      {a + "\rbbbb\rccc\r", {a, "bbbb", "ccc", ""}},
      {a + "\r\nbbbb", {a, "bbbb"}},
      {std::string(2 * chunk, 'a') + "\nb", {std::string(2 * chunk, 'a'), "b"}},
      {thousand, thousandLines},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(StreamLines(c.bytes), c.lines) << c.bytes.substr(0, 40);
    EXPECT_EQ(DribbleLines(c.bytes, chunk), c.lines) << c.bytes.substr(0, 40);
  }
}

TEST(TextFileStack, ShortReadsDoNotEndTheText) {
  std::string text;
  Lines expected;
  for (int i = 0; i < 300; ++i) {
    text += "line " + std::to_string(i) + "\r\n";
    expected.push_back("line " + std::to_string(i));
  }
  text += "last";
  expected.push_back("last");
  // With one byte per read, even the CR and LF of a break arrive separately, yet no empty lines
  // may appear between the numbered ones.
  for (int32_t piece : {1, 7, 4096, 10239})
    EXPECT_EQ(DribbleLines(text, piece), expected) << piece;
  // A byte-order mark handed out byte by byte is still recognised.
  for (int32_t piece : {1, 2})
    EXPECT_EQ(DribbleLines("\xEF\xBB\xBFx\ny", piece), (Lines{"x", "y"})) << piece;
}

// Words of plain texts, skipping nested blocks and the shape keywords.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/dual_string.h"
#include "foundation/local_mem_io.h"
#include "foundation/text_file_stack.h"
#include "foundation/text_words.h"

namespace {

struct TWordSeen {
  std::string word;
  bool quoted;
};

std::vector<TWordSeen> AllWords(const char* text) {
  std::vector<TWordSeen> words;
  const char* p = text;
  for (int guard = 0; guard < 100; ++guard) {
    bool quoted = false;
    std::string w = NextTextWord(p, &p, &quoted);
    // An empty word ends the text only when it was not quoted; a pair of quotes with nothing
    // inside is a word of its own.
    if (w.empty() && !quoted) break;
    words.push_back({w, quoted});
  }
  return words;
}

std::vector<std::string> ReadWords(const char* text, bool lowerCase, std::string* kinds) {
  std::vector<std::string> words;
  const char* p = text;
  for (int guard = 0; guard < 100; ++guard) {
    TDualString word;
    // The kind is 0 at the end of the text, '"' for a quoted word, a line feed for a break, and
    // otherwise the word's first character: "name" gives 'n'.
    const char kind = ReadTextWord(p, &p, lowerCase, word);
    if (kind == 0) break;
    words.push_back(word.GetUtf8());
    if (kinds) *kinds += kind;
  }
  return words;
}

// A reader over a text held by the test.
class TextReader {
 public:
  explicit TextReader(const std::string& text) : text_(text) {
    // Attached to the member copy rather than to the argument, which is often a temporary built
    // from a literal and gone after the construction.
    io_.Attach(text_.data(), static_cast<int32_t>(text_.size()));
    reader.OpenStream(&io_, QStringLiteral("words.txt"), false);
  }
  TTextFileStack reader;

 private:
  std::string text_;
  TLocalMemIO io_;
};

}  // namespace

TEST(TextWords, NextTextWordSplitsWordsQuotesAndBreaks) {
  const auto words = AllWords("name \"a\\\"b\"\n");
  ASSERT_EQ(words.size(), 3u);
  EXPECT_EQ(words[0].word, "name");
  EXPECT_FALSE(words[0].quoted);
  EXPECT_EQ(words[1].word, "a\\\"b");  // escapes kept while scanning
  EXPECT_TRUE(words[1].quoted);
  EXPECT_EQ(words[2].word, "\n");

  // "+" inside a word, and a "+" standing alone before a blank.
  const auto plus = AllWords("a+b a + c");
  ASSERT_EQ(plus.size(), 3u);
  EXPECT_EQ(plus[0].word, "a+b");
  EXPECT_EQ(plus[1].word, "a");
  EXPECT_EQ(plus[2].word, "c");

  // Blank lines and CR LF collapse into one line-break word.
  const auto breaks = AllWords("x\r\n\r\n  \ty");
  ASSERT_EQ(breaks.size(), 3u);
  EXPECT_EQ(breaks[1].word, "\n");
  EXPECT_EQ(breaks[2].word, "y");

  // An unterminated quote runs to the line end; the cursor stays there.
  const char* text = "\"open\nnext";
  const char* next = nullptr;
  bool quoted = false;
  EXPECT_EQ(NextTextWord(text, &next, &quoted), "open");
  EXPECT_TRUE(quoted);
  EXPECT_EQ(*next, '\n');
}

TEST(TextWords, ReadTextWordJoinsQuotedPiecesAcrossLines) {
  std::string kinds;
  const auto words = ReadWords("name \"a\\\"b\"\n", false, &kinds);
  ASSERT_EQ(words.size(), 3u);
  // Unlike NextTextWord, which keeps the backslash, this call resolves escapes: a\"b comes out as
  // a"b.
  EXPECT_EQ(words[1], "a\"b");
  EXPECT_EQ(kinds, "n\"\n");

  const auto joined = ReadWords("\"first \\n part\"+\r\n  +\"second\" tail", false, nullptr);
  ASSERT_EQ(joined.size(), 2u);
  // The + before the break and the + after it only join: nothing is put between the two pieces,
  // and the \n escape in the first has become a real line feed.
  EXPECT_EQ(joined[0], "first \n partsecond");
  EXPECT_EQ(joined[1], "tail");
}

TEST(TextWords, LowerCaseOnlyForUnquotedWords) {
  const auto words = ReadWords("ABC \"ABC\" ПРИВЕТ", true, nullptr);
  ASSERT_EQ(words.size(), 3u);
  EXPECT_EQ(words[0], "abc");
  EXPECT_EQ(words[1], "ABC");
  EXPECT_EQ(words[2], "привет");
}

TEST(TextWords, DefaultBufferHoldsTheLastWord) {
  const char* next = nullptr;
  EXPECT_EQ(ReadTextWordDefault("Word rest", &next, true), 'w');
  // The shared buffer is overwritten by the next call, so it is read before going on; at the end
  // of the text it is emptied.
  EXPECT_EQ(TextWordBuffer().GetUtf8(), "word");
  EXPECT_EQ(ReadTextWordDefault(next, &next, false), 'r');
  EXPECT_EQ(TextWordBuffer().GetUtf8(), "rest");
  EXPECT_EQ(ReadTextWordDefault(next, &next, false), 0);
  EXPECT_EQ(TextWordBuffer().GetUtf8(), "");
}

TEST(TextWords, SkipTextBlock) {
  {
    // Inside a block already: the first "end" closes the nested one.
    TextReader t("begin\nend\nend\nafter\n");
    // False says the reader already stands inside a block: "begin" raises the depth to 2, the two
    // "end" lines bring it to 0, and the reader is left on the closing line, so NextLine gives
    // "after".
    SkipTextBlock(t.reader, false);
    EXPECT_EQ(t.reader.Line(), "end");
    ASSERT_TRUE(t.reader.NextLine(true));
    EXPECT_EQ(t.reader.Line(), "after");
  }
  {
    TextReader t("junk\nbegin\n x\n begin\n additional\n end\nend\nafter\n");
    // True looks for the opening "begin" first, passing over "junk". The indented inner block is
    // counted as well, so the last "end" is the one that closes.
    SkipTextBlock(t.reader, true);
    ASSERT_TRUE(t.reader.NextLine(true));
    EXPECT_EQ(t.reader.Line(), "after");
  }
  {
    // No begin at all, or a block that never ends: stops at the end.
    TextReader t("a\nb\n");
    SkipTextBlock(t.reader, true);
    EXPECT_FALSE(t.reader.NextLine(true));
    TextReader u("begin\nbegin\n");
    SkipTextBlock(u.reader, true);
    EXPECT_FALSE(u.reader.NextLine(true));
  }
}

TEST(TextWords, FirstWord) {
  EXPECT_EQ(FirstWord("whole"), "whole");
  EXPECT_EQ(FirstWord("first second"), "first");
  EXPECT_EQ(FirstWord("tab\tnext"), "tab");
  EXPECT_EQ(FirstWord("line\r\nnext"), "line");
  EXPECT_EQ(FirstWord("  lead x"), "lead");
  EXPECT_EQ(FirstWord(""), "");
}

TEST(TextWords, ReadShapeKeyword) {
  struct TShape {
    int32_t rect[4] = {-1, -1, -1, -1};
    uint32_t fillColor = 0xFFFFFF;
    uint8_t fillNone = 1;
    uint32_t penColor = 0;
    int32_t penWidth = 1;
    uint8_t penStyle = 0;
    bool scale = false, centered = false, diameter = false;
    double cx = 0, cy = 0;
    TShapeKeywordTargets Targets() {
      TShapeKeywordTargets t;
      t.Rect = rect;
      t.FillColor = &fillColor;
      t.FillNone = &fillNone;
      t.PenColor = &penColor;
      t.PenWidth = &penWidth;
      t.PenStyle = &penStyle;
      t.PenScaleWidth = &scale;
      t.Centered = &centered;
      t.Diameter = &diameter;
      t.CenterX = &cx;
      t.CenterY = &cy;
      return t;
    }
  };
  // Reads every keyword of a line in turn; false at the first failure.
  auto readLine = [](const std::string& line, TShape& s, bool* allRecognised) {
    TextReader t(line);
    EXPECT_TRUE(t.reader.NextLine(true));
    const char* cursor = nullptr;
    *allRecognised = true;
    for (;;) {
      const std::string word = t.reader.ReadValue(cursor);
      if (word.empty()) return true;
      bool recognised = false;
      // False means that a keyword lacked a usable value, while an unknown word returns true with
      // recognised false. The keyword's values are taken through the same cursor, so the next
      // ReadValue lands on the next keyword.
      if (!ReadShapeKeyword(&recognised, t.reader, word, cursor, s.Targets())) return false;
      *allRecognised = *allRecognised && recognised;
    }
  };
  bool all = false;
  TShape s;
  // Preset so that a line with "from" and "size" is seen to clear it.
  s.centered = true;
  ASSERT_TRUE(readLine("from 3 4 size 10 20 fill 255 dashdot width 3 scalewidth color rgb 1 2 3",
                       s, &all));
  EXPECT_TRUE(all);
  EXPECT_EQ(s.rect[0], 3);
  EXPECT_EQ(s.rect[1], 4);
  EXPECT_EQ(s.rect[2], 10);
  EXPECT_EQ(s.rect[3], 20);
  EXPECT_FALSE(s.centered);
  EXPECT_EQ(s.fillColor, 255u);
  EXPECT_EQ(s.fillNone, 0);
  EXPECT_EQ(s.penStyle, 3);
  EXPECT_EQ(s.penWidth, 3);
  EXPECT_TRUE(s.scale);
  // Red sits in the lowest byte: 1 + 2 * 256 + 3 * 65536 = 0x030201. By the same layout the plain
  // 255 of "fill" is pure red.
  EXPECT_EQ(s.penColor, 0x030201u);

  TShape d;
  ASSERT_TRUE(readLine("diameter 10 center 1.5 -2", d, &all));
  EXPECT_EQ(d.rect[2], 10);
  EXPECT_EQ(d.rect[3], 10);
  EXPECT_TRUE(d.diameter);
  EXPECT_TRUE(d.centered);
  EXPECT_DOUBLE_EQ(d.cx, 1.5);
  EXPECT_DOUBLE_EQ(d.cy, -2.0);

  // A missing value fails and stores nothing of that keyword.
  const struct {
    const char* line;
  } failing[] = {{"width"}, {"from 1"}, {"center 1 x"}, {"color nothing"}, {"diameter"}};
  for (const auto& c : failing) {
    TShape f;
    EXPECT_FALSE(readLine(c.line, f, &all)) << c.line;
    // "from 1" lacks its second number, and rect[0] still stays -1: values are stored only once
    // the keyword has them all.
    EXPECT_EQ(f.rect[0], -1) << c.line;
    EXPECT_EQ(f.rect[2], -1) << c.line;
    EXPECT_EQ(f.penWidth, 1) << c.line;
    EXPECT_FALSE(f.centered) << c.line;
  }

  // Other words are not recognised and change nothing; targets may be absent.
  TShape o;
  ASSERT_TRUE(readLine("rect", o, &all));
  EXPECT_FALSE(all);
  TextReader t("width 5");
  ASSERT_TRUE(t.reader.NextLine(true));
  const char* cursor = nullptr;
  const std::string word = t.reader.ReadValue(cursor);
  EXPECT_TRUE(ReadShapeKeyword(nullptr, t.reader, word, cursor, TShapeKeywordTargets{}));
}

TEST(TextWords, EveryCallMovesOnOverArbitraryTexts) {
  // Texts made of the characters the reader treats specially: every word
  // read must move the cursor until the end of the text is reached.
  const char alphabet[] = " \t\r\n+\"\\ab";
  // A fixed seed gives the same 2000 texts on each run, so a failure can be repeated.
  uint32_t seed = 12345;
  for (int round = 0; round < 2000; ++round) {
    std::string text;
    const int length = static_cast<int>(seed % 40);
    for (int i = 0; i < length; ++i) {
      seed = seed * 1103515245u + 12345u;
      // The low bits of this kind of generator repeat after a few steps, hence the shift; the - 1
      // leaves out the terminating zero of the alphabet.
      text += alphabet[(seed >> 16) % (sizeof alphabet - 1)];
    }
    // Stepping once more outside the loop matters for length 0: without it the seed would stay the
    // same and each later round would test the empty text again.
    seed = seed * 1103515245u + 12345u;
    const char* p = text.c_str();
    const char* end = p + text.size();
    int calls = 0;
    for (;; ++calls) {
      ASSERT_LE(calls, length + 1) << text;
      TDualString word;
      const char* next = nullptr;
      const char kind = ReadTextWord(p, &next, true, word);
      ASSERT_GE(next, p) << text;
      ASSERT_LE(next, end) << text;
      // A kind of 0 before the end is not accepted as finished; such a call still has to move the
      // cursor.
      if (kind == 0 && next == end) break;
      ASSERT_GT(next, p) << text;
      p = next;
    }
  }
}

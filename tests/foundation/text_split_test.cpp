/*
 * Checks the text splitting, joining, measuring and line-fitting functions against exact results,
 * mostly through tables whose rows run through one loop. Output arguments are often preset to junk
 * such as "old", 'z' or -1, so a call that leaves one unwritten shows up as a mismatch. Most
 * line-fitting tests measure with a function of fixed width instead of a font, so the expected
 * pixel widths can be worked out by hand; the last test uses a real font and checks only relations
 * that hold for whatever font is found.
 */
#include "foundation/text_split.h"

#include <gtest/gtest.h>

#include <QFont>
#include <QFontMetrics>

#include <cstring>
#include <string>
#include <vector>

TEST(TextSplit, SplitKeyValue) {
  struct Case {
    const char* text;
    const char* key;
    const char* value;
    char sep;
  } cases[] = {
      {"  k = v", "k", "v", '='},
      {"=x", "", "x", '='},
      {"k", "k", "", 0},
      {"   ", "", "", 0},
      {"\tkey :  long value \r\n", "key", "long value", ':'},
      {"a=b=c", "a", "b=c", '='},
      {"a:b=c", "a", "b=c", ':'},
  };
  for (const auto& c : cases) {
    // Both start as "old" because clearing is part of the contract: "=x" must turn the key into
    // "", and "k" must do the same to the value.
    std::string key = "old", value = "old";
    // The last argument is a set of characters, and the one met first in the text wins, not the
    // one listed first: "a:b=c" is cut at ':' and keeps "b=c" as its value. A text with no
    // separator returns 0.
    EXPECT_EQ(SplitKeyValue(c.text, key, value, "=:"), c.sep) << c.text;
    EXPECT_EQ(key, c.key) << c.text;
    EXPECT_EQ(value, c.value) << c.text;
  }
}

TEST(TextSplit, SplitAtFirstSeparatorKeepsBlanks) {
  std::string head, tail;
  SplitAtFirstSeparator(" a ; b ", head, tail, ";");
  EXPECT_EQ(head, " a ");
  EXPECT_EQ(tail, " b ");
  SplitAtFirstSeparator("abc", head, tail, ";");
  EXPECT_EQ(head, "abc");
  EXPECT_EQ(tail, "");
  SplitAtFirstSeparator("", head, tail, ";");
  EXPECT_EQ(head, "");
  EXPECT_EQ(tail, "");
}

TEST(TextSplit, SplitTextToList) {
  std::vector<std::string> list{"stale"};
  EXPECT_EQ(SplitTextToList(";a;;b;", &list, ";", false), 2);
  EXPECT_EQ(list, (std::vector<std::string>{"a", "b"}));
  // Pieces of no characters were dropped above. The middle piece here is one blank, so it counts,
  // and trimming then leaves it as "".
  EXPECT_EQ(SplitTextToList(" x , ,y", &list, ",", true), 3);
  EXPECT_EQ(list, (std::vector<std::string>{"x", "", "y"}));
  EXPECT_EQ(SplitTextToList(" x , ,y", &list, ",", false), 3);
  EXPECT_EQ(list[0], " x ");
  EXPECT_EQ(SplitTextToList("a b", nullptr, " ", false), 0);
  EXPECT_EQ(SplitTextToList("", &list, ";", false), 0);
}

TEST(TextSplit, EnclosingPairs) {
  for (const char* pair : {"()", "[]", "{}", "<>", "\"\"", "''", "//"}) {
    EXPECT_TRUE(IsBracketPair(pair[0], pair[1])) << pair;
    EXPECT_TRUE(IsBracketPair(pair[0], 0)) << pair;
  }
  EXPECT_FALSE(IsBracketPair('(', ']'));
  EXPECT_FALSE(IsBracketPair(')', '('));
  EXPECT_FALSE(IsBracketPair('x', 0));

  char open = 'z', close = 'z';
  // A pair needs at least one character inside: "()" comes back whole and open is reset to 0.
  EXPECT_EQ(StripEnclosingPair("()", &open, &close), "()");
  EXPECT_EQ(open, 0);
  EXPECT_EQ(StripEnclosingPair("(x)", &open, &close), "x");
  EXPECT_EQ(open, '(');
  EXPECT_EQ(close, ')');
  EXPECT_EQ(StripEnclosingPair("(x]", &open, &close), "(x]");
  EXPECT_FALSE(HasEnclosingPair("[]", &open));
  EXPECT_TRUE(HasEnclosingPair("'a'", &open));
  EXPECT_EQ(open, '\'');
}

TEST(TextSplit, JoinEnclosed) {
  char open = 'z';
  EXPECT_EQ(JoinEnclosed("[0, 5]", "[10]", ", ", &open), "[0, 5, 10]");
  EXPECT_EQ(open, '[');
  // The first text's brackets are used when it has them; here it has none, so the second text's
  // braces enclose the result, and the blanks inside them are dropped.
  EXPECT_EQ(JoinEnclosed("0, 5", "{ 10 }", ", ", &open), "{0, 5, 10}");
  EXPECT_EQ(open, '{');
  EXPECT_EQ(JoinEnclosed("a", "b", nullptr, &open), "ab");
  EXPECT_EQ(open, 0);
  EXPECT_EQ(JoinEnclosed("", "[1]", ", ", &open), "[1]");
  EXPECT_EQ(open, '[');
  EXPECT_EQ(JoinEnclosed("(7)", "", ", ", &open), "(7)");
  EXPECT_EQ(open, '(');
  EXPECT_EQ(JoinEnclosed("", "", ", ", &open), "");
  EXPECT_EQ(open, 0);
}

TEST(TextSplit, MeasureInitializerItem) {
  struct Case {
    const char* text;
    bool ok;
    const char* item;  // the element found (when ok)
    // Elements at the top level of a braced list: {{1,2},{3,4}} gives 2, and the comma inside
    // f(1,2) does not count. A bare element gives 1 and blank text 0.
    int32_t count;
  } cases[] = {
      {"{1, 2, 3}", true, "{1, 2, 3}", 3},
      {"{{1,2},{3,4}}", true, "{{1,2},{3,4}}", 2},
      {"{}", true, "{}", 0},
      {" \t", true, "", 0},
      {"{f(1,2), 3}", true, "{f(1,2), 3}", 2},
      {"  7, 8", true, "7", 1},
      {"{1,2},{3,4}}", true, "{1,2}", 2},  // just after a matrix's first '{'
      {"\"a,}\" , 2", true, "\"a,}\" ", 1},
      {"\"a\\\",\"}", true, "\"a\\\",\"", 1},
      {"{1,2", false, "", 0},
      {")", false, "", 0},
      {"{(1,{2})}", false, "", 0},
      {"(1,2", false, "", 0},
      {"\"open", false, "", 0},
  };
  for (const auto& c : cases) {
    const char* start = nullptr;
    const char* end = nullptr;
    int32_t count = -1;
    EXPECT_EQ(MeasureInitializerItem(c.text, &start, &end, &count), c.ok) << c.text;
    if (!c.ok) continue;
    EXPECT_EQ(std::string(start, end), c.item) << c.text;
    EXPECT_EQ(count, c.count) << c.text;
  }
}

namespace {

// Every character (not byte) is 10 pixels wide.
int FixedWidth(const QString& text) {
  int chars = 0;
  // A character outside the basic plane takes two QChars; skipping the low half keeps it at 10
  // pixels.
  for (QChar c : text)
    if (!c.isLowSurrogate()) ++chars;
  return chars * 10;
}

struct Fit {
  std::string line;
  int width;
  std::string rest;
};

Fit FitOne(const char* text, int maxWidth) {
  int width = -1;
  const char* next = nullptr;
  Fit f;
  f.line = FitTextLine(text, FixedWidth, maxWidth, &width, &next);
  f.width = width;
  f.rest = next;
  return f;
}

}  // namespace

TEST(TextSplit, FitTextLineCases) {
  struct Case {
    const char* text;
    int maxWidth;
    const char* line;
    int width;
    const char* rest;
  } cases[] = {
      {"  short line \r\nnext", 200, "short line", 100, "next"},
      {"last", 200, "last", 40, ""},
      {"last  \t", 200, "last", 40, ""},
      {"\tindented", 200, "indented", 80, ""},
      {"abcdefghij", 55, "abcde", 50, "fghij"},                   // one long word
      {"one two three", 95, "one two", 70, " three"},            // cut at the blank
      {"a,b,c,d,e", 55, "a,b,", 40, "c,d,e"},                    // the comma stays
      {"f(x) more", 45, "f(x)", 40, " more"},
      {"W", 5, "W", 10, ""},                                     // wider than the width
      // The halving search settles on the first prefix it proves to fit.
      {"\xD0\x96\xD0\x96\xD0\x96", 25, "\xD0\x96", 10, "\xD0\x96\xD0\x96"},
      {"\xE2\x82\xAC" "abc", 5, "\xE2\x82\xAC", 10, "abc"},      // one whole character
      {"\nabc", 100, "", 0, "abc"},                              // an empty line
      {"exact", 50, "exact", 50, ""},                            // as wide as allowed
  };
  // Worked row: at 95 pixels nine characters of "one two three" would fit, but the line ends at a
  // word boundary, giving 7 * 10 = 70 and leaving the blank in the rest. In "a,b,c,d,e" the cut
  // falls after a comma, so 4 characters make 40.
  for (const auto& c : cases) {
    Fit f = FitOne(c.text, c.maxWidth);
    EXPECT_EQ(f.line, c.line) << c.text;
    EXPECT_EQ(f.width, c.width) << c.text;
    EXPECT_EQ(f.rest, c.rest) << c.text;
  }
}

TEST(TextSplit, FitTextLineWrapsWholeTextWithoutLoss) {
  const char* text = "The quick brown fox jumps over the lazy dog;\r\nпривет, мир: ok";
  std::string joined;
  const char* p = text;
  int lines = 0;
  while (*p && lines < 100) {
    const char* next = nullptr;
    int width = 0;
    std::string line = FitTextLine(p, FixedWidth, 75, &width, &next);
    EXPECT_LE(width, 75) << line;
    // A cursor that stands still would yield the same line again, so this stops the test at once.
    ASSERT_GT(next, p);
    for (char c : line)
      if (c != ' ') joined += c;
    p = next;
    ++lines;
  }
  std::string expected;
  for (const char* q = text; *q; ++q)
    if (*q != ' ' && *q != '\r' && *q != '\n') expected += *q;
  EXPECT_EQ(joined, expected);
}

TEST(TextSplit, FitTextLineWithFontMetrics) {
  QFont font;
  font.setPixelSize(12);
  QFontMetrics metrics(font);
  const char* text = "alpha beta gamma delta";
  const int full = metrics.horizontalAdvance(QString::fromUtf8(text));
  int width = 0;
  const char* next = nullptr;
  // Two thirds of the full width forces a cut with whatever font is found; the reported width must
  // be that of the returned line alone.
  std::string line = FitTextLine(text, metrics, full * 2 / 3, &width, &next);
  EXPECT_FALSE(line.empty());
  EXPECT_LT(line.size(), std::strlen(text));
  EXPECT_LE(width, full * 2 / 3);
  EXPECT_EQ(width, metrics.horizontalAdvance(QString::fromUtf8(line.c_str())));
}

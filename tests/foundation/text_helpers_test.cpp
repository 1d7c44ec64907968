#include "foundation/text_helpers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace {

TEST(TextHelpers, RepeatQuotePadAndCut) {
  EXPECT_EQ(RepeatChar(' ', 3), "   ");
  EXPECT_EQ(RepeatChar('x', 0), "");
  EXPECT_EQ(RepeatChar('x', -2), "");

  EXPECT_EQ(QuoteText("a\"b"), "\"a\"\"b\"");
  EXPECT_EQ(QuoteText("it's", u'\''), "'it''s'");
  EXPECT_EQ(QuoteText(""), "\"\"");

  EXPECT_EQ(PadWithBlanks(" x "), " x ");
  EXPECT_EQ(PadWithBlanks("x"), " x ");
  EXPECT_EQ(PadWithBlanks(" x"), " x ");
  EXPECT_EQ(PadWithBlanks(""), "");
  EXPECT_EQ(PadWithBlanks(" "), " ");

  const struct {
    int32_t start, count;
    const char* out;
  } subs[] = {{1, 2, "ab"}, {0, 2, "ab"}, {-5, 1, "a"}, {3, 10, "cd"},
              {5, 1, ""},   {2, 0, ""},   {2, -1, ""}, {4, 1, "d"}};
  for (const auto& c : subs) EXPECT_EQ(SubStringCopy("abcd", c.start, c.count), c.out) << c.start;

  const struct {
    int32_t n;
    const char *left, *right;
  } splits[] = {{2, "ab", "cd"}, {0, "", "abcd"}, {4, "abcd", ""}, {9, "abcd", ""}, {-1, "", "abcd"}};
  for (const auto& c : splits) {
    QString left = "stale", right = "stale";
    SplitAt("abcd", left, right, c.n);
    EXPECT_EQ(left, c.left) << c.n;
    EXPECT_EQ(right, c.right) << c.n;
  }
}

TEST(TextHelpers, CountingAndComparing) {
  EXPECT_EQ(CountChar("a,b,,c", ','), 3);
  EXPECT_EQ(CountChar(nullptr, ','), 0);
  EXPECT_EQ(CountLeadingBlanks("  \tx"), 2);
  EXPECT_EQ(CountLeadingBlanks("\t x"), 0);

  EXPECT_TRUE(SameCText(nullptr, nullptr));
  EXPECT_FALSE(SameCText("", nullptr));
  EXPECT_FALSE(SameCText(nullptr, ""));
  EXPECT_TRUE(SameCText("ab", "ab"));
  EXPECT_FALSE(SameCText("ab", "aB"));

  EXPECT_TRUE(SameBytes(nullptr, 3, nullptr, 5));
  EXPECT_FALSE(SameBytes(nullptr, 0, "", 0));
  EXPECT_FALSE(SameBytes("a", 1, nullptr, 1));
  EXPECT_TRUE(SameBytes("a\0b", 3, "a\0b", 3));
  EXPECT_FALSE(SameBytes("a\0b", 3, "a\0c", 3));
  EXPECT_FALSE(SameBytes("ab", 2, "ab", 1));

  const QStringList parts = {"al", "ph"};
  const QStringList empty;
  EXPECT_TRUE(ContainsAllStrings("alpha", &parts));
  EXPECT_FALSE(ContainsAllStrings("Alpha", &parts));
  EXPECT_TRUE(ContainsAllStrings("x", &empty));
  EXPECT_TRUE(ContainsAllStrings("x", nullptr));

  // "Я" and "ж" take two bytes each, "€" three.
  const struct {
    const char* text;
    int32_t n;
    const char* shortened;
  } ellipses[] = {
      {"abc", 5, "abc"},                             // shorter
      {"abcde", 5, "abcde"},                         // exactly n bytes
      {"abcdef", 5, "abcde..."},                     // one byte longer
      {"", 0, ""},                                   // empty
      {"", -3, ""},                                  // empty, negative limit
      {"a", 0, "..."},                               // tiny limits
      {"ab", 1, "a..."},
      {"a", -1, "..."},
      {"\xD0\xAF\xD0\xB6", 4, "\xD0\xAF\xD0\xB6"},      // "Яж" fits in 4 bytes
      {"\xD0\xAF\xD0\xB6", 3, "\xD0\xAF..."},             // cut through "ж"
      {"\xD0\xAF\xD0\xB6", 1, "..."},                      // cut through "Я"
      {"a\xE2\x82\xAC", 3, "a..."},                       // cut after two bytes of "€"
      {"a\xE2\x82\xAC" "b", 4, "a\xE2\x82\xAC..."},        // "€" whole, "b" cut
  };
  for (const auto& c : ellipses)
    EXPECT_EQ(Utf8Ellipsis(c.text, c.n), c.shortened) << c.text << " " << c.n;

  EXPECT_EQ(PlusPrefixed("8"), "+8");
  EXPECT_EQ(PlusPrefixed(""), "");
  EXPECT_EQ(CTextToUtf8(nullptr), "");
  EXPECT_EQ(Utf8OfCText("\xD0\xAF"), "\xD0\xAF");
  EXPECT_EQ(WideToString(nullptr), "");
  EXPECT_EQ(WideToString(u"Я"), u"Я");

  const struct {
    uint32_t flags;
    int32_t lowest;
  } flags[] = {{0, 0}, {1, 1}, {7, 1}, {6, 2}, {4, 4}, {8, 0}, {12, 4}};
  for (const auto& c : flags) EXPECT_EQ(LowestFlag(c.flags), c.lowest) << c.flags;
}

TEST(TextHelpers, FindEarliestOf) {
  int32_t index = 99;
  EXPECT_EQ(FindEarliestOf(false, &index, "xx+yy-zz", {"-", "+"}), 3);
  EXPECT_EQ(index, 1);
  EXPECT_EQ(FindEarliestOf(true, &index, "xx+yy-zz", {"-", "+"}), 2);
  EXPECT_EQ(FindEarliestOf(false, &index, "abc", {"bc", "b"}), 2);  // a tie keeps the earlier entry
  EXPECT_EQ(index, 0);
  EXPECT_EQ(FindEarliestOf(false, &index, "abc", {"q", ""}), 0);
  EXPECT_EQ(index, -1);
  EXPECT_EQ(FindEarliestOf(true, &index, "abc", {"q"}), -1);
  EXPECT_EQ(FindEarliestOf(true, &index, nullptr, {"q"}), -1);
  const char* list[] = {"c", "a", nullptr};
  EXPECT_EQ(FindEarliestOf(false, nullptr, "abc", list), 1);
}

TEST(TextHelpers, StringsBoolValue) {
  const QStringList list = {"a=1", "B= 0 ", "c=", "d=12abc", "e=yes", "f = 1", "a=0"};
  const struct {
    const char* name;
    bool def;
    bool value;
  } cases[] = {{"a", false, true},  {"b", true, false},  {"c", true, true},
               {"c", false, false}, {"d", false, true},  {"e", true, false},
               {"f", true, true},   {"f ", false, true}, {"g", true, true}};
  for (const auto& c : cases) EXPECT_EQ(StringsBoolValue(&list, c.name, c.def), c.value) << c.name;
  EXPECT_TRUE(StringsBoolValue(nullptr, "a", true));
}

TEST(TextHelpers, PutIndexedLines) {
  QStringList list = {"zero", "one"};
  PutIndexedLines("1=uno\r\n4=\xD0\xA7\n=skip\rx=skip\n-1=neg\n\n0", list, true);
  EXPECT_EQ(list, QStringList({"", "uno", "", "", QString::fromUtf16(u"Ч")}));  // "0" alone empties entry 0

  QStringList fixed = {"a", "b"};
  PutIndexedLines("2=c\n1=B=2", fixed, false);  // beyond the end without grow: ignored
  EXPECT_EQ(fixed, QStringList({"a", "B=2"}));
  PutIndexedLines("", fixed, true);
  EXPECT_EQ(fixed.size(), 2);
  PutIndexedLines("2000000000=huge", fixed, true);  // a hostile index does not blow the list up
  EXPECT_EQ(fixed.size(), 2);
}

TEST(TextHelpers, PercentText) {
  const struct {
    double x;
    const char* text;
  } cases[] = {{99.9, "99%"},  {12.5, "12.5%"}, {50, "50%"},        {50.5, "50%"},
               {0.126, "0.13%"}, {-3, "-3%"}, {1e17, "100000000000000000%"},
               {std::numeric_limits<double>::infinity(), "?%"}};
  for (const auto& c : cases) EXPECT_EQ(PercentText(c.x), c.text) << c.x;
}

}  // namespace

// The helper layer's text and number rules: number texts of generated
// source, words at a cursor, names with numbers, comma pairs, lines of
// string lists, table intervals and combo-box item lists.

#include <gtest/gtest.h>

#include <limits>

#include "combo_items_text.h"
#include "helper_fakes.h"
#include "number_texts.h"
#include "table_interval.h"
#include "text_helpers.h"

using wv3test::TFakeHelperProgram;
using wv3test::TFakeHost;

TEST(Wv3NumberTexts, IsNumberTextFollowsTheSignPointAndExponentSwitches) {
  struct TCase {
    const char* Text;
    bool Number;
  };
  // The rule is looser than a full number check. The empty text, a lone sign or point and "1-2"
  // all pass, as do blanks around the text. An exponent needs a digit after it and takes no point,
  // so "1e" and "1e5.0" fail, and a blank between digits fails too.
  const TCase cases[] = {
      {"1e5", true},     {"-.5", true},    {"+3E-2", true},  {"1-2", true},
      {"", true},        {".", true},      {"+", true},      {" 12.5 ", true},
      {"?", true},       {" zpxcppHugeDouble", true},        {"1e+5", true},
      {"1e", false},     {"1e5e2", false}, {"--1", false},   {"1.-2", false},
      {"1.2.3", false},  {"e5", false},    {"12a", false},   {"1e5.0", false},
      {"1 2", false},    {"zpxcppHugeDouble2", false},
  };
  for (const TCase& c : cases) EXPECT_EQ(wv3::IsNumberText(c.Text), c.Number) << '"' << c.Text << '"';
}

TEST(Wv3NumberTexts, GeneratedSourceHoldsTheProgramsNumberTexts) {
  TFakeHost host;
  TFakeHelperProgram program;
  wv3test::InstallHelperFakes(host, &program);
  host.Attach();
  // Quotes, CR and LF are each replaced by one blank, not collapsed. The next line's four
  // characters therefore give four blanks.
  EXPECT_EQ(wv3::TextToDeclString("a\"b\nc\rd"), "a b c d");
  EXPECT_EQ(wv3::TextToDeclString("\r\n\"\""), "    ");
  EXPECT_EQ(wv3::ValueToCppLiteral("?"), "zpxcppHugeDouble");
  EXPECT_EQ(wv3::ValueToCppLiteral(" \"?\"\n"), "zpxcppHugeDouble");
  EXPECT_EQ(wv3::ValueToCppLiteral("zpxcppHugeDouble"), "zpxcppHugeDouble");
  // The text is parsed and written again by the program, so it comes out in the program's form:
  // 2.50 becomes 2.5 and 1e3 becomes 1000.
  EXPECT_EQ(wv3::ValueToCppLiteral(" 2.50 "), "2.5");
  EXPECT_EQ(wv3::ValueToCppLiteral("1e3"), "1000");
  EXPECT_EQ(wv3::DoubleToCppLiteral(host.HugeDouble), "zpxcppHugeDouble");
  EXPECT_EQ(wv3::DoubleToCppLiteral(-0.25), "-0.25");
  EXPECT_TRUE(wv3::IsHugeDouble(host.HugeDouble));
  // Only the program's own marker means "no value"; infinity does not.
  EXPECT_FALSE(wv3::IsHugeDouble(std::numeric_limits<double>::infinity()));
  EXPECT_EQ(wv3::ParseDoubleW(QStringLiteral("?")), host.HugeDouble);
  // The fake conversion leaves its output untouched for a null text, so the 0 has to come from the
  // helper.
  EXPECT_EQ(wv3::ParseDoubleA(nullptr), 0.0);
  // The program's escape handles the inside, and the helper adds the outer quotes.
  EXPECT_EQ(wv3::QuoteProcessedText("say \"hi\"\n"), "\"say \\\"hi\\\"\\n\"");
  // Every number text the program made was freed.
  EXPECT_EQ(host.LiveAllocations, 0);
}

TEST(Wv3NumberTexts, NothingFromTheProgramGivesEmptyTexts) {
  TFakeHost host;
  host.Attach();  // the stubs answer null
  EXPECT_EQ(wv3::DoubleToText(1.5), "");
  EXPECT_EQ(wv3::QuoteProcessedText("x"), "");
}

TEST(Wv3TextHelpers, ReadBlankSeparatedWordUnquotesAndStopsAtTheBlank) {
  struct TCase {
    const char* Text;
    const char* Word;
    const char* Rest;  // what the cursor points at afterwards
  };
  // Inside quotes a doubled quote stands for one, and an unclosed quote runs to the end of the
  // text. The cursor stops on the blank after the word, not behind it. A quoted empty word and a
  // text of blanks both give "", but only the first can leave text after the cursor.
  const TCase cases[] = {
      {"  \"a\"\"b\"\"c\" next", "a\"b\"c", " next"},
      {"\tplain\tnext", "plain", "\tnext"},
      {"\"unclosed \"\" rest", "unclosed \" rest", ""},
      {"\"\" after", "", " after"},
      {"   ", "", ""},
      {"last", "last", ""},
  };
  for (const TCase& c : cases) {
    const char* cursor = c.Text;
    EXPECT_EQ(wv3::ReadBlankSeparatedWord(&cursor), c.Word) << c.Text;
    EXPECT_STREQ(cursor, c.Rest) << c.Text;
  }
}

TEST(Wv3TextHelpers, SplitTrailingNumber) {
  struct TCase {
    const char* Text;
    const char* Name;
    int32_t Number;
  };
  // Only digits at the very end count, so "a1b" has no number and gets -1, while the empty text
  // gets 0. Leading zeros are dropped, and a number too large for 32 bits is held at 2147483647.
  const TCase cases[] = {
      {"x12", "x", 12}, {"12", "", 12}, {"x", "x", -1}, {"", "", 0},
      {"a1b", "a1b", -1}, {"v007", "v", 7}, {"n99999999999", "n", 2147483647},
  };
  for (const TCase& c : cases) {
    // The junk values show that both outputs are overwritten in every case, also when there is no
    // number.
    std::string name = "junk";
    int32_t number = 123;
    wv3::SplitTrailingNumber(c.Text, &name, &number);
    EXPECT_EQ(name, c.Name) << c.Text;
    EXPECT_EQ(number, c.Number) << c.Text;
  }
}

TEST(Wv3TextHelpers, CommaPairsFollowTheCommaTextRules) {
  struct TCase {
    const char* Text;
    const char* First;
    const char* Second;
  };
  // A blank separates like a comma unless it is inside quotes, parts after the second are ignored,
  // and a missing part is empty.
  const TCase cases[] = {
      {"a,b,c", "a", "b"},
      {"  a b", "a", "b"},
      {"\"x, y\",z", "x, y", "z"},
      {"\"say \"\"hi\"\"\", 2", "say \"hi\"", "2"},
      {",b", "", "b"},
      {"a,", "a", ""},
      {"only", "only", ""},
      {"", "", ""},
  };
  for (const TCase& c : cases) {
    QString first, second;
    wv3::SplitCommaPair(QString::fromUtf8(c.Text), &first, &second);
    EXPECT_EQ(first.toStdString(), c.First) << c.Text;
    // Parts are counted from 0, so 1 asks for the second.
    EXPECT_EQ(wv3::CommaPairPartUtf8(QString::fromUtf8(c.Text), 1), c.Second) << c.Text;
  }
}

TEST(Wv3TextHelpers, LinesOfStringLists) {
  const QStringList lines = {" ", "\ta b\r", "", "  c  "};
  // A negative index starts the search at the first line. Each call then goes on after the line it
  // found last: -5 leads to 1, then to 3, then to false. The found line is trimmed at its ends
  // only, so "a b" keeps its inner blank.
  int index = -5;
  QString line;
  ASSERT_TRUE(wv3::NextNonEmptyLine(lines, &index, &line));
  EXPECT_EQ(index, 1);
  EXPECT_EQ(line, QStringLiteral("a b"));
  ASSERT_TRUE(wv3::NextNonEmptyLine(lines, &index, &line));
  EXPECT_EQ(index, 3);
  EXPECT_EQ(line, QStringLiteral("c"));
  EXPECT_FALSE(wv3::NextNonEmptyLine(lines, &index, &line));
  EXPECT_EQ(wv3::FirstNonEmptyLine(&lines), QStringLiteral("a b"));
  EXPECT_EQ(wv3::FirstNonEmptyLine(nullptr), QString());
  const QStringList blank = {" ", "\t"};
  EXPECT_EQ(wv3::FirstNonEmptyLineUtf8(&blank), "");
  // The lines are joined with LF, and neither the CR nor the empty last line leaves a trace.
  EXPECT_EQ(wv3::ListTextToUtf8({" x\r", "y", ""}), "x\ny");
}

TEST(Wv3TextHelpers, TextToLinesSplitsAsAStringListTakesItsText) {
  struct Case {
    const char* Text;
    // LF, CR and CR LF each end one line, and a break at the end starts no further one. In
    // "a\n\r\nb" the LF and the CR LF are two breaks, which leaves an empty line between them.
    QStringList Lines;
  } const cases[] = {
      {"", {}},
      {"a", {"a"}},
      {"a\n", {"a"}},
      {"a\r\nb\rc\nd", {"a", "b", "c", "d"}},
      {"\n\n", {"", ""}},
      {"a\n\r\nb", {"a", "", "b"}},
  };
  for (const Case& c : cases) EXPECT_EQ(wv3::TextToLines(QString::fromUtf8(c.Text)), c.Lines) << c.Text;
}

TEST(Wv3TextHelpers, SmallTextRules) {
  EXPECT_TRUE(wv3::TextStartsWith("QEL.Wv3.X", "QEL.Wv3."));
  EXPECT_FALSE(wv3::TextStartsWith("QE", "QEL"));
  // A null text starts with nothing, not even with the empty prefix.
  EXPECT_FALSE(wv3::TextStartsWith(nullptr, ""));
  EXPECT_EQ(wv3::CharToUtf8(U'ж'), "ж");
  EXPECT_EQ(wv3::CharToUtf8(U'a'), "a");
  // Character 0 gives an empty string, not a string holding one zero byte.
  EXPECT_EQ(wv3::CharToUtf8(0), std::string());
  EXPECT_STREQ(wv3::SkipBlanks(" \t x"), "x");
  // The start counts from 1: position 2 and length 3 of "abcdef" give "bcd". A length past the end
  // is cut short.
  EXPECT_EQ(wv3::Utf8Copy("abcdef", 2, 3), "bcd");
  EXPECT_EQ(wv3::Utf8Copy("abc", 3, 10), "c");
  EXPECT_EQ(wv3::BytesToHex("\x01\xAB\xff", 3), "01ABFF");
  EXPECT_EQ(wv3::BytesToHex("", 0), "");
  // Removes each CR, so a lone one joins "b" and "c"; CrLfToLf below changes only the CR LF pair
  // and keeps a lone CR.
  EXPECT_EQ(wv3::NormalizeLineBreaks("a\r\nb\rc\n"), "a\nbc\n");
  EXPECT_EQ(wv3::CrLfToLf(QStringLiteral("a\r\nb\rc")), QStringLiteral("a\nb\rc"));
  EXPECT_EQ(wv3::PadWithSpaces(QStringLiteral("T")), QStringLiteral(" T "));
  // Blanks already present are not doubled, and an empty text stays empty.
  EXPECT_EQ(wv3::PadWithSpaces(QStringLiteral(" T ")), QStringLiteral(" T "));
  EXPECT_EQ(wv3::PadWithSpaces(QString()), QString());
  EXPECT_EQ(wv3::AppendSpace(QStringLiteral("a")), QStringLiteral("a "));
  EXPECT_EQ(wv3::AppendSpace(QStringLiteral("a ")), QStringLiteral("a "));
  EXPECT_EQ(wv3::AppendSpace(QString()), QString());
  uint32_t word = 0x10;
  // 0x10 with 0x3 set gives 0x13; clearing 0x11 from that leaves 0x2.
  wv3::SetOrClearBits(&word, 0x3, true);
  EXPECT_EQ(word, 0x13u);
  wv3::SetOrClearBits(&word, 0x11, false);
  EXPECT_EQ(word, 0x2u);
}

TEST(Wv3TextHelpers, ReservedWordsAreExactAndCaseSensitive) {
  for (const char* word : {"__declspec", "int", "long", "while", "stdcall", "dllexport"})
    EXPECT_TRUE(wv3::IsReservedWord(word)) << word;
  for (const char* word : {"Int", "main", "bool", "INT", "", "whilex"})
    EXPECT_FALSE(wv3::IsReservedWord(word)) << word;
}

TEST(Wv3TableInterval, FindsTheIntervalOfTheFirstColumn) {
  // Has to equal the host's HugeDouble, otherwise the rows with `h` would be searched as ordinary
  // numbers.
  const double h = -1.5e308;  // the fake program's no-value double
  struct TCase {
    std::vector<double> Column;
    double X;
    int32_t Lower, Upper;
    wv3::TTableInterval Code;
  };
  // An X on the last value belongs to the last interval, so 3 gives rows 2 and 3. Outside the
  // table the nearest interval is returned and the code tells the side. Fewer than two rows give
  // none, and so does a no-value row, even where 3.5 lies between the good rows 3 and 4.
  const TCase cases[] = {
      {{0, 1, 2, 3}, 3, 2, 3, wv3::TableIntervalInside},
      {{0, 1, 2, 3}, 1.5, 1, 2, wv3::TableIntervalInside},
      {{0, 1, 2, 3}, 0, 0, 1, wv3::TableIntervalInside},
      {{0, 1, 2, 3}, -1, 0, 1, wv3::TableIntervalBelow},
      {{0, 1, 2, 3}, 5, 2, 3, wv3::TableIntervalAbove},
      {{0, 10}, 4, 0, 1, wv3::TableIntervalInside},
      {{7}, 7, 0, 0, wv3::TableIntervalNone},
      {{}, 1, 0, 0, wv3::TableIntervalNone},
      {{h, 1, 2}, 1.5, 0, 0, wv3::TableIntervalNone},
      {{0, 1, h}, 0.5, 0, 0, wv3::TableIntervalNone},
      {{0, 1, h, 3, 4}, 3.5, 0, 0, wv3::TableIntervalNone},
  };
  TFakeHost host;
  host.Attach();
  for (const TCase& c : cases) {
    // Two columns: the search reads column 0 of each row only.
    std::vector<double> table;
    // The -99 in the second column would upset the result if the search stepped by one value
    // instead of by one row.
    for (double v : c.Column) table.insert(table.end(), {v, -99.0});
    // Starts at -7 so that the expected 0 must have been written, also when no interval is found.
    int32_t lower = -7, upper = -7;
    const auto code = wv3::FindTableInterval(table.empty() ? nullptr : table.data(),
                                             static_cast<int32_t>(c.Column.size()), 2, c.X,
                                             &lower, &upper);
    EXPECT_EQ(code, c.Code) << c.X << " in " << c.Column.size();
    EXPECT_EQ(lower, c.Lower) << c.X;
    EXPECT_EQ(upper, c.Upper) << c.X;
  }
  // A table with no rows is never read.
  const double one = 1;
  int32_t lower = 0, upper = 0;
  EXPECT_EQ(wv3::FindTableInterval(&one, 0, 1, 1, &lower, &upper), wv3::TableIntervalNone);
}

TEST(Wv3ComboItemsText, NumberedLinesReplaceOrAppendItems) {
  struct TCase {
    QStringList Items;
    const char* Text;
    QStringList Result;
  };
  // The number before the first "=" is an index from 0, and gaps up to it are filled with empty
  // items: "5=X" turns two items into six. Text that is no number, like "x", counts as 0, but an
  // empty or negative index is ignored. A line without "=" sets an empty item. Indexes as large as
  // 2000000 are dropped and do not grow the list.
  const TCase cases[] = {
      {{"a"}, "0=A\n2=C", {"A", "", "C"}},
      {{"a", "b"}, "5=X", {"a", "b", "", "", "", "X"}},
      {{"a", "b"}, "1=B\r\n0=A\r\n", {"A", "B"}},
      {{"a"}, "=Q\n-1=Z\n", {"a"}},
      {{"a", "b"}, "x=Y", {"Y", "b"}},
      {{"a"}, "1", {"a", ""}},
      {{"a"}, "1=p=q", {"a", "p=q"}},
      {{"a"}, "", {"a"}},
      {{"a"}, "99999999999=big\n2000000=far", {"a"}},
  };
  for (const TCase& c : cases) {
    QStringList items = c.Items;
    wv3::ApplyComboItemsText(c.Text, &items);
    EXPECT_EQ(items, c.Result) << c.Text;
  }
}

/*
 * Pins down the edge cases of small text, number and folder helpers used by the editor. The tests
 * are independent of each other and call the helpers directly, some through a table of inputs and
 * expected results. The one that changes process state is the locale test, which has to put the
 * old numeric locale back at its end.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include <clocale>

#include "tools/lexigrid/editor_helpers.h"

namespace lexigrid {
namespace {

// Each line is index=value and only the first equals sign splits, so "1=x=y" stores "x=y". An
// index out of range or an empty one changes nothing, but "abc" counts as index 0. A line without
// an equals sign empties its item, and a lone CR also ends a line.
TEST(ApplyIndexedLines, ReplacesOnlyItemsInRangeAndNeverGrows) {
  struct TCase {
    QString text;
    QStringList expected;
  } cases[] = {
      {QStringLiteral("1=Да\r\n0=Нет"), {QStringLiteral("Нет"), QStringLiteral("Да")}},
      {QStringLiteral("5=x\n-1=x\n=x"), {"a", "b"}},
      {QStringLiteral("abc=x"), {"x", "b"}},
      {QStringLiteral("1"), {"a", ""}},
      {QStringLiteral(" 1=x"), {"a", "x"}},
      {QStringLiteral("1=x=y\r0=z"), {"z", "x=y"}},
      {QString(), {"a", "b"}},
  };
  for (const TCase& c : cases) {
    QStringList items{"a", "b"};
    ApplyIndexedLines(c.text, items);
    EXPECT_EQ(items, c.expected) << c.text.toStdString();
  }
}

TEST(PadWithSpaces, AddsOneBlankWhereThereIsNone) {
  EXPECT_EQ(PadWithSpaces("Name"), " Name ");
  EXPECT_EQ(PadWithSpaces(" Name"), " Name ");
  EXPECT_EQ(PadWithSpaces("Name "), " Name ");
  EXPECT_EQ(PadWithSpaces(" Name "), " Name ");
  EXPECT_EQ(PadWithSpaces(""), "");
  // A single blank serves as both the leading and the trailing one, so nothing is added.
  EXPECT_EQ(PadWithSpaces(" "), " ");
}

TEST(CrLfToLf, TurnsPairsOnlyAndKeepsALoneCr) {
  EXPECT_EQ(CrLfToLf(QStringLiteral("a\r\nb\rc")), QStringLiteral("a\nb\rc"));
  // The first CR stays and the pair behind it becomes LF. The result looks like a pair again but
  // is not converted a second time.
  EXPECT_EQ(CrLfToLf(QStringLiteral("\r\r\n")), QStringLiteral("\r\n"));
  EXPECT_EQ(CrLfToLf(QStringLiteral("plain")), QStringLiteral("plain"));
}

TEST(ReplacePairs, AppliesPairsInOrderWithoutRescanningInsertedText) {
  EXPECT_EQ(ReplacePairs(QStringLiteral("Ошибка записи:\n%FILE"), {{"%FILE", "/tmp/a.mit"}}),
            QStringLiteral("Ошибка записи:\n/tmp/a.mit"));
  EXPECT_EQ(ReplacePairs("x", {}), "x");
  // The value of the first pair is not searched again by it, but the later
  // pair sees it.
  EXPECT_EQ(ReplacePairs("%A %a", {{"%A", "%A%B"}, {"%B", "b"}}), "%Ab %a");
  // Matches are taken from the left and do not overlap: the first two letters become b and the
  // third stays.
  EXPECT_EQ(ReplacePairs("aaa", {{"aa", "b"}}), "ba");
}

TEST(StrToDoubleLocale, FollowsTheGivenSeparatorWhateverTheCLocale) {
  // The C locale of the process must not matter.
  const char* old = std::setlocale(LC_NUMERIC, nullptr);
  // Copied because a later setlocale call may overwrite the string that the returned pointer
  // refers to.
  const std::string saved = old ? old : "C";
  // Where this locale is not installed the call changes nothing, and the cases then run under the
  // old locale.
  std::setlocale(LC_NUMERIC, "ru_RU.UTF-8");
  // With a comma the whole text must be a number, so "1,5x" gives 0. With a point the longest
  // numeric start counts: "1.5x" gives 1.5 and "1,5" gives 1.
  struct TCase {
    const char* text;
    char separator;
    double expected;
  } cases[] = {
      {"1,5", ',', 1.5},  {"1.5", ',', 1.5},  {"1,5x", ',', 0.0}, {"abc", ',', 0.0},    {" 2,25 ", ',', 2.25},
      {"1.5x", '.', 1.5}, {"1,5", '.', 1.0},  {"  -3e2z", '.', -300.0}, {"", '.', 0.0}, {"+.5", '.', 0.5},
      {"1.5,3", ',', 0.0},
  };
  for (const TCase& c : cases)
    EXPECT_DOUBLE_EQ(StrToDoubleLocale(QString::fromUtf8(c.text), QChar(c.separator)), c.expected) << c.text;
  // The locale belongs to the whole process, so leaving it changed would affect later tests.
  std::setlocale(LC_NUMERIC, saved.c_str());
}

TEST(StrToDoubleLocale, TellsWhetherANumberWasThere) {
  // Starts at 7 so that the 0 after the failed call is seen to be written by it.
  double value = 7.0;
  EXPECT_FALSE(TryStrToDoubleLocale("abc", u'.', &value));
  EXPECT_EQ(value, 0.0);
  // The value is 0 here as for "abc"; only the return value tells the two apart.
  EXPECT_TRUE(TryStrToDoubleLocale("0", u'.', &value));
  EXPECT_FALSE(TryStrToDoubleLocale("", u',', &value));
}

TEST(FormatFixed, WritesExactlyTheDecimalsWithAPoint) {
  EXPECT_EQ(FormatFixed(1234.5678, 2), "1234.57");
  EXPECT_EQ(FormatFixed(1.0, 0), "1");
  EXPECT_EQ(FormatFixed(-0.5, 3), "-0.500");
  EXPECT_EQ(FormatFixed(2.5, 8), "2.50000000");
}

TEST(ForceFolder, CreatesMissingParentsAndRefusesAnEmptyPath) {
  QTemporaryDir dir;
  const QString deep = dir.path() + "/a/b/c/";
  EXPECT_TRUE(ForceFolder(deep));
  EXPECT_TRUE(QDir(deep).exists());
  // A folder that already exists counts as success, so callers may repeat the call.
  EXPECT_TRUE(ForceFolder(deep));
  EXPECT_FALSE(ForceFolder(""));
  EXPECT_TRUE(ForceFolder("/"));
}

}  // namespace
}  // namespace lexigrid

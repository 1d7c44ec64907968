/*
 * Checks the uninstaller's text helpers as plain functions: each test passes literal input and
 * compares the result, mostly at the edges (null, empty, negative, non-ASCII). The tests share no
 * fixture and do not depend on each other's order. The two that change process-wide state, the
 * internal error format and the C locale, put the former value back before they end.
 */
#include "tools/uninstaller/text_helpers.h"

#include <gtest/gtest.h>

#include <cstring>

namespace uninstaller {
namespace {

TEST(UninstallerTexts, CharAndRepeat) {
  // Code unit 0 gives an empty text, not a one-character text holding a NUL.
  EXPECT_EQ(CharToText(0), QString());
  EXPECT_EQ(CharToText(u'Ж'), QStringLiteral("Ж"));
  EXPECT_EQ(RepeatChar(u'x', 0), QString());
  EXPECT_EQ(RepeatChar(u'x', -3), QString());
  EXPECT_EQ(RepeatChar(u'x', 1), QStringLiteral("x"));
  EXPECT_EQ(RepeatChar(u'x', 3), QStringLiteral("xxx"));
}

TEST(UninstallerTexts, PlaceholdersMatchInsideLongerNamesAndInOrder) {
  // Names match as plain substrings with no word boundary, so "%NAME" also hits the start of
  // "%NAME2" and leaves the "2" behind. Where one name begins another, the longer one has to come
  // first in the list.
  EXPECT_EQ(ReplacePlaceholders(QStringLiteral("%NAME and %NAME2"), u"%NAME", u"x"),
            QStringLiteral("x and x2"));
  // A later pair sees what an earlier one put in; a pair never re-scans its
  // own value.
  EXPECT_EQ(ReplacePlaceholders(QStringLiteral("%A"), u"%A", u"%B%A", u"%B", u"b"),
            QStringLiteral("b%A"));
  // A null value is the empty text; the list ends at a null name.
  const char16_t* list[] = {u"%A", nullptr, nullptr, u"%B"};
  // The list is read as name, value, name, value. The second null stands where a name belongs, so
  // u"%B" behind it is not read and "[%B]" stays.
  EXPECT_EQ(ReplacePlaceholdersList(QStringLiteral("[%A][%B]"), list), QStringLiteral("[][%B]"));
  EXPECT_EQ(InsertNumber(QStringLiteral("Error %d (%d)"), -5), QStringLiteral("Error -5 (-5)"));
}

TEST(UninstallerTexts, InternalErrorTextUsesTheCurrentFormat) {
  EXPECT_EQ(InternalErrorText(6), QStringLiteral("Внутренняя ошибка (6)"));
  // The format is a global that other tests read too. The checks are EXPECT, which carry on after
  // a failure, so the restoring line is still reached.
  const QString saved = InternalErrorFormat;
  InternalErrorFormat = QStringLiteral("Internal error %d");
  EXPECT_EQ(InternalErrorText(12), QStringLiteral("Internal error 12"));
  InternalErrorFormat = saved;
}

TEST(UninstallerTexts, SplitAtFirstSeparator) {
  struct Case {
    const char* text;
    const char* before;
    const char* after;
  } cases[] = {
      {"a=b=c", "a", "b=c"}, {"=b", "", "b"}, {"abc", "abc", ""}, {"", "", ""}, {"=", "", ""},
      {"a;b=c", "a", "b=c"},  // the first byte of the set ends the part
  };
  for (const Case& c : cases) {
    // Declared inside the loop so that a part left unwritten would show as empty, not as the
    // previous case's value.
    QString before, after;
    SplitAtFirstOfW(QString::fromUtf8(c.text), before, after, "=;");
    EXPECT_EQ(before, QString::fromUtf8(c.before)) << c.text;
    EXPECT_EQ(after, QString::fromUtf8(c.after)) << c.text;
  }
  QString before, after;
  // Both parts are trimmed, on the separator's side too: the blank and tab before "=" go as well
  // as the outer blanks.
  SplitAtFirstOfTrimmed(QStringLiteral("  Data \t= E:\\Store  "), before, after, "=");
  EXPECT_EQ(before, QStringLiteral("Data"));
  EXPECT_EQ(after, QStringLiteral("E:\\Store"));
  // Non-ASCII text survives the byte-wise split.
  SplitAtFirstOfW(QStringLiteral("Язык=Русский"), before, after, "=");
  EXPECT_EQ(before, QStringLiteral("Язык"));
  EXPECT_EQ(after, QStringLiteral("Русский"));
}

TEST(UninstallerTexts, IndexedLines) {
  const QString text = QStringLiteral("2=x\r\n-1=y\r\nq=z");
  QStringList plain{QStringLiteral("a")};
  // A key that is not a number counts as index 0, so "z" replaces "a". Index 2 lies past the
  // one-item list and -1 below it; without extending, both lines are dropped.
  PutIndexedLines(text, plain, false);
  EXPECT_EQ(plain, QStringList{QStringLiteral("z")});
  QStringList extended{QStringLiteral("a")};
  // Extending grows the list to reach index 2 and fills the gap at 1 with an empty text. The
  // negative index is still dropped.
  PutIndexedLines(text, extended, true);
  EXPECT_EQ(extended, (QStringList{QStringLiteral("z"), QString(), QStringLiteral("x")}));
  QStringList untouched{QStringLiteral("a")};
  PutIndexedLines(QString(), untouched, true);
  // An empty key is skipped; unlike "q" above it does not count as index 0.
  PutIndexedLines(QStringLiteral("=x"), untouched, true);
  EXPECT_EQ(untouched, QStringList{QStringLiteral("a")});
}

TEST(UninstallerTexts, BlanksLineBreaksAndFirstLine) {
  EXPECT_EQ(PadWithBlanks(QStringLiteral("ab")), QStringLiteral(" ab "));
  EXPECT_EQ(PadWithBlanks(QStringLiteral(" ab")), QStringLiteral(" ab "));
  // A single blank serves as both the leading and the trailing one, so nothing is added.
  EXPECT_EQ(PadWithBlanks(QStringLiteral(" ")), QStringLiteral(" "));
  EXPECT_EQ(PadWithBlanks(QString()), QString());
  // Only the CR LF pair is turned into LF; the lone CR between b and c stays.
  EXPECT_EQ(ToLfText(QStringLiteral("a\r\nb\rc\n")), QStringLiteral("a\nb\rc\n"));
  EXPECT_EQ(FirstLine(QStringLiteral("one\r\ntwo")), QStringLiteral("one"));
  EXPECT_EQ(FirstLine(QStringLiteral("\ntwo")), QString());
  EXPECT_EQ(FirstLine(QString()), QString());
}

TEST(UninstallerTexts, RandomNamesComeFromTheAlphabet) {
  // The length is raised to at least 1, so a caller never gets an empty name.
  EXPECT_EQ(RandomName(0).size(), 1);
  EXPECT_EQ(RandomName(-4).size(), 1);
  const QString alphabet = QString::fromUtf16(kRandomNameAlphabet);
  EXPECT_EQ(alphabet.size(), 63);
  const QString name = RandomName(32);
  ASSERT_EQ(name.size(), 32);
  for (const QChar c : name) EXPECT_TRUE(alphabet.contains(c)) << static_cast<int>(c.unicode());
  // Two equal 32-character names are too unlikely to happen by chance; equality would mean the
  // generator repeats itself.
  EXPECT_NE(RandomName(32), name);
}

TEST(UninstallerTexts, WideToUtf8CountsBytesWithoutTheTerminator) {
  // Starts at a wrong value, so the later 0 proves that the call wrote it.
  uint32_t count = 99;
  char* empty = WideToUtf8AllocLen(u"", &count);
  ASSERT_NE(empty, nullptr);
  EXPECT_EQ(count, 0u);
  EXPECT_EQ(empty[0], 0);
  FreeUtf8Buffer(empty);

  count = 99;
  // Null input gives a null buffer, while empty input gives a real one holding just the
  // terminator. The count is set to 0 in both cases.
  EXPECT_EQ(WideToUtf8AllocLen(nullptr, &count), nullptr);
  EXPECT_EQ(count, 0u);

  // The surrogate pair is one code point, U+1F600, which takes four bytes in UTF-8; with the "A"
  // that makes 5.
  const char16_t pair[] = {u'A', 0xD83D, 0xDE00, 0};
  char* bytes = WideToUtf8AllocLen(pair, &count);
  EXPECT_EQ(count, 5u);
  // Compares six bytes, one more than the count, to include the terminator.
  EXPECT_EQ(std::memcmp(bytes, "A\xF0\x9F\x98\x80", 6), 0);
  FreeUtf8Buffer(bytes);

  // Lone surrogates become "_".
  const char16_t lone[] = {0xDC00, u'b', 0xD800, 0};
  EXPECT_EQ(WideToUtf8(lone), "_b_");
  EXPECT_EQ(WideToUtf8(static_cast<const char16_t*>(nullptr)), "");
}

TEST(UninstallerTexts, IndexOfTextIgnoresCase) {
  const QStringList list{QStringLiteral("Deutsch"), QStringLiteral("English")};
  EXPECT_EQ(IndexOfTextIgnoreCase(&list, QStringLiteral("ENGLISH")), 1);
  EXPECT_EQ(IndexOfTextIgnoreCase(&list, QStringLiteral("Français")), -1);
  EXPECT_EQ(IndexOfTextIgnoreCase(nullptr, QStringLiteral("x")), -1);
  const QStringList cyrillic{QStringLiteral("Русский")};
  // Case is ignored beyond ASCII as well.
  EXPECT_EQ(IndexOfTextIgnoreCase(&cyrillic, QStringLiteral("РУССКИЙ")), 0);
}

TEST(UninstallerTexts, FormatUtf8IgnoresTheDecimalLocale) {
  const char* saved = setlocale(LC_ALL, nullptr);
  // Copied because the pointer from setlocale may be overwritten by the next setlocale call.
  const std::string keep = saved ? saved : "C";
  setlocale(LC_ALL, "ru_RU.UTF-8");
  EXPECT_EQ(FormatUtf8("\"%d.%d.%d\",%d\n", 2, 0, 4, 0), "\"2.0.4\",0\n");
  setlocale(LC_ALL, keep.c_str());
}

}  // namespace
}  // namespace uninstaller

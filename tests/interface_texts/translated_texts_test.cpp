/*
 * Checks the path from a text in the program to its translated form, and the report written when a
 * translation is wrong. A lookup needs a current language and a file entry matching group, key and
 * kind; if one of them fails, the default text is used. Placeholders are then replaced by plain
 * text substitution. Problem reports are built from translatable texts as well and go line by line
 * into a TTextLines list, which may refuse further lines.
 */
#include "interface_texts/translated_texts.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "interface_texts/placeholders.h"
#include "interface_texts/translation_problems.h"
#include "language_fixture.h"

namespace {
class TranslatedTexts : public TLanguageFixture {};

// A list that holds at most `limit` lines and then refuses more.
class TLimitedLines : public TTextLines {
 public:
  // The limit is fixed at construction; 0 gives a list that refuses even its first line.
  explicit TLimitedLines(int32_t limit) : limit_(limit) {}
  int32_t Count() const override { return static_cast<int32_t>(lines.size()); }
  // QStringList::value returns an empty string for an index out of range instead of asserting.
  QString Line(int32_t index) const override { return lines.value(index); }
  void Add(const QString& line) override {
    // Throwing is how a full list refuses, so AddProblemLine has to catch this and turn it into a
    // false result.
    if (Count() >= limit_) throw std::length_error("full");
    lines.append(line);
  }
  void Delete(int32_t index) override { lines.removeAt(index); }
  QStringList lines;

 private:
  int32_t limit_;
};
}  // namespace

TEST(Placeholders, PlainReplacementInListOrder) {
  // Pairs are name, value, name, value. The order matters: with %A to %B followed by %B to b, "%A"
  // ends as "b", while %A to a followed by %B to %A leaves "%A" standing, because its pair has
  // already been used.
  struct Case {
    const char16_t* text;
    std::vector<const char*> pairs;
    const char* expected;
  } cases[] = {
      {u"%NAME и %NAME", {"%NAME", "x"}, "x и x"},                  // every occurrence
      {u"%A", {"%A", "%B", "%B", "b"}, "b"},                         // a later name is filled
      {u"%B", {"%A", "a", "%B", "%A"}, "%A"},                        // an earlier one stays
      {u"[%A]", {"%A", nullptr}, "[]"},                              // null value: removed
      {u"%A%A", {"%A", "%A%A"}, "%A%A%A%A"},                         // no re-scan of inserts
      {u"x", {"", "never"}, "x"},                                    // empty name: no match
      {nullptr, {"%A", "a"}, ""},
  };
  for (const Case& c : cases) {
    std::vector<const char*> list = c.pairs;
    // The null name ends the list. In the row with a null value the list is "%A", null, null: the
    // first null is a value and removes the placeholder, the second one stops the scan.
    list.push_back(nullptr);
    EXPECT_EQ(ReplacePlaceholdersV(c.text, list.data()), c.expected);
  }
  EXPECT_EQ(ReplacePlaceholders(u"%OLD в\n%NAME", "%OLD", "a", "%NAME", "b"), "a в\nb");
  EXPECT_EQ(ReplacePlaceholdersUtf8("%s: %d", "%s", "x", "%d", "1"), "x: 1");
  EXPECT_EQ(InsertNumber(u"%d из %d", -12), "-12 из -12");
  EXPECT_EQ(InsertNumberUtf8("соединений: %d", 3), "соединений: 3");
  EXPECT_EQ(InsertString(u"Файл %s", "a.txt"), "Файл a.txt");
}

TEST(TranslationProblems, ScanNumberText) {
  // True means the text holds something beyond a number and its punctuation. A letter may belong
  // to a number by its position: the exponent in "1E+3" passes, but in "e1" it has no digit before
  // it; the suffix in "2G" passes, but "1gx" has a letter too many. Null and empty text give
  // false.
  struct Case {
    const char* text;
    bool expected;
  } cases[] = {
      {nullptr, false}, {"", false},        {"1.5e-5", false}, {"12, (3) 4", false},
      {"1E+3", false},  {"e1", true},       {"1gx", true},     {"Текст", true},
      {"a", true},      {"\x7f", true},     {"-", false},      {"2G", false},
  };
  for (const Case& c : cases) EXPECT_EQ(ScanNumberText(c.text), c.expected) << (c.text ? c.text : "null");
}

TEST_F(TranslatedTexts, DefaultWithoutLanguageEvenWhenAFileExists) {
  WriteLanguageFile(ProgramFolder(), "English", {{"Messages", "MemMsg", 2, "Out of memory"}});
  // The file is already on disk, but with no language chosen it is not consulted.
  EXPECT_EQ(TranslatedText(nullptr, "MemMsg", 2, u"Память"), "Память");
  UseLanguage("English");
  // A null group stands for "Messages" here too.
  EXPECT_EQ(TranslatedText(nullptr, "MemMsg", 2, u"Память"), "Out of memory");
  // The kind is part of the match: the entry is stored as 2, so asking for 3 finds nothing. A null
  // key likewise falls back to the default.
  EXPECT_EQ(TranslatedText("Messages", "MemMsg", 3, u"Память"), "Память");
  EXPECT_EQ(TranslatedText(nullptr, nullptr, 2, u"Память"), "Память");
  EXPECT_EQ(TranslatedText(nullptr, "MemMsg", 2, nullptr), "Out of memory");
  // With neither a translation nor a default the result is an empty string.
  EXPECT_EQ(TranslatedText(nullptr, "Other", 2, nullptr), "");
  EXPECT_EQ(TranslatedMessage("X", "Y", 2, u"%d шт.", "%d", "5"), "5 шт.");
}

TEST_F(TranslatedTexts, AlignmentText) {
  // The code combines two positions: code / 3 runs left, centre, right and code % 3 runs top,
  // middle, bottom. Code 8 gives 2 and 2, right and bottom; code 1 gives 0 and 1, left and middle.
  EXPECT_EQ(AlignmentText(0), "Положение текста: слева сверху");
  EXPECT_EQ(AlignmentText(8), "Положение текста: справа снизу");
  EXPECT_EQ(AlignmentText(4), "Положение текста: по центру посередине");
  // Words are looked up when the text is built, so the replacement shows in the next call. The
  // fixture's TearDown resets it.
  SetGeneralWord(gwText_Hleft, QStringLiteral("left"));
  EXPECT_EQ(AlignmentText(1), "Положение текста: left посередине");
}

TEST_F(TranslatedTexts, ProblemReports) {
  QStringList lines;
  TStringListLines list(lines);
  // The number after the flag says what went wrong: -1 is no problem, -2 is a missing translation,
  // and 3 or 12 is the file line of an empty one. The flag decides whether empty translations are
  // reported at all.
  ReportTranslationProblem(&list, false, "a", true, -1, 5, nullptr);
  ReportTranslationProblem(&list, false, "a", false, 3, 5, nullptr);  // empty ones not asked for
  EXPECT_TRUE(lines.isEmpty());
  ReportTranslationProblem(nullptr, false, "a", true, -2, 5, nullptr);

  // The full form has four lines: error, current text, owner, purpose. Quotes are escaped in the
  // text but not in the owner line.
  ReportTranslationProblem(&list, true, "x\"y", true, 12, 5, "Блок \"B1\"");
  ASSERT_EQ(lines.size(), 4);
  EXPECT_EQ(lines[0], QStringLiteral(" Ошибка: пустой текст перевода в строке файла 12"));
  EXPECT_EQ(lines[1], QStringLiteral("   Текущий текст: \"x\\\"y\" (несколько строк)"));
  EXPECT_EQ(lines[2], QStringLiteral("   Блок \"B1\""));
  EXPECT_EQ(lines[3], QStringLiteral("   Назначение: внутренний параметр блока"));

  lines.clear();
  // This type has no purpose line, and a null owner drops the owner line, which leaves two lines.
  ReportTranslationProblem(&list, false, "t", false, -2, -100000, nullptr);
  EXPECT_EQ(lines, QStringList({QStringLiteral(" Ошибка: в файле нет перевода для текста"),
                                QStringLiteral("   Текущий текст: \"t\"")}));
  lines.clear();
  ReportTranslationProblem(&list, false, "t", false, -7, -150000, nullptr);
  EXPECT_EQ(lines.value(0), QStringLiteral(" Неизвестная ошибка"));
  // With no owner the purpose moves up from index 3 to 2. value() is used so that a missing line
  // fails the comparison instead of asserting inside Qt.
  EXPECT_EQ(lines.value(2),
            QStringLiteral("   Назначение: внутренний параметр автокомпилируемого блока"));
  lines.clear();
  ReportTranslationProblem(&list, false, "t", false, -2, -8, nullptr);
  EXPECT_EQ(lines.value(2), QStringLiteral("   Назначение: имя шины"));
  lines.clear();
  ReportTranslationProblem(&list, false, "t", false, -2, -14, nullptr);
  EXPECT_EQ(lines.value(2), QStringLiteral("   Назначение: неизвестный тип"));
}

TEST_F(TranslatedTexts, TranslatedProblemTexts) {
  UseLanguage("English");
  WriteLanguageFile(ProgramFolder(), "English",
                    {{"TextTranslation", "Message_CurrentTextSingle", 2, "Text: %TEXT"},
                     {"TextTranslation", "Type_BusName", 2, "bus name"},
                     {"TextTranslation", "Message_Type", 2, "Kind: %s"}});
  QStringList lines;
  TStringListLines list(lines);
  ReportTranslationProblem(&list, false, "t", false, -2, -8, nullptr);
  // The indent and the quotes come from the report code, as the translation holds neither.
  EXPECT_EQ(lines.value(1), QStringLiteral("   Text: \"t\""));
  // Two lookups are combined: the translated type name is put into the translated "%s" line.
  EXPECT_EQ(lines.value(2), QStringLiteral("   Kind: bus name"));
}

TEST_F(TranslatedTexts, ARefusingListIsClosed) {
  TLimitedLines list(3);
  EXPECT_TRUE(AddProblemLine(&list, "one"));
  EXPECT_TRUE(AddProblemLine(&list, "two"));
  EXPECT_TRUE(AddProblemLine(&list, "three"));
  // The refused fourth line costs the third: "three" is removed to make room for the notice that
  // there are too many errors, so the reader can see the list is cut short.
  EXPECT_FALSE(AddProblemLine(&list, "four"));
  ASSERT_EQ(list.lines.size(), 3);
  EXPECT_EQ(list.lines[2], QStringLiteral("**** Слишком много ошибок"));
  EXPECT_FALSE(AddProblemLine(&list, "five"));  // closed
  EXPECT_EQ(list.lines.size(), 3);
  // A report into a closed list stops at its first line.
  ReportTranslationProblem(&list, false, "t", true, -2, 1, "owner");
  EXPECT_EQ(list.lines.size(), 3);
  EXPECT_FALSE(AddProblemLine(nullptr, "x"));

  // There is no last line to give up for the notice, so the call must return false without
  // deleting from an empty list.
  TLimitedLines none(0);  // refuses everything and has nothing to drop
  EXPECT_FALSE(AddProblemLine(&none, "x"));
  EXPECT_TRUE(none.lines.isEmpty());
}

// Display names, keywords, cell sizes and size macros of the type letters.
#include <gtest/gtest.h>

#include "variables/direction_letters.h"
#include "variables/type_letters.h"

namespace {

// One row ties together everything known about a letter. The lower-case name is stored separately
// because it is not always the display name in small letters: V has a shortened display name and a
// full lower one.
struct TLetterCase {
  char letter;
  const char16_t* display;
  const char16_t* lower;
  const char* keyword;
  int32_t size;
  const char* macro;
};

// The sizes are those of the value cell, not of the contents: a string and a structure take eight
// bytes each, a matrix 16. The structure letter has a keyword but no display name.
const TLetterCase kLetters[] = {
    {'D', u"double", u"double", "double", 8, "ZPX_VSZ_D"},
    {'F', u"float", u"float", "float", 4, "ZPX_VSZ_F"},
    {'I', u"int", u"int", "int", 4, "ZPX_VSZ_I"},
    {'H', u"short", u"short", "short", 2, "ZPX_VSZ_H"},
    {'C', u"char", u"char", "char", 1, "ZPX_VSZ_C"},
    {'L', u"Логический", u"логический", "logical", 1, "ZPX_VSZ_L"},
    {'S', u"Сигнал", u"сигнал", "signal", 1, "ZPX_VSZ_S"},
    {'A', u"Строка", u"строка", "string", 8, "ZPX_VSZ_A"},
    {'V', u"Произв.", u"произвольный", "runtime", 16, "ZPX_VSZ_V"},
    {'M', u"Матрица", u"матрица", "matrix", 16, "ZPX_VSZ_M"},
    {'{', u"", u"", "struct", 8, "ZPX_VSZ_STRUCT"},
};

TEST(TypeLetters, TableOfEveryLetter) {
  for (const TLetterCase& c : kLetters) {
    SCOPED_TRACE(c.letter);
    EXPECT_EQ(VarTypeDisplayName(c.letter, false), QString::fromUtf16(c.display));
    EXPECT_EQ(VarTypeDisplayName(c.letter, true), QString::fromUtf16(c.lower));
    EXPECT_STREQ(TypeKeyword(c.letter), c.keyword);
    // Keyword and letter must map to each other both ways, so no two rows may share a keyword.
    EXPECT_EQ(TypeLetterFromKeyword(c.keyword), c.letter);
    EXPECT_EQ(ValueSizeOfLetter(c.letter), c.size);
    // Starting at -1 shows that the call itself sets the flag, to 1 here and to 0 for an unknown
    // letter.
    int32_t found = -1;
    EXPECT_EQ(SizeMacroName(c.letter, found), c.macro);
    EXPECT_EQ(found, 1);
  }
}

TEST(TypeLetters, LettersOutsideTheTable) {
  for (char letter : {'Q', 'X', '*', '}', '\0'}) {
    // The letter is traced as a number, since the zero character would not show as text.
    SCOPED_TRACE(static_cast<int>(letter));
    EXPECT_TRUE(VarTypeDisplayName(letter, false).isEmpty());
    // An unknown letter yields a placeholder text rather than a null pointer. The placeholder is
    // no keyword, so it does not map back to a letter.
    EXPECT_STREQ(TypeKeyword(letter), "????");
    EXPECT_EQ(ValueSizeOfLetter(letter), 0);
    int32_t found = -1;
    EXPECT_EQ(SizeMacroName(letter, found), "");
    EXPECT_EQ(found, 0);
  }
  // Keywords compare exactly: case matters.
  EXPECT_EQ(TypeLetterFromKeyword("Struct"), 0);
  EXPECT_EQ(TypeLetterFromKeyword("DOUBLE"), 0);
  EXPECT_EQ(TypeLetterFromKeyword(""), 0);
  EXPECT_EQ(TypeLetterFromKeyword("????"), 0);
}

TEST(TypeLetters, DisplayNameTableEntries) {
  EXPECT_EQ(DisplayNameTable(VtnArray), QString::fromUtf16(u"Массив"));
  EXPECT_EQ(DisplayNameTable(VtnArrayLower), QString::fromUtf16(u"массив"));
  EXPECT_EQ(DisplayNameTable(VtnByteBlock), QString::fromUtf16(u"набор байтов"));
  // VtnCount and -1 lie just outside the table on either side, and both give an empty name.
  EXPECT_TRUE(DisplayNameTable(VtnCount).isEmpty());
  EXPECT_TRUE(DisplayNameTable(-1).isEmpty());
}

// The way back is not one to one: the matrix and array names, in both spellings, all give M. The
// match is exact, so "Double" with a capital already counts as a structure name.
TEST(TypeLetters, LetterFromDisplayName) {
  const struct {
    const char16_t* text;
    char letter;
  } cases[] = {
      {u"int", 'I'},          {u"double", 'D'},  {u"float", 'F'},     {u"char", 'C'},
      {u"short", 'H'},        {u"Логический", 'L'}, {u"логический", 'L'}, {u"Сигнал", 'S'},
      {u"сигнал", 'S'},       {u"Строка", 'A'},  {u"строка", 'A'},    {u"Произв.", 'V'},
      {u"произвольный", 'V'}, {u"Матрица", 'M'}, {u"матрица", 'M'},   {u"Массив", 'M'},
      {u"массив", 'M'},
      // Anything else is taken for a structure type name.
      {u"Double", '{'},       {u"", '{'},        {u"TPoint", '{'},    {u"набор байтов", '{'},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(QString::fromUtf16(c.text).toStdString());
    EXPECT_EQ(TypeLetterFromDisplayName(QString::fromUtf16(c.text)), c.letter);
  }
}

TEST(TypeLetters, TypeStringDisplayText) {
  EXPECT_EQ(TypeStringDisplayText("D", ""), QStringLiteral("double"));
  // Each leading M adds one pair of brackets, and the letter after them names the element, so MMI
  // reads as two pairs and then int.
  EXPECT_EQ(TypeStringDisplayText("MMI", ""), QStringLiteral("[ ][ ]int"));
  EXPECT_EQ(TypeStringDisplayText("MS", ""), QStringLiteral("[ ]") + QString::fromUtf16(u"Сигнал"));
  // For a structure element the given type name is shown, and the field letters between the braces
  // are not.
  EXPECT_EQ(TypeStringDisplayText("M{ID}", "TPoint"), QStringLiteral("[ ]TPoint"));
  EXPECT_EQ(TypeStringDisplayText("{D}", "Точка"), QString::fromUtf16(u"Точка"));
  // Without a known element letter only the brackets remain. An empty type text stays empty even
  // when a type name is given.
  EXPECT_EQ(TypeStringDisplayText("MM", ""), QStringLiteral("[ ][ ]"));
  EXPECT_EQ(TypeStringDisplayText("", "TPoint"), QString());
  EXPECT_EQ(TypeStringDisplayText("MQ", ""), QStringLiteral("[ ]"));
}

TEST(DirectionLetters, ClassesAndMenuMark) {
  const struct {
    uint8_t letter;
    bool input, output, upper;
    // The plain form is more than a change to lower case: it keeps only the input and output
    // letters, so x gives 0 there but stays x in the lower form.
    uint8_t plain, upperForm, lowerForm;
  } cases[] = {
      {'I', true, false, true, 'i', 'I', 'i'},  {'i', true, false, false, 'i', 'I', 'i'},
      {'O', false, true, true, 'o', 'O', 'o'},  {'o', false, true, false, 'o', 'O', 'o'},
      {0, false, false, false, 0, 0, 0},        {'x', false, false, false, 0, 'X', 'x'},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.letter));
    EXPECT_EQ(IsInputLetter(c.letter), c.input);
    EXPECT_EQ(IsOutputLetter(c.letter), c.output);
    // Internal means neither input nor output, so zero and the unrelated letter x both belong to
    // it.
    EXPECT_EQ(IsInternalLetter(c.letter), !c.input && !c.output);
    EXPECT_EQ(IsUpperDirLetter(c.letter), c.upper);
    EXPECT_EQ(PlainDirLetter(c.letter), c.plain);
    EXPECT_EQ(ToUpperLetter(c.letter), c.upperForm);
    EXPECT_EQ(ToLowerLetter(c.letter), c.lowerForm);
  }
}

}  // namespace

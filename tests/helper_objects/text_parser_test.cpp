/*
 * Drives the text reader through the service functions and the generic accessors: a text is set,
 * then each read takes the next word and moves on. A read returns a keyword's id or one of three
 * general ids, for a plain word, a line end and the end of the text, which are -1, -2 and -3 until
 * changed. Number properties read from the same position, so the order of reads matters
 * throughout. The number tests also depend on the program-wide locale and the StdAtof setting,
 * which their fixture saves and restores.
 */
#include <gtest/gtest.h>

#include <QLocale>

#include <cmath>
#include <string>
#include <vector>

#include "foundation/shell_services.h"
#include "helper_objects/helper_objects_set.h"
#include "helper_objects/simple_parser_helper.h"
#include "service_api/zpx_model_api.h"

namespace {

// The tests create readers and leave them in the program's set; emptying it here is what frees
// them.
class TextParserTest : public ::testing::Test {
 protected:
  void TearDown() override { HelperObjects().DeleteAll(); }
};

struct TReadWord {
  int32_t Id;
  char Kind;
  std::string Word;
};

// Makes a fixed number of reads instead of stopping at the end, so that a test can also see what
// reads past the end give. Each read must set the word pointer, at the end of the text too,
// because a std::string cannot be built from null. The word is copied at once, before the next
// read.
std::vector<TReadWord> ReadAll(void* parser, int reads, bool lookUp = true) {
  std::vector<TReadWord> words;
  for (int i = 0; i < reads; ++i) {
    const char* word = nullptr;
    const char* rest = nullptr;
    char kind = 'z';
    const int32_t id = zpxSTRGetWordA(parser, &word, &rest, &kind, lookUp ? 1 : 0);
    words.push_back({id, kind, word});
  }
  return words;
}

// With the flag at 1 letter case is ignored and "begin" finds BEGIN; with 0 the same word gets the
// plain id -1. The kind is the word's first character, the quote for a quoted string, the line end
// itself, or 0 at the end. Five reads use up the text and the last three repeat -3.
TEST_F(TextParserTest, KeywordsWithAndWithoutCase) {
  const std::string text = "BEGIN x \"a b\" END\n";
  for (const bool caseFlag : {true, false}) {
    void* p = zpxSTRCreateTextReader(caseFlag ? 1 : 0);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(zpxSTRAddKeywordA(p, "begin", 10), 10);
    EXPECT_EQ(zpxSTRAddKeywordA(p, "end", 11), 11);
    EXPECT_EQ(zpxSTRAddKeywordA(p, "a b", 12), 12);  // a quoted string is looked up too
    zpxSetObjectStrA(p, 4, 0, text.c_str());
    const auto words = ReadAll(p, 8);
    const int32_t kw = caseFlag ? 10 : -1;
    const int32_t kwEnd = caseFlag ? 11 : -1;
    const std::vector<std::pair<int32_t, char>> expected = {
        {kw, 'B'}, {-1, 'x'}, {12, '"'}, {kwEnd, 'E'}, {-2, '\n'}, {-3, 0}, {-3, 0}, {-3, 0}};
    ASSERT_EQ(words.size(), expected.size());
    for (size_t i = 0; i < words.size(); ++i) {
      EXPECT_EQ(words[i].Id, expected[i].first) << caseFlag << " " << i;
      EXPECT_EQ(words[i].Kind, expected[i].second) << caseFlag << " " << i;
    }
    EXPECT_EQ(words[2].Word, "a b");
    EXPECT_EQ(zpxGetObjectInt(p, 0, 0), caseFlag ? 1 : 0);
  }
}

// Quoted strings joined by "+" become one word, even across a line end. Outside quotes "+" belongs
// to the word only when no blanks surround it: "a+b" is one word, "a + b" gives two. Within quotes
// \" and \n are turned into the characters they stand for.
TEST_F(TextParserTest, WordsJoinedAndSplit) {
  const struct {
    const char* Text;
    std::vector<std::string> Words;
  } cases[] = {
      {"\"ab\" + \"cd\" z", {"abcd", "z"}},
      {"\"ab\" +\n \"cd\"", {"abcd"}},
      {"a+b", {"a+b"}},
      {"a + b", {"a", "b"}},
      {"\"q\\\"x\\n\"", {"q\"x\n"}},
  };
  void* p = zpxSTRCreateTextReader(0);
  for (const auto& c : cases) {
    zpxSetObjectStrA(p, 4, 0, c.Text);
    std::vector<std::string> words;
    // Six reads exceed the words of any case, so the line-end and end-of-text results are dropped
    // here. Without keyword lookup a word has the id -1.
    for (const auto& w : ReadAll(p, 6, false))
      if (w.Id == -1) words.push_back(w.Word);
    EXPECT_EQ(words, c.Words) << c.Text;
  }
}

// Adding a keyword returns the id it really has, so a repeated "end" answers 2 and not 5. The
// array functions number words upwards from the given id and return 1 only if each word got its
// number. A count of -1 reads up to the null entry. Different words may share an id, as "y" and
// "end" do with 2.
TEST_F(TextParserTest, KeywordIdsStayWithTheirFirstRegistration) {
  void* p = zpxSTRCreateTextReader(0);
  EXPECT_EQ(zpxSTRAddKeywordA(p, "end", 2), 2);
  EXPECT_EQ(zpxSTRAddKeywordA(p, "end", 5), 2);
  EXPECT_EQ(zpxSTRAddKeywordA(p, "", 5), -1);
  EXPECT_EQ(zpxSTRAddKeywordA(p, nullptr, 5), -1);
  EXPECT_EQ(zpxSTRAddKeywordW(p, u"ёж", 6), 6);
  const char* xyx[] = {"x", "y", "x", nullptr};
  EXPECT_EQ(zpxSTRAddKeywordsArrayA(p, xyx, -1, 1), 0);  // the second x keeps id 1
  const char* uv[] = {"u", "v", "w"};
  EXPECT_EQ(zpxSTRAddKeywordsArrayA(p, uv, 2, 20), 1);  // w is not read
  const ZPX_WCHAR* wide[] = {u"s", u"t", nullptr};
  EXPECT_EQ(zpxSTRAddKeywordsArrayW(p, wide, -1, 30), 1);
  EXPECT_EQ(zpxSTRAddKeywordsArrayA(p, nullptr, -1, 30), 0);
  zpxSetObjectStrA(p, 4, 0, "x y u v w t ёж end");
  std::vector<int32_t> ids;
  for (const auto& w : ReadAll(p, 8)) ids.push_back(w.Id);
  EXPECT_EQ(ids, (std::vector<int32_t>{1, 2, 20, 21, -1, 31, 6, 2}));
}

// The numbers a model reads are read as the user typed them: the decimal
// separator of the program's locale counts as well as '.', unless the
// settings ask for the standard conversion. Each test sets the locale it
// means, so that the tests hold whatever locale they are run under.
class TextParserNumbersTest : public TextParserTest {
 protected:
  // The C locale and StdAtof off are the common start; a test that needs something else sets it
  // after this.
  void SetUp() override {
    savedLocale_ = QLocale();
    savedStdAtof_ = StdAtof;
    StdAtof = false;
    QLocale::setDefault(QLocale::c());
  }
  // Overriding hides the base TearDown, so it is called explicitly; without that the readers would
  // stay in the set.
  void TearDown() override {
    QLocale::setDefault(savedLocale_);
    StdAtof = savedStdAtof_;
    TextParserTest::TearDown();
  }

 private:
  QLocale savedLocale_;
  bool savedStdAtof_ = false;
};

// Index 0 looks for a number on the current line only, while index 1 goes on over line ends. A 0
// can therefore mean a line end, the end of the text or a real zero, and the caller cannot tell
// them apart by the value.
TEST_F(TextParserNumbersTest, NumbersByProperty) {
  void* p = zpxSTRCreateTextReader(0);
  zpxSetObjectStrA(p, 4, 0, "12\n13");
  EXPECT_EQ(zpxGetObjectInt(p, 7, 0), 12);
  // This read gives 0 but does consume the line end, so the next one finds 13.
  EXPECT_EQ(zpxGetObjectInt(p, 7, 0), 0);  // the line end stops the search
  EXPECT_EQ(zpxGetObjectInt(p, 7, 0), 13);
  zpxSetObjectStrA(p, 4, 0, "12\n13");
  EXPECT_EQ(zpxGetObjectInt(p, 7, 0), 12);
  EXPECT_EQ(zpxGetObjectInt(p, 7, 1), 13);  // line ends skipped
  EXPECT_EQ(zpxGetObjectInt(p, 7, 1), 0);   // the end
  zpxSetObjectStrA(p, 4, 0, "0x10 ? 2.5 \"1,5\"");
  EXPECT_EQ(zpxGetObjectInt(p, 7, 1), 16);
  // A word that is no number gives HUGE_VAL, which keeps it apart from the 0.0 at the end of the
  // text.
  EXPECT_EQ(zpxGetObjectDouble(p, 8, 1), HUGE_VAL);
  EXPECT_EQ(zpxGetObjectDouble(p, 8, 1), 2.5);
  EXPECT_EQ(zpxGetObjectDouble(p, 8, 1), 1.0);  // in the C locale the comma ends the number
  EXPECT_EQ(zpxGetObjectDouble(p, 8, 1), 0.0);  // the end
}

TEST_F(TextParserNumbersTest, DecimalsFollowTheLocaleSeparator) {
  const struct {
    QLocale Locale;
    bool StdAtof;
    const char* Text;
    double Value;
  } cases[] = {
      {QLocale(QLocale::Russian, QLocale::Russia), false, "1,5", 1.5},
      {QLocale(QLocale::Russian, QLocale::Russia), false, "2.5", 2.5},
      {QLocale(QLocale::Russian, QLocale::Russia), false, "1 000,25", 1000.25},
      {QLocale(QLocale::Russian, QLocale::Russia), false, "3\xD1\x8E" "14", 3.14},  // "ю"
      {QLocale(QLocale::Russian, QLocale::Russia), true, "1,5", 1.0},
      {QLocale(QLocale::German, QLocale::Germany), false, "-0,75", -0.75},
      {QLocale::c(), false, "1,5", 1.0},
      {QLocale::c(), false, "2.5", 2.5},
  };
  // One reader serves all cases though the locale changes between them, so the separator must not
  // be fixed when the reader is created.
  void* p = zpxSTRCreateTextReader(0);
  for (const auto& c : cases) {
    QLocale::setDefault(c.Locale);
    StdAtof = c.StdAtof;
    // The quotes keep "1 000,25" together as one word; without them the blank would end it after
    // the 1.
    const std::string text = std::string("\"") + c.Text + "\"";
    zpxSetObjectStrA(p, 4, 0, text.c_str());
    EXPECT_DOUBLE_EQ(zpxGetObjectDouble(p, 8, 1), c.Value)
        << c.Text << " " << c.Locale.name().toStdString() << " " << c.StdAtof;
  }
}

// Ids 1, 2 and 3 replace the results for a plain word, a line end and the end of the text. A
// caller may pass null for any output it does not need.
TEST_F(TextParserTest, IdsWordAndRestProperties) {
  void* p = zpxSTRCreateTextReader(0);
  zpxSetObjectInt(p, 1, 0, 100);
  zpxSetObjectInt(p, 2, 0, 200);
  zpxSetObjectInt(p, 3, 0, 300);
  EXPECT_EQ(zpxGetObjectInt(p, 1, 0) + zpxGetObjectInt(p, 2, 0) + zpxGetObjectInt(p, 3, 0), 600);
  // Without a text a read changes nothing and gives the end-of-text id.
  EXPECT_EQ(zpxSTRGetWordA(p, nullptr, nullptr, nullptr, 1), 300);
  EXPECT_STREQ(zpxGetObjectStrA(p, 5, 0), "");
  zpxSetObjectStrA(p, 4, 0, "one two\nthree");
  const char* rest = nullptr;
  EXPECT_EQ(zpxSTRGetWordA(p, nullptr, &rest, nullptr, 1), 100);
  // The rest starts at the next word: the blank after "one" is already skipped.
  EXPECT_STREQ(rest, "two\nthree");
  EXPECT_STREQ(zpxGetObjectStrA(p, 5, 0), "one");
  EXPECT_STREQ(zpxGetObjectStrA(p, 6, 0), "two\nthree");
  EXPECT_EQ(zpxGetObjectStrA(p, 9, 0), nullptr);
  // Turning the case flag on keeps the keywords findable.
  zpxSTRAddKeywordA(p, "Two", 7);
  // "Two" sorts before "alpha" by byte value but after it when case is ignored, so this pair would
  // show a lookup still relying on the old order.
  zpxSTRAddKeywordA(p, "alpha", 8);
  zpxSetObjectInt(p, 0, 0, 1);
  EXPECT_EQ(zpxSTRGetWordA(p, nullptr, nullptr, nullptr, 1), 7);
  EXPECT_EQ(zpxSTRGetWordA(p, nullptr, nullptr, nullptr, 1), 200);
}

TEST_F(TextParserTest, Utf16Reading) {
  void* p = zpxSTRCreateTextReader(1);
  zpxSTRAddKeywordW(p, u"шаг", 3);
  {
    // The UTF-16 text is copied: the caller's buffer may go at once.
    std::u16string text = u"ШАГ ёлка \"x\"";
    zpxSetObjectStrW(p, 4, 0, text.c_str());
    text.assign(text.size(), u'#');
  }
  const ZPX_WCHAR* word = nullptr;
  const ZPX_WCHAR* rest = nullptr;
  ZPX_WCHAR kind = 0;
  // Non-ASCII letters differ in case here: only ASCII letters fold.
  EXPECT_EQ(zpxSTRGetWordW(p, &word, &rest, &kind, 1), -1);
  EXPECT_EQ(std::u16string(word), u"ШАГ");
  EXPECT_EQ(std::u16string(rest), u"ёлка \"x\"");
  // The kind comes from the UTF-8 form even here: "Ш" begins with the byte D0, which as a signed
  // char widens to FFD0. It is not the UTF-16 unit of the letter.
  EXPECT_EQ(kind, ZPX_WCHAR(0xFFD0));  // the first byte sign-extended
  EXPECT_EQ(zpxSTRGetWordW(p, &word, &rest, &kind, 1), -1);
  EXPECT_EQ(zpxSTRGetWordW(p, &word, &rest, &kind, 1), -1);
  EXPECT_EQ(kind, u'"');
  EXPECT_EQ(std::u16string(word), u"x");
  EXPECT_EQ(zpxSTRGetWordW(p, &word, &rest, &kind, 1), -3);
  EXPECT_EQ(kind, 0);
  // At the end the rest is an empty string, not null.
  EXPECT_EQ(std::u16string(rest), u"");
}

// A handle of another object type, of a deleted reader or of nothing at all is refused. Reads
// answer with the default end-of-text id -3, so a loop that reads until the end still stops;
// adding one keyword gives -1 and adding an array gives 0.
TEST_F(TextParserTest, OnlyLiveParsersAreRead) {
  void* ini = zpxINICreateTextHolder(0);
  EXPECT_EQ(zpxSTRGetWordA(ini, nullptr, nullptr, nullptr, 1), -3);
  EXPECT_EQ(zpxSTRGetWordW(ini, nullptr, nullptr, nullptr, 1), -3);
  EXPECT_EQ(zpxSTRAddKeywordA(ini, "x", 1), -1);
  const char* words[] = {"x", nullptr};
  EXPECT_EQ(zpxSTRAddKeywordsArrayA(ini, words, -1, 1), 0);
  void* p = zpxSTRCreateTextReader(0);
  zpxDeleteObject(p);
  EXPECT_EQ(zpxSTRGetWordA(p, nullptr, nullptr, nullptr, 1), -3);
  EXPECT_EQ(zpxSTRAddKeywordA(p, "x", 1), -1);
  // No create function returned this address, so the handle has to be checked without reading the
  // memory it points to.
  EXPECT_EQ(zpxSTRGetWordA(reinterpret_cast<void*>(uintptr_t(0x5151)), nullptr, nullptr, nullptr, 1), -3);
  EXPECT_EQ(zpxSTRGetWordA(nullptr, nullptr, nullptr, nullptr, 1), -3);
}

}  // namespace

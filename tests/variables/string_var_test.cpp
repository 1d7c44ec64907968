// String variables: the cell and its buffer, value texts with quotes and
// escapes, the value form and its hostile inputs, defaults and translation.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "form_test_streams.h"
#include "variables/huge_double.h"
#include "variables/string_var.h"
#include "variables/var_factory.h"
#include "variables/var_translation.h"

namespace {

// An 8-byte cell that releases what it holds at the end.
struct TStringCell {
  alignas(8) unsigned char bytes[8] = {};
  // Releasing goes through the variable, so it has to outlive the cell. The tests declare it
  // first, which makes it the last to be destroyed.
  TStringVar* var = nullptr;
  // The cell starts with the variable's default text, so a default meant for it must be set before
  // the cell is built.
  explicit TStringCell(TStringVar& v) : var(&v) { v.InitValue(bytes); }
  ~TStringCell() { var->ReleaseValue(bytes); }
  void* cell() { return bytes; }
  // Returns null, not "", when the cell holds an empty text.
  const char* text() const { return TStringVar::StringValue(bytes); }
};

std::string ValueBytes(TVar& v, void* cell) {
  return WrittenBytes([&](TBaseIO* io) { EXPECT_TRUE(v.SaveValueBin(cell, io)); });
}

TEST(StringVar, KindConstantsAndFactory) {
  RegisterStringVarKind();
  std::unique_ptr<TVar> v(NewVarOfType('A', "", nullptr, false));
  ASSERT_NE(v, nullptr);
  EXPECT_EQ(v->TypeLetter(), 'A');
  EXPECT_EQ(v->TypeText(), "A");
  EXPECT_EQ(v->ValueSize(), 8);
  EXPECT_FALSE(v->IsPlain());
  EXPECT_EQ(v->TypeDisplayText(), QStringLiteral("Строка"));
  EXPECT_EQ(v->DescriptionText(), "string");
  uint8_t mode = 1;
  // An empty path names the variable itself. A string has no parts, so a path with a name in it
  // finds nothing.
  EXPECT_EQ(v->FindByPath("", nullptr, mode, 0), v.get());
  EXPECT_EQ(v->FindByPath("x", nullptr, mode, 0), nullptr);
  // Left without a value on purpose: the checks below compare only its address.
  char cell[8];
  EXPECT_EQ(v->CellAddress(nullptr, false, cell, 0), cell);
  const int32_t index = 0;
  // With no indices the cell itself is the answer; a string takes none, so a single index gives
  // null.
  EXPECT_EQ(v->CellAddress(&index, false, cell, 1), nullptr);
  RegisterVarKind('A', nullptr);  // other tests expect the letter unregistered
}

TEST(StringVar, EmptyTextIsANullCell) {
  TStringVar v("s");
  TStringCell c(v);
  EXPECT_EQ(c.text(), nullptr);
  EXPECT_EQ(v.FormatValuePrec(c.cell(), 3), "");
  v.ParseValue(c.cell(), "abc");
  ASSERT_NE(c.text(), nullptr);
  EXPECT_STREQ(c.text(), "abc");
  // Storing "" brings the cell back to null, so an empty text has one representation however it
  // got there. Setting a null text does the same.
  v.ParseValue(c.cell(), "");
  EXPECT_EQ(c.text(), nullptr);
  TStringVar::SetStringValue(c.cell(), "x");
  TStringVar::SetStringValue(c.cell(), nullptr);
  EXPECT_EQ(c.text(), nullptr);
}

TEST(StringVar, SettingACellFromItsOwnTextKeepsIt) {
  // A data copy of a cell onto itself, or of a tail of its own text, hands
  // the cell's buffer back to it: the text is copied before the old buffer
  // goes.
  TStringVar v("s");
  TStringCell c(v);
  // Long enough that a buffer freed too early would be likely to show up as changed text.
  const std::string text = "a text longer than what the allocator reuses at once";
  v.ParseValue(c.cell(), text);
  TStringVar::SetStringValue(c.cell(), TStringVar::StringValue(c.cell()));
  EXPECT_EQ(v.FormatValuePrec(c.cell(), -1), text);
  // The source now points into the middle of the buffer being replaced, so comparing it with the
  // buffer's start would not be enough to detect the overlap.
  TStringVar::SetStringValue(c.cell(), TStringVar::StringValue(c.cell()) + 2);
  EXPECT_EQ(v.FormatValuePrec(c.cell(), -1), text.substr(2));
}

TEST(StringVar, DefaultsAndTakingTheValue) {
  TStringVar v("s");
  // Spaces at both ends are part of the default and must not be trimmed.
  v.ParseDefaultText("  as typed ");
  EXPECT_EQ(v.DefaultText(), "  as typed ");
  TStringCell c(v);
  EXPECT_STREQ(c.text(), "  as typed ");
  v.ParseValue(c.cell(), "taken");
  v.TakeValueAsDefault(c.cell());
  EXPECT_EQ(v.DefText, "taken");
  EXPECT_STREQ(c.text(), "taken");  // the value stays
  v.ParseValue(c.cell(), "other");
  // The cell had moved on to "other" while the default stayed "taken", so the default is a copy
  // and not a view of the cell.
  v.ResetToDefault(c.cell());
  EXPECT_STREQ(c.text(), "taken");
  v.ReleaseValue(c.cell());
  // A released cell reads as an empty text, so taking it clears the default instead of keeping the
  // old one.
  v.TakeValueAsDefault(c.cell());
  EXPECT_EQ(v.DefText, "");
}

TEST(StringVar, QuotedTextsRoundTrip) {
  TStringVar v("s");
  TStringCell c(v);
  // Covers the named escapes, both kinds of quote, backslashes, text outside ASCII, a lone quote
  // and the empty text.
  const char* texts[] = {"plain", "line\nbreak and \"quote\"", "tab\t\\back\\", "\a\b\v\f\r'",
                         "юникод \"и\" кавычки", "\"", ""};
  for (const char* text : texts) {
    v.ParseValue(c.cell(), text);
    const std::string quoted = v.FormatValue(c.cell(), true);
    EXPECT_EQ(quoted.front(), '"');
    // A raw line break would split the quoted text over two lines, so it has to be written as an
    // escape.
    EXPECT_EQ(quoted.find('\n'), std::string::npos) << quoted;
    EXPECT_EQ(v.FormatValue(c.cell(), false), text);
    // Overwrites the cell first; otherwise a parse that did nothing would still leave the expected
    // text.
    v.ParseValue(c.cell(), "changed");
    v.ParseValueFull(c.cell(), quoted, true);
    EXPECT_EQ(v.FormatValuePrec(c.cell(), 0), text) << quoted;
  }
  v.ParseValue(c.cell(), "a\nb\"c");
  EXPECT_EQ(v.FormatValue(c.cell(), true), "\"a\\nb\\\"c\"");
}

TEST(StringVar, ParsingFullTexts) {
  // Quotes are stripped and escapes decoded only if the flag is set and the text has at least two
  // characters, with a quote first and last. Otherwise the text is stored unchanged, so a leading
  // space is enough to keep the quotes.
  const struct {
    const char* text;
    bool quoted;
    const char* value;
  } cases[] = {
      {"\"abc", true, "\"abc"},        // no closing quote: stored as it is
      {"abc\"", true, "abc\""},
      {"\"", true, "\""},              // one quote is no quoted text
      {"\"\"", true, ""},              // two quotes alone: the empty text
      {"\"a\\tb\"", true, "a\tb"},
      {"\"a\\tb\"", false, "\"a\\tb\""},  // unquoted parse takes the text as it is
      {" \"a\"", true, " \"a\""},
  };
  TStringVar v("s");
  TStringCell c(v);
  for (const auto& k : cases) {
    v.ParseValueFull(c.cell(), k.text, k.quoted);
    EXPECT_EQ(v.FormatValuePrec(c.cell(), 0), k.value) << k.text;
  }
}

TEST(StringVar, ValuesAsNumbers) {
  TStringVar v("s");
  TStringCell c(v);
  // An empty cell counts as zero and false, the same as a text that is no number.
  EXPECT_EQ(v.ValueAsDouble(c.cell()), 0.0);
  EXPECT_EQ(v.ValueAsInt(c.cell()), 0);
  EXPECT_FALSE(v.ValueIsTrue(c.cell()));
  // A text starting with '?' reads as HugeDouble but as integer 0. Fractions are cut, so "2.5"
  // gives 2, and a 0x prefix is read as hexadecimal.
  const struct {
    const char* text;
    double d;
    int32_t i;
  } cases[] = {
      {"?x", HugeDouble, 0}, {"2.5", 2.5, 2}, {"0x10", 16.0, 16}, {"-7", -7.0, -7}, {"abc", 0.0, 0},
  };
  for (const auto& k : cases) {
    v.ParseValue(c.cell(), k.text);
    EXPECT_EQ(v.ValueAsDouble(c.cell()), k.d) << k.text;
    EXPECT_EQ(v.ValueAsInt(c.cell()), k.i) << k.text;
    // Truth follows the integer reading, so "?x" is false although its double is not zero.
    EXPECT_EQ(v.ValueIsTrue(c.cell()), k.i != 0) << k.text;
  }
}

TEST(StringVar, ComparingCellTexts) {
  TStringVar v("s");
  TStringCell empty(v), abc(v), high(v);
  v.ParseValue(abc.cell(), "abc");
  v.ParseValue(high.cell(), "\xC3\xA9");  // a byte above 0x7F sorts after ASCII
  // The order is exactly -1, 0 or 1, not just a sign, and null counts as the empty text. Bytes
  // compare as unsigned: C3 is 195 and sorts after 'z' (122), whereas as a signed char it would be
  // -61 and sort before it.
  const struct {
    void* cell;
    const char* text;
    bool equal;
    int32_t order;
  } cases[] = {
      {empty.cell(), nullptr, true, 0}, {empty.cell(), "", true, 0},
      {empty.cell(), "a", false, -1},   {abc.cell(), nullptr, false, 1},
      {abc.cell(), "abc", true, 0},     {abc.cell(), "abd", false, -1},
      {abc.cell(), "ab", false, 1},     {high.cell(), "z", false, 1},
  };
  for (const auto& k : cases) {
    // The null text is replaced in the message because it can't be streamed as a C string.
    EXPECT_EQ(TStringVar::StringValueEquals(k.cell, k.text), k.equal) << (k.text ? k.text : "null");
    EXPECT_EQ(TStringVar::CompareStringValues(k.cell, k.text), k.order) << (k.text ? k.text : "null");
  }
}

TEST(StringVar, ValueFormLayoutAndRoundTrip) {
  TStringVar v("s");
  TStringCell c(v);
  EXPECT_EQ(ValueBytes(v, c.cell()), std::string(8, '\0'));
  v.ParseValue(c.cell(), "ab");
  const std::string bytes = ValueBytes(v, c.cell());
  // The length is written twice before the text, and no terminating zero follows: 4 + 4 + 2 = 10
  // bytes.
  EXPECT_EQ(bytes, std::string("\x02\0\0\0\x02\0\0\0ab", 10));

  TStringCell back(v);
  // Loading must replace an existing text, so the target doesn't start empty.
  v.ParseValue(back.cell(), "old");
  TBytesStream in(bytes);
  EXPECT_TRUE(v.LoadValueBin(back.cell(), in.io()));
  EXPECT_STREQ(back.text(), "ab");
  // Loading has used up the first stream, so the comparison reads the same bytes from a new one.
  TBytesStream compare(bytes);
  EXPECT_TRUE(v.CompareValues(back.cell(), compare.io(), 0.0));

  TBytesStream empty(std::string(8, '\0'));
  // Two zero lengths are a valid value that clears the cell, not a failed read.
  EXPECT_TRUE(v.LoadValueBin(back.cell(), empty.io()));
  EXPECT_EQ(back.text(), nullptr);
  EXPECT_FALSE(v.SaveValueBin(nullptr, in.io()));
  EXPECT_FALSE(v.LoadValueBin(nullptr, in.io()));
}

TEST(StringVar, BadValueFormsFailAndKeepTheCell) {
  // The two lengths have to agree, be non-negative and fit the data that follows. The literal is
  // split before "abc" where it follows \x7F, since those letters would otherwise be read as more
  // hex digits.
  const struct {
    const char* what;
    std::string bytes;
  } cases[] = {
      {"lengths 3 and 4", std::string("\x03\0\0\0\x04\0\0\0abcd", 12)},
      {"negative lengths", std::string("\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF", 8)},
      {"length beyond the data", std::string("\xFF\xFF\xFF\x7F\xFF\xFF\xFF\x7F" "abc", 11)},
      {"short bytes", std::string("\x05\0\0\0\x05\0\0\0abc", 11)},
      {"one length only", std::string("\x05\0\0\0", 4)},
  };
  TStringVar v("s");
  for (const auto& k : cases) {
    TStringCell c(v);
    // A failed load must leave the old text alone, so the new text may replace it only once it has
    // been read in full.
    v.ParseValue(c.cell(), "kept");
    TBytesStream in(k.bytes);
    EXPECT_FALSE(v.LoadValueBin(c.cell(), in.io())) << k.what;
    EXPECT_STREQ(c.text(), "kept") << k.what;
  }
}

TEST(StringVar, CompareValuesIsExact) {
  TStringVar v("s");
  TStringCell c(v);
  v.ParseValue(c.cell(), "abc");
  // The fourth case carries the right text but lengths 3 and 4, and the mismatch alone makes it
  // unequal.
  const struct {
    std::string bytes;
    bool equal;
  } cases[] = {
      {std::string("\x03\0\0\0\x03\0\0\0abc", 11), true},
      {std::string("\x03\0\0\0\x03\0\0\0abd", 11), false},
      {std::string("\x02\0\0\0\x02\0\0\0ab", 10), false},
      {std::string("\x03\0\0\0\x04\0\0\0abc", 11), false},
      {std::string(8, '\0'), false},
  };
  for (const auto& k : cases) {
    TBytesStream in(k.bytes);
    // Passing 1.0 as the last argument gives strings no leeway: "abd" still differs from "abc".
    EXPECT_EQ(v.CompareValues(c.cell(), in.io(), 1.0), k.equal);
  }
  TStringCell empty(v);
  TBytesStream zero(std::string(8, '\0'));
  EXPECT_TRUE(v.CompareValues(empty.cell(), zero.io(), 0.0));
}

TEST(StringVar, RecordAndClone) {
  TStringVar v("s");
  v.DirLetter = 'I';
  v.SetRem("r");
  v.ShowRemMark = 1;
  v.ParseDefaultText("hi");
  const std::string bytes =
      WrittenBytes([&](TBaseIO* io) { EXPECT_TRUE(v.SaveBin(io)); });
  // Name (5 bytes), five single bytes starting with the direction letter, remark (5) and default
  // (6) make 21.
  EXPECT_EQ(bytes, std::string("\x01\0\0\0s" "I\x02\x01\x02\x01" "\x01\0\0\0r" "\x02\0\0\0hi", 21));

  std::unique_ptr<TVar> clone(v.Clone());
  ASSERT_NE(clone, nullptr);
  EXPECT_EQ(clone->TypeLetter(), 'A');
  EXPECT_EQ(clone->NameUtf8(), "s");
  EXPECT_EQ(clone->DefaultText(), "hi");
  EXPECT_EQ(clone->DirLetter, 'I');
  EXPECT_EQ(clone->GetRem(), "r");
  EXPECT_TRUE(v.SameAs(clone.get(), 0));
  // Changes only the clone, so the failing comparisons below also show that the two don't share a
  // default.
  static_cast<TStringVar*>(clone.get())->DefText = "other";
  EXPECT_FALSE(v.SameAs(clone.get(), 0));
  EXPECT_FALSE(v.SameAs(clone.get(), VarSameDefault));
  // The flags limit the comparison to name and remark, so the differing default is ignored.
  EXPECT_TRUE(v.SameAs(clone.get(), VarSameName | VarSameRemark));
}

// A translation table of (text, translation) rows for the string default
// and the remark.
class TableTranslation : public TVarTranslation {
 public:
  bool collecting = false;
  std::vector<std::pair<std::string, std::string>> rows;
  // Every text asked about goes to seen, while reported holds those the variable itself declared
  // untranslated.
  std::vector<std::pair<int32_t, std::string>> seen, reported;
  int ownerChanges = 0, changedFlags = 0;

  bool Collecting() const override { return collecting; }
  // Returns true only with a translation. Otherwise row tells why: -1 while collecting, the row's
  // index if its translation is empty, -2 if the text is not in the table.
  bool ProcessText(int32_t kind, const std::string& text, const std::string&,
                   std::string& translation, int32_t& row) override {
    seen.emplace_back(kind, text);
    row = -1;
    if (collecting) return false;
    for (size_t i = 0; i < rows.size(); ++i) {
      if (rows[i].first != text) continue;
      if (rows[i].second.empty()) {
        row = static_cast<int32_t>(i);
        return false;
      }
      translation = rows[i].second;
      return true;
    }
    row = -2;
    return false;
  }
  void BeginOwnerChange() override { ++ownerChanges; }
  void SetChanged() override { ++changedFlags; }
  bool CollectsProblems() const override { return true; }
  void ReportMissingTranslation(int32_t kind, const std::string& text, int32_t,
                                const std::string&) override {
    reported.emplace_back(kind, text);
  }
};

TEST(StringVar, TranslatesTheDefaultText) {
  TStringVar v("s");
  v.SetRem("note");
  v.ParseDefaultText("Hello");
  EXPECT_TRUE(v.HasRemarkText());

  TableTranslation collect;
  collect.collecting = true;
  // A collecting pass only shows the texts, remark before default, and reports no change.
  EXPECT_FALSE(v.Translate(collect, "B.s"));
  ASSERT_EQ(collect.seen.size(), 2u);
  EXPECT_EQ(collect.seen[0], std::make_pair(VarRemarkTextKind, std::string("note")));
  EXPECT_EQ(collect.seen[1], std::make_pair(VarStringDefaultTextKind, std::string("Hello")));

  TableTranslation apply;
  apply.rows = {{"Hello", "Привет"}, {"note", ""}};
  EXPECT_TRUE(v.Translate(apply, "B.s"));
  EXPECT_EQ(v.DefText, "Привет");
  EXPECT_EQ(v.GetRem(), "note");
  // Both texts were looked up but only the default changed, and that is announced once.
  EXPECT_EQ(apply.ownerChanges, 1);
  EXPECT_EQ(apply.changedFlags, 1);
  ASSERT_EQ(apply.reported.size(), 1u);  // the remark's row has no translation
  EXPECT_EQ(apply.reported[0].second, "note");

  TableTranslation missing;  // the default is not in the table at all
  EXPECT_FALSE(v.Translate(missing, "B.s"));
  // The remark "note" is not in this table either, yet only the default is reported. A remark was
  // reported above, where its row existed but was empty.
  ASSERT_EQ(missing.reported.size(), 1u);
  EXPECT_EQ(missing.reported[0], std::make_pair(VarStringDefaultTextKind, std::string("Привет")));

  TStringVar number("n");
  // A default that reads as a number is never offered for translation, so nothing is seen even
  // while collecting.
  number.ParseDefaultText("12.5e3");
  TableTranslation none;
  none.collecting = true;
  EXPECT_FALSE(number.Translate(none, "B.n"));
  EXPECT_TRUE(none.seen.empty());
  TStringVar blank("b");
  EXPECT_FALSE(blank.HasRemarkText());
}

}  // namespace

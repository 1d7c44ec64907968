// The text line and binary record of a variable, as every kind shares them,
// and the plain kinds' tails.
#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "foundation/binary_values.h"
#include "comma_locale.h"
#include "form_test_streams.h"
#include "variables/array_var.h"
#include "variables/plain_vars.h"
#include "variables/runtime_var.h"
#include "variables/string_var.h"
#include "variables/type_letters.h"
#include "variables/var_factory.h"
#include "variables/var_forms.h"

namespace {

std::string TextLine(TVar& v, int32_t indent = 0, int32_t depth = 0) {
  return WrittenBytes([&](TBaseIO* io) { EXPECT_TRUE(v.SaveText(io, indent, depth)); });
}

std::string Record(TVar& v) {
  return WrittenBytes([&](TBaseIO* io) { EXPECT_TRUE(v.SaveBin(io)); });
}

// Reads a text line as the structure reader does for the kinds with one
// type word: the type keyword makes the variable, which reads the rest.
std::unique_ptr<TVar> ReadLine(TTextOfLines& text, const std::string& prefix = "P") {
  const char* cursor = nullptr;
  std::string word = text.reader.ReadWord(cursor);
  for (char& c : word) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  const char letter = TypeLetterFromKeyword(word);
  std::unique_ptr<TVar> v(NewVarOfType(letter, "", nullptr, false));
  if (v) {
    EXPECT_TRUE(v->LoadText(text.reader, cursor, prefix));
  }
  return v;
}

class VarForms : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterStringVarKind();
    RegisterRuntimeVarKind();
  }
  // Other tests expect these letters unregistered.
  void TearDown() override {
    RegisterVarKind('A', nullptr);
    RegisterVarKind('V', nullptr);
  }
};

// --------------------------------------------------------------- text line

TEST_F(VarForms, TextLinesWordByWord) {
  TDoubleVar k("k");
  k.DirLetter = 'I';
  k.RunMark = 1;
  k.ParseDefaultText("0.5");

  TIntVar n("n");
  n.DirLetter = 'o';
  n.ParseDefaultText("3");

  TLogicalVar on("on");
  on.Visibility = 2;
  on.SetRem("switch");
  on.ParseDefaultText("1");

  TDoubleVar nameless;

  TDoubleVar quoted("a\"b\nc\\d\r");

  TIntVar in("m");
  in.DirLetter = 'i';
  in.MultiMark = 1;
  in.ShowRemMark = 1;
  in.SetRem("r");

  TIntVar outMulti("o");  // the multi mark is written for inputs only
  outMulti.DirLetter = 'O';
  outMulti.MultiMark = 1;

  TIntVar showNoRem("s");  // the show mark needs a remark
  showNoRem.ShowRemMark = 1;

  TStringVar s("s");
  s.ParseDefaultText("x \"y\"\n");

  TRuntimeVar r("r");

  TFloatVar f("f");
  f.ParseDefaultText("1.5");

  TShortVar h("h");
  h.ParseDefaultText("-7");

  TSignalVar sig("go");
  sig.DirLetter = 'i';

  const struct {
    TVar* var;
    const char* line;
  } cases[] = {
      {&k, "double name \"k\" in menu run default \"0.5\"\r\n"},
      {&n, "int name \"n\" out default 3\r\n"},
      {&on, "logical name \"on\" hide comment \"switch\" default 1\r\n"},
      {&nameless, "double  default \"0\"\r\n"},
      {&quoted, "double name \"a\\\"b\\nc\\\\d\\r\" default \"0\"\r\n"},
      {&in, "int name \"m\" in multi showrem comment \"r\" default 0\r\n"},
      {&outMulti, "int name \"o\" out menu default 0\r\n"},
      {&showNoRem, "int name \"s\" default 0\r\n"},
      {&s, "string name \"s\" default \"x \\\"y\\\"\\n\"\r\n"},
      {&r, "runtime name \"r\" default \"\"\r\n"},
      {&f, "float name \"f\" default \"1.5\"\r\n"},
      {&h, "short name \"h\" default -7\r\n"},
      {&sig, "signal name \"go\" in default 0\r\n"},
  };
  for (const auto& c : cases) EXPECT_EQ(TextLine(*c.var), c.line) << c.line;
}

TEST_F(VarForms, OneIndexArrayLine) {
  // Only the outer matrix of a one-index array writes "oneindex", after all
  // its type words.
  TArrayVar v("v", 1, 3, new TDoubleVar());
  v.OneIndex = 1;
  v.DirLetter = 'i';
  v.ParseDefaultText("[3] 0");
  EXPECT_EQ(TextLine(v), "matrix double oneindex name \"v\" in default \"[3] 0\"\r\n");
  v.OneIndex = 0;
  EXPECT_EQ(v.TextLineHead(), "matrix double name \"v\" in");
}

TEST_F(VarForms, NamelessWordsAndIndentAndNoDefault) {
  TIntVar v;
  v.DirLetter = 'O';
  v.RunMark = 1;
  EXPECT_EQ(v.AttributeText(), " out menu run");
  EXPECT_EQ(TextLine(v, 3), "   int  out menu run default 0\r\n");
  EXPECT_EQ(TextLine(v, -1, 1), "int  out menu run\r\n");
}

TEST_F(VarForms, FailedWriteIsReported) {
  TLocalMemIO view;
  char small[4];
  view.Attach(small, sizeof small);
  TIntVar v("n");
  EXPECT_FALSE(v.SaveText(&view, 0, 0));
  view.Attach(small, sizeof small);
  EXPECT_FALSE(v.SaveBin(&view));
}

// -------------------------------------------------------- reading the line

TEST_F(VarForms, ReadingAttributeWords) {
  struct TCase {
    const char* text;
    std::function<void(TVar&)> check;
    const char* errors;
  };
  const std::vector<TCase> cases = {
      {"double name \"x\" in run foo hide",
       [](TVar& v) {
         EXPECT_EQ(v.NameUtf8(), "x");
         EXPECT_EQ(v.DirLetter, 'i');
         EXPECT_EQ(v.Visibility, 1);  // after the unknown word nothing is read
         EXPECT_EQ(v.RunMark, 2);     // and the run mark is not settled
       },
       "P: неизвестное слово в описании переменных: \"foo\"\n"},
      {"int name \"n\" oneindex out",
       [](TVar& v) { EXPECT_EQ(v.DirLetter, 'o'); },
       "P: модификатор \"oneindex\" разрешен только для матриц\n"},
      // A word is an attribute only when the whole word is one; the message
      // names it as written.
      {"double Name \"x\" OUTS in",
       [](TVar& v) {
         EXPECT_EQ(v.NameUtf8(), "x");
         EXPECT_EQ(v.DirLetter, 0);
       },
       "P: неизвестное слово в описании переменных: \"OUTS\"\n"},
      {"double name \"x\" i", [](TVar& v) { EXPECT_EQ(v.DirLetter, 0); },
       "P: неизвестное слово в описании переменных: \"i\"\n"},
      {"double name \"x\" multi out", [](TVar& v) { EXPECT_EQ(v.MultiMark, 2); }, ""},
      {"double name \"x\" in multi", [](TVar& v) { EXPECT_EQ(v.MultiMark, 1); }, ""},
      {"int name \"n\" menu in", [](TVar& v) { EXPECT_EQ(v.DirLetter, 'i'); }, ""},
      {"int name \"n\" in menu", [](TVar& v) { EXPECT_EQ(v.DirLetter, 'I'); }, ""},
      {"int name \"n\" out menu in", [](TVar& v) { EXPECT_EQ(v.DirLetter, 'I'); }, ""},
      {"INT NAME \"N\" OUT Run Default 0x10",
       [](TVar& v) {
         EXPECT_EQ(v.NameUtf8(), "N");
         EXPECT_EQ(v.DirLetter, 'o');
         EXPECT_EQ(v.RunMark, 1);
         EXPECT_EQ(v.DefaultText(), "16");
       },
       ""},
      {"double name \"a\\\"b\\nc\" showrem default \"?\"",
       [](TVar& v) {
         EXPECT_EQ(v.NameUtf8(), "a\"b\nc");
         EXPECT_EQ(v.ShowRemMark, 2);  // no remark
         EXPECT_EQ(v.DefaultText(), "?");
       },
       ""},
      {"char name \"c\" comment \"note\" showrem hide",
       [](TVar& v) {
         EXPECT_EQ(v.GetRem(), "note");
         EXPECT_EQ(v.ShowRemMark, 1);
         EXPECT_EQ(v.Visibility, 2);
       },
       ""},
      {"string name \"s\" default \"a\" + \"b\"",
       [](TVar& v) { EXPECT_EQ(v.DefaultText(), "ab"); }, ""},
      {"string name \"s\" default \"one\"+\r\n+\"two\"",
       [](TVar& v) { EXPECT_EQ(v.DefaultText(), "onetwo"); }, ""},
      {"runtime", [](TVar& v) { EXPECT_EQ(v.NameUtf8(), ""); }, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    TTextOfLines text(c.text);
    std::unique_ptr<TVar> v = ReadLine(text);
    ASSERT_NE(v, nullptr);
    c.check(*v);
    EXPECT_EQ(text.Errors(), c.errors);
  }
}

TEST_F(VarForms, AnEmptyCommentRemovesTheRemark) {
  TTextOfLines text("comment \"\"");
  TIntVar v("n");
  v.SetRem("old");
  v.ShowRemMark = 1;
  const char* cursor = nullptr;
  EXPECT_TRUE(v.LoadText(text.reader, cursor, "P"));
  EXPECT_FALSE(v.HasRem());
  EXPECT_EQ(v.ShowRemMark, 2);
}

// A table of variables with every attribute combination that matters, for
// the round trips of both forms.
std::vector<std::unique_ptr<TVar>> SampleVariables() {
  std::vector<std::unique_ptr<TVar>> list;
  auto add = [&list](TVar* v, uint8_t dir, uint8_t run, uint8_t vis, uint8_t multi,
                     const char* rem, uint8_t show, const char* def) {
    v->DirLetter = dir;
    v->RunMark = run;
    v->Visibility = vis;
    v->MultiMark = multi;
    if (rem) v->SetRem(rem);
    v->ShowRemMark = show;
    v->ParseDefaultText(def);
    list.emplace_back(v);
  };
  add(new TDoubleVar("k"), 'I', 1, 1, 1, nullptr, 2, "0.5");
  add(new TDoubleVar(""), 0, 2, 2, 2, "без имени", 1, "?");
  add(new TDoubleVar("q\"\n\\"), 'o', 2, 1, 2, "a\"b\r\nc", 2, "1e300");
  add(new TFloatVar("f"), 'O', 1, 2, 2, nullptr, 2, "-2.25");
  add(new TIntVar("счётчик"), 'i', 2, 1, 1, "r", 1, "-2147483648");
  add(new TShortVar("h"), 0, 1, 1, 2, nullptr, 2, "-32768");
  add(new TCharVar("c"), 'I', 2, 1, 2, nullptr, 2, "-128");
  add(new TLogicalVar("l"), 0, 2, 2, 2, "flag", 2, "1");
  add(new TSignalVar("s"), 'o', 1, 1, 2, nullptr, 2, "1");
  add(new TStringVar("t"), 'i', 1, 2, 1, "text", 1, "строка \"в кавычках\"\n\\");
  add(new TStringVar(""), 0, 2, 1, 2, nullptr, 2, "");
  add(new TRuntimeVar("v"), 'O', 2, 1, 2, nullptr, 2, "3");
  return list;
}

void ExpectTextRoundTrips() {
  for (const auto& v : SampleVariables()) {
    const std::string line = TextLine(*v, 2);
    SCOPED_TRACE(line);
    TTextOfLines text(line);
    std::unique_ptr<TVar> back = ReadLine(text);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(text.Errors(), "");
    EXPECT_EQ(TextLine(*back, 2), line);
    EXPECT_TRUE(back->SameAs(v.get(), 0));
  }
}

TEST_F(VarForms, TextLineRoundTripIsByteExact) { ExpectTextRoundTrips(); }

TEST_F(VarForms, TextLineRoundTripDoesNotDependOnTheLocale) {
  TScopedCommaLocale comma;
  ExpectTextRoundTrips();
}

// ----------------------------------------------------------- binary record

TEST_F(VarForms, RecordLayoutsOfThePlainKinds) {
  TDoubleVar k("k");
  k.DirLetter = 'I';
  k.RunMark = 1;
  k.ParseDefaultText("0.5");
  EXPECT_EQ(Record(k), std::string("\x01\0\0\0k" "I\x01\x01\x02\x02" "\0\0\0\0"
                                   "\0\0\0\0\0\0\xE0\x3F" "\x03\0\0\0" "0.5",
                                   29));

  TFloatVar f;
  f.SetRem("ab");
  f.ParseDefaultText("-2");
  EXPECT_EQ(Record(f), std::string("\0\0\0\0" "\0\x02\x01\x02\x02" "\x02\0\0\0ab"
                                   "\0\0\0\xC0" "\x02\0\0\0-2",
                                   25));

  TIntVar n("n");
  n.DirLetter = 'o';
  n.ParseDefaultText("-2");
  EXPECT_EQ(Record(n), std::string("\x01\0\0\0n" "o\x02\x01\x02\x02" "\0\0\0\0" "\xFE\xFF\xFF\xFF",
                                   18));

  TShortVar h("h");
  h.Visibility = 2;
  h.ParseDefaultText("258");
  EXPECT_EQ(Record(h), std::string("\x01\0\0\0h" "\0\x02\x02\x02\x02" "\0\0\0\0" "\x02\x01", 16));

  TLogicalVar l("l");
  l.DirLetter = 'i';
  l.MultiMark = 1;
  l.SetRem("r");
  l.ShowRemMark = 1;
  l.ParseDefaultText("1");
  EXPECT_EQ(Record(l), std::string("\x01\0\0\0l" "i\x02\x01\x01\x01" "\x01\0\0\0r" "\x01", 16));
}

TEST_F(VarForms, RecordRoundTripIsByteExact) {
  for (const auto& v : SampleVariables()) {
    const std::string bytes = Record(*v);
    SCOPED_TRACE(v->NameUtf8());
    std::unique_ptr<TVar> back(NewVarOfType(v->TypeLetter(), "", nullptr, false));
    ASSERT_NE(back, nullptr);
    TBytesStream in(bytes);
    EXPECT_TRUE(back->LoadBin(in.io()));
    EXPECT_EQ(in.Position(), static_cast<int32_t>(bytes.size()));
    EXPECT_EQ(Record(*back), bytes);
    EXPECT_TRUE(back->SameAs(v.get(), 0));
    EXPECT_EQ(back->MultiMark, v->MultiMark);
    EXPECT_EQ(back->ShowRemMark, v->ShowRemMark);
  }
}

TEST_F(VarForms, EveryShortRecordFails) {
  for (const auto& v : SampleVariables()) {
    const std::string bytes = Record(*v);
    for (size_t cut = 0; cut < bytes.size(); ++cut) {
      std::unique_ptr<TVar> back(NewVarOfType(v->TypeLetter(), "", nullptr, false));
      TBytesStream in(bytes.substr(0, cut));
      EXPECT_FALSE(back->LoadBin(in.io())) << v->NameUtf8() << " cut at " << cut;
    }
  }
}

TEST_F(VarForms, HostileRecordsFailWithoutAllocating) {
  const struct {
    const char* what;
    std::string bytes;
  } cases[] = {
      {"negative name count", std::string("\xFF\xFF\xFF\xFF", 4)},
      {"name count beyond the data", std::string("\xFF\xFF\xFF\x7F" "abc", 7)},
      {"remark count beyond the data",
       std::string("\0\0\0\0" "\0\x02\x01\x02\x02" "\x00\x00\x00\x40" "x", 14)},
      {"default text count beyond the data",
       std::string("\0\0\0\0" "\0\x02\x01\x02\x02" "\0\0\0\0" "\0\0\0\0\0\0\0\0" "\xF0\xFF\xFF\x7F",
                   25)},
  };
  for (const auto& c : cases) {
    TDoubleVar v("keep");
    TBytesStream in(c.bytes);
    EXPECT_FALSE(v.LoadBin(in.io())) << c.what;
  }
}

TEST_F(VarForms, RemarkOnlyWhenTheCommonPartIsWhole) {
  TIntVar v("n");
  v.SetRem("old");
  // A whole common part with the remark "new", but no default.
  TBytesStream in(std::string("\x01\0\0\0m" "\0\x02\x01\x02\x02" "\x03\0\0\0new", 17));
  EXPECT_FALSE(v.LoadBin(in.io()));
  EXPECT_EQ(v.GetRem(), "new");
  TIntVar w("n");
  w.SetRem("old");
  TBytesStream cut(std::string("\x01\0\0\0m" "\0\x02\x01\x02\x02" "\x03\0\0\0ne", 16));
  EXPECT_FALSE(w.LoadBin(cut.io()));
  EXPECT_EQ(w.GetRem(), "old");
}

TEST_F(VarForms, StoredMarksAreNormalised) {
  // Marks other than 1 read as 2, an unknown direction letter as internal, a
  // logical default other than 0 as 1.
  TBytesStream in(std::string("\0\0\0\0" "X\x00\x07\x01\x00" "\0\0\0\0" "\x05", 14));
  TLogicalVar l;
  ASSERT_TRUE(l.LoadBin(in.io()));
  EXPECT_EQ(l.DirLetter, 0);
  EXPECT_EQ(l.RunMark, 2);
  EXPECT_EQ(l.Visibility, 2);
  EXPECT_EQ(l.MultiMark, 1);
  EXPECT_EQ(l.ShowRemMark, 2);
  EXPECT_EQ(l.DefaultText(), "1");
}

// ----------------------------------------------------------------- helpers

TEST(VarFormsHelpers, TypeStringNesting) {
  const std::string deep(MaxVarNesting, 'M');
  const struct {
    std::string text;
    bool ok;
  } cases[] = {
      {"D", true},
      {"MMD", true},
      {"{D{IM{A}}S}", true},
      {deep.substr(1) + "D", true},
      {deep + "D", false},
      {std::string(MaxVarNesting, '{') + "D", false},
      {std::string(MaxVarNesting / 2, '{') + std::string(MaxVarNesting / 2, 'M') + "D", false},
      // A wide but shallow type: the levels come back down after each field.
      {"{" + [] {
         std::string fields;
         for (int i = 0; i < 1000; ++i) fields += "MMMD";
         return fields;
       }() + "}",
       true},
      {"D" + deep, true},  // only the first type counts
  };
  for (const auto& c : cases) EXPECT_EQ(TypeStringNestingOk(c.text), c.ok) << c.text.size();

  const struct {
    std::string text;
    int32_t levels;
  } depths[] = {
      {"D", 1}, {"MMD", 3}, {"{D{IM{A}}S}", 5}, {"{MMMDMMMD}", 5}, {"", 0},
      {deep + "D", MaxVarNesting + 1},
  };
  for (const auto& d : depths) EXPECT_EQ(TypeStringNesting(d.text), d.levels) << d.text.size();
}

TEST(VarFormsHelpers, NestingGuardCountsLevels) {
  std::vector<std::unique_ptr<TVarNestingGuard>> guards;
  for (int i = 0; i < MaxVarNesting; ++i) {
    guards.push_back(std::make_unique<TVarNestingGuard>());
    EXPECT_TRUE(guards.back()->Ok());
  }
  {
    TVarNestingGuard tooDeep;
    EXPECT_FALSE(tooDeep.Ok());
  }
  guards.pop_back();
  {
    TVarNestingGuard again;
    EXPECT_TRUE(again.Ok());
  }
  guards.clear();
  TVarNestingGuard many(MaxVarNesting);
  EXPECT_TRUE(many.Ok());
  TVarNestingGuard oneMore;
  EXPECT_FALSE(oneMore.Ok());
}

TEST(VarFormsHelpers, StreamHoldsItems) {
  TBytesStream in(std::string(16, 'x'));
  EXPECT_TRUE(StreamHoldsItems(in.io(), 2, 8));
  EXPECT_FALSE(StreamHoldsItems(in.io(), 3, 8));
  EXPECT_FALSE(StreamHoldsItems(in.io(), -1, 1));
  EXPECT_FALSE(StreamHoldsItems(in.io(), int64_t(1) << 40, 16));
  EXPECT_TRUE(StreamHoldsItems(in.io(), 0, 16));
}

}  // namespace

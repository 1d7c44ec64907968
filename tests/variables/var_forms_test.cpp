// The text line and binary record of a variable as every kind writes them,
// the plain kinds' tails, and the helpers the forms share.
#include <gtest/gtest.h>

#include <cctype>
#include <memory>
#include <string>
#include <vector>

#include "foundation/binary_values.h"
#include "form_test_streams.h"
#include "variables/array_var.h"
#include "variables/plain_vars.h"
#include "variables/runtime_var.h"
#include "variables/string_var.h"
#include "variables/type_letters.h"
#include "variables/var_factory.h"
#include "variables/var_forms.h"

namespace {

// Writes the line to a memory stream and returns its bytes. The success check sits inside the
// callback, so each comparison that uses this also checks that SaveText reported no failure.
std::string TextLine(TVar& v, int32_t indent = 0, int32_t depth = 0) {
  return WrittenBytes([&](TBaseIO* io) { EXPECT_TRUE(v.SaveText(io, indent, depth)); });
}

std::string Record(TVar& v) {
  return WrittenBytes([&](TBaseIO* io) { EXPECT_TRUE(v.SaveBin(io)); });
}

// Strings and runtime variables have to be registered, unlike the plain kinds, before their
// letters can make a variable.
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
  // Visibility 2 writes hide. The remark is written without showrem, since its show mark is not
  // set.
  on.Visibility = 2;
  on.SetRem("switch");
  on.ParseDefaultText("1");

  // Without a name the space after the type word stays, which is why the expected line has two
  // spaces before default.
  TDoubleVar nameless;

  // Quotes, backslashes and line breaks are escaped, because the form keeps each variable on a
  // single line.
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

// A negative indent writes no spaces. At depth 1, inside another variable, the default is left out
// while the attributes stay.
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
  // Four bytes cannot hold either form, so both writers must return false. The buffer is attached
  // again before SaveBin so that it starts from the beginning and not where the failed text write
  // stopped.
  view.Attach(small, sizeof small);
  TIntVar v("n");
  EXPECT_FALSE(v.SaveText(&view, 0, 0));
  view.Attach(small, sizeof small);
  EXPECT_FALSE(v.SaveBin(&view));
}

// -------------------------------------------------------- reading the line

// ----------------------------------------------------------- binary record

TEST_F(VarForms, RecordLayoutsOfThePlainKinds) {
  // A record starts with a 4-byte name length, lowest byte first, and the name. The direction
  // byte, four mark bytes and the remark with its own length follow, then the value. Among the
  // marks the run mark comes first and the visibility second. Floating kinds add their default as
  // text after the value, so k takes 4 + 1 + 5 + 4 + 8 + 4 + 3 = 29 bytes.
  TDoubleVar k("k");
  k.DirLetter = 'I';
  k.RunMark = 1;
  k.ParseDefaultText("0.5");
  // The length is passed because the bytes contain zeros, at which a plain C string would end. The
  // literal is split before 0.5 since \0 followed by the digit 0 would be read as one octal
  // escape.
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
  // 258 is 0x0102, stored as 02 and then 01.
  EXPECT_EQ(Record(h), std::string("\x01\0\0\0h" "\0\x02\x02\x02\x02" "\0\0\0\0" "\x02\x01", 16));

  TLogicalVar l("l");
  l.DirLetter = 'i';
  l.MultiMark = 1;
  l.SetRem("r");
  l.ShowRemMark = 1;
  l.ParseDefaultText("1");
  EXPECT_EQ(Record(l), std::string("\x01\0\0\0l" "i\x02\x01\x01\x01" "\x01\0\0\0r" "\x01", 16));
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

  // In {D{IM{A}}S} the way down to A passes a brace, a brace, an M and a brace, and A itself makes
  // the fifth level. Fields side by side do not add up: {MMMDMMMD} is also 5.
  const struct {
    std::string text;
    int32_t levels;
  } depths[] = {
      {"D", 1}, {"MMD", 3}, {"{D{IM{A}}S}", 5}, {"{MMMDMMMD}", 5}, {"", 0},
      {deep + "D", MaxVarNesting + 1},
  };
  for (const auto& d : depths) EXPECT_EQ(TypeStringNesting(d.text), d.levels) << d.text.size();
}

// A guard takes its levels when it is made and returns them when it is destroyed, so the vector
// keeps them alive on purpose. A guard that is not Ok must return its level as well: otherwise
// removing one guard below would not make room for the next.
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
  // All levels have to be free here, because the next guard asks for MaxVarNesting of them at
  // once.
  guards.clear();
  TVarNestingGuard many(MaxVarNesting);
  EXPECT_TRUE(many.Ok());
  TVarNestingGuard oneMore;
  EXPECT_FALSE(oneMore.Ok());
}

// Asks whether a count read from a stream can be true before anything is allocated for it. With 16
// bytes left, two items of 8 fit and three do not. A negative count fails, none at all fits, and
// 2^40 items must fail without the product wrapping round.
TEST(VarFormsHelpers, StreamHoldsItems) {
  TBytesStream in(std::string(16, 'x'));
  EXPECT_TRUE(StreamHoldsItems(in.io(), 2, 8));
  EXPECT_FALSE(StreamHoldsItems(in.io(), 3, 8));
  EXPECT_FALSE(StreamHoldsItems(in.io(), -1, 1));
  EXPECT_FALSE(StreamHoldsItems(in.io(), int64_t(1) << 40, 16));
  EXPECT_TRUE(StreamHoldsItems(in.io(), 0, 16));
}

}  // namespace

// The composition of the TwoFuncOp block against a fake program: the
// short cuts for an input without a source, the bodies of the operations,
// the three joining modes with their replacement lists, substitution, and
// the state text that rebuilds the transfers.

#include <gtest/gtest.h>

#include <QStringList>
#include <string>

#include "fake_host.h"
#include "function_blocks/two_func_op_data.h"
#include "helpers/helper_fakes.h"
#include "text_helpers.h"
#include "userfuncs/user_vars_and_funcs.h"

namespace {

using namespace wv3;
using namespace wv3test;

// The layout shared by the function texts in these tests: a "V" line gives a variable's name, type
// letter and value, the "T" line the title, and the body stands between "|" and the closing "}".
// Here x has type V and value 0, and the title is "f", which returns in the composed titles such
// as "(f) + (g)".
const char kF[] = "V x V 0\nF\nTf\nX\n|return x*x;\n}";
const char kG[] = "V x V 0\nF\nTg\nX\n|return x+1;\n}";

// What a test compares after reading the composed text back. Args holds the variable names joined
// by commas, as in "x,x1". All three stay empty if the text could not be read.
struct TResult {
  std::string Args, Body, Title;
};

class TwoFuncOpComposition : public ::testing::Test {
 protected:
  void SetUp() override {
    InstallHelperFakes(Host, &Program);
    Host.Attach();
  }

  // Runs the composition, keeps the raw text in Text and parses it again as a receiver would, so
  // the checks look at variables, body and title rather than at the layout of the text. Only
  // function 0 is looked at.
  TResult Compose(TTwoFuncOpData& data) {
    std::string text;
    ComposeTwoFunctions(data, &text);
    Text = text;
    TWv3UserVarsAndFuncs out;
    const QStringList lines = TextToLines(Utf8ToUStr(text));
    TResult result;
    // An unreadable text, or one without a function, ends here with an empty result, so the calls
    // for function 0 below have a function to work on.
    if (!out.LoadFromText(&lines, false) || out.UserFunctions.Count() == 0) return result;
    for (int32_t i = 0; i < out.SimpleVars.Count(); ++i)
      result.Args += (i ? "," : "") + out.SimpleVars.At(i)->Name;
    // Line breaks are normalised and the trailing ones dropped, so the expected bodies can be
    // written without them.
    result.Body = NormalizeLineBreaks(out.FunctionBody(0));
    while (!result.Body.empty() && result.Body.back() == '\n') result.Body.pop_back();
    result.Title = out.FunctionTitle(0);
    return result;
  }

  // A null pointer stands for an input without a source: its text is empty, its zero flag is set
  // and "0.0" is the constant to use for it. An empty string is a different case: the flag stays
  // false and the input counts as a function text, which the last failure test relies on.
  static void SetInputs(TTwoFuncOpData& data, const char* f1, const char* f2) {
    data.F1Text = f1 ? f1 : "";
    data.F2Text = f2 ? f2 : "";
    data.F1Zero = !f1;
    data.F2Zero = !f2;
    data.F1ZeroText = f1 ? "" : "0.0";
    data.F2ZeroText = f2 ? "" : "0.0";
  }

  TFakeHost Host;
  TFakeHelperProgram Program;
  // The raw text of the last Compose call, compared directly by the pass-through cases and printed
  // when a check fails.
  std::string Text;
};

TEST_F(TwoFuncOpComposition, AnInputWithoutSourceStandsForZero) {
  struct TCase {
    // F1 and F2 tell which input has a source. Exactly one is true in each case.
    int32_t Op, Join;
    bool F1, F2;
    const char* Unchanged;  // the text passed on as it stands, or null
    // Read only where Unchanged is null, so the pass-through cases leave it null.
    const char* Body;
  } cases[] = {
      {TwoFuncAdd, JoinMerge, true, false, kF, nullptr},
      {TwoFuncAdd, JoinCopy, false, true, kG, nullptr},
      {TwoFuncSubtract, JoinMerge, true, false, kF, nullptr},
      // Replacement lists always build a new function.
      {TwoFuncAdd, JoinReplacements, true, false, nullptr, "return _f_f1(x);"},
      {TwoFuncAdd, JoinReplacements, false, true, nullptr, "return _f_f2(x);"},
      // Nothing to skip: the constant takes F1's place.
      {TwoFuncSubtract, JoinMerge, false, true, nullptr, "return 0.0-_f_f2(x);"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.Op) + "/" + std::to_string(c.Join) + (c.F1 ? " F1" : " F2"));
    TTwoFuncOpData data;
    data.Op = c.Op;
    data.Join = c.Join;
    SetInputs(data, c.F1 ? kF : nullptr, c.F2 ? kG : nullptr);
    const TResult r = Compose(data);
    if (c.Unchanged) {
      // The raw text is compared, not the parsed result: a function rebuilt with the same meaning
      // but another layout would fail here.
      EXPECT_EQ(Text, c.Unchanged);
    } else {
      EXPECT_EQ(r.Body, c.Body) << Text;
      EXPECT_EQ(r.Args, "x");
    }
    EXPECT_FALSE(data.CompositionError) << data.CompositionErrorText;
  }
}

TEST_F(TwoFuncOpComposition, TheOperationsCallBothInnerFunctions) {
  // With JoinMerge the two x become one argument, "x". With JoinCopy the second one is renamed,
  // giving "x,x1" and the call _f_f2(x1). Division stores the value of F2 in _v_1, so F2 is called
  // once for both the test and the quotient, and a divisor of 0.0 or zpxcppHugeDouble makes the
  // result zpxcppHugeDouble.
  struct TCase {
    int32_t Op, Join;
    const char* Args;
    const char* Body;
    const char* Title;
  } cases[] = {
      {TwoFuncAdd, JoinMerge, "x", "return _f_f1(x)+_f_f2(x);", "(f) + (g)"},
      {TwoFuncAdd, JoinCopy, "x,x1", "return _f_f1(x)+_f_f2(x1);", "(f) + (g)"},
      {TwoFuncSubtract, JoinMerge, "x", "return _f_f1(x)-_f_f2(x);", "(f) - (g)"},
      {TwoFuncMultiply, JoinMerge, "x", "return _f_f1(x)*_f_f2(x);", "(f) * (g)"},
      {TwoFuncPower, JoinMerge, "x", "return pow(_f_f1(x),_f_f2(x));", "(f) ^ (g)"},
      {TwoFuncDivide, JoinMerge, "x",
       "double _v_1;\n_v_1=_f_f2(x);\nif(_v_1==0.0 || _v_1==zpxcppHugeDouble) return "
       "zpxcppHugeDouble;\nreturn _f_f1(x)/_v_1;",
       "(f) / (g)"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Body);
    TTwoFuncOpData data;
    data.Op = c.Op;
    data.Join = c.Join;
    SetInputs(data, kF, kG);
    const TResult r = Compose(data);
    EXPECT_EQ(r.Args, c.Args) << Text;
    EXPECT_EQ(r.Body, c.Body) << Text;
    EXPECT_EQ(r.Title, c.Title);
    EXPECT_FALSE(data.CompositionError) << data.CompositionErrorText;
  }
}

// The argument x of F1 is replaced, so it leaves the list: a stays from F1, t comes in from F2,
// and the arguments are "a,t". The call of F2 takes the position x had in F1's own order, which
// gives _f_f1(_f_f2(t),a).
TEST_F(TwoFuncOpComposition, SubstitutionPutsTheCallOfF2InPlaceOfTheArgument) {
  TTwoFuncOpData data;
  data.Op = TwoFuncSubstitute;
  data.Subst = "x";
  SetInputs(data, "V x V 0\nV a V 2\nF\nTf\nX\n|return a*x;\n}", "V t V 0\nF\nTg\nX\n|return t+1;\n}");
  TResult r = Compose(data);
  EXPECT_EQ(r.Args, "a,t") << Text;
  EXPECT_EQ(r.Body, "return _f_f1(_f_f2(t),a);");
  EXPECT_EQ(r.Title, "(f|x=(g))");

  // A name F1 does not have: F2 is never called, and nothing is said.
  data.Subst = "z";
  r = Compose(data);
  EXPECT_EQ(r.Body, "return _f_f1(x,a);") << Text;
  EXPECT_FALSE(data.CompositionError);
}

TEST_F(TwoFuncOpComposition, ReplacementListsRenameFixOrRefuse) {
  struct TCase {
    // The variable line put at the head of F1's text. F2 is kG with its numeric x in each case.
    const char* F1Vars;
    // One replacement line for F1, and R2 the same for F2, in the form name=replacement. "X= ?"
    // shows three rules at once: the name matches in either case, the blank after "=" is ignored,
    // and "?" turns into zpxcppHugeDouble.
    const char* R1;
    const char* R2;
    const char* Args;
    const char* Body;
    // The whole expected message, one line for each error. After a refused replacement the
    // variable keeps its name and goes through the ordinary join: with "x=1a" it still merges with
    // F2's x, while an array x clashes with it and adds a second line.
    const char* Error;
  } cases[] = {
      // A numeric argument fixed by a constant leaves the arguments.
      {"V x V 0", "x=2.5", "", "x", "return _f_f1(2.5)+_f_f2(x);", ""},
      {"V x V 0", "X= ?", "", "x", "return _f_f1(zpxcppHugeDouble)+_f_f2(x);", ""},
      // Renamed to one name, the two arguments merge.
      {"V x V 0", "x=u", "x=u", "u", "return _f_f1(u)+_f_f2(u);", ""},
      {"V x V 0", "x=u", "", "u,x", "return _f_f1(u)+_f_f2(x);", ""},
      // An array cannot become a constant: it stays, and the error says so.
      {"V x A", "x=2.5", "", "x,x1", "return _f_f1(x)+_f_f2(x1);",
       "Замена переменной x в F1 на константу невозможна: переменная не числового типа\n"
       "Переменную x не удалось объединить: разные типы в F1 и F2"},
      {"V x V 0", "x=1a", "", "x", "return _f_f1(x)+_f_f2(x);",
       "Недопустимое имя переменной замены: 1a"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(std::string(c.F1Vars) + " " + c.R1 + " | " + c.R2);
    TTwoFuncOpData data;
    data.Op = TwoFuncAdd;
    data.Join = JoinReplacements;
    // The body does not use the variables, because the checks look at the composed call and not at
    // F1 itself.
    const std::string f1 = std::string(c.F1Vars) + "\nF\nTf\nX\n|return 1;\n}";
    SetInputs(data, f1.c_str(), kG);
    // An empty case text leaves the list pointer null, so these cases also cover an input that has
    // no replacement list at all.
    if (*c.R1) data.R1 = std::make_unique<QStringList>(QStringList{QString::fromUtf8(c.R1)});
    if (*c.R2) data.R2 = std::make_unique<QStringList>(QStringList{QString::fromUtf8(c.R2)});
    const TResult r = Compose(data);
    EXPECT_EQ(r.Args, c.Args) << Text;
    EXPECT_EQ(r.Body, c.Body) << Text;
    EXPECT_EQ(data.CompositionErrorText, c.Error);
  }
}

// Op and Join are not set here, so the "+" in the expected body comes from the defaults of the
// record.
TEST_F(TwoFuncOpComposition, KindsThatDifferDoNotMerge) {
  TTwoFuncOpData data;
  SetInputs(data, kF, "V x A\nF\nTg\nX\n|return 1;\n}");
  const TResult r = Compose(data);
  EXPECT_EQ(r.Args, "x,x1") << Text;
  EXPECT_EQ(data.CompositionErrorText, "Переменную x не удалось объединить: разные типы в F1 и F2");
  // The result is passed on all the same.
  EXPECT_EQ(r.Body, "return _f_f1(x)+_f_f2(x1);");
}

TEST_F(TwoFuncOpComposition, FailuresLeaveTheResultEmpty) {
  TTwoFuncOpData data;
  SetInputs(data, "no function text", kG);
  // Filled beforehand, so that an output left untouched would be noticed.
  std::string text = "old";
  ComposeTwoFunctions(data, &text);
  EXPECT_EQ(text, "");
  EXPECT_EQ(data.CompositionErrorText, "Ошибка импорта функций (1)");

  // An unknown operation still yields a readable function, one that returns zpxcppHugeDouble. The
  // record is the one that failed above, and the exact comparison of the error text shows that
  // each composition starts its messages afresh.
  data.Op = 17;
  SetInputs(data, kF, kG);
  const TResult r = Compose(data);
  EXPECT_EQ(r.Body, "return zpxcppHugeDouble;");
  EXPECT_EQ(data.CompositionErrorText, "Неизвестная операция");
  EXPECT_EQ(TwoFuncOpHintText(data).toStdString(), "Обнаружены ошибки:\nНеизвестная операция");

  // A variable whose name holds a control character came in with F1: the
  // result could not be read back by a receiver, so nothing is passed on.
  data.Op = TwoFuncMultiply;
  // F2 is an empty text and not a null pointer, so it is not marked as an input without a source.
  SetInputs(data, "\rV \x03 V 0\nF\nT V?", "");
  text = "old";
  ComposeTwoFunctions(data, &text);
  EXPECT_EQ(text, "");
  EXPECT_EQ(data.CompositionErrorText, "Ошибка импорта функций (4)");
}

// The four calls in turn: x is added with value 1; the second x has the same type and shares it,
// its value 2 being dropped; the copy flag then forces a new variable, x1; the last has type A,
// which clashes with x, so it becomes x2. The names list gets one entry per call, four in all,
// while the variable list holds three.
TEST_F(TwoFuncOpComposition, AddOrMergeVarSharesCopiesOrReportsAClash) {
  TWv3UserVarList list;
  QStringList names;
  EXPECT_TRUE(AddOrMergeVar(list, "x", 'V', false, &names, "1"));
  EXPECT_TRUE(AddOrMergeVar(list, "x", 'V', false, &names, "2"));
  EXPECT_TRUE(AddOrMergeVar(list, "x", 'V', true, &names, "3"));
  // False reports the clash, yet the variable is added under a free name, so a caller can go on
  // with the name it was given.
  EXPECT_FALSE(AddOrMergeVar(list, "x", 'A', false, &names, "4"));
  EXPECT_EQ(names.join(u','), QStringLiteral("x,x,x1,x2"));
  ASSERT_EQ(list.Count(), 3);
  EXPECT_EQ(list.At(0)->Value, "1");
  EXPECT_EQ(list.At(2)->Type, 'A');
}

// The split is at the first "=", so "X=b=c" gives "b=c", and "x=d" further down is not reached. A
// line without "=" gives an empty text, the same answer as a null list.
TEST(TwoFuncOpReplacements, TheFirstMatchingLineCountsWithoutRegardToCase) {
  const QStringList list = {QStringLiteral("a"), QStringLiteral("X=b=c"), QStringLiteral("x=d")};
  EXPECT_EQ(ReplacementOf(&list, "x"), "b=c");
  EXPECT_EQ(ReplacementOf(&list, "a"), "");
  EXPECT_EQ(ReplacementOf(nullptr, "x"), "");
}

}  // namespace

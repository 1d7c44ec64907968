// The function texts that the operation blocks build, against a fake
// program: the exact bodies of the maximum, the derivative and the
// integral, the names of values taken from inputs, the hint, the index
// from Index_in and the check of the integral's limit arguments.

#include <gtest/gtest.h>

#include <QStringList>
#include <cctype>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "fake_host.h"
#include "function_blocks/function_op_builder.h"
#include "function_blocks/function_op_windows.h"
#include "helpers/helper_fakes.h"
#include "library_state.h"
#include "text_helpers.h"
#include "userfuncs/user_vars_and_funcs.h"

namespace wv3 {
// One entry serves the maximum, the derivative and the integral, told apart by `kind`. Declared by
// hand, so the parameters must match the definition or the test does not link.
int32_t FuncOpModel(int32_t kind, int32_t mode, ZPX_BLOCKDATA* bd, void* modeData);
}

namespace {

using namespace wv3;
using namespace wv3test;

// The block identifier that the fake description reports; it goes into the names of variables
// taken from inputs. SetUp puts it back to 0.
uint32_t gExtId = 0;
// The fake block's variables by index: bytes and size.
std::map<int32_t, std::pair<char*, int32_t>> gVars;

// Fills in ExtId alone and leaves the other fields as the caller had them. A null record gives 0.
int32_t FakeBlockDescription(void*, ZPX_BLOCKDESCRIPTION* description) {
  if (!description) return 0;
  description->ExtId = gExtId;
  return 1;
}

// An index that is not in gVars gives null and size 0, so a test plays a block with missing
// variables by leaving them out.
void* FakeVarBase(void*, int32_t index, int32_t* size) {
  auto found = gVars.find(index);
  if (found == gVars.end()) {
    if (size) *size = 0;
    return nullptr;
  }
  if (size) *size = found->second.second;
  return found->second.first;
}

class FuncOpBuilder : public ::testing::Test {
 protected:
  // The fakes go in before Attach, because start-up finds the program's functions through the
  // host. The default titles are reset so that none from an earlier test can show up in a body.
  void SetUp() override {
    InstallHelperFakes(Host, &Program);
    Host.Install("zpxGetBlockDescription", &FakeBlockDescription);
    Host.Install("zpxGetBlockVarBase", &FakeVarBase);
    Host.Attach();
    ResetFuncOpDefaultTitles();
    gExtId = 0;
    gVars.clear();
  }
  // The map holds addresses of the test's locals, which are gone by now.
  void TearDown() override { gVars.clear(); }

  // The body of the output function and its inner function's call name.
  std::string Body(TFuncOpArgMaxData& data, std::string* inner = nullptr) {
    // Rebuilds with no block and reads the text back as a receiver would. The rebuild also sets
    // the marks and OutputFunction in `data`, which later checks use.
    RebuildFuncOpOutput(data, nullptr);
    TWv3UserVarsAndFuncs out;
    const QStringList lines = TextToLines(Utf8ToUStr(data.OutputFunction));
    EXPECT_TRUE(out.LoadFromText(&lines, false)) << data.OutputFunction;
    // An output without a function gives an empty body, so the comparison in the test fails
    // instead of an access out of range.
    if (out.UserFunctions.Count() == 0) return std::string();
    // The library chooses the identifier of the inner function, so tests build their expected text
    // around it. Without an inner function the caller's string stays as it was.
    if (inner && out.UserFunctions.At(0)->InnerCount() > 0)
      *inner = out.UserFunctions.At(0)->InnerAt(0)->CallIdentifier();
    // As a receiver reads it back: its lines joined by LF.
    std::string body = NormalizeLineBreaks(out.FunctionBody(0));
    while (!body.empty() && body.back() == '\n') body.pop_back();
    return body;
  }
  static std::string Names(const TWv3UserVarList& list) {
    std::string names;
    for (int32_t i = 0; i < list.Count(); ++i) names += (i ? "," : "") + list.At(i)->Name;
    return names;
  }
  // Reads what the last rebuild left, so Body or RebuildFuncOpOutput has to run first. `service`
  // picks the service variables instead of the ordinary arguments.
  std::string OutputVars(const TFuncOpArgMaxData& data, bool service = false) {
    TWv3UserVarsAndFuncs out;
    const QStringList lines = TextToLines(Utf8ToUStr(data.OutputFunction));
    out.LoadFromText(&lines, false);
    return Names(service ? out.ServVars : out.SimpleVars);
  }

  TFakeHost Host;
  TFakeHelperProgram Program;
};

TEST_F(FuncOpBuilder, MaximumWithNothingRefinedHasExactlyItsPieces) {
  TFuncOpArgMaxData data(FuncOpKindMax);
  data.InputFunction.Assign("V x V 0\nF\nTf\nX\n|return x;\n}");
  data.Operation = FuncOpMaximum;
  data.Variable = "x";
  data.RangeStart = 0;
  data.RangeEnd = 100;
  data.Step = 0.5;
  // With both refinements off, no ENDSTEP, DELTA or MAXITER line may appear in the body.
  data.RefineToStep = false;
  data.RefineToTolerance = false;
  data.Title = "T";
  std::string inner;
  const std::string body = Body(data, &inner);
  ASSERT_FALSE(inner.empty());
  // The order matters: the macros are defined first, the include uses them, and each is undefined
  // afterwards, so a second such function in the same C text can define them again. WV3_M_NOMAXARG
  // is there because this operation returns the value and not the argument.
  EXPECT_EQ(body, "// T\n#define WV3_ARGMAX_CALL(wv3_arg) (" + inner +
                      "((wv3_arg)))\n#define WV3_M_MIN (0)\n#define WV3_M_MAX (100)\n"
                      "#define WV3_M_STEP (0.5)\n#define WV3_M_NOMAXARG\n"
                      "#include <ZpxWv3Mk2/Wv3Mk2Bits.cpp>\n#undef WV3_M_MIN\n#undef WV3_M_MAX\n"
                      "#undef WV3_M_STEP\n#undef WV3_ARGMAX_CALL\n#undef WV3_M_NOMAXARG\n"
                      "return wv3_m_maxval;");
  // The maximisation variable was the only one: the result has none.
  EXPECT_EQ(OutputVars(data), "");
}

TEST_F(FuncOpBuilder, TheRefiningPiecesFollowTheirSettings) {
  // The first three columns are settings, the last three say which pieces must appear.
  // WV3_M_MAXITER comes with either refinement. The DELTA and ITERATIONS lines need the tolerance
  // switch: in the third row 1e-5 is set but not switched on, so they stay out.
  struct TCase {
    bool Step, Tolerance;
    double Delta;
    bool EndStep, DeltaLines, MaxIter;
  } cases[] = {
      {false, true, 0.0, false, false, false},   // a tolerance of 0 refines nothing
      {false, true, -1.5e308, false, false, false},  // nor one of no value
      {true, false, 1e-5, true, false, true},
      {false, true, 1e-5, false, true, true},
      {true, true, 1e-5, true, true, true},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.Step) + std::to_string(c.Tolerance) + std::to_string(c.Delta));
    TFuncOpArgMaxData data(FuncOpKindMax);
    data.InputFunction.Assign("V a V 0\nV x V 0\nV b V 0\nF\nTf\nX\n|return a+x+b;\n}");
    data.Variable = "x";
    data.RefineToStep = c.Step;
    data.RefineToTolerance = c.Tolerance;
    data.Tolerance = c.Delta;
    std::string inner;
    const std::string body = Body(data, &inner);
    // The call keeps the other arguments in their places.
    EXPECT_NE(body.find("(" + inner + "(a,(wv3_arg),b))"), std::string::npos) << body;
    EXPECT_EQ(body.find("#define WV3_M_ENDSTEP (1)") != std::string::npos, c.EndStep) << body;
    EXPECT_EQ(body.find("#define WV3_M_DELTA (1e-05)\n#define WV3_M_ITERATIONS 15") !=
                  std::string::npos,
              c.DeltaLines)
        << body;
    EXPECT_EQ(body.find("#define WV3_M_MAXITER 100") != std::string::npos, c.MaxIter) << body;
    // Operation 1 (the default) returns the argument and has no NOMAXARG.
    EXPECT_EQ(body.find("NOMAXARG"), std::string::npos);
    // 21 is the length of the expected ending with its line feed, so nothing may follow the
    // return.
    EXPECT_EQ(body.substr(body.size() - 21), "\nreturn wv3_m_maxarg;");
    // x is used up by the search for the maximum; a and b stay arguments of the result.
    EXPECT_EQ(OutputVars(data), "a,b");
  }
}

TEST_F(FuncOpBuilder, ValuesFromInputsAreServiceVariablesNamedByTheBlockIdentifier) {
  // The identifier goes into the name byte by byte, lowest first: 0x12345678 gives 78563412.
  gExtId = 0x12345678;
  TFuncOpArgMaxData data(FuncOpKindMax);
  data.InputFunction.Assign("V x V 0\nF\nTf\nX\n|return x;\n}");
  data.Variable = "x";
  data.EndFromInput = true;
  data.Step = Library.HugeDouble;  // "0.5 диапазона"
  const std::string body = Body(data);
  // A range end from an input is written as a variable name, where a fixed one would be a number
  // in brackets.
  EXPECT_NE(body.find("\n#define WV3_M_MAX wv3_78563412_max\n"), std::string::npos) << body;
  // The step without a value goes into the C text as a named constant, not as digits.
  EXPECT_NE(body.find("\n#define WV3_M_STEP (zpxcppHugeDouble)\n"), std::string::npos) << body;
  EXPECT_EQ(OutputVars(data, true), "wv3_78563412_max");
}

TEST_F(FuncOpBuilder, DerivativeWithNothingRefinedAndNoLimit) {
  // Neither a negative limit nor 0 counts as a limit, so the body has no WV3_M_LIMIT line.
  for (double limit : {-1.0, 0.0}) {
    TFuncOpArgMaxData data(FuncOpKindDerivative);
    data.InputFunction.Assign("V x V 0\nF\nTf\nX\n|return x*x;\n}");
    data.Step = 0.01;
    data.DerivativeLimit = limit;
    data.Title = "d";
    std::string inner;
    const std::string body = Body(data, &inner);
    // The macro parameter is the increment of x, which stays an argument.
    EXPECT_EQ(body, "// d\n#define WV3_DERIVATIVE_CALL(wv3_dx) (" + inner +
                        "(x+(wv3_dx)))\n#define WV3_M_STEP (0.01)\n"
                        "#include <ZpxWv3Mk2/Wv3Mk2Bits.cpp>\n#undef WV3_M_STEP\n"
                        "#undef WV3_DERIVATIVE_CALL\nreturn wv3_result;");
    EXPECT_EQ(OutputVars(data), "x");
  }
  TFuncOpArgMaxData limited(FuncOpKindDerivative);
  limited.InputFunction.Assign("V x V 0\nF\nTf\nX\n|return x*x;\n}");
  // A positive limit adds one define right before the include and its undef right before that of
  // the call macro.
  limited.DerivativeLimit = 5;
  const std::string body = Body(limited);
  EXPECT_NE(body.find("\n#define WV3_M_LIMIT (5)\n#include"), std::string::npos) << body;
  EXPECT_NE(body.find("\n#undef WV3_M_LIMIT\n#undef WV3_DERIVATIVE_CALL"), std::string::npos);
  // The default title names the variable.
  EXPECT_EQ(body.find("// Производная по x\n"), 0u);
}

TEST_F(FuncOpBuilder, IntegralWithTheUpperLimitAtTheIntegrationVariableKeepsIt) {
  TFuncOpArgMaxData data(FuncOpKindIntegral);
  data.InputFunction.Assign("V x V 0\nV a V 0\nF\nTf\nX\n|return a*x;\n}");
  data.Variable = "x";
  data.UpperIsArgument = true;
  // The upper limit is the argument x itself, so WV3_M_MAX becomes (x). The integration variable
  // then has to stay an argument, in its old place before a.
  data.UpperArgument = "x";
  data.RangeStart = 1;
  data.Step = 0.1;
  const std::string body = Body(data);
  EXPECT_NE(body.find("\n#define WV3_M_MIN (1)\n#define WV3_M_MAX (x)\n#define WV3_M_STEP (0.1)\n"),
            std::string::npos)
      << body;
  EXPECT_EQ(body.substr(body.size() - 19), "\nreturn wv3_result;");
  EXPECT_EQ(OutputVars(data), "x,a");

  // Without the limit argument the integration variable goes.
  data.UpperIsArgument = false;
  // Called for its rebuild; the body itself is not needed.
  Body(data);
  EXPECT_EQ(OutputVars(data), "a");
}

TEST_F(FuncOpBuilder, TheIntegralWindowRefusesALimitNamedAsTheIntegrationVariable) {
  TIntegralLimitInput input;
  // The blanks around the name do not hide the clash: it is compared, and shown in the message, as
  // x.
  input.Variable = QStringLiteral(" x ");
  input.UpperIsArgument = true;
  input.UpperName = QStringLiteral("x");
  // With true the refusal is also shown in a message box. The result marks the field at fault and
  // names it as the one to focus.
  const TIntegralLimitCheck check = CheckIntegralLimits(input, true, QStringLiteral("Интеграл"));
  EXPECT_FALSE(check.Valid);
  EXPECT_TRUE(check.UpperMarked);
  EXPECT_FALSE(check.LowerMarked);
  EXPECT_EQ(check.Focus, TLimitField::Upper);
  ASSERT_EQ(Host.Boxes.size(), 1u);
  EXPECT_EQ(Host.Boxes[0].Text,
            "Имя переменной предела интегрирования \"x\" совпадает с именем переменной "
            "интегрирования");
  EXPECT_EQ(Host.Boxes[0].Flags, 48);

  // Silent, and a valid name passes.
  input.UpperName = QStringLiteral("t");
  const TIntegralLimitCheck fine = CheckIntegralLimits(input, false, QString());
  EXPECT_TRUE(fine.Valid);
  EXPECT_EQ(fine.Focus, TLimitField::None);
  // Still the one box of the first check.
  EXPECT_EQ(Host.Boxes.size(), 1u);
}

TEST_F(FuncOpBuilder, TheIndexComesFromTheInitialCalculationOnly) {
  char start = 0, changed = 0;
  int32_t indexIn = -1;
  // The variable numbers the block looks up: 0 is the start flag, 6 the index from Index_in, 7 the
  // flag that the index has changed.
  gVars[0] = {&start, 1};
  gVars[6] = {reinterpret_cast<char*>(&indexIn), 4};
  gVars[7] = {&changed, 1};
  ZPX_BLOCKDATA bd{};
  ASSERT_EQ(FuncOpModel(FuncOpKindMax, ZPX_BFM_INIT, &bd, nullptr), 0);
  auto* data = static_cast<TFuncOpArgMaxData*>(bd.BlockData);
  EXPECT_EQ(bd.Flags & 0x1000u, 0x1000u);
  data->AddIndex = true;
  data->Variable = "x";
  ZPX_INITIALCALCDATA initial{};
  // A non-null record makes this the initial calculation. -1 is refused and marked, yet the start
  // flag is still raised.
  FuncOpModel(FuncOpKindMax, ZPX_BFM_MODEL, &bd, &initial);
  EXPECT_TRUE(data->BadIndex);
  EXPECT_EQ(start, 1);
  EXPECT_NE(FuncOpHintText(*data).indexOf(
                QStringLiteral("По связи приходит недопустимое значение индекса")),
            -1);

  indexIn = 3;
  FuncOpModel(FuncOpKindMax, ZPX_BFM_MODEL, &bd, &initial);
  // A good initial index takes back the mark the bad one left.
  EXPECT_FALSE(data->BadIndex);
  EXPECT_EQ(data->Index, 3);
  // x with index 3 is looked up as x3.
  data->InputFunction.Assign("V x V 0\nF\nTf\nX\n|return x;\n}");
  RebuildFuncOpOutput(*data, nullptr);
  // With AddIndex on, the name looked for is x followed by 3. The function has x but no x3, so the
  // variable counts as missing, and the hint shows the name with its index.
  EXPECT_TRUE(data->NoVariableInFunction);
  EXPECT_NE(FuncOpHintText(*data).indexOf(QStringLiteral("\"x3\"")), -1);
  data->InputFunction.Assign("V x3 V 0\nF\nTf\nX\n|return x3;\n}");
  RebuildFuncOpOutput(*data, nullptr);
  EXPECT_FALSE(data->NoVariableInFunction);

  // A change in an ordinary step is marked, never taken.
  indexIn = 4;
  changed = 1;
  // Null mode data makes this an ordinary step: the 4 is noted as a change, the 3 stays in use,
  // and the change flag is taken back to 0.
  FuncOpModel(FuncOpKindMax, ZPX_BFM_MODEL, &bd, nullptr);
  EXPECT_TRUE(data->IndexChanging);
  EXPECT_EQ(data->Index, 3);
  EXPECT_EQ(changed, 0);
  FuncOpModel(FuncOpKindMax, ZPX_BFM_RESETCALC, &bd, nullptr);
  EXPECT_FALSE(data->IndexChanging);
  FuncOpModel(FuncOpKindMax, ZPX_BFM_CLEANUP, &bd, nullptr);
  EXPECT_EQ(bd.BlockData, nullptr);
}

TEST_F(FuncOpBuilder, TheIndexOfABlockWithoutItsVariablesIsLeftAlone) {
  // A block whose structure is not (yet) the declared one: nothing is
  // written out of place.
  char small[2] = {0, 0};
  // Two bytes where the index needs four, and variables 0 and 7 are missing altogether. The size
  // has to be checked before the block reads or writes through the address.
  gVars[6] = {small, 2};
  ZPX_BLOCKDATA bd{};
  FuncOpModel(FuncOpKindMax, ZPX_BFM_INIT, &bd, nullptr);
  auto* data = static_cast<TFuncOpArgMaxData*>(bd.BlockData);
  data->Index = 5;
  ZPX_INITIALCALCDATA initial{};
  FuncOpModel(FuncOpKindMax, ZPX_BFM_MODEL, &bd, &initial);
  // The index set beforehand survives, although this was an initial calculation.
  EXPECT_EQ(data->Index, 5);
  EXPECT_EQ(small[0], 0);
  FuncOpModel(FuncOpKindMax, ZPX_BFM_CLEANUP, &bd, nullptr);
}

TEST_F(FuncOpBuilder, AnUnreadableOrVariableLessInputGivesTheZeroFunctionAndAHint) {
  TFuncOpArgMaxData data(FuncOpKindIntegral);
  data.InputFunction.Assign("not a function");
  data.Variable = "x";
  RebuildFuncOpOutput(data, nullptr);
  // Text that cannot be read is a processing error, whereas the missing variable further down is
  // not. Both give the same zero function, which takes no arguments, so a receiver still gets
  // something it can read.
  EXPECT_TRUE(data.ProcessingError);
  EXPECT_EQ(data.OutputFunction, "F\nT0\nX\n|return 0.0;\n}");
  EXPECT_NE(FuncOpHintText(data).indexOf(QStringLiteral("Ошибка обработки входной функции")), -1);

  data.InputFunction.Assign("V y V 0\nF\nTf\nX\n|return y;\n}");
  data.Variable.clear();
  RebuildFuncOpOutput(data, nullptr);
  EXPECT_FALSE(data.ProcessingError);
  EXPECT_EQ(data.OutputFunction, "F\nT0\nX\n|return 0.0;\n}");
  // Compared as a whole, unlike the hint above: the missing variable is the single message.
  EXPECT_EQ(FuncOpHintText(data), QStringLiteral("Не указана переменная интегрирования"));
}

TEST_F(FuncOpBuilder, AResultThatWouldNotReadBackIsAProcessingError) {
  // A received function read with names that its written form cannot
  // carry (bytes that are no text, control bytes).
  TFuncOpArgMaxData data(FuncOpKindIntegral);
  data.InputFunction.Assign(
      "V a V 0\nV \x82 V 0BB\x01endsteV a V 0\nV \x82 V 0BBV a V 0\nV \x12 V 0BB\x01"
      "endst\x01endsteBBBBBBBBBB");
  data.Variable = "a";
  RebuildFuncOpOutput(data, nullptr);
  TWv3UserVarsAndFuncs out;
  const QStringList lines = TextToLines(Utf8ToUStr(data.OutputFunction));
  // The rule under test: whatever names came in, the output must read back. Two outcomes pass, a
  // readable result or, with the error mark set, exactly the zero function.
  EXPECT_TRUE(out.LoadFromText(&lines, false)) << data.OutputFunction;
  if (data.ProcessingError) {
    EXPECT_EQ(data.OutputFunction, "F\nT0\nX\n|return 0.0;\n}");
  }
}

// The block's text rectangle as the program keeps it, and every text the
// block writes into it.
std::string gRectText = "old";
// A list and not just the last text, so that a test can require exactly one write.
std::vector<std::string> gRectWrites;
// Hands out a pointer into gRectText, which FakeSetRect does not change, so the block finds "old"
// on each read.
int32_t FakeGetRect(void*, ZPX_BLOCKTEXTRECTDATA* data, ZPX_SERVFONTPARAMS*) {
  data->TextA = gRectText.c_str();
  return 1;
}
// Copies the text at once, because the caller's pointer need not outlast the call. A null text is
// recorded as empty.
int32_t FakeSetRect(void*, const ZPX_BLOCKTEXTRECTDATA* data, const ZPX_SERVFONTPARAMS*, int32_t) {
  gRectWrites.emplace_back(data->TextA ? data->TextA : "");
  return 1;
}
// Every text translates into its capitals (the texts here are ASCII).
std::string gTranslated;
// The result stays valid until the next call, which overwrites gTranslated. The cast to unsigned
// char is needed because toupper is undefined for negative values.
const char* FakeTranslateParameter(const char* text, int32_t, int32_t, const char*, int32_t*) {
  gTranslated = text ? text : "";
  for (char& c : gTranslated) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return gTranslated.c_str();
}

// The rectangle keeps the block's own text where its mode puts it, beside
// the title, as the setup window's appearance page stored it: after a
// rebuild and after a translation alike.
TEST_F(FuncOpBuilder, TheTextRectangleKeepsTheBlocksOwnTextBesideTheTitle) {
  Host.Install("zpxGetBlockTextRectParams", &FakeGetRect);
  Host.Install("zpxSetBlockTextRectParamsA", &FakeSetRect);
  Host.Install("zpxTranslateParameterA", &FakeTranslateParameter);
  Host.ToolAnswer = [](ZPX_TOOLEXTCALLDATA* record) { record->Result = 1; };
  // SetUp has attached already; a second start-up is needed for the library to find the three
  // fakes added here.
  Host.Attach();
  // Library is shared by the tests, so the flag is saved and put back at the end. It is set after
  // Attach, which starts from a fresh state.
  const bool enabled = Library.TextRectEnabled;
  Library.TextRectEnabled = true;
  // Mode 1 puts the title above the block's own text, mode 2 below it, and mode 3 leaves the title
  // out. The title "T" is a capital already, so a translation can be seen only in "fixed".
  struct TCase {
    int32_t Mode;
    const char* Rebuilt;
    const char* Translated;
  };
  const TCase cases[] = {
      {1, "T\nfixed", "T\nFIXED"},
      {2, "fixed\nT", "FIXED\nT"},
      {3, "fixed", "FIXED"},
  };
  // Its address serves as the block handle; the fakes ignore the value.
  int block = 0;
  for (const TCase& c : cases) {
    ZPX_BLOCKDATA bd{};
    bd.Block = &block;
    ASSERT_EQ(FuncOpModel(FuncOpKindMax, ZPX_BFM_INIT, &bd, nullptr), 0);
    auto* data = static_cast<TFuncOpArgMaxData*>(bd.BlockData);
    data->InputFunction.Assign("V x V 0\nF\nTf\nX\n|return x;\n}");
    data->Operation = FuncOpMaximum;
    data->Variable = "x";
    data->Title = "T";
    data->TextRectMode = c.Mode;
    data->TextRectText = "fixed";
    gRectWrites.clear();
    RebuildFuncOpOutput(*data, &block);
    // One write per rebuild, and fatal, because the next line reads the first entry.
    ASSERT_EQ(gRectWrites.size(), 1u) << c.Mode;
    EXPECT_EQ(NormalizeLineBreaks(gRectWrites[0]), c.Rebuilt) << c.Mode;

    gRectWrites.clear();
    // The translation changes the stored text as well as the rectangle, so a later rebuild would
    // start from "FIXED".
    FuncOpModel(FuncOpKindMax, ZPX_BFM_TRANSLATE, &bd, nullptr);
    EXPECT_EQ(data->TextRectText, "FIXED");
    ASSERT_EQ(gRectWrites.size(), 1u) << c.Mode;
    EXPECT_EQ(NormalizeLineBreaks(gRectWrites[0]), c.Translated) << c.Mode;
    // Each mode starts from new block data, so the translated text of one round cannot reach the
    // next.
    FuncOpModel(FuncOpKindMax, ZPX_BFM_CLEANUP, &bd, nullptr);
  }
  Library.TextRectEnabled = enabled;
}

}  // namespace

// The library's maximiser block in schemes run by the engine: it sends
// points on P with Go, a criterion block of a test model library answers
// with Crit and a CritReady pulse, and the block's end signal reaches the
// criterion block, which stops the calculation.

#include <string>
#include <vector>

#include "dovira_run_support.h"
#include "variables/struct_var.h"

namespace wv3test {
namespace {

TEST_F(DovIraRunTest, BlockGetsItsVariablesFromTheLibrary) {
  BuildScheme(Settings({{-1, 1, 0.25, 0.01}}), 0, 0);
  TBlock* dov = Block("Dov");
  EXPECT_EQ(dov->VarStruct->TypeText().rfind(
                "{SSLMDSMDMDMDMDSDSSIIDSMDLMDIMDIMMDDMLMDSLLSMLSMDSMMDSMMDMDSMDMDSSDSHH", 0),
            0u)
      << dov->VarStruct->TypeText();
  for (const char* name : {"P", "Crit", "CritReady", "Max", "Complete", "Finished", "Enabled"})
    EXPECT_GE(dov->VarIndexByPath(name), 0) << name;
}

TEST_F(DovIraRunTest, FindsTheKnownMaximumWithinTheEndSteps) {
  const struct Case {
    const char* What;
    std::vector<TParam> Params;
    double A, B;
    std::vector<double> Arg;  // where the maximum is
  } cases[] = {
      {"one parameter", {{-1, 1, 0.25, 0.01}}, 0.37, 0, {0.37}},
      {"two parameters", {{-1, 1, 0.2, 0.01}, {-2, 1, 0.25, 0.01}}, 0.3, -0.55, {0.3, -0.55}},
      // Outside the range: the maximum lies on its bound.
      {"on the bound", {{-1, 1, 0.25, 0.01}}, 1.4, 0, {1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    BuildScheme(Settings(c.Params), c.A, c.B);
    const int cycles = RunCycles(200000);
    EXPECT_LT(cycles, 200000) << "the search did not end";
    EXPECT_EQ(Ends(), 1) << "one end signal";
    EXPECT_EQ(Flag("Complete"), 1);
    EXPECT_EQ(Flag("Error"), 0);
    EXPECT_EQ(VarValue<double>(Block("Dov"), "Progress"), 1);
    int32_t rows = 0, cols = 0;
    const std::vector<double> max = MatrixCells(Block("Dov"), "Max", &rows, &cols);
    const size_t n = c.Params.size();
    ASSERT_GE(rows, 1);
    ASSERT_EQ(cols, static_cast<int32_t>(n + 1));
    double expected = 0;
    for (size_t i = 0; i < n; ++i) {
      EXPECT_NEAR(max[i], c.Arg[i], c.Params[i].EndStep) << "argument " << i;
      const double d = max[i] - (i == 0 ? c.A : c.B);
      expected -= d * d;
    }
    // The value is the criterion at the argument reported.
    EXPECT_DOUBLE_EQ(max[n], expected);
    // The best point so far agrees.
    const std::vector<double> best = MatrixCells(Block("Dov"), "MaxSoFar", &rows, &cols);
    ASSERT_EQ(best.size(), n + 1);
    EXPECT_DOUBLE_EQ(best[n], max[n]);
  }
}

TEST_F(DovIraRunTest, SearchWithoutAnswersIsNotReportedComplete) {
  // The criterion never answers: the block keeps waiting.
  BuildScheme(Settings({{-1, 1, 0.25, 0.01}}), 0.37, kNoAnswer);
  EXPECT_EQ(RunCycles(300), 300);
  EXPECT_EQ(Ends(), 0);
  EXPECT_EQ(Flag("Complete"), 0);
  EXPECT_EQ(Flag("Error"), 0);
  EXPECT_NE(VarValue<int32_t>(Block("Dov"), "stage"), 0);
  int32_t rows = 0, cols = 0;
  const std::vector<double> max = MatrixCells(Block("Dov"), "Max", &rows, &cols);
  for (double v : max) EXPECT_EQ(v, HugeDouble) << "no maximum before the search ends";
}

TEST_F(DovIraRunTest, SearchWithoutValidParametersEndsInError) {
  const struct Case {
    const char* What;
    std::vector<TParam> Params;
  } cases[] = {
      {"no parameters", {}},
      {"lower bound above the upper", {{1, -1, 0.25, 0.01}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    BuildScheme(Settings(c.Params), 0.37, 0);
    RunCycles(300);
    EXPECT_EQ(Flag("Complete"), 0);
    EXPECT_EQ(Flag("Error"), 1);
  }
}

TEST_F(DovIraRunTest, SettingsSavedInTheBlockTextRunAgainAfterAReload) {
  BuildScheme(Settings({{-1, 1, 0.2, 0.01}, {-2, 1, 0.25, 0.02}}), 0, 0);
  const std::string saved = SaveState("Dov");
  for (const char* part : {"Params=2", "[Param1]", "CritReadyCycles1=2", "DeepSearch=1"})
    EXPECT_NE(saved.find(part), std::string::npos) << part << " in\n" << saved;

  BuildScheme(saved, 0.3, -0.55);
  RunCycles(200000);
  EXPECT_EQ(Ends(), 1);
  EXPECT_EQ(Flag("Complete"), 1);
  int32_t rows = 0, cols = 0;
  const std::vector<double> max = MatrixCells(Block("Dov"), "Max", &rows, &cols);
  ASSERT_EQ(cols, 3);
  EXPECT_NEAR(max[0], 0.3, 0.01);
  EXPECT_NEAR(max[1], -0.55, 0.02);
  // Saved again, the text is the same.
  EXPECT_EQ(SaveState("Dov"), saved);
}

// A criterion whose maximum lies so far off that the grid cannot tell its
// points apart is flat: every grid maximum is a plateau and is dropped, so
// the search ends without a maximum. The result is a row without values,
// and the last pass sends it to the scheme as it stands.
TEST_F(DovIraRunTest, AFlatCriterionEndsWithNoMaximumAndPassesThatOn) {
  BuildScheme(Settings({{-1, 1, 0.25, 0.01}}), 1e17, 0);
  EXPECT_LT(RunCycles(200000), 200000) << "the search did not end";
  EXPECT_EQ(Ends(), 1);
  EXPECT_EQ(Flag("Complete"), 1);
  EXPECT_EQ(Flag("Error"), 0);
  int32_t rows = 0, cols = 0;
  const std::vector<double> max = MatrixCells(Block("Dov"), "Max", &rows, &cols);
  EXPECT_EQ(rows, 1);
  EXPECT_EQ(cols, 2);
  for (double v : max) EXPECT_EQ(v, HugeDouble) << "no maximum found";
  for (double v : MatrixCells(Block("Dov"), "MaxSoFar")) EXPECT_EQ(v, HugeDouble);
  // The last point sent is the row without values, and the scheme answered it.
  EXPECT_EQ(MatrixCells(Block("Dov"), "P"), std::vector<double>{HugeDouble});
  EXPECT_EQ(VarValue<double>(Block("Crit"), "Crit"), -HugeDouble);
}

TEST_F(DovIraRunTest, ByCommandOnlyWaitsForTheStartCommand) {
  BuildScheme(Settings({{-1, 1, 0.25, 0.01}}, true), 0.37, 0);
  EXPECT_EQ(RunCycles(300), 300);
  EXPECT_EQ(Ends(), 0) << "no search without the command";
  EXPECT_EQ(VarValue<int32_t>(Block("Dov"), "stage"), 0);
  EXPECT_EQ(Flag("Complete"), 0);

  BuildScheme(Settings({{-1, 1, 0.25, 0.01}}, true), 0.37, 0);
  SetDefault(Block("Dov"), "Start", 1);
  EXPECT_LT(RunCycles(200000), 200000);
  EXPECT_EQ(Ends(), 1);
  EXPECT_EQ(Flag("Complete"), 1);
  EXPECT_EQ(Flag("Start"), 0) << "the command is taken";
}

// A scheme of the maximiser and the criterion with twenty more blocks.
class DovIraLargerSchemeRunTest : public DovIraRunTest {
 protected:
  void ExtendScheme() override {
    for (int i = 0; i < 20; ++i)
      NewTestModelBlock(("More" + std::to_string(i)).c_str(), {{"S", "Start", 'i'}, {"S", "Ready", 'o'}});
  }
};

// The automatic start delay is the block count taken at the previous start
// and 5 cycles more; before the first start after loading the count is 10.
// So the first search of these 22 blocks sends its first point after 10 + 5
// cycles, and a restart, after the search counted the blocks, after 22 + 5.
// The criterion never answers: the only point after the first is the
// restart's.
TEST_F(DovIraLargerSchemeRunTest, TheAutomaticStartDelayTakesTheCountOfThePreviousStart) {
  std::string settings = Settings({{-1, 1, 0.25, 0.01}});
  settings.replace(settings.find("CritReadyAuto=0"), 15, "CritReadyAuto=1");
  BuildScheme(settings, 0.37, kNoAnswer);
  // The cycles, one at a time, until the maximiser sends a point.
  auto cyclesUntilPoint = [this] {
    for (int cycles = 1; cycles <= 100; ++cycles) {
      EXPECT_EQ(RunCycles(1), 1);
      if (!MatrixCells(Block("Dov"), "P").empty()) return cycles;
    }
    return -1;
  };
  // The start itself takes the first cycle.
  EXPECT_EQ(cyclesUntilPoint(), 1 + 10 + 5) << "the first start after loading";
  SetMatrixCells(Block("Dov"), "P", 0, 0, {});
  SetVarValue<uint8_t>(Block("Dov"), "Restart", 1);
  EXPECT_EQ(cyclesUntilPoint(), 1 + 22 + 5) << "a restart";
}

TEST_F(DovIraRunTest, WorksOnlyWhileEveryEnabledElementIsTrue) {
  const struct Case {
    const char* Enabled;
    bool Runs;
  } cases[] = {{"[0,0] 0", true}, {"[1,2] 1", true}, {"[1,2] 0", false}, {"[1,1] 0", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Enabled);
    BuildScheme(Settings({{-1, 1, 0.25, 0.01}}), 0.37, 0);
    TBlock* dov = Block("Dov");
    dov->SetVarValueTextByPath("Enabled", c.Enabled);
    dov->TakeVarValueAsDefault(dov->VarIndexByPath("Enabled"));
    const int cycles = RunCycles(c.Runs ? 200000 : 300);
    EXPECT_EQ(Ends(), c.Runs ? 1 : 0);
    EXPECT_EQ(Flag("Complete"), c.Runs ? 1 : 0);
    if (!c.Runs) {
      EXPECT_EQ(cycles, 300);
      EXPECT_EQ(VarValue<int32_t>(dov, "stage"), 0) << "no search started";
      EXPECT_EQ(Flag("Ready"), 0);
    }
  }
}

}  // namespace
}  // namespace wv3test

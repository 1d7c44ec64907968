// The maximiser varying the arguments of a function that travels through
// the function transfer: its parameter values reach the source block's
// argument inputs, travel with the function to a parameters output block,
// and a criterion block computes the function at the values that block
// passes on.

#include <cmath>
#include <string>
#include <vector>

#include "dovira_run_support.h"

namespace wv3test {
namespace {

constexpr int kTransferSearchCycles = 200000;  // more cycles than any search here takes

// The function and its maximum: f(1, -0.5) = 3.
double TransferF(double p, double q) { return -(p - 1) * (p - 1) - (q + 0.5) * (q + 0.5) + 3; }
const char kTransferFunction[] = "V p V 0\nV q V 0\nF\nTf\nX\n|return -(p-1)*(p-1)-(q+0.5)*(q+0.5)+3;\n}";

const std::vector<TRunVar> kTransferOutVars = {{"S", "_Start", 'i'}, {"S", "_Ready", 'o'},
                                       {"C", "Func_in", 'i'}, {"H", "Aux_in", 'i'},
                                       {"H", "Aux_out", 'o'}};
const std::vector<TRunVar> kTransferCritVars = {{"S", "Start", 'i'}, {"S", "Ready", 'o'},
                                        {"D", "p", 'i'},     {"D", "q", 'i'},
                                        {"D", "Crit", 'o'},  {"S", "CritReady", 'o'}};

class DovIraTransferRunTest : public DovIraRunTest {
 protected:
  // Dov's P[0] and P[1] to the source's p and q, the function from the
  // source to the parameters output block Out, Out's p and q to the
  // criterion block, the criterion back to Dov.
  // With `operation`, that block (its state `operationState`) stands
  // between the source and Out.
  void BuildTransferScheme(const std::string& settings, const char* operation = nullptr,
                           const std::string& operationState = std::string()) {
    NewScheme();
    LibraryBlock(Root(), "Dov", kWv3Library, "DovIra", {});
    LibraryBlock(Root(), "Src", kWv3Library, "InputFunc", kSourceVars);
    LibraryBlock(Root(), "Out", kWv3Library, "FuncParamsOut", kTransferOutVars);
    if (operation) LibraryBlock(Root(), "Op", kWv3Library, operation, kOperationVars);
    Attach(operation ? 4 : 3);
    crit_ = NewTestModelBlock("Crit", kTransferCritVars);
    LoadState("Dov", settings);
    LoadState("Src", SourceState(kTransferFunction));
    if (operation) LoadState("Op", operationState);
    Link(Root(), "Dov", "P[0]", "Src", "p");
    Link(Root(), "Dov", "P[1]", "Src", "q");
    if (operation) {
      Link(Root(), "Src", "Func_out", "Op", "Func_in");
      Link(Root(), "Op", "Func_out", "Out", "Func_in");
    } else {
      Link(Root(), "Src", "Func_out", "Out", "Func_in");
    }
    Link(Root(), "Out", "p", "Crit", "p");
    Link(Root(), "Out", "q", "Crit", "q");
    Link(Root(), "Crit", "Crit", "Dov", "Crit");
    Link(Root(), "Crit", "CritReady", "Dov", "CritReady");
    PrepareSchemeRun(Root());
    BlockCallLeavingEditMode(Root());
    BlockCallEditMode(Root(), false);
  }
  // The criterion block computes f at what arrives and answers at once.
  int32_t FeedModel(int32_t mode, ZPX_BLOCKDATA* data, void* record) override {
    if (mode == ZPX_BFM_MODEL && crit_ && data->Block == crit_) {
      char* vars = static_cast<char*>(data->VarTreeData);
      double p = 0, q = 0;
      std::memcpy(&p, vars + VarOffset(crit_, "p"), 8);
      std::memcpy(&q, vars + VarOffset(crit_, "q"), 8);
      const double value = TransferF(p, q);
      std::memcpy(vars + VarOffset(crit_, "Crit"), &value, 8);
      vars[VarOffset(crit_, "CritReady")] = 1;
      vars[VarOffset(crit_, "Ready")] = 1;
      return 0;
    }
    return DovIraRunTest::FeedModel(mode, data, record);
  }
  bool RunUntilEnd() {
    for (int i = 0; i < kTransferSearchCycles / 500; ++i) {
      RunCycles(500);
      if (Flag("Complete") || Flag("Error")) return true;
    }
    return false;
  }

  TBlock* crit_ = nullptr;
};

TEST_F(DovIraTransferRunTest, TwoParametersThroughTheTransferFindTheFunctionsMaximum) {
  const std::vector<TParam> params = {{-2, 2, 0.25, 0.01}, {-2, 2, 0.25, 0.01}};
  const struct Case {
    const char* What;
    const char* Operation;
    std::string State;
  } cases[] = {
      {"straight to the parameters output", nullptr, ""},
      {"through a derivative block", "FuncOpDerivative", "version 1 var \"p\" step \"0.001\""},
      {"through a derivative by the second argument", "FuncOpDerivative", "version 1 var \"q\" step \"0.001\""},
  };
  for (const Case& c : cases) {
  SCOPED_TRACE(c.What);
  BuildTransferScheme(Settings(params), c.Operation, c.State);
  ASSERT_TRUE(RunUntilEnd()) << "the search did not end";
  EXPECT_EQ(Flag("Complete"), 1);
  EXPECT_EQ(Flag("Error"), 0);
  int32_t rows = 0, cols = 0;
  const std::vector<double> max = MatrixCells(Block("Dov"), "Max", &rows, &cols);
  ASSERT_GE(rows, 1);
  ASSERT_EQ(cols, 3);
  // Every row's value is the function at the row's point.
  for (int32_t r = 0; r < rows; ++r) {
    const double* row = &max[static_cast<size_t>(r) * 3];
    EXPECT_DOUBLE_EQ(row[2], TransferF(row[0], row[1])) << "row " << r << ": " << row[0] << ", " << row[1];
  }
  EXPECT_NEAR(max[0], 1, params[0].EndStep);
  EXPECT_NEAR(max[1], -0.5, params[1].EndStep);
  EXPECT_NEAR(max[2], 3, 2 * params[0].EndStep * params[0].EndStep);
  const std::vector<double> best = MatrixCells(Block("Dov"), "MaxSoFar");
  ASSERT_EQ(best.size(), 3u);
  EXPECT_DOUBLE_EQ(best[2], TransferF(best[0], best[1])) << best[0] << ", " << best[1];
  EXPECT_DOUBLE_EQ(best[2], max[2]);
  }
}

}  // namespace
}  // namespace wv3test

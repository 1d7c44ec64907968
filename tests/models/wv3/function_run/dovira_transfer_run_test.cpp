// The maximiser varying the arguments of a function that travels through
// the function transfer: its parameter values reach the source block's
// argument inputs, travel with the function to a parameters output block,
// and a criterion block computes the function at the values that block
// passes on.

#include <cmath>
#include <set>
#include <utility>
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
  // Dov's P[0] and P[1] to the source's p and q (straight, or through a
  // gain of 1 each with `gains`), the function from the source to the
  // parameters output block Out (through the operation block `operation`
  // with the state `operationState` when given), Out's p and q to the
  // criterion block, the criterion back to Dov.
  void BuildTransferScheme(const std::string& settings, const char* operation,
                           const std::string& operationState, bool gains) {
    NewScheme();
    sent_.clear();
    arrived_.clear();
    LibraryBlock(Root(), "Dov", kWv3Library, "DovIra", {});
    LibraryBlock(Root(), "Src", kWv3Library, "InputFunc", kSourceVars);
    LibraryBlock(Root(), "Out", kWv3Library, "FuncParamsOut", kTransferOutVars);
    if (operation) LibraryBlock(Root(), "Op", kWv3Library, operation, kOperationVars);
    const std::vector<TRunVar> gainVars = {{"S", "Start", 'i'}, {"S", "Ready", 'o'},
                                           {"D", "u", 'i'},     {"D", "k", 'i'},
                                           {"D", "y", 'o'}};
    if (gains)
      for (const char* name : {"GainP", "GainQ"})
        LibraryBlock(Root(), name, ZPX_TEST_MODELS_DIR "/ChainLink.so", "ChainGain", gainVars);
    Attach(3 + (operation ? 1 : 0) + (gains ? 2 : 0));
    crit_ = NewTestModelBlock("Crit", kTransferCritVars);
    LoadState("Dov", settings);
    LoadState("Src", SourceState(kTransferFunction));
    if (operation) LoadState("Op", operationState);
    if (gains) {
      SetDefault(Block("GainP"), "k", 1);
      SetDefault(Block("GainQ"), "k", 1);
      Link(Root(), "Dov", "P[0]", "GainP", "u");
      Link(Root(), "Dov", "P[1]", "GainQ", "u");
      Link(Root(), "GainP", "y", "Src", "p");
      Link(Root(), "GainQ", "y", "Src", "q");
    } else {
      Link(Root(), "Dov", "P[0]", "Src", "p");
      Link(Root(), "Dov", "P[1]", "Src", "q");
    }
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
  // It notes every point the maximiser has sent (the model pass calls the
  // maximiser first) and every pair of values that arrived.
  int32_t FeedModel(int32_t mode, ZPX_BLOCKDATA* data, void* record) override {
    if (mode == ZPX_BFM_MODEL && crit_ && data->Block == crit_) {
      const std::vector<double> sent = MatrixCells(Block("Dov"), "P");
      if (sent.size() == 2) sent_.insert({sent[0], sent[1]});
      char* vars = static_cast<char*>(data->VarTreeData);
      double p = 0, q = 0;
      std::memcpy(&p, vars + VarOffset(crit_, "p"), 8);
      std::memcpy(&q, vars + VarOffset(crit_, "q"), 8);
      if (!sent_.empty()) arrived_.insert({p, q});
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
  std::set<std::pair<double, double>> sent_, arrived_;
};

// The criterion answers every cycle, so the maximiser's wait must outlast
// the way from P to the criterion: two quiet cycles where the values reach
// the source at once, the automatic wait (blocks of the scheme + 5) where
// gains stand before it.
TEST_F(DovIraTransferRunTest, TwoParametersThroughTheTransferFindTheFunctionsMaximum) {
  const std::vector<TParam> params = {{-2, 2, 0.25, 0.01}, {-2, 2, 0.25, 0.01}};
  const std::string byP = "version 1 var \"p\" step \"0.001\"";
  const std::string byQ = "version 1 var \"q\" step \"0.001\"";
  const struct Case {
    const char* What;
    const char* Operation;
    std::string State;
    bool Gains, AutoWait;
  } cases[] = {
      {"straight to the parameters output", nullptr, "", false, false},
      {"through a derivative by the first argument", "FuncOpDerivative", byP, false, false},
      {"through a derivative by the second argument", "FuncOpDerivative", byQ, false, false},
      {"gains before the source, automatic wait", nullptr, "", true, true},
      {"gains and a derivative, automatic wait", "FuncOpDerivative", byP, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    std::string settings = Settings(params);
    if (c.AutoWait) settings.replace(settings.find("CritReadyAuto=0"), 15, "CritReadyAuto=1");
    BuildTransferScheme(settings, c.Operation, c.State, c.Gains);
    ASSERT_TRUE(RunUntilEnd()) << "the search did not end";
    EXPECT_EQ(Flag("Complete"), 1);
    EXPECT_EQ(Flag("Error"), 0);
    // p and q arrive together: every pair the criterion saw is a point
    // the maximiser sent, never one parameter's new value with the other's
    // old one.
    EXPECT_GT(sent_.size(), 100u);
    for (const auto& [p, q] : arrived_)
      EXPECT_TRUE(sent_.count({p, q})) << "a pair never sent arrived: " << p << ", " << q;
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

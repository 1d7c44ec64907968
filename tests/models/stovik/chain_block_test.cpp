// The queueing chain block against the fake program: its variable layout,
// the birth-death matrices, the long-run probabilities and the figures
// derived from them, the tail cut, parameter errors, time steps and the
// settings taken from a setup block.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <tuple>
#include <algorithm>
#include <limits>
#include <vector>

#include "chain_mmmn.h"
#include "fake_host.h"
#include "matrix_size_limit.h"
#include "num_int_setup_block.h"
#include "service_table.h"
#include "value_area.h"
#include "var_tables.h"

using namespace stovik;
namespace cv = stovik::chain_var;

namespace {

// Infinity stands for a time that does not exist: the block publishes it as W when nobody is
// admitted and as the transient duration until an end is found.
const double kHuge = std::numeric_limits<double>::infinity();

// A chain block in a value area of its own, driven through its export.
class ChainFixture {
 public:
  // The 292 bytes are exactly the packed layout: the last variable, the matrix TimeLambdaEff,
  // starts at 276 and takes 16 bytes. Parameters and the Reinit flag are written before the INIT
  // call, so the block never sees a half-filled area. record_ points into area_ and at itself, so
  // a fixture has to stay where it was built.
  ChainFixture(int32_t n, int32_t m, double lambda, double mu) : area_(292, 0) {
    record_.VarTreeData = area_.data();
    record_.Block = &record_;
    AreaSet<int32_t>(Area(), cv::N, n);
    AreaSet<int32_t>(Area(), cv::M, m);
    AreaSet<double>(Area(), cv::Lambda, lambda);
    AreaSet<double>(Area(), cv::Mu, mu);
    AreaSetFlag(Area(), cv::Reinit, true);
    Chain_MMmN(ZPX_BFM_INIT, &record_, nullptr);
  }
  ~ChainFixture() {
    // CLEANUP runs first, while the variable area and its matrices still exist; the matrix buffers
    // outlive it and are released by the loop below.
    Chain_MMmN(ZPX_BFM_CLEANUP, &record_, nullptr);
    for (int32_t offset : {cv::P, cv::Summary, cv::FullMatrix, cv::TriMatrix, cv::Diagram,
                           cv::TimeP0Blocking, cv::TimeLambdaEff}) {
      void* buffer;
      // The layout is packed, so a buffer pointer can lie at an address that is not a multiple of
      // 8 (TimeP0Blocking is at 260). It is therefore copied out bytewise. A matrix that was never
      // sized still holds the zero bytes of the area, and free does nothing with a null pointer.
      std::memcpy(&buffer, Area() + offset, sizeof buffer);
      std::free(buffer);
    }
  }
  char* Area() { return area_.data(); }
  // Valid only between INIT and CLEANUP, as the object hangs on the record's BlockData.
  TChainMMmN& Chain() { return *static_cast<TChainMMmN*>(record_.BlockData); }
  int32_t Call(int32_t mode, void* extra = nullptr) { return Chain_MMmN(mode, &record_, extra); }
  // Returns a copy, row by row, so a test can keep the values of one step and compare them after
  // later steps have written over the matrix. A matrix without data gives an empty vector; the
  // dimensions are still passed on.
  std::vector<double> Matrix(int32_t offset, int32_t* rows = nullptr, int32_t* cols = nullptr) {
    int32_t r = 0, c = 0;
    const double* data = VarArrayDims(Area() + offset, &r, &c);
    if (rows) *rows = r;
    if (cols) *cols = c;
    return data ? std::vector<double>(data, data + r * c) : std::vector<double>{};
  }
  double D(int32_t offset) { return AreaGet<double>(Area(), offset); }
  bool Flag(int32_t offset) { return AreaFlag(Area(), offset); }
  // Moves the subsystem's model time to t and lets the block take it.
  void StepTo(double t) {
    // The call passes just the link and not the time itself, so the new time has to be in place
    // before it.
    Host.DynVars["DynTime"] = t;
    Call(ZPX_BFM_DYNVARCHANGE, Chain().TimeLink);
  }

 private:
  std::vector<char> area_;
  ZPX_BLOCKDATA record_{};
};

// Fixed RK4 steps of 0.01 without transient detection: a plain solver of
// the chain's equations.
void MakePlainRk4(TChainMMmN& chain) {
  chain.Calc.NumIntMethod = 1;
  chain.Calc.AdaptiveStep = false;
  chain.Calc.CalcTransient = false;
  // Settings are kept as text; the numbers the solver works with follow only when
  // UpdateSettingNumbers is called, so a text changed without that call has no effect on the step.
  chain.Calc.MaxTimeStepValueS.Adopt(StrNew("0.01"));
  chain.UpdateSettingNumbers();
}

// The stationary distribution of the birth-death chain: p_i proportional
// to Π λ / (min(k, m)·μ) over k = 1..i.
std::vector<double> Stationary(int32_t n, int32_t m, double lambda, double mu) {
  std::vector<double> p(static_cast<size_t>(n + m + 1));
  p[0] = 1;
  double sum = 1;
  for (int32_t i = 1; i <= n + m; ++i) {
    // In state i only min(i, m) servers are busy, so the total service rate stops growing once i
    // reaches m.
    p[i] = p[i - 1] * lambda / (std::min(i, m) * mu);
    sum += p[i];
  }
  for (double& x : p) x /= sum;
  return p;
}

// Starts each test with a freshly bound host, the time at 0 and the calculation on. Binding clears
// the messages and counters, which is why tests with several cases bind again inside their loops
// and then set the time and the running flag anew.
class StovikChain : public ::testing::Test {
 protected:
  void SetUp() override {
    BindLibraryToFakeHost();
    Host.DynVars["DynTime"] = 0;
    Host.CalcRunning = true;
  }
};

}  // namespace

// Recomputes the offset of each variable from the signature alone and compares a selection with
// the constants the block uses. An inserted or resized variable would shift all those behind it.
TEST_F(StovikChain, VariablesLieWhereTheSignaturePacksThem) {
  // Walk the signature with the sizes of the variable types.
  std::vector<int32_t> offsets;
  int32_t offset = 0;
  const char* s = kChainSignature + 1;
  while (*s) {
    offsets.push_back(offset);
    // A matrix is spelled with two letters but is one variable of 16 bytes. It has to be
    // recognised before the single letters, or its D would be counted as a double of its own.
    if (s[0] == 'M' && s[1] == 'D') {
      offset += 16;
      s += 2;
      continue;
    }
    offset += *s == 'H' ? 2 : *s == 'I' ? 4 : *s == 'D' ? 8 : 1;
    ++s;
  }
  // Asserted before the table is used, because the table indexes offsets up to 39.
  ASSERT_EQ(offsets.size(), 40u);
  const std::pair<int, int32_t> expected[] = {
      {2, cv::N},          {4, cv::Lambda},        {6, cv::P},           {11, cv::Reinit},
      {13, cv::FullMatrix}, {15, cv::SetupLink},   {16, cv::LastTime},   {19, cv::Diagram},
      {21, cv::Warning},   {29, cv::TransientEndReached}, {32, cv::W},   {36, cv::Blocking},
      {38, cv::TimeP0Blocking}, {39, cv::TimeLambdaEff}};
  for (auto [index, at] : expected) EXPECT_EQ(offsets[index], at) << "variable " << index;
  // The loop above would still pass if signature and constants moved together; these fixed numbers
  // also catch that.
  EXPECT_EQ(cv::SetupLink, 116);
  EXPECT_EQ(cv::TransientEndReached, 209);
  EXPECT_EQ(cv::TimeP0Blocking, 260);

  ChainFixture block(1, 2, 1, 1);
  std::string longer = std::string(kChainSignature) + "DD";
  std::string shorter(kChainSignature, std::strlen(kChainSignature) - 1);
  // Further variables behind the block's own are accepted with 0, while a signature that ends one
  // character early gives 2.
  EXPECT_EQ(block.Call(ZPX_BFM_VARCHECK, longer.data()), 0);
  EXPECT_EQ(block.Call(ZPX_BFM_VARCHECK, shorter.data()), 2);
  EXPECT_EQ(block.Call(ZPX_BFM_VARCHECK, const_cast<char*>("{SSHHDD")), 2);
}

// Row i of the three-column matrix holds the rate into state i from i - 1, minus the total rate
// out of i, and the rate into i from i + 1. With λ = μ = 1 and two servers, row 1 is (1, -2, 2):
// λ, -(λ + μ), 2μ.
TEST_F(StovikChain, BirthDeathMatrices) {
  {
    // m = 2, N = 1, λ = μ = 1: K = 4.
    ChainFixture block(1, 2, 1, 1);
    block.Call(ZPX_BFM_MODEL);
    int32_t rows = 0, cols = 0;
    const std::vector<double> tri = block.Matrix(cv::TriMatrix, &rows, &cols);
    ASSERT_EQ(rows, 4);
    ASSERT_EQ(cols, 3);
    // Only 11 of the 12 values are compared: the last cell would belong to a state above the
    // highest one and has no meaning.
    EXPECT_EQ(std::vector<double>(tri.begin(), tri.begin() + 11),
              (std::vector<double>{0, -1, 1, 1, -2, 2, 1, -3, 2, 1, -2}));
  }
  {
    // m = 1, N = 1: the last row is (λ, -μ).
    ChainFixture block(1, 1, 0.5, 3);
    block.Call(ZPX_BFM_MODEL);
    const std::vector<double> tri = block.Matrix(cv::TriMatrix);
    ASSERT_EQ(tri.size(), 9u);
    EXPECT_EQ(tri[6], 0.5);
    EXPECT_EQ(tri[7], -3);
  }
  // The full matrix agrees with the tri-diagonal one and loses no
  // probability: every column sums to 0.
  for (auto [n, m, lambda, mu] : {std::tuple{1, 2, 1.0, 1.0}, std::tuple{3, 2, 2.5, 0.7},
                                  std::tuple{4, 1, 0.3, 1.9}}) {
    ChainFixture block(n, m, lambda, mu);
    block.Call(ZPX_BFM_MODEL);
    int32_t k = 0, cols = 0;
    const std::vector<double> full = block.Matrix(cv::FullMatrix, &k, &cols);
    const std::vector<double> tri = block.Matrix(cv::TriMatrix);
    ASSERT_EQ(k, n + m + 1);
    ASSERT_EQ(cols, k);
    for (int32_t j = 0; j < k; ++j) {
      double column = 0;
      // Column j collects where the probability of state j flows to. What leaves on the diagonal
      // must arrive in the neighbours, so a column sum other than 0 would make the total
      // probability drift. The sum is taken in floating point, hence the tolerance.
      for (int32_t i = 0; i < k; ++i) column += full[i * k + j];
      EXPECT_NEAR(column, 0, 1e-12) << "column " << j;
    }
    // The outer cells of the first and last row of the three-column matrix have no counterpart in
    // the full one, so both neighbours are checked only where they exist. The comparison is exact:
    // the two matrices must carry the same doubles.
    for (int32_t i = 0; i < k; ++i) {
      if (i > 0) {
        EXPECT_EQ(full[i * k + i - 1], tri[3 * i]);
      }
      EXPECT_EQ(full[i * k + i], tri[3 * i + 1]);
      if (i + 1 < k) {
        EXPECT_EQ(full[i * k + i + 1], tri[3 * i + 2]);
      }
    }
  }
}

TEST_F(StovikChain, LongRunProbabilitiesAndLittlesLaw) {
  ChainFixture block(1, 2, 1, 1);
  MakePlainRk4(block.Chain());
  block.Call(ZPX_BFM_STARTCALC);
  block.Call(ZPX_BFM_MODEL);
  // Sixty time units are enough for the influence of the start to fall below the 1e-9 tolerance
  // used below.
  for (int i = 1; i <= 60; ++i) block.StepTo(i);
  EXPECT_EQ(Host.StopCalls, 0);
  const std::vector<double> p = block.Matrix(cv::P);
  const std::vector<double> closed = {4.0 / 11, 4.0 / 11, 2.0 / 11, 1.0 / 11};
  const std::vector<double> product = Stationary(1, 2, 1, 1);
  // Checks the helper against fractions worked out by hand before the block is judged.
  for (size_t i = 0; i < 4; ++i) ASSERT_DOUBLE_EQ(product[i], closed[i]);
  ASSERT_EQ(p.size(), 4u);
  for (size_t i = 0; i < 4; ++i) EXPECT_NEAR(p[i], closed[i], 1e-9) << i;
  // L = 0·4/11 + 1·4/11 + 2·2/11 + 3·1/11 = 1. The effective rate leaves out arrivals that find
  // the system full: λ·(1 - 1/11) = 10/11.
  EXPECT_NEAR(block.D(cv::L), 1.0, 1e-9);
  EXPECT_NEAR(block.D(cv::LambdaEff), 10.0 / 11, 1e-9);
  // The mean time of an admitted customer is L/λeff = 1.1, not L/λ = 1.
  EXPECT_NEAR(block.D(cv::W), 1.1, 1e-9);
  EXPECT_NEAR(block.D(cv::Blocking), 1.0 / 11, 1e-9);
  const std::vector<double> summary = block.Matrix(cv::Summary);
  ASSERT_EQ(summary.size(), 6u);
  // The summary row starts with the model time and ends with W.
  EXPECT_EQ(summary[0], 60);
  EXPECT_NEAR(summary[5], 1.1, 1e-9);
  // After 60 steps the time outputs still hold a single point each, the time followed by its
  // figures; they are not a growing history.
  EXPECT_EQ(block.Matrix(cv::TimeP0Blocking).size(), 3u);
  EXPECT_EQ(block.Matrix(cv::TimeLambdaEff), (std::vector<double>{60, block.D(cv::LambdaEff)}));
  EXPECT_TRUE(block.Flag(cv::Ready));
  EXPECT_FALSE(block.Flag(cv::Reinit));  // the first step took it up
}

TEST_F(StovikChain, MeanTimeWithoutAdmittedArrivalsIsHuge) {
  EXPECT_EQ(MeanTimeInSystem(1.0, 0.0), kHuge);
  // An infinite rate must be caught separately, since 0 divided by infinity would give 0 and not
  // the huge value.
  EXPECT_EQ(MeanTimeInSystem(0.0, kHuge), kHuge);
  EXPECT_DOUBLE_EQ(MeanTimeInSystem(1.0, 10.0 / 11), 1.1);
  ChainFixture block(2, 1, 0, 1);  // λ = 0: nobody arrives
  block.Call(ZPX_BFM_MODEL);
  // With λ = 0 both L and the effective rate are 0. A plain division would give NaN, which equals
  // nothing and would fail here.
  EXPECT_EQ(block.D(cv::W), kHuge);
  EXPECT_EQ(block.D(cv::L), 0);
}

// The diagram drops the tail of values that do not exceed the threshold. At 0.1 only 0.05 goes; at
// 0.05 it goes as well, because an equal value counts as tail; at 0.6 nothing exceeds the
// threshold, yet two values stay.
TEST_F(StovikChain, TailCutKeepsAtLeastTwoValues) {
  struct Case {
    const char* Threshold;
    std::vector<double> Expected;
  };
  const Case cases[] = {{"0.1", {0.5, 0.3, 0.15}}, {"0.6", {0.5, 0.3}}, {"0", {0.5, 0.3, 0.15, 0.05}},
                        {"0.05", {0.5, 0.3, 0.15}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Threshold);
    ChainFixture block(1, 2, 1, 1);
    block.Call(ZPX_BFM_MODEL);
    block.Chain().TailThresholdS.Adopt(StrNew(c.Threshold));
    block.Chain().UpdateSettingNumbers();
    // The MODEL call has sized P for the four states N + m + 1 = 4, so the made-up values fit and
    // can be written straight over the computed ones. PublishOutputs then derives the outputs from
    // them.
    double* p = VarArrayData(block.Area() + cv::P, nullptr);
    const double values[] = {0.5, 0.3, 0.15, 0.05};
    std::memcpy(p, values, sizeof values);
    block.Chain().PublishOutputs(1);
    EXPECT_EQ(block.Matrix(cv::Diagram), c.Expected);
    // The blocking probability is that of the full state and comes from P itself, so it stays 0.05
    // even when the diagram has lost that value.
    EXPECT_EQ(block.D(cv::Blocking), 0.05);
  }
}

TEST_F(StovikChain, InvalidParametersStopTheCalculation) {
  // N and m must each be at least 1. The last pair shows that a positive state count is not
  // enough: -1 + 3 + 1 = 3 states, but still refused.
  for (auto [n, m] : {std::pair{0, 2}, std::pair{1, 0}, std::pair{-1, 3}}) {
    SCOPED_TRACE(testing::Message() << "N " << n << " m " << m);
    // Clears the message and stop counts of the previous case, which the exact counts below rely
    // on.
    BindLibraryToFakeHost();
    Host.DynVars["DynTime"] = 0;
    Host.CalcRunning = true;
    ChainFixture block(n, m, 1, 1);
    block.StepTo(1);
    EXPECT_TRUE(block.Flag(cv::ParamError));
    ASSERT_EQ(Host.Messages.size(), 1u);
    EXPECT_EQ(Host.Messages[0].Text, "Недопустимые входные параметры в блоке M/M/m/N");
    EXPECT_EQ(Host.Messages[0].Flags, 48);
    EXPECT_EQ(Host.StopCalls, 1);
    // Later steps fail at once, without another message.
    block.StepTo(2);
    EXPECT_EQ(Host.Messages.size(), 1u);
    EXPECT_EQ(Host.StopCalls, 2);
  }
}

TEST_F(StovikChain, TimeStepsOnlyGoForward) {
  ChainFixture block(1, 2, 1, 1);
  block.Call(ZPX_BFM_MODEL);
  block.StepTo(1);
  const std::vector<double> p = block.Matrix(cv::P);
  block.StepTo(1);  // the same time: nothing happens, no stop
  EXPECT_EQ(block.Matrix(cv::P), p);
  EXPECT_EQ(Host.StopCalls, 0);
  block.StepTo(0.5);  // backwards
  EXPECT_EQ(Host.StopCalls, 1);
  EXPECT_EQ(block.Matrix(cv::P), p);
  // Outside the calculation a change of the time is not taken.
  Host.CalcRunning = false;
  block.StepTo(5);
  // Neither the step back to 0.5 nor the 5 set while stopped was taken, so the last accepted time
  // is still 1.
  EXPECT_EQ(block.D(cv::LastTime), 1);
}

TEST_F(StovikChain, ChangedIntensityRebuildsOnThatStepOnly) {
  ChainFixture block(2, 2, 1, 1);
  block.Call(ZPX_BFM_MODEL);
  block.StepTo(1);
  block.StepTo(2);
  EXPECT_FALSE(block.Flag(cv::Rebuilt1));
  // Only the parameter is changed and Reinit is left alone: the block has to notice the new λ by
  // itself during the next step.
  AreaSet<double>(block.Area(), cv::Lambda, 3.0);
  block.StepTo(3);
  EXPECT_TRUE(block.Flag(cv::Rebuilt1));
  EXPECT_TRUE(block.Flag(cv::Rebuilt2));
  // The diagonal of state 0 is -λ, as an empty system can only be left by an arrival.
  EXPECT_EQ(block.Matrix(cv::TriMatrix)[1], -3.0);
  // The transient detection starts again where the change was seen.
  EXPECT_EQ(block.D(cv::TransientStart), 3);
  block.StepTo(4);
  // Both flags hold for one step, so blocks reading them see a single pulse for each change.
  EXPECT_FALSE(block.Flag(cv::Rebuilt1));
  EXPECT_FALSE(block.Flag(cv::Rebuilt2));
}

// Follows the flags over 400 steps and keeps the previous state in wasEnded, so that the step at
// which the end is found can be told from those where it merely holds.
TEST_F(StovikChain, TransientEndFiguresAreCapturedWhenTheEndIsFound) {
  ChainFixture block(1, 1, 1, 2);
  block.Call(ZPX_BFM_MODEL);
  int found = 0;
  bool wasEnded = false;
  double lAtEnd = 0;
  for (int i = 1; i <= 400; ++i) {
    block.StepTo(0.1 * i);
    const bool ended = block.Flag(cv::TransientEnded);
    // The signal marks exactly the steps at which the end is found; the
    // figures at the end are taken there and kept while it holds.
    EXPECT_EQ(block.Flag(cv::TransientEndReached), ended && !wasEnded) << "step " << i;
    if (ended && !wasEnded) {
      ++found;
      lAtEnd = block.D(cv::L);
      // At the step that finds the end, the stored figures must equal the current ones; later the
      // current ones may move on while the stored ones stay.
      EXPECT_EQ(block.D(cv::WAtEnd), block.D(cv::W));
      EXPECT_EQ(block.D(cv::BlockingAtEnd), block.D(cv::Blocking));
    }
    if (ended) {
      EXPECT_EQ(block.D(cv::LAtEnd), lAtEnd);
      EXPECT_DOUBLE_EQ(block.D(cv::TransientDuration),
                       block.D(cv::TransientEnd) - block.D(cv::TransientStart));
    } else {
      EXPECT_EQ(block.D(cv::TransientDuration), kHuge);
    }
    wasEnded = ended;
  }
  // Only a lower bound, since an end may be given up and found again.
  EXPECT_GE(found, 1);
  EXPECT_TRUE(wasEnded);  // the system has settled by t = 40
}

// With the calculation stopped, a changed control value makes the block recompute and pass its
// outputs on at once. While it runs, the same call must not do so.
TEST_F(StovikChain, ControlValueChangeWhileEditing) {
  Host.CalcRunning = false;
  ChainFixture block(1, 2, 1, 1);
  const int32_t id = ControlValueChangedFunctionId;
  ZPX_FUNCTIONCALLDATA call{};
  call.Function = id;
  EXPECT_EQ(block.Call(ZPX_BFM_FUNCTIONCALL, &call), 0);
  // The new parameters show at once and travel on to the blocks fed by
  // the probability and matrix outputs, in that order.
  EXPECT_EQ(block.Matrix(cv::TriMatrix).size(), 12u);
  EXPECT_EQ(Host.OutputActivations, 1);
  // The second number of each pair is a variable index as in the layout test: 6 is P, 13 the full
  // matrix, 19 the diagram.
  EXPECT_EQ(Host.ConnectedCalls, (std::vector<std::pair<int32_t, int32_t>>{
                                     {id, 6}, {id, 7}, {id, 13}, {id, 14}, {id, 19}}));
  // While the calculation runs nothing travels on.
  Host.CalcRunning = true;
  Host.ConnectedCalls.clear();
  block.Call(ZPX_BFM_FUNCTIONCALL, &call);
  EXPECT_TRUE(Host.ConnectedCalls.empty());
}

TEST_F(StovikChain, SettingsFromAConnectedSetupBlock) {
  ChainFixture block(1, 2, 1, 1);
  int32_t setupBlock = 0;
  // A non-null source makes the block see a connected setup block. The integer is never read; its
  // address only identifies the target in the callback below.
  Host.DataSource = &setupBlock;
  TNumIntState external;
  external.NumIntMethod = 1;
  // Only the text is set and the numbers of external are not updated. The chain must convert the
  // text it receives by itself, which MaxStep = 0.02 shows further down.
  external.MaxTimeStepValueS.Adopt(StrNew("0.02"));
  Host.BlockFunction = [&](void* target, int32_t function, void* data) -> int32_t {
    EXPECT_EQ(target, &setupBlock);
    ZPX_FUNCTIONCALLDATA call{};
    call.Function = function;
    call.Data = data;
    return AnswerGetNumIntSetup(external, &call);
  };
  block.Call(ZPX_BFM_STARTCALC);
  EXPECT_EQ(block.Chain().Calc.NumIntMethod, 1);
  EXPECT_EQ(block.Chain().Calc.MaxStep, 0.02);
  // The integrator object has to follow the received method; a changed setting alone would leave
  // the old solver in use.
  EXPECT_EQ(block.Chain().Calc.Integrator->Method, 1);
  // Saved without integration settings of its own.
  block.Call(ZPX_BFM_SAVETXT);
  // With a setup block connected only the block's own setting is written. Without one the round
  // trip test counts 21 lines.
  EXPECT_EQ(Host.IniWritten, std::vector<std::string>{"MakeAMatr=1"});
  EXPECT_TRUE(Host.IniHandedOn);

  // An applied record of the full size is taken; a short one is not.
  TNumIntSetupRecord record;
  external.MaxTimeStepValueS.Adopt(StrNew("0.5"));
  // The record is filled from the texts as they are at this moment, so the new step has to be
  // adopted first.
  external.FillSetupRecord(record);
  ZPX_FUNCTIONCALLDATA apply{};
  apply.Function = ApplyNumIntSetupFunctionId;
  apply.Data = &record;
  // One byte short of the full 168. The call is still answered with 1, so the result does not tell
  // whether the settings were taken; only MaxStep does.
  record.Size = 167;
  EXPECT_EQ(block.Call(ZPX_BFM_FUNCTIONCALL, &apply), 1);
  EXPECT_EQ(block.Chain().Calc.MaxStep, 0.02);
  record.Size = 168;
  EXPECT_EQ(block.Call(ZPX_BFM_FUNCTIONCALL, &apply), 1);
  EXPECT_EQ(block.Chain().Calc.MaxStep, 0.5);
}

TEST_F(StovikChain, SavedTextRoundTrip) {
  std::string saved;
  {
    ChainFixture block(1, 2, 1, 1);
    block.Chain().MakeFullMatrix = false;
    block.Chain().Calc.NumIntMethod = 1;
    block.Call(ZPX_BFM_SAVETXT);
    // One setting of the block itself and the 20 integration settings.
    ASSERT_EQ(Host.IniWritten.size(), 21u);
    EXPECT_EQ(Host.IniWritten[0], "MakeAMatr=0");
    EXPECT_EQ(Host.IniWritten[1], "NumIntMethod=1");
    // Written by hand with only some of the keys, and in two sections: the block's own setting
    // under Main, the integration settings under Main_Calc.
    saved = "[Main]\nMakeAMatr=0\n[Main_Calc]\nNumIntMethod=1\nMaxTimeStepValueS=0.25\n";
  }
  ChainFixture again(1, 2, 1, 1);
  again.Call(ZPX_BFM_LOADTXT, saved.data());
  EXPECT_FALSE(again.Chain().MakeFullMatrix);
  EXPECT_EQ(again.Chain().Calc.NumIntMethod, 1);
  EXPECT_EQ(again.Chain().Calc.MaxStep, 0.25);
  EXPECT_EQ(again.Chain().Calc.MinStep, 1e-12);  // missing keys keep their value
  // Without the full matrix the output is empty and steps still run.
  again.Call(ZPX_BFM_MODEL);
  // Starts at -1, so that the 0 below must have come from the matrix.
  int32_t rows = -1;
  again.Matrix(cv::FullMatrix, &rows);
  EXPECT_EQ(rows, 0);
  again.StepTo(1);
  EXPECT_EQ(Host.StopCalls, 0);
}

TEST_F(StovikChain, SetupWindow) {
  struct Case {
    bool SetupBlockConnected;
    int32_t Answer;
  };
  for (const Case c : {Case{false, 1}, Case{true, 1}, Case{false, 0}}) {
    SCOPED_TRACE(testing::Message() << c.SetupBlockConnected << " " << c.Answer);
    BindLibraryToFakeHost();
    ChainFixture block(1, 2, 1, 1);
    int32_t setupBlock = 0;
    Host.DataSource = c.SetupBlockConnected ? &setupBlock : nullptr;
    Host.FormAnswer = c.Answer;
    std::vector<int32_t> ids;
    // Plays the user while the window is open: notes which fields are offered, clears the full
    // matrix box (field 1) and types a new tail threshold (field 2).
    Host.OnShowModal = [&](FakeObject* form) {
      for (const auto& field : form->Fields) ids.push_back(field.Id);
      form->Ints[{1, 0}] = 0;
      form->Strs[{2, 0}] = "0.2";
    };
    EXPECT_EQ(block.Call(ZPX_BFM_SETUP), c.Answer);
    EXPECT_EQ(Host.FormCaptions, std::vector<std::string>{"Цепочка СМО M/M/m/N"});
    // Field 200 appears only with a setup block connected, and field 40001 of the integration
    // settings only without one, since the settings then come from elsewhere.
    const bool hasLabel = std::find(ids.begin(), ids.end(), 200) != ids.end();
    const bool hasIntegration = std::find(ids.begin(), ids.end(), 40001) != ids.end();
    EXPECT_EQ(hasLabel, c.SetupBlockConnected);
    EXPECT_EQ(hasIntegration, !c.SetupBlockConnected);
    // With the answer 0 the edits are dropped and the defaults remain: full matrix on, threshold
    // 1e-9. With 1 both edits are taken.
    EXPECT_EQ(block.Chain().MakeFullMatrix, c.Answer == 0);
    EXPECT_EQ(block.Chain().TailThreshold, c.Answer ? 0.2 : 1e-9);
  }
}

namespace {

const char* const kInvalidParams = "Недопустимые входные параметры в блоке M/M/m/N";

// Euler steps of the default length 0.1, fixed or adaptive.
void MakeStepMode(TChainMMmN& chain, bool adaptive) {
  chain.Calc.AdaptiveStep = adaptive;
  chain.UpdateSettingNumbers();
}

double SumOf(const std::vector<double>& values) {
  double sum = 0;
  for (double v : values) sum += v;
  return sum;
}

// True for an empty list as well, so the size has to be asserted separately.
bool AllFinite(const std::vector<double>& values) {
  return std::all_of(values.begin(), values.end(), [](double v) { return std::isfinite(v); });
}

struct BadIntensities {
  double Lambda, Mu;
};

const double kNaN = std::numeric_limits<double>::quiet_NaN();

// λ must be finite and not negative, μ finite and above 0. NaN fails every ordered comparison, so
// a check of the form λ < 0 would let it through. -0.0 equals 0 and is refused for μ, and -1e-300
// shows that no tolerance is applied below 0.
const BadIntensities kBadIntensities[] = {{-1, 1},   {kNaN, 1}, {kHuge, 1}, {1, 0},
                                          {1, -1},   {1, kNaN}, {1, kHuge}, {-kHuge, 1},
                                          {1, -0.0}, {-1e-300, 1}};

}  // namespace

TEST_F(StovikChain, InvalidIntensitiesAtReinitialisationAreTold) {
  for (bool adaptive : {false, true}) {
    for (const BadIntensities c : kBadIntensities) {
      SCOPED_TRACE(testing::Message() << "adaptive " << adaptive << " lambda " << c.Lambda
                                      << " mu " << c.Mu);
      BindLibraryToFakeHost();
      Host.DynVars["DynTime"] = 0;
      Host.CalcRunning = true;
      ChainFixture block(2, 1, c.Lambda, c.Mu);
      MakeStepMode(block.Chain(), adaptive);
      block.Call(ZPX_BFM_STARTCALC);
      // The engine's model call reads the parameters first; the step then
      // tells why the calculation stops.
      block.Call(ZPX_BFM_MODEL);
      EXPECT_TRUE(block.Flag(cv::ParamError));
      // The MODEL call only raises the flag. The message waits for the first step, and further
      // steps stop the calculation without repeating it.
      EXPECT_TRUE(Host.Messages.empty());
      block.StepTo(0.5);
      EXPECT_TRUE(block.Flag(cv::ParamError));
      ASSERT_EQ(Host.Messages.size(), 1u);
      EXPECT_EQ(Host.Messages[0].Text, kInvalidParams);
      EXPECT_EQ(Host.Messages[0].Flags, 48);
      EXPECT_EQ(Host.StopCalls, 1);
      block.StepTo(1);
      EXPECT_EQ(Host.Messages.size(), 1u);
      EXPECT_EQ(Host.StopCalls, 2);
      EXPECT_FALSE(block.Flag(cv::Ready));
    }
  }
  // Valid edge values: nobody arriving, a tiny service rate.
  for (const BadIntensities c : {BadIntensities{0, 1}, BadIntensities{1, 1e-300}}) {
    BindLibraryToFakeHost();
    Host.DynVars["DynTime"] = 0;
    Host.CalcRunning = true;
    ChainFixture block(2, 1, c.Lambda, c.Mu);
    // No STARTCALC or MODEL call came before: the Reinit flag set by the fixture makes this step
    // read the parameters itself.
    block.StepTo(0.5);
    EXPECT_FALSE(block.Flag(cv::ParamError)) << c.Lambda << " " << c.Mu;
    EXPECT_TRUE(Host.Messages.empty());
  }
}

// Runs to time 2, breaks the intensities for two steps and mends them. Bad values must be refused
// before anything is rebuilt, so that the run can resume from the last good state.
TEST_F(StovikChain, IntensitiesTurningInvalidDuringARunStopItUntilTheyAreValidAgain) {
  for (bool adaptive : {false, true}) {
    for (const BadIntensities c : kBadIntensities) {
      SCOPED_TRACE(testing::Message() << "adaptive " << adaptive << " lambda " << c.Lambda
                                      << " mu " << c.Mu);
      BindLibraryToFakeHost();
      Host.DynVars["DynTime"] = 0;
      Host.CalcRunning = true;
      ChainFixture block(3, 2, 1, 1);
      MakeStepMode(block.Chain(), adaptive);
      block.Call(ZPX_BFM_STARTCALC);
      block.StepTo(1);
      block.StepTo(2);
      ASSERT_EQ(Host.StopCalls, 0);
      const std::vector<double> p = block.Matrix(cv::P);
      const std::vector<double> tri = block.Matrix(cv::TriMatrix);

      AreaSet<double>(block.Area(), cv::Lambda, c.Lambda);
      AreaSet<double>(block.Area(), cv::Mu, c.Mu);
      block.StepTo(3);
      EXPECT_TRUE(block.Flag(cv::ParamError));
      ASSERT_EQ(Host.Messages.size(), 1u);
      EXPECT_EQ(Host.Messages[0].Text, kInvalidParams);
      EXPECT_EQ(Host.StopCalls, 1);
      // Nothing of the invalid values got in: the matrices and the
      // probabilities stay those of time 2.
      EXPECT_EQ(block.Matrix(cv::P), p);
      EXPECT_EQ(block.Matrix(cv::TriMatrix), tri);
      // The refused step does not count as taken; otherwise the mended run would skip the time
      // between 2 and 3.
      EXPECT_EQ(block.D(cv::LastTime), 2);
      block.StepTo(4);  // still invalid: no second message
      EXPECT_EQ(Host.Messages.size(), 1u);
      EXPECT_EQ(Host.StopCalls, 2);

      // Valid again (another λ): the run goes on from time 2.
      AreaSet<double>(block.Area(), cv::Lambda, 1.5);
      AreaSet<double>(block.Area(), cv::Mu, 1.0);
      // Covers the whole stretch from 2 to 5, including the two refused steps, with the new λ.
      block.StepTo(5);
      EXPECT_FALSE(block.Flag(cv::ParamError));
      EXPECT_EQ(Host.StopCalls, 2);
      EXPECT_EQ(Host.Messages.size(), 1u);
      EXPECT_EQ(block.D(cv::LastTime), 5);
      EXPECT_EQ(block.Matrix(cv::TriMatrix)[1], -1.5);
      const std::vector<double> after = block.Matrix(cv::P);
      ASSERT_EQ(after.size(), 6u);
      EXPECT_TRUE(AllFinite(after));
      EXPECT_NEAR(SumOf(after), 1, 1e-9);
    }
  }
}

TEST_F(StovikChain, FullMatrixOverTheSizeLimitSaysSo) {
  // K = 5793: K × K doubles are just over 256 MiB; 5792 × 5792 fit.
  EXPECT_TRUE(DoubleMatrixFits(5792, 5792));
  EXPECT_FALSE(DoubleMatrixFits(5793, 5793));
  // 11184809 × 3 doubles are 268435416 bytes, 40 below 256 MiB, and fit. One more row gives
  // 268435440 bytes, still 16 below, but is refused: the values cannot use the limit up to its
  // last byte.
  EXPECT_TRUE(DoubleMatrixFits(11184809, 3));
  EXPECT_FALSE(DoubleMatrixFits(11184810, 3));
  // No rows means no data, however many columns there are; a negative dimension never fits.
  EXPECT_TRUE(DoubleMatrixFits(0, int64_t{1} << 40));
  EXPECT_FALSE(DoubleMatrixFits(-1, 1));

  for (bool fullMatrix : {true, false}) {
    SCOPED_TRACE(testing::Message() << "full matrix " << fullMatrix);
    BindLibraryToFakeHost();
    Host.DynVars["DynTime"] = 0;
    Host.CalcRunning = true;
    // 5790 + 2 + 1 = 5793 states, the smallest square that is refused above.
    ChainFixture block(5790, 2, 1, 1);
    block.Chain().MakeFullMatrix = fullMatrix;
    block.Call(ZPX_BFM_STARTCALC);
    block.StepTo(0.1);
    int32_t rows = -1, cols = -1;
    block.Matrix(cv::FullMatrix, &rows, &cols);
    // Empty in both runs: refused in the first, switched off in the second.
    EXPECT_EQ(rows, 0);
    if (fullMatrix) {
      EXPECT_TRUE(block.Flag(cv::ParamError));
      ASSERT_EQ(Host.Messages.size(), 1u);
      const std::string& text = Host.Messages[0].Text;
      // rfind with position 0 tests whether the text begins with these words.
      EXPECT_EQ(text.rfind("Выходная матрица коэффициентов блока M/M/m/N (5793 × 5793) "
                           "превышает допустимый размер переменной (256 МБ).",
                           0),
                0u)
          << text;
      EXPECT_NE(text.find("Отключите формирование выходной матрицы коэффициентов"),
                std::string::npos);
      EXPECT_EQ(Host.Messages[0].Flags, 48);
      EXPECT_EQ(Host.StopCalls, 1);
      // The matrix was never asked for.
      EXPECT_EQ(std::count(Host.Calls.begin(), Host.Calls.end(), "ResizeVarArray 5793x5793"), 0);
    } else {
      EXPECT_FALSE(block.Flag(cv::ParamError));
      EXPECT_TRUE(Host.Messages.empty());
      EXPECT_EQ(Host.StopCalls, 0);
      const std::vector<double> p = block.Matrix(cv::P);
      ASSERT_EQ(p.size(), 5793u);
      EXPECT_NEAR(SumOf(p), 1, 1e-9);
      // Some probability has left the empty state, so the step really ran.
      EXPECT_LT(p[0], 1);
    }
  }
}

TEST_F(StovikChain, StateCountOverTheSizeLimitSaysSoWithoutOverflow) {
  // N + m + 1 beyond what 32 bits hold, and a count whose K × 3 matrix
  // alone is over the limit.
  for (auto [n, m] : {std::pair{std::numeric_limits<int32_t>::max(), 2},
                      std::pair{11184806, 3}}) {
    SCOPED_TRACE(testing::Message() << "N " << n << " m " << m);
    BindLibraryToFakeHost();
    Host.DynVars["DynTime"] = 0;
    Host.CalcRunning = true;
    ChainFixture block(n, m, 1, 1);
    // Without the full matrix the refusal can only come from the state count itself.
    block.Chain().MakeFullMatrix = false;
    block.StepTo(1);
    EXPECT_TRUE(block.Flag(cv::ParamError));
    ASSERT_EQ(Host.Messages.size(), 1u);
    EXPECT_EQ(Host.Messages[0].Text.rfind("Число состояний блока M/M/m/N слишком велико", 0), 0u)
        << Host.Messages[0].Text;
    EXPECT_EQ(Host.StopCalls, 1);
    // The refused count is not stored, so nothing can be sized by it.
    EXPECT_EQ(block.Chain().K, 0);
  }
}

TEST_F(StovikChain, ALargeChainIsPreparedAndStepped) {
  // 50,001 states with the transient detection on (a ring per state) and
  // no full matrix: the first step prepares everything and runs.
  ChainFixture block(49998, 2, 1, 1);
  // Needed here, as 50001 × 50001 doubles would be about 20 GB.
  block.Chain().MakeFullMatrix = false;
  MakeStepMode(block.Chain(), false);
  block.Call(ZPX_BFM_STARTCALC);
  block.StepTo(0.1);
  EXPECT_EQ(Host.StopCalls, 0);
  EXPECT_TRUE(Host.Messages.empty());
  EXPECT_EQ(block.Chain().Calc.RingBuffers.Count, 50001);
  // The capacity equals the count, with no spare room left from growing the list step by step.
  EXPECT_EQ(block.Chain().Calc.RingBuffers.Capacity, 50001);
  const std::vector<double> p = block.Matrix(cv::P);
  ASSERT_EQ(p.size(), 50001u);
  EXPECT_NEAR(SumOf(p), 1, 1e-9);
  // One Euler step of 0.1 out of the empty system: λ·h moves on.
  EXPECT_NEAR(p[1], 0.1, 1e-12);
  EXPECT_NEAR(p[0], 0.9, 1e-12);
}

TEST_F(StovikChain, AnInvalidIntensityWhileEditingShowsAsTheParameterError) {
  ChainFixture block(2, 2, 1, 1);
  block.StepTo(1);  // the parameters are read and taken up
  ASSERT_FALSE(block.Flag(cv::Reinit));
  Host.CalcRunning = false;
  const std::vector<double> tri = block.Matrix(cv::TriMatrix);
  ZPX_FUNCTIONCALLDATA call{};
  call.Function = ControlValueChangedFunctionId;
  AreaSet<double>(block.Area(), cv::Mu, kNaN);
  block.Call(ZPX_BFM_FUNCTIONCALL, &call);
  EXPECT_TRUE(block.Flag(cv::ParamError));
  // The last valid matrix stays on show while the parameter is wrong.
  EXPECT_EQ(block.Matrix(cv::TriMatrix), tri);
  AreaSet<double>(block.Area(), cv::Mu, 2.0);
  block.Call(ZPX_BFM_FUNCTIONCALL, &call);
  EXPECT_FALSE(block.Flag(cv::ParamError));
  // The rate from state 1 back to the empty state is one busy server, so the cell shows the new μ
  // directly.
  EXPECT_EQ(block.Matrix(cv::TriMatrix)[2], 2.0);
  EXPECT_TRUE(Host.Messages.empty());  // told when a step runs into it, not while editing
}

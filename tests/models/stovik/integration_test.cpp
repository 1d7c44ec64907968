// Integration of the state values: single steps, convergence against
// closed-form solutions, step control, normalisation, validity, the end of
// the transient and the settings.

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "fake_host.h"
#include "num_int_state.h"
#include "service_table.h"

using namespace stovik;

namespace {

// A state with fixed steps and neither normalisation nor transient
// detection: plain integration.
void MakePlain(TNumIntState& s, int32_t method, const char* step) {
  s.NumIntMethod = method;
  s.AdaptiveStep = false;
  s.Normalize = false;
  s.CalcTransient = false;
  s.MaxTimeStepValueS.Adopt(StrNew(step));
  s.UpdateNumbers();
  s.EnsureIntegrator();
}

std::vector<double> Integrate(TNumIntState& s, const std::vector<double>& a,
                              std::vector<double> p, double t0, double t1, bool* failed) {
  const int32_t n = static_cast<int32_t>(p.size());
  TZPXSquareMatrix matrix(n, a.data());
  s.Prepare(n, p.data());
  double* result = s.Advance(t0, t1, p.data(), matrix, failed);
  if (!result) return {};
  return std::vector<double>(result, result + n);
}

class StovikIntegration : public ::testing::Test {
 protected:
  void SetUp() override { BindLibraryToFakeHost(); }
};

}  // namespace

TEST_F(StovikIntegration, DenseProductOfEveryRow) {
  // Odd and even dimensions; the last column of an odd row counts too.
  const double a3[] = {1, 2, 3, 4, 5, 6, 7, 8, 1e16};
  const double x3[] = {1, -1, 1};
  double y3[3];
  TZPXSquareMatrix(3, a3).Multiply(y3, x3);
  EXPECT_EQ(y3[0], 2);
  EXPECT_EQ(y3[1], 5);
  EXPECT_EQ(y3[2], 1e16 - 1);
  // Sums kept in extended precision: in doubles 1e16 + 1 is 1e16 and the
  // row below would give 0.
  const double a4[] = {1e16, 1, 1, -1e16, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
  const double x4[] = {1, 1, 1, 1};
  double y4[4];
  TZPXSquareMatrix(4, a4).Multiply(y4, x4);
  EXPECT_EQ(y4[0], 2);
  double untouched = 7;
  TZPXSquareMatrix(1, nullptr).Multiply(&untouched, x4);  // no data: nothing written
  EXPECT_EQ(untouched, 7);
}

TEST_F(StovikIntegration, OneIntervalOfDecay) {
  struct Case {
    int32_t Method;
    double Expected;
  };
  const double h = 0.1;
  for (const Case c : {Case{1, 1 - h + h * h / 2 - h * h * h / 6 + h * h * h * h / 24},
                       Case{0, 0.9}}) {
    TNumIntState s;
    MakePlain(s, c.Method, "0.1");
    bool failed = true;
    const auto p = Integrate(s, {-1}, {1}, 2.0, 2.1, &failed);
    ASSERT_EQ(p.size(), 1u);
    EXPECT_NEAR(p[0], c.Expected, 1e-12);
    EXPECT_NEAR(p[0], c.Method == 1 ? 0.9048375 : 0.9, 1e-7);
    EXPECT_FALSE(failed);
    EXPECT_EQ(s.UsedStep, 0.1);
  }
}

// Global errors at step h and h/2 fall by the factor the method promises:
// 2 for Euler, 16 for fourth-order Runge-Kutta.
TEST_F(StovikIntegration, ErrorsFallWithTheOrderOfTheMethod) {
  struct System {
    const char* Name;
    std::vector<double> A, P0;
    std::function<std::vector<double>(double)> Exact;
  };
  const System systems[] = {
      {"exponential decay", {-1}, {1}, [](double t) { return std::vector<double>{std::exp(-t)}; }},
      {"harmonic oscillator (omega 2)", {0, 1, -4, 0}, {1, 0},
       [](double t) { return std::vector<double>{std::cos(2 * t), -2 * std::sin(2 * t)}; }},
      {"two-state chain (lambda 2, mu 1)", {-2, 1, 2, -1}, {1, 0},
       [](double t) {
         const double p1 = 2.0 / 3.0 * (1 - std::exp(-3 * t));
         return std::vector<double>{1 - p1, p1};
       }},
  };
  struct Method {
    int32_t Number;
    std::vector<const char*> Steps;
    double Ratio, Slack;
  };
  const Method methods[] = {{0, {"0.01", "0.005", "0.0025"}, 2, 0.2},
                            {1, {"0.05", "0.025", "0.0125"}, 16, 2.5}};
  for (const System& system : systems) {
    for (const Method& method : methods) {
      SCOPED_TRACE(std::string(system.Name) + (method.Number ? ", Runge-Kutta" : ", Euler"));
      std::vector<double> errors;
      for (const char* step : method.Steps) {
        TNumIntState s;
        MakePlain(s, method.Number, step);
        bool failed = true;
        const auto p = Integrate(s, system.A, system.P0, 0, 1, &failed);
        ASSERT_EQ(p.size(), system.P0.size());
        EXPECT_FALSE(failed);
        const auto exact = system.Exact(1);
        double error = 0;
        for (size_t i = 0; i < p.size(); ++i) error = std::max(error, std::fabs(p[i] - exact[i]));
        errors.push_back(error);
      }
      for (size_t k = 0; k + 1 < errors.size(); ++k) {
        EXPECT_NEAR(errors[k] / errors[k + 1], method.Ratio, method.Slack)
            << errors[k] << " / " << errors[k + 1];
      }
    }
  }
}

TEST_F(StovikIntegration, AnIntervalIsFullStepsAndOneLastRest) {
  struct Case {
    double Length;
    const char* Step;
    double Expected;  // Euler on p' = -p from 1
  };
  const Case cases[] = {
      {0.25, "0.1", 0.9 * 0.9 * 0.95},  // 0.1, 0.1, 0.05
      {0.05, "0.1", 0.95},              // shorter than the step: one step of L
      {0.1, "0.1", 0.9},
      {0.25, "0.5", 0.75},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.Length) + " by " + c.Step);
    TNumIntState s;
    MakePlain(s, 0, c.Step);
    bool failed = true;
    const auto p = Integrate(s, {-1}, {1}, 1.0, 1.0 + c.Length, &failed);
    ASSERT_EQ(p.size(), 1u);
    EXPECT_NEAR(p[0], c.Expected, 1e-12);
  }
}

TEST_F(StovikIntegration, MethodSelectsTheIntegratorAndKeepsIt) {
  TNumIntState s;
  struct Case {
    int32_t Method;
    bool RungeKutta;
  };
  for (const Case c : {Case{1, true}, Case{0, false}, Case{2, false}, Case{-7, false}}) {
    s.NumIntMethod = c.Method;
    TGeneralNumInt* made = s.EnsureIntegrator();
    EXPECT_EQ(dynamic_cast<TNumInt_RungeKutta4*>(made) != nullptr, c.RungeKutta) << c.Method;
    EXPECT_EQ(made->Method, c.Method);
    EXPECT_EQ(s.EnsureIntegrator(), made);  // unchanged method: the same instance
  }
  TZPXSquareMatrix matrix(1, nullptr);
  double p = 1;
  bool failed = true;
  TNumIntState none;
  none.Prepare(1, &p);
  EXPECT_EQ(none.Advance(0, 1, &p, matrix, &failed), nullptr);  // no integrator
  s.Prepare(1, &p);
  EXPECT_EQ(s.Advance(1, 1, &p, matrix, &failed), nullptr);  // no time passed
  TZPXSquareMatrix wrongSize(2, nullptr);
  EXPECT_EQ(s.Advance(0, 1, &p, wrongSize, &failed), nullptr);
  EXPECT_EQ(s.Speed, HugeDouble);
}

TEST_F(StovikIntegration, NormalisationScalesToTheSum) {
  TNumIntState s;
  MakePlain(s, 0, "0.1");
  s.Normalize = true;
  bool failed = true;
  auto p = Integrate(s, {0, 0, 0, 0}, {0.5, 0.499}, 0, 1, &failed);
  EXPECT_FALSE(failed);
  EXPECT_DOUBLE_EQ(p[0], 0.5 / 0.999);
  EXPECT_DOUBLE_EQ(p[1], 0.499 / 0.999);
  p = Integrate(s, {0, 0, 0, 0}, {0.25, 0.75}, 0, 1, &failed);
  EXPECT_EQ(p[0], 0.25);
}

TEST_F(StovikIntegration, InvalidStepsOnlyWhileNormalising) {
  struct Case {
    const char* What;
    std::vector<double> A, P0;
  };
  const Case cases[] = {
      {"below zero", {-30}, {1}},
      {"above the sum", {20}, {0.5}},
      {"jump over half the sum", {-6, 0, 6, 0}, {0.9, 0.1}},
  };
  for (const Case& c : cases) {
    for (const bool normalize : {true, false}) {
      SCOPED_TRACE(std::string(c.What) + (normalize ? ", normalising" : ""));
      TNumIntState s;
      MakePlain(s, 0, "0.1");
      s.Normalize = normalize;
      bool failed = !normalize;
      const auto p = Integrate(s, c.A, c.P0, 0, 0.1, &failed);
      EXPECT_EQ(failed, normalize);
      ASSERT_EQ(p.size(), c.P0.size());  // the rejected step is still the result
    }
  }
}

// A fixed-step interval whose first sub-step is rejected gives that rejected
// step as its result, as an interval of that one step does, never the values
// the result held before.
TEST_F(StovikIntegration, ARejectedFirstSubStepIsTheResult) {
  // Steps are checked while normalising; this one jumps over half the sum.
  const std::vector<double> a = {-6, 0, 6, 0}, p0 = {0.9, 0.1};
  TNumIntState one;
  MakePlain(one, 0, "0.1");
  one.Normalize = true;
  bool oneFailed = false;
  const auto single = Integrate(one, a, p0, 0, 0.1, &oneFailed);
  ASSERT_TRUE(oneFailed);

  TNumIntState several;
  MakePlain(several, 0, "0.1");
  several.Normalize = true;
  bool severalFailed = false;
  const auto first = Integrate(several, a, p0, 0, 0.35, &severalFailed);
  EXPECT_TRUE(severalFailed);
  EXPECT_EQ(first, single);
}

// A sum of zero cannot be scaled to the normal sum: the interval fails and
// no state becomes infinite or not a number.
TEST_F(StovikIntegration, ZeroSumFailsInsteadOfSpreadingNaN) {
  TNumIntState s;
  MakePlain(s, 0, "0.5");
  s.Normalize = true;
  bool failed = false;
  // A valid step (no value below zero, no jump over half the sum) to zero.
  auto p = Integrate(s, {-2, 0, 0, -2}, {0.5, 0.25}, 0, 0.5, &failed);
  EXPECT_TRUE(failed);
  ASSERT_EQ(p.size(), 2u);
  EXPECT_EQ(p[0], 0);
  EXPECT_EQ(p[1], 0);
  const double nan = std::nan("");
  p = Integrate(s, {-1}, {nan}, 0, 0.1, &failed);
  EXPECT_TRUE(failed);  // a value that is not a number makes the step invalid
}

// A step of zero or below (or below what the interval can take in a bounded
// number of steps) fails the interval instead of running without end.
TEST_F(StovikIntegration, TinyStepsFailInsteadOfHanging) {
  struct Case {
    const char* MaxStep;
    const char* MinStep;
    bool Adaptive;
  };
  for (const Case c : {Case{"0", "1e-12", false}, Case{"-1", "1e-12", true},
                       Case{"0", "0", true}, Case{"1e-9", "0", false}}) {
    SCOPED_TRACE(std::string(c.MaxStep) + " / " + c.MinStep);
    TNumIntState s;
    MakePlain(s, 1, c.MaxStep);
    s.AdaptiveStep = c.Adaptive;
    s.MinTimeStepValueS.Adopt(StrNew(c.MinStep));
    s.UpdateNumbers();
    double p = 1;
    s.Prepare(1, &p);
    if (s.MaxStep <= 0) {
      EXPECT_EQ(s.Step, 1e-300);
    }
    const std::vector<double> a = {-1};
    TZPXSquareMatrix matrix(1, a.data());
    bool failed = false;
    EXPECT_EQ(s.Advance(0, 1, &p, matrix, &failed), nullptr);
    EXPECT_TRUE(failed);
  }
}

TEST_F(StovikIntegration, AdaptiveStepKeepsHalvesAndDoubles) {
  TNumIntState s;  // the defaults: Euler, adaptive, MaxStep 0.1
  s.CalcTransient = false;
  s.EnsureIntegrator();
  double p[2] = {1, 0};
  s.Prepare(2, p);
  EXPECT_EQ(s.Step, 0.1);
  // Slow: 0.1 and 0.05 agree; the result is the one for 0.05.
  const std::vector<double> slow = {-1e-3, 0, 1e-3, 0};
  TZPXSquareMatrix slowMatrix(2, slow.data());
  bool failed = true;
  double* r = s.Advance(0, 0.1, p, slowMatrix, &failed);
  ASSERT_NE(r, nullptr);
  EXPECT_FALSE(failed);
  EXPECT_EQ(s.UsedStep, 0.05);
  EXPECT_EQ(s.Step, 0.1);  // never beyond MaxStep
  EXPECT_NEAR(r[0], (1 - 5e-5) * (1 - 5e-5), 1e-15);
  EXPECT_LT(s.ErrorRate, 1e-4);

  // Fast: the step halves until h and h/2 agree.
  const std::vector<double> fast = {-5, 0, 5, 0};
  TZPXSquareMatrix fastMatrix(2, fast.data());
  s.Prepare(2, p);
  r = s.Advance(0, 0.1, p, fastMatrix, &failed);
  ASSERT_NE(r, nullptr);
  EXPECT_FALSE(failed);
  EXPECT_LT(s.Step, 0.1);
  EXPECT_EQ(s.UsedStep, s.Step * 0.5);
  EXPECT_NEAR(r[0], std::exp(-0.5), 1e-4);

  // Calm again: the step doubles once per interval, up to MaxStep.
  s.MaxTimeStepValueS.Adopt(StrNew("0.4"));
  s.UpdateNumbers();
  s.Prepare(2, p);
  s.Step = 0.0125;
  const std::vector<double> still = {0, 0, 0, 0};
  TZPXSquareMatrix stillMatrix(2, still.data());
  std::vector<double> steps;
  for (int k = 0; k < 6; ++k) {
    ASSERT_NE(s.Advance(k, k + 1, p, stillMatrix, &failed), nullptr);
    steps.push_back(s.Step);
  }
  EXPECT_EQ(steps, (std::vector<double>{0.025, 0.05, 0.1, 0.2, 0.4, 0.4}));

  // Accuracy out of reach before MinStep: the smallest step's result, failed.
  s.MinTimeStepValueS.Adopt(StrNew("0.01"));
  s.MaxAbsEpsilonS.Adopt(StrNew("0"));
  s.MaxRelEpsilonS.Adopt(StrNew("0"));
  s.UpdateNumbers();
  s.Prepare(2, p);
  r = s.Advance(0, 0.1, p, slowMatrix, &failed);
  ASSERT_NE(r, nullptr);
  EXPECT_TRUE(failed);
  EXPECT_LT(s.UsedStep, 0.01);
}

namespace {

// Advances over one interval with a zero matrix, so that the result is the
// given values (after normalisation) and every interval is calm.
struct TransientRun {
  TNumIntState S;
  std::vector<double> Zero = {0, 0, 0, 0};
  TZPXSquareMatrix Still{2, Zero.data()};
  std::vector<double> Moving = {-1, 1, 1, -1};
  TZPXSquareMatrix Busy{2, Moving.data()};
  explicit TransientRun(double first0 = 0.5) {
    S.AdaptiveStep = false;
    S.EnsureIntegrator();
    double p[2] = {first0, 1 - first0};
    S.Prepare(2, p);
  }
  double* Step(double t0, double t1, double v0, bool busy = false) {
    double p[2] = {v0, 1 - v0};
    bool failed = false;
    return S.Advance(t0, t1, p, busy ? Busy : Still, &failed);
  }
};

}  // namespace

TEST_F(StovikIntegration, TubeWidthAndTheEndOfTheTransient) {
  {
    // Tubes of half-width 0.1 (10 % of the sum): the end is found at the
    // second calm interval and dated back to when the values last entered
    // their tubes.
    TransientRun run;
    run.Step(0, 1, 0.8);  // leaves the tube around 0.5
    EXPECT_EQ(run.S.TransientEnd, HugeDouble);
    EXPECT_EQ(run.S.CalmStart, 1);
    EXPECT_EQ(run.S.RingBuffers.Buffer(0)->Count, 1);
    run.Step(1, 2, 0.85);  // within 0.1 of 0.8
    EXPECT_EQ(run.S.TransientEnd, 1);
    EXPECT_TRUE(run.S.EndChanged1 && run.S.EndChanged2);
    EXPECT_FALSE(run.S.StartChanged);
    run.Step(2, 3, 0.99);  // found: stays fixed
    EXPECT_EQ(run.S.TransientEnd, 1);
    EXPECT_FALSE(run.S.EndChanged1);
  }
  {
    // Relative to the state's own value: 10 % of 0.5 is 0.05.
    TransientRun run;
    run.S.StablePercentBase = 0;
    run.Step(0, 1, 0.56);
    EXPECT_EQ(run.S.RingBuffers.Buffer(0)->Count, 1);
    TransientRun sum;
    sum.Step(0, 1, 0.56);
    EXPECT_EQ(sum.S.RingBuffers.Buffer(0)->Count, 2);
  }
  {
    // Without tubes the first calm interval is the end, whatever CalmTime.
    TransientRun run;
    run.S.UseStablePercent = run.S.UseStableAbs = false;
    run.S.StableSpeedTimeS.Adopt(StrNew("5"));
    run.S.UpdateNumbers();
    double p[2] = {0.5, 0.5};
    run.S.Prepare(2, p);
    EXPECT_EQ(run.S.RingBuffers.Count, 0);
    run.Step(3, 4, 0.7);
    EXPECT_EQ(run.S.TransientEnd, 4);
  }
  {
    // A calm time makes the second interval wait.
    TransientRun run;
    run.S.StableSpeedTimeS.Adopt(StrNew("1.5"));
    run.S.UpdateNumbers();
    run.Step(0, 1, 0.5);
    run.Step(1, 2, 0.5);
    EXPECT_EQ(run.S.TransientEnd, HugeDouble);
    run.Step(2, 3, 0.5);
    EXPECT_EQ(run.S.TransientEnd, 0);
  }
}

TEST_F(StovikIntegration, ARestartedTransientWithdrawsTheEnd) {
  TransientRun run;
  run.Step(0, 1, 0.5);
  run.Step(1, 2, 0.5);
  ASSERT_EQ(run.S.TransientEnd, 0);
  double* r = run.Step(2, 3, 0.9, true);  // derivative 0.8: not calm
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(run.S.TransientStart, 2);
  EXPECT_EQ(run.S.TransientEnd, HugeDouble);
  EXPECT_EQ(run.S.CalmStart, HugeDouble);
  EXPECT_TRUE(run.S.StartChanged && run.S.EndChanged1 && run.S.EndChanged2);
  for (int i = 0; i < 2; ++i) {
    const TRingBuffer* ring = run.S.RingBuffers.Buffer(i);
    ASSERT_EQ(ring->Count, 1);
    EXPECT_EQ(ring->TimeAt(0), 3);
    EXPECT_EQ(ring->ValueAt(0), r[i]);
  }
}

TEST_F(StovikIntegration, FirstAccelerationIsTheDerivativeOverTheInterval) {
  TransientRun run;
  double* r = run.Step(0, 0.5, 0.9, true);
  ASSERT_NE(r, nullptr);
  const double d0 = -r[0] + r[1];
  const double d1 = r[0] - r[1];
  const double largest = std::max(std::fabs(d0), std::fabs(d1));
  EXPECT_DOUBLE_EQ(run.S.Speed, largest);
  EXPECT_DOUBLE_EQ(run.S.Accel, largest / 0.5);
  double p[2] = {0.9, 0.1};
  bool failed = false;
  EXPECT_EQ(run.S.Advance(1, 1, p, run.Busy, &failed), nullptr);
  EXPECT_EQ(run.S.Speed, HugeDouble);
  EXPECT_EQ(run.S.Accel, HugeDouble);
}

TEST_F(StovikIntegration, RingBuffersGrowAndDropFromTheirOldEnd) {
  TRingBuffer ring;
  for (int i = 0; i < 150; ++i) ring.Add(i, 1.0, HugeDouble);  // never dropping
  EXPECT_EQ(ring.Count, 150);
  EXPECT_EQ(ring.Capacity, 200);
  EXPECT_EQ(ring.TimeAt(0), 0);
  ring.Add(150, 5.0, 0.5);  // everything outside [4.5, 5.5] goes
  EXPECT_EQ(ring.Count, 1);
  ring.Add(151, 5.4, 0.5);
  ring.Add(152, 5.85, 0.5);  // 5.0 is outside [5.35, 6.35], 5.4 is not...
  EXPECT_EQ(ring.Count, 2);   // ...the oldest inside stops the dropping
  EXPECT_EQ(ring.TimeAt(0), 151);
  ring.Add(153, 9.0, 0);  // a zero tolerance drops nothing
  EXPECT_EQ(ring.Count, 3);
}

TEST_F(StovikIntegration, SettingsTravelAsSavedTextsRecordsAndControls) {
  {
    TNumIntState s;
    s.SaveText("Main");
    EXPECT_EQ(Host.IniSection, "Main_Calc");
    EXPECT_TRUE(Host.IniHandedOn);
    const std::vector<std::string> defaults = {
        "NumIntMethod=0",        "AdaptiveStep=1",        "MaxTimeStepValueS=0.1",
        "MinTimeStepValueS=1e-12", "MaxAbsEpsilonS=1e-4",  "MinAbsEpsilonS=1e-9",
        "MaxRelEpsilonS=1e-4",   "MinRelEpsilonS=1e-9",   "NormalSumS=1.0",
        "Normalize=1",           "StartNormCheck=1",      "CalcTransient=1",
        "StableSpeedThreshS=1e-4", "StableAccelThreshS=1e-4", "StableSpeedTimeS=0",
        "UseStablePercent=1",    "StablePercentS=10",     "StablePercentBase=1",
        "UseStableAbs=1",        "StableAbsS=1e-6"};
    EXPECT_EQ(Host.IniWritten, defaults);
    EXPECT_EQ(s.MaxStep, 0.1);
    EXPECT_EQ(s.PercentFraction, 0.1);
  }
  {
    TNumIntState s;
    s.StablePercentBase = 0;  // not in the text: kept
    s.LoadText("[Main_Calc]\nNumIntMethod=1\nMaxTimeStepValueS=0.5\nNormalize=0\n"
               "StableAbsS=?\n", "Main");
    EXPECT_EQ(s.NumIntMethod, 1);
    EXPECT_STREQ(s.MaxTimeStepValueS.Text(), "0.5");
    EXPECT_EQ(s.MaxStep, 0.5);
    EXPECT_FALSE(s.Normalize);
    EXPECT_TRUE(s.AdaptiveStep);
    EXPECT_EQ(s.StablePercentBase, 0);
    EXPECT_TRUE(std::isinf(s.AbsTube));  // "?" is the huge value
    s.MinTimeStepValueS.Adopt(StrNew("0.25"));
    s.LoadText("[Global_Calc]\nNumIntMethod=0\n", "Main");  // no such section
    EXPECT_EQ(s.NumIntMethod, 1);
    EXPECT_EQ(s.MinStep, 0.25);  // the numbers are made all the same
  }
  {
    TNumIntState sender, receiver;
    sender.NumIntMethod = 1;
    sender.UseStableAbs = false;
    sender.NormalSumS.Adopt(StrNew("100"));
    ZPX_BLOCKDATA block{};
    EXPECT_EQ(sender.SendApply(&block, 2), 5);
    EXPECT_EQ(Host.SentFunction, ApplyNumIntSetupFunctionId);
    EXPECT_GE(ApplyNumIntSetupFunctionId, 100);  // registered by the first state made
    EXPECT_NE(ApplyNumIntSetupFunctionId, GetNumIntSetupFunctionId);
    EXPECT_EQ(Host.SentVar, 2);
    EXPECT_EQ(Host.SentFlags, 4);
    ASSERT_EQ(Host.SentRecord.size(), 168u);
    int32_t method = 0;
    std::memcpy(&method, Host.SentRecord.data() + 8, 4);
    EXPECT_EQ(method, 1);
    EXPECT_TRUE(receiver.ApplySetupRecord(Host.SentRecord.data()));
    EXPECT_EQ(receiver.NumIntMethod, 1);
    EXPECT_FALSE(receiver.UseStableAbs);
    EXPECT_EQ(receiver.NormalSum, 100);
    std::vector<char> shorter = Host.SentRecord;
    const int32_t size = 160;
    std::memcpy(shorter.data(), &size, 4);
    receiver.NumIntMethod = 0;
    EXPECT_FALSE(receiver.ApplySetupRecord(shorter.data()));
    EXPECT_EQ(receiver.NumIntMethod, 0);
  }
}

TEST_F(StovikIntegration, SetupControls) {
  TNumIntState s;
  FakeObject form(FakeObject::Form);
  int32_t tab = 0;
  s.AddNumIntSetupControls(&form, &tab, true, "Расчет", "Переходный процесс");
  EXPECT_EQ(tab, 2);
  ASSERT_EQ(form.Tabs.size(), 2u);
  std::vector<int32_t> ids;
  for (const auto& field : form.Fields) ids.push_back(field.Id);
  EXPECT_EQ(ids, (std::vector<int32_t>{40001, 40002, 40003, 40004, 40005, 40007, 40006, 40008,
                                       40009, 40021, 40010, 40011, 40014, 40012, 40013, 40015,
                                       40016, 40017, 40018, 40019, 40020}));
  EXPECT_EQ(form.Fields[10].Tab, 1);
  EXPECT_EQ(form.Fields[11].Tab, 2);  // the second tab starts before 40011
  EXPECT_EQ(form.Fields[7].Flags, 0x100);
  EXPECT_EQ(form.Fields[8].Flags, 0x200);
  // The relative tolerances are fractions: no percent sign in the caption.
  EXPECT_EQ(form.Fields[5].Caption, "Максимальная относительная погрешность за секунду:");
  EXPECT_EQ(form.Fields[7].Caption, "Минимальная относительная погрешность за секунду:");
  EXPECT_EQ((form.Strs[{40002, 0}]), "0.1");
  EXPECT_EQ((form.Ints[{40009, 2}]), 1);
  EXPECT_EQ((form.Ints[{40021, 0}]), 1);

  form.Ints[{40001, 0}] = 1;
  form.Strs[{40002, 0}] = "0.02";
  form.Ints[{40003, 0}] = 0;
  form.Ints[{40009, 2}] = 0;
  form.Ints[{40010, 0}] = 0;
  form.Ints[{40019, 0}] = 0;
  s.ReadNumIntSetupControls(&form);
  EXPECT_EQ(s.NumIntMethod, 1);
  EXPECT_STREQ(s.MaxTimeStepValueS.Text(), "0.02");
  EXPECT_EQ(s.MaxStep, 0.1);  // the numbers are not updated here
  EXPECT_FALSE(s.AdaptiveStep);
  EXPECT_FALSE(s.Normalize);
  EXPECT_FALSE(s.StartNormCheck);
  EXPECT_EQ(s.StablePercentBase, 0);
  form.Ints[{40021, 0}] = 0;  // without the start check it stays
  s.StartNormCheck = true;
  s.ReadNumIntSetupControls(&form);
  EXPECT_TRUE(s.StartNormCheck);

  struct Case {
    int Adaptive, Normalize, Transient, Percent;
    int Steps, StartCheck, Detection, PercentFields;
  };
  for (const Case c : {Case{1, 0, 1, 0, 1, 0, 1, 0}, Case{0, 1, 1, 1, 0, 1, 1, 1},
                       Case{1, 1, 0, 1, 1, 1, 0, 0}}) {
    form.Ints[{40003, 0}] = c.Adaptive;
    form.Ints[{40009, 2}] = c.Normalize;
    form.Ints[{40011, 0}] = c.Transient;
    form.Ints[{40017, 0}] = c.Percent;
    TNumIntState::EnableNumIntSetupControls(&form);
    for (int id : {40004, 40005, 40006, 40007, 40008}) EXPECT_EQ((form.Ints[{id, 7}]), c.Steps);
    EXPECT_EQ((form.Ints[{40010, 7}]), c.StartCheck);
    for (int id : {40012, 40013, 40014, 40015, 40016, 40017, 40020}) {
      EXPECT_EQ((form.Ints[{id, 7}]), c.Detection) << id;
    }
    EXPECT_EQ((form.Ints[{40018, 7}]), c.PercentFields);
    EXPECT_EQ((form.Ints[{40019, 7}]), c.PercentFields);
  }
}

// The DovIra search driven by a simulated scheme: the criterion wait, the
// sweep's maxima, deep search with refinement, merging of maxima, table
// recalculation and the failures.

#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "dovira_scheme.h"

namespace wv3test {
namespace {

using wv3::TDovIraDataParameters;

TDovIraDataParameters Params(std::initializer_list<std::array<double, 4>> rows,
                             std::initializer_list<bool> args = {}) {
  TDovIraDataParameters list;
  auto arg = args.begin();
  for (const auto& r : rows) {
    const bool a = arg != args.end() ? *arg++ : false;
    list.Add(r[0], r[1], r[2], r[3], a);
  }
  return list;
}

void Deep(wv3::TDovIraSettings& s) {
  s.DeepSearch = true;
  s.EndStepsOn = true;
}

// The cycle in which a value is taken after CritReady, for wait counts.
TEST(DovIraSearch, CriterionWaitCountsQuietCycles) {
  struct TCase {
    int32_t Count;
    int Cycles;  // cycles after the one with CritReady until the value is taken
  } cases[] = {{0, 1}, {1, 1}, {2, 2}, {5, 5}};
  for (const TCase& c : cases) {
    TDovIraScheme s;
    s.Settings.CritReadyCycles = c.Count;
    s.Settings.LastPassWithOpt = false;
    ASSERT_TRUE(s.Search.Start(Params({{0, 1, 1, 1}})));
    s.Ports.Crit = 4;
    s.Ports.CritReady = true;
    s.Search.Step();  // the pulse arrives: the wait starts
    EXPECT_DOUBLE_EQ(s.Search.SweepDone, 0);
    int cycles = 0;
    while (s.Search.SweepDone == 0 && cycles < 100) {
      ++cycles;
      s.Search.Step();
    }
    EXPECT_EQ(cycles, c.Cycles) << "count " << c.Count;
  }
  // A criterion that keeps changing is never taken.
  TDovIraScheme s;
  s.Settings.CritReadyCycles = 3;
  ASSERT_TRUE(s.Search.Start(Params({{0, 1, 1, 1}})));
  s.Ports.CritReady = true;
  for (int i = 0; i < 50; ++i) {
    s.Ports.Crit = i;
    s.Search.Step();
    EXPECT_TRUE(s.Ports.Start_);
  }
  EXPECT_DOUBLE_EQ(s.Search.SweepDone, 0);
}

TEST(DovIraSearch, AutomaticWaitUsesTheSchemeSize) {
  TDovIraScheme s;
  s.Settings.CritReadyAuto = true;
  s.Host.Blocks = 3;  // 3 + 5 quiet cycles
  ASSERT_TRUE(s.Search.Start(Params({{0, 1, 1, 1}})));
  s.Ports.CritReady = true;
  s.Search.Step();
  int cycles = 0;
  while (s.Search.SweepDone == 0 && cycles < 100) {
    ++cycles;
    s.Search.Step();
  }
  EXPECT_EQ(cycles, 8);
}

TEST(DovIraSearch, SweepKeepsEqualMaximaAndReplacesThemByABetterOne) {
  // Criterion by grid point of x in 0..4: two equal peaks, then a better one.
  struct TCase {
    std::vector<double> Values;
    std::vector<std::vector<double>> Max;  // rows (x, value)
  } cases[] = {
      {{0, 5, 1, 5.0005, 2}, {{1, 5}, {3, 5.0005}}},
      {{0, 5, 1, 5, 7}, {{4, 7}}},
      {{3, 3, 3, 3, 3}, {{0, 3}, {1, 3}, {2, 3}, {3, 3}, {4, 3}}},
  };
  for (const TCase& c : cases) {
    TDovIraScheme s;
    s.Settings.LastPassWithOpt = false;
    s.Criterion = [&c](const std::vector<double>& p) {
      return c.Values[static_cast<size_t>(std::lround(p[0]))];
    };
    ASSERT_TRUE(s.Run(Params({{0, 4, 1, 1}})));
    ASSERT_EQ(s.Ports.Max.Rows, static_cast<int32_t>(c.Max.size()));
    for (int32_t r = 0; r < s.Ports.Max.Rows; ++r) {
      EXPECT_EQ(s.Ports.Max.At(r, 0), c.Max[r][0]);
      EXPECT_EQ(s.Ports.Max.At(r, 1), c.Max[r][1]);
    }
    EXPECT_TRUE(s.Ports.Complete);
    EXPECT_TRUE(s.Ports.Finished);
    EXPECT_EQ(s.Ports.Progress, 1);
    EXPECT_EQ(s.Sent.size(), 5u);
  }
}

TEST(DovIraSearch, ACriterionThatIsNotANumberIsPassedOver) {
  for (bool deep : {false, true}) {
    TDovIraScheme s;
    s.Settings.DeepSearch = s.Settings.EndStepsOn = deep;
    s.Criterion = [](const std::vector<double>& p) {
      return p[0] < 1.5 ? std::nan("") : -(p[0] - 3) * (p[0] - 3);
    };
    ASSERT_TRUE(s.Run(Params({{0, 5, 1, 0.01}})));
    ASSERT_GE(s.Ports.Max.Rows, 1);
    EXPECT_NEAR(s.Ports.Max.At(0, 0), 3, 0.01) << deep;
    EXPECT_EQ(s.Ports.MaxSoFar.Cells[1], 0) << deep;
  }
}

TEST(DovIraSearch, LastPassSendsTheBestPoint) {
  TDovIraScheme s;
  s.Criterion = [](const std::vector<double>& p) { return -std::fabs(p[0] - 2); };
  ASSERT_TRUE(s.Run(Params({{0, 4, 1, 1}})));
  ASSERT_EQ(s.Sent.size(), 6u);
  EXPECT_EQ(s.Sent.back()[0], 2);
  EXPECT_TRUE(s.Ports.Complete);
}

TEST(DovIraSearch, InvalidParametersEndWithError) {
  const TDovIraDataParameters cases[] = {
      TDovIraDataParameters(),
      Params({{5, 1, 1, 1}}),                  // max below min
      Params({{0, 1, 1, 1}, {kMissing, 1, 1, 1}}),  // missing min
  };
  for (const TDovIraDataParameters& p : cases) {
    TDovIraScheme s;
    EXPECT_FALSE(s.Search.Start(p));
    EXPECT_EQ(s.Search.Stage, 0);
    EXPECT_TRUE(s.Ports.Error && s.Ports.Finished && s.Ports.MaxReady);
    EXPECT_FALSE(s.Ports.Complete);
    ASSERT_EQ(s.Ports.Max.Rows, 1);
    EXPECT_EQ(s.Ports.Max.Cols, p.Count() + 1);
    for (double v : s.Ports.Max.Cells) EXPECT_EQ(v, kMissing);
  }
}

TEST(DovIraSearch, DeepSearchHalvesTheWidestChunkToFitTheMemory) {
  TDovIraScheme s;
  Deep(s.Settings);
  s.Settings.ChunkMb = 1;
  // 1000 x 1000 points need 8 MB: 500 x 1000, then 500 x 500, then 250 x 500.
  ASSERT_TRUE(s.Search.Start(Params({{0, 999, 1, 1}, {0, 999, 1, 1}})));
  EXPECT_EQ(s.Search.WorkParams()[0].ChunkLen, 250);
  EXPECT_EQ(s.Search.WorkParams()[1].ChunkLen, 500);

  // Twenty parameters of three points do not fit in chunks of two.
  TDovIraScheme t;
  Deep(t.Settings);
  t.Settings.ChunkMb = 0.5;  // taken as 1
  TDovIraDataParameters many;
  for (int i = 0; i < 20; ++i) many.Add(0, 2, 1, 1, false);
  EXPECT_FALSE(t.Search.Start(many));
  EXPECT_EQ(t.Search.Stage, 0);
  EXPECT_EQ(t.Host.Stops, 1);
  ASSERT_EQ(t.Host.Messages.size(), 1u);
  EXPECT_EQ(t.Host.Messages[0], "Out of memory in DovIra model (2)");
}

TEST(DovIraSearch, GridsAndTablesBeyondTheMemoryLimitAreRefused) {
  // 2^27 points on one grid: the steps are too small.
  TDovIraScheme s;
  EXPECT_FALSE(s.Search.Start(Params({{0, 134217728, 1, 1}})));
  EXPECT_EQ(s.Search.Stage, 0);
  ASSERT_EQ(s.Host.Messages.size(), 1u);
  EXPECT_EQ(s.Host.Messages[0], "SemiAutoStepsTooSmallForMemory");
  // Two arguments of 2^14 points: their 2D tables would be too large.
  TDovIraScheme t;
  EXPECT_FALSE(t.Search.Start(Params({{0, 16384, 1, 1}, {0, 16384, 1, 1}}, {true, true})));
  ASSERT_EQ(t.Host.Messages.size(), 1u);
  EXPECT_EQ(t.Host.Messages[0], "Out of memory in DovIra model (1)");
}

TEST(DovIraSearch, GridsAndTablesAreLimitedTogether) {
  // Each grid and table alone fits the limit; what counts is their sum.
  struct TCase {
    const char* What;
    TDovIraDataParameters Params;
    bool Deep;
    const char* Message;  // nullptr: the search starts
  } cases[] = {
      // A one-point argument and one of 9.4 million points: the grid, the 1D
      // table of the second argument (3 columns) and the 2D criterion table
      // (2 rows) are 56 million cells.
      {"1D and 2D tables of a long argument",
       Params({{0, kMissing, kMissing, 1}, {1, 515817150.745098, 55, 1}}, {true, true}), true,
       "Out of memory in DovIra model (1)"},
      {"three grids of 12 million points",
       Params({{0, 12e6, 1, 1}, {0, 12e6, 1, 1}, {0, 12e6, 1, 1}}), false,
       "SemiAutoStepsTooSmallForMemory"},
      {"an argument of 100000 points with its tables",
       Params({{0, 1e5, 1, 1}, {0, 1, 1, 1}}, {true, true}), true, nullptr},
  };
  for (TCase& c : cases) {
    TDovIraScheme s;
    s.Settings.DeepSearch = c.Deep;
    s.Settings.ChunkMb = 1;
    const bool started = s.Search.Start(c.Params);
    EXPECT_EQ(started, c.Message == nullptr) << c.What;
    if (c.Message) {
      EXPECT_EQ(s.Search.Stage, 0) << c.What;
      ASSERT_EQ(s.Host.Messages.size(), 1u) << c.What;
      EXPECT_EQ(s.Host.Messages[0], c.Message) << c.What;
      EXPECT_TRUE(s.Ports.Arg2Max.Cells.empty() && s.Ports.ArgArg.empty()) << c.What;
    }
  }
}

TEST(DovIraSearch, RefinementRoundSendsThePatternOfHalfSteps) {
  struct TCase {
    int Dims;
    int32_t Prec;
    size_t Trials;  // points of a round around an exact grid maximum
  } cases[] = {{1, 0, 2}, {2, 0, 16}, {1, 1, 2}, {2, 1, 8}, {3, 1, 26}};
  for (const TCase& c : cases) {
    TDovIraScheme s;
    Deep(s.Settings);
    s.Settings.Prec_Size = c.Prec;
    s.Settings.NoPlateau = false;
    s.Settings.LastPassWithOpt = false;
    s.Settings.RecalcFunc = false;
    s.Criterion = [](const std::vector<double>& p) {
      double f = 0;
      for (double x : p) f -= (x - 4) * (x - 4);
      return f;
    };
    TDovIraDataParameters params;
    for (int i = 0; i < c.Dims; ++i) params.Add(0, 8, 2, 0.25, false);
    ASSERT_TRUE(s.Run(params));
    const size_t grid = static_cast<size_t>(std::pow(5, c.Dims));
    // Rounds at the steps 1, 0.5 and 0.25, the last at the end step.
    EXPECT_EQ(s.Sent.size() - grid, 3 * c.Trials) << c.Dims << " " << c.Prec;
    ASSERT_EQ(s.Ports.Max.Rows, 1);
    for (int i = 0; i < c.Dims; ++i) EXPECT_EQ(s.Ports.Max.At(0, i), 4);
    EXPECT_TRUE(s.Ports.Complete);
  }
}

TEST(DovIraSearch, NeitherRefinementOptionStoresCandidatesAsFound) {
  TDovIraScheme s;
  s.Settings.DeepSearch = true;  // loaded settings: neither end steps nor Df
  s.Settings.LastPassWithOpt = false;
  s.Settings.RecalcFunc = false;
  s.Settings.EqualMaxDelta = 10;  // every maximum counts as equal
  // Local maxima at x = 1 (value 2) and x = 5 (value 3).
  s.Criterion = [](const std::vector<double>& p) {
    return std::max(2 - std::fabs(p[0] - 1.4), 3 - std::fabs(p[0] - 5.2));
  };
  ASSERT_TRUE(s.Run(Params({{0, 7, 1, 0.01}})));
  // The first candidate (x = 5, pushed last) is stored as it was found;
  // the other after one round.
  ASSERT_EQ(s.Ports.Max.Rows, 2);
  EXPECT_EQ(s.Ports.Max.At(1, 0), 5);
  EXPECT_NEAR(s.Ports.Max.At(0, 0), 1.5, 1e-12);
  EXPECT_EQ(s.Sent.size(), 8u + 2u);
}

TEST(DovIraSearch, RefinedMaximaMergeOrStayApart) {
  struct TCase {
    const char* What;
    double Second;  // height of the peak at 7.3 (the one at 2.3 is 1)
    size_t Rows;
    double FirstArg;  // the result refined last comes first
  } cases[] = {
      {"equal within the tolerance: both kept", 1.0005, 2, 2.3},
      {"better by more: replaces", 1.5, 1, 7.3},
      {"worse by more: passed over", 0.5, 1, 2.3},
  };
  for (const TCase& c : cases) {
    TDovIraScheme s;
    Deep(s.Settings);
    s.Settings.RecalcFunc = false;
    const double h = c.Second;
    s.Criterion = [h](const std::vector<double>& p) {
      return std::max(1 - (p[0] - 2.3) * (p[0] - 2.3), h - (p[0] - 7.3) * (p[0] - 7.3));
    };
    ASSERT_TRUE(s.Run(Params({{0, 10, 1, 0.001}})));
    ASSERT_EQ(s.Ports.Max.Rows, static_cast<int32_t>(c.Rows)) << c.What;
    EXPECT_NEAR(s.Ports.Max.At(0, 0), c.FirstArg, 0.001) << c.What;
    if (c.Rows == 2) {
      EXPECT_NEAR(s.Ports.Max.At(1, 0), 7.3, 0.001);
    }
    EXPECT_TRUE(s.Ports.Complete);
  }
  // A plateau of two grid maxima next to each other refines to one point.
  TDovIraScheme s;
  Deep(s.Settings);
  s.Settings.NoPlateau = false;
  s.Settings.RecalcFunc = false;
  s.Criterion = [](const std::vector<double>& p) {
    return -std::pow(p[0] - 2.5, 2);
  };
  ASSERT_TRUE(s.Run(Params({{0, 5, 1, 0.01}})));
  ASSERT_EQ(s.Ports.Max.Rows, 1);
  EXPECT_NEAR(s.Ports.Max.At(0, 0), 2.5, 0.01);
}

// Every grid point of a flat criterion is a plateau candidate: with all of
// them dropped no maximum is found, and the result is one row of missing
// values, which the last pass sends as it stands.
TEST(DovIraSearch, PlateauCandidatesAreDroppedLeavingNoMaximum) {
  size_t withoutLastPass = 0;
  for (bool lastPass : {false, true}) {
    TDovIraScheme s;
    Deep(s.Settings);
    s.Settings.RecalcFunc = false;
    s.Settings.LastPassWithOpt = lastPass;
    s.Criterion = [](const std::vector<double>&) { return 1.0; };
    ASSERT_TRUE(s.Run(Params({{0, 3, 1, 0.01}, {0, 1, 1, 0.01}})));
    EXPECT_EQ(s.Search.FoundMaxima().Count(), 0);
    ASSERT_EQ(s.Ports.Max.Rows, 1) << lastPass;
    ASSERT_EQ(s.Ports.Max.Cols, 3);
    for (double v : s.Ports.Max.Cells) EXPECT_EQ(v, kMissing) << lastPass;
    ASSERT_EQ(s.Ports.MaxSoFar.Cells.size(), 3u);
    for (double v : s.Ports.MaxSoFar.Cells) EXPECT_EQ(v, kMissing) << lastPass;
    EXPECT_TRUE(s.Ports.Finished);
    EXPECT_TRUE(s.Ports.Complete);
    EXPECT_EQ(s.Host.Stops, 0);
    if (!lastPass) {
      withoutLastPass = s.Sent.size();
      continue;
    }
    ASSERT_EQ(s.Sent.size(), withoutLastPass + 1);
    EXPECT_EQ(s.Sent.back(), (std::vector<double>{kMissing, kMissing}));
  }
}

// The grid 0, 0.3, 0.6, 0.9, 1 has its maximum of -(x - 0.92)^2 at 0.9
// (index 3); each round halves the steps first and tries 0.9 -+ one step.
struct TRoundsCase {
  const char* What;
  bool EndSteps, DfOn;
  double Df;
  int32_t CyclesInDf;
  std::vector<double> Trials;  // refinement points, in order
  double Arg;                  // of the maximum
};

std::vector<double> RefinementTrials(const TDovIraScheme& s, size_t grid) {
  // The points after the grid, without the last pass.
  std::vector<double> trials;
  for (size_t k = grid; k + 1 < s.Sent.size(); ++k) trials.push_back(s.Sent[k][0]);
  return trials;
}

TEST(DovIraSearch, RefinementEndsByItsEndStepsOrAQuietValue) {
  const std::vector<double> r1 = {0.75, 1.05}, r2 = {0.825, 0.975}, r3 = {0.8625, 0.9375};
  auto rounds = [](std::initializer_list<std::vector<double>> list) {
    std::vector<double> all;
    for (const auto& r : list) all.insert(all.end(), r.begin(), r.end());
    return all;
  };
  const TRoundsCase cases[] = {
      // Steps 0.15, 0.075, 0.0375: the third round is at the end step 0.05
      // and ends the refinement although it found a better point.
      {"end steps", true, false, 0, 0, rounds({r1, r2, r3}), 0.9375},
      // Two rounds that found nothing better: quiet enough.
      {"quiet value", false, true, 1e-3, 2, rounds({r1, r2}), 0.9},
      // Quiet after two rounds, but the steps end only in the third.
      {"both", true, true, 1e-3, 2, rounds({r1, r2, r3}), 0.9375},
      // The third round's gain of 9.4e-5 is a change: quiet from 0 again.
      {"a change restarts the quiet count", false, true, 1e-5, 3,
       rounds({r1, r2, r3, {0.91875, 0.95625}, {0.909375, 0.928125}, {0.9140625, 0.9234375},
               {0.91640625, 0.92109375}}),
       0.92109375},
  };
  for (const TRoundsCase& c : cases) {
    TDovIraScheme s;
    s.Settings.DeepSearch = true;
    s.Settings.EndStepsOn = c.EndSteps;
    s.Settings.DfOn = c.DfOn;
    s.Settings.Df = c.Df;
    s.Settings.CyclesInDf = c.CyclesInDf;
    s.Criterion = [](const std::vector<double>& p) { return -(p[0] - 0.92) * (p[0] - 0.92); };
    ASSERT_TRUE(s.Run(Params({{0, 1, 0.3, 0.05}})));
    const std::vector<double> trials = RefinementTrials(s, 5);
    ASSERT_EQ(trials.size(), c.Trials.size()) << c.What;
    for (size_t k = 0; k < trials.size(); ++k) EXPECT_DOUBLE_EQ(trials[k], c.Trials[k]) << c.What;
    ASSERT_EQ(s.Ports.Max.Rows, 1) << c.What;
    EXPECT_DOUBLE_EQ(s.Ports.Max.At(0, 0), c.Arg) << c.What;
    EXPECT_DOUBLE_EQ(s.Sent.back()[0], c.Arg) << c.What;  // the last pass
    EXPECT_TRUE(s.Ports.Complete) << c.What;
  }
}

// A trial is sent wherever the pattern puts it, as long as its offset keeps
// to the grid around the point where the maximum was found: 1.05 lies
// beyond the range but one grid point above 0.9; at the last grid point
// nothing is tried above it.
TEST(DovIraSearch, TrialsKeepToTheGridAroundTheirMaximum) {
  struct TCase {
    double Peak;
    std::vector<double> Trials;  // of the first round
  } cases[] = {{0.92, {0.75, 1.05}}, {1.2, {0.85}}, {-0.3, {0.15}}};
  for (const TCase& c : cases) {
    TDovIraScheme s;
    Deep(s.Settings);
    s.Settings.DfOn = true;  // one round: no gain, quiet at once
    s.Settings.Df = 1;
    s.Settings.CyclesInDf = 1;
    s.Settings.EndStepsOn = false;
    const double peak = c.Peak;
    s.Criterion = [peak](const std::vector<double>& p) { return -(p[0] - peak) * (p[0] - peak); };
    ASSERT_TRUE(s.Run(Params({{0, 1, 0.3, 0.05}})));
    const std::vector<double> trials = RefinementTrials(s, 5);
    ASSERT_EQ(trials.size(), c.Trials.size()) << c.Peak;
    for (size_t k = 0; k < trials.size(); ++k) EXPECT_DOUBLE_EQ(trials[k], c.Trials[k]) << c.Peak;
  }
  // In two dimensions, at the corner (10, 3) of the grid only the offsets
  // 0 to -2 of each parameter are tried.
  TDovIraScheme s;
  Deep(s.Settings);
  s.Settings.EndStepsOn = false;
  s.Settings.DfOn = true;
  s.Settings.Df = 1;
  s.Settings.CyclesInDf = 1;
  s.Criterion = [](const std::vector<double>& p) { return p[0] + p[1]; };
  ASSERT_TRUE(s.Run(Params({{0, 10, 1, 0.01}, {-3, 3, 2, 0.01}})));
  const size_t grid = 11 * 4;
  ASSERT_EQ(s.Sent.size(), grid + 5 + 1);  // 3 x 3 offsets less those without a -1
  for (size_t k = grid; k < s.Sent.size(); ++k) {
    EXPECT_LE(s.Sent[k][0], 10);
    EXPECT_LE(s.Sent[k][1], 3);
  }
}

// Where the end test can never be met, the refinement stops once its steps
// no longer shrink, and the search says it did not end normally.
TEST(DovIraSearch, RefinementThatCannotSettleEndsIncomplete) {
  struct TCase {
    const char* What;
    bool EndSteps, DfOn;
    double EndStep;
    bool Drift;  // the criterion grows with every evaluation
    bool Complete;
  } cases[] = {
      {"an end step below 0", true, false, -1, false, false},
      {"a criterion that never settles", false, true, 0.01, true, false},
      {"an end step of 0 is reached", true, false, 0, false, true},
  };
  for (const TCase& c : cases) {
    TDovIraScheme s;
    s.Settings.DeepSearch = true;
    s.Settings.EndStepsOn = c.EndSteps;
    s.Settings.DfOn = c.DfOn;
    s.Settings.CyclesInDf = 3;
    int64_t evaluations = 0;
    const bool drift = c.Drift;
    s.Criterion = [&evaluations, drift](const std::vector<double>& p) {
      ++evaluations;
      return -std::pow(p[0] - 2.3, 2) + (drift ? static_cast<double>(evaluations) : 0);
    };
    ASSERT_TRUE(s.Run(Params({{0, 5, 1, c.EndStep}}))) << c.What;
    EXPECT_TRUE(s.Ports.Finished) << c.What;
    EXPECT_EQ(s.Ports.Complete, c.Complete) << c.What;
    ASSERT_EQ(s.Ports.Max.Rows, 1) << c.What;
  }
}

// A criterion given by its values at the points a test sends (to 0.001);
// every other point is far below.
TCriterion Lookup(std::map<double, double> values) {
  return [values](const std::vector<double>& p) {
    const auto it = values.find(std::round(p[0] * 1000) / 1000);
    return it != values.end() ? it->second : -100.0;
  };
}

// One round per candidate (any value change counts as quiet), then the
// results: merged when within the end step of each other, kept when equal
// within EqualMaxDelta, replaced by a better one, plateaus dropped.
TEST(DovIraSearch, RefinedMaximaAreMergedKeptReplacedOrDropped) {
  const std::map<double, double> twin = {{0, 0}, {1, 5}, {2, 1}, {3, 5}, {4, 0}};
  const std::map<double, double> three = {{0, 0}, {1, 5}, {2, 0}, {3, 5}, {4, 0}, {5, 5}, {6, 0}};
  const std::map<double, double> plateau = {{0, 1},   {1, 1},   {2, 1},        {3, 0.2},
                                            {4, 0.1}, {5, 0.5}, {6, 0.9995},   {7, 0.5},
                                            {8, 0.4}, {0.5, 1}, {1.5, 1},      {2.5, 1}};
  auto with = [](std::map<double, double> m, std::initializer_list<std::pair<double, double>> more) {
    for (const auto& [x, v] : more) m[x] = v;
    return m;
  };
  struct TCase {
    const char* What;
    std::map<double, double> Values;
    double GridMax, EndStep;
    bool NoPlateau;
    std::vector<std::pair<double, double>> Max;  // rows (x, value)
  } cases[] = {
      // The candidate at 3 is refined first, to 2.5; the one at 1 to 1.5.
      {"within the end step, the better stays", with(twin, {{2.5, 7}, {1.5, 6}}), 4, 1.5, true,
       {{2.5, 7}}},
      {"within the end step, the better replaces", with(twin, {{2.5, 6}, {1.5, 7}}), 4, 1.5, true,
       {{1.5, 7}}},
      {"within the end step, even when equal", with(twin, {{2.5, 7}, {1.5, 7.0005}}), 4, 1.5,
       true, {{1.5, 7.0005}}},
      {"apart and equal: both kept", with(twin, {{2.5, 7}, {1.5, 7.0005}}), 4, 0.5, true,
       {{1.5, 7.0005}, {2.5, 7}}},
      // Refined in the order 5.5, 3.5, 1.5.
      {"a third better by more replaces both",
       with(three, {{5.5, 7}, {3.5, 7.0005}, {1.5, 8}}), 6, 0.1, true, {{1.5, 8}}},
      {"a third equal to both joins them", with(three, {{5.5, 7}, {3.5, 7.0005}, {1.5, 7.0008}}),
       6, 0.1, true, {{1.5, 7.0008}, {3.5, 7.0005}, {5.5, 7}}},
      {"a third worse by more is passed over", with(three, {{5.5, 7}, {3.5, 7.0005}, {1.5, 6}}),
       6, 0.1, true, {{3.5, 7.0005}, {5.5, 7}}},
      // Refined in the order 4.5, 2.5, 1.5: the last is the same maximum
      // as the one at 2.5 and lifts it above the one at 4.5 by more than
      // the tolerance, which leaves the one at 4.5 no longer a maximum.
      {"a merge lifting one result drops the others",
       with(three, {{4.5, 7}, {2.5, 7.0005}, {1.5, 8}}), 6, 1.5, true, {{1.5, 8}}},
      // The grid maxima 0, 1 and 2 find only their own value around them.
      {"plateau candidates dropped", plateau, 8, 0.1, true, {{6, 0.9995}}},
      {"plateau candidates kept", plateau, 8, 0.1, false,
       {{0, 1}, {1, 1}, {2, 1}, {6, 0.9995}}},
  };
  for (const TCase& c : cases) {
    TDovIraScheme s;
    s.Settings.DeepSearch = s.Settings.DfOn = true;
    s.Settings.Df = 1e9;
    s.Settings.CyclesInDf = 1;
    s.Settings.NoPlateau = c.NoPlateau;
    s.Settings.LastPassWithOpt = false;
    s.Criterion = Lookup(c.Values);
    ASSERT_TRUE(s.Run(Params({{0, c.GridMax, 1, c.EndStep}})));
    ASSERT_EQ(s.Ports.Max.Rows, static_cast<int32_t>(c.Max.size())) << c.What;
    for (int32_t r = 0; r < s.Ports.Max.Rows; ++r) {
      EXPECT_EQ(s.Ports.Max.At(r, 0), c.Max[r].first) << c.What << " row " << r;
      EXPECT_EQ(s.Ports.Max.At(r, 1), c.Max[r].second) << c.What << " row " << r;
    }
    EXPECT_TRUE(s.Ports.Complete) << c.What;
  }
}

// A refined argument adds a table row only when it lies farther than 0.95
// end steps from the grid values around it: 2.5 is 0.5 from 2 and 3.
TEST(DovIraSearch, ARefinedArgumentAddsATableRowFartherThanTheEndStepRule) {
  struct TCase {
    double EndStep;
    int32_t Rows;
  } cases[] = {{0.5, 6}, {0.52, 6}, {0.53, 5}};
  for (const TCase& c : cases) {
    TDovIraScheme s;
    Deep(s.Settings);
    s.Criterion = Lookup({{0, 0}, {1, 1}, {2, 5}, {3, 1}, {4, 0}, {2.5, 6}});
    ASSERT_TRUE(s.Run(Params({{0, 4, 1, c.EndStep}}, {true})));
    const wv3::TDovIraMatrix& t = s.Ports.Arg1Max;
    ASSERT_EQ(t.Rows, c.Rows) << c.EndStep;
    // The grid, the round's two trials, the added point, the last pass.
    EXPECT_EQ(s.Sent.size(), 5u + 2u + (c.Rows == 6 ? 1u : 0u) + 1u) << c.EndStep;
    if (c.Rows == 6) {
      EXPECT_EQ(t.At(3, 0), 2.5);
      EXPECT_EQ(t.At(3, 1), 6);
      EXPECT_EQ(t.At(4, 0), 3);  // sorted
    }
  }
}

TEST(DovIraSearch, TablesAreRecalculatedAtRefinedArguments) {
  struct TCase {
    double Peak;
    int32_t Rows;  // of the 1D table: the grid 0..5 and the refined argument
  } cases[] = {{2.37, 7}, {2.004, 6}};  // within 0.95 end steps of 2: no row
  for (const TCase& c : cases) {
    TDovIraScheme s;
    Deep(s.Settings);
    s.Settings.Func2d = false;
    const double peak = c.Peak;
    s.Criterion = [peak](const std::vector<double>& p) {
      return -(p[0] - peak) * (p[0] - peak) - (p[1] - 1) * (p[1] - 1);
    };
    ASSERT_TRUE(s.Run(Params({{0, 5, 1, 0.01}, {0, 2, 1, 0.01}}, {true, false})));
    const wv3::TDovIraMatrix& t = s.Ports.Arg1Max;
    ASSERT_EQ(t.Rows, c.Rows) << c.Peak;
    ASSERT_EQ(t.Cols, 3);
    for (int32_t r = 1; r < t.Rows; ++r) EXPECT_LT(t.At(r - 1, 0), t.At(r, 0));  // sorted
    if (c.Rows == 7) {
      EXPECT_NEAR(t.At(3, 0), c.Peak, 0.01);
      EXPECT_NEAR(t.At(3, 2), 0, 1e-4);
      EXPECT_EQ(t.At(3, 1), 1);
    }
    EXPECT_EQ(t.At(0, 2), -(peak * peak));  // x = 0 at its best y = 1
    EXPECT_TRUE(s.Ports.Complete);
  }
}

// A value whose cell lies outside the criterion's 2D table stops the run
// with the translated message of that fault.
TEST(DovIraSearch, AValueOutsideTheTwoDimensionalTableStopsWithItsKeyedMessage) {
  TDovIraScheme s;
  s.Settings.LastPassWithOpt = false;
  s.Criterion = [&s](const std::vector<double>& p) {
    if (!s.Ports.ArgArg.empty()) s.Ports.ArgArg.back() = wv3::TDovIraMatrix();
    return p[0] + p[1];
  };
  ASSERT_TRUE(s.Run(Params({{0, 2, 1, 1}, {0, 1, 1, 1}}, {true, true})));
  EXPECT_EQ(s.Host.Messages, std::vector<std::string>{"DovIraBad2DTablesIndex"});
  EXPECT_GE(s.Host.Stops, 1);
  EXPECT_EQ(s.Search.Stage, 0);
}

TEST(DovIraSearch, TwoDimensionalTablesHoldTheBestOverTheOtherParameters) {
  TDovIraScheme s;
  s.Settings.LastPassWithOpt = false;
  s.Criterion = [](const std::vector<double>& p) { return p[0] * p[1] - (p[2] - 1) * (p[2] - 1); };
  ASSERT_TRUE(s.Run(Params({{0, 2, 1, 1}, {0, 1, 1, 1}, {0, 2, 1, 1}}, {true, true, false})));
  ASSERT_EQ(s.Ports.ArgArg.size(), 4u);
  EXPECT_EQ(s.Ports.ArgArg[0].Rows, 0);
  EXPECT_EQ(s.Ports.ArgArg[1].Rows, 0);
  const wv3::TDovIraMatrix& crit = s.Ports.ArgArg[3];
  const wv3::TDovIraMatrix& third = s.Ports.ArgArg[2];
  ASSERT_EQ(crit.Rows, 4);
  ASSERT_EQ(crit.Cols, 3);
  EXPECT_EQ(crit.At(0, 0), kMissing);
  EXPECT_EQ(crit.At(0, 2), 1);  // second argument's values in row 0
  EXPECT_EQ(crit.At(3, 0), 2);  // first argument's in column 0
  EXPECT_EQ(crit.At(3, 2), 2);  // x = 2, y = 1 at z = 1
  EXPECT_EQ(third.At(3, 2), 1);
  // The 1D table over the first argument.
  ASSERT_EQ(s.Ports.Arg1Max.Rows, 3);
  EXPECT_EQ(s.Ports.Arg1Max.At(2, 1), 1);
  EXPECT_EQ(s.Ports.Arg1Max.At(2, 3), 2);
}

// A round maximum, on a grid point or between them, is refined to within
// the end steps.
TEST(DovIraSearch, RefinesARoundMaximumToTheEndSteps) {
  for (const std::array<double, 2>& top : {std::array<double, 2>{3, -1}, {3.3, -0.6}, {6.71, 2.45}}) {
    for (int32_t prec : {0, 1}) {
      TDovIraScheme s;
      Deep(s.Settings);
      s.Settings.Prec_Size = prec;
      s.Criterion = [top](const std::vector<double>& p) {
        return -(p[0] - top[0]) * (p[0] - top[0]) - (p[1] - top[1]) * (p[1] - top[1]);
      };
      ASSERT_TRUE(s.Run(Params({{0, 10, 1, 0.01}, {-5, 5, 1, 0.01}})));
      ASSERT_EQ(s.Ports.Max.Rows, 1);
      EXPECT_NEAR(s.Ports.Max.At(0, 0), top[0], 0.01) << top[0] << " prec " << prec;
      EXPECT_NEAR(s.Ports.Max.At(0, 1), top[1], 0.01) << top[0] << " prec " << prec;
      EXPECT_NEAR(s.Ports.Max.At(0, 2), 0, 2e-4) << top[0] << " prec " << prec;
      EXPECT_TRUE(s.Ports.Complete);
    }
  }
}

}  // namespace
}  // namespace wv3test

#include "known_maxima.h"

namespace wv3test {
namespace {

// Every function from every box: the refinement ends, never loses against
// the best grid point, gains where the grid misses the maximum, and each
// maximum it reports lies within the pattern's reach of a local maximum of
// the grid (the steps halve every round: less than two start steps with
// the wide pattern, one with the narrow).
TEST(DovIraSearch, RefinementImprovesOnTheGridWithinThePatternsReach) {
  constexpr double kEndStep = 1e-3;
  for (const TKnownMaximum& m : KnownMaxima()) {
    const size_t n = m.Arg.size();
    for (const auto& box : StartBoxes(n)) {
      std::vector<std::vector<double>> grids;
      for (const TStartBox& b : box) grids.push_back(wv3::DovIraBuildGrid(b.Min, b.Max, b.Step, kMissing));
      // The grid's values and local maxima (no neighbour strictly greater).
      std::vector<std::vector<double>> localMaxima;
      double gridBest = -1e300;
      auto point = [&](const std::vector<int64_t>& at) {
        std::vector<double> p(n);
        for (size_t i = 0; i < n; ++i) p[i] = grids[i][static_cast<size_t>(at[i])];
        return p;
      };
      auto next = [n](std::vector<int64_t>& at, const std::vector<int64_t>& from,
                      const std::vector<int64_t>& to) {
        size_t i = 0;
        while (i < n && ++at[i] > to[i]) at[i] = from[i], ++i;
        return i < n;
      };
      std::vector<int64_t> zero(n, 0), last(n);
      for (size_t i = 0; i < n; ++i) last[i] = static_cast<int64_t>(grids[i].size()) - 1;
      for (std::vector<int64_t> at = zero;;) {
        const double v = m.F(point(at));
        gridBest = std::max(gridBest, v);
        std::vector<int64_t> from(n), to(n);
        for (size_t i = 0; i < n; ++i) {
          from[i] = std::max<int64_t>(0, at[i] - 1);
          to[i] = std::min(last[i], at[i] + 1);
        }
        bool top = true;
        for (std::vector<int64_t> q = from;;) {
          if (m.F(point(q)) > v) top = false;
          if (!next(q, from, to)) break;
        }
        if (top) localMaxima.push_back(point(at));
        if (!next(at, zero, last)) break;
      }
      for (int32_t prec : {0, 1}) {
        TDovIraScheme s;
        Deep(s.Settings);
        s.Settings.Prec_Size = prec;
        s.Settings.RecalcFunc = false;
        s.Criterion = m.F;
        ASSERT_TRUE(s.Run(BoxParams(box, kEndStep)));
        const std::string what =
            std::string(m.Name) + " step " + std::to_string(box[0].Step) + " prec " +
            std::to_string(prec);
        EXPECT_TRUE(s.Ports.Finished && s.Ports.Complete) << what;
        ASSERT_GE(s.Ports.Max.Rows, 1) << what;
        const int32_t cols = static_cast<int32_t>(n);
        double best = -1e300;
        for (int32_t r = 0; r < s.Ports.Max.Rows; ++r) {
          const double v = s.Ports.Max.At(r, cols);
          best = std::max(best, v);
          EXPECT_LE(v, m.Value + 1e-6) << what;
          bool reached = false;
          for (const auto& g : localMaxima) {
            bool inside = true;
            for (int32_t i = 0; i < cols; ++i)
              if (std::fabs(s.Ports.Max.At(r, i) - g[i]) >= (prec == 0 ? 2 : 1) * box[i].Step)
                inside = false;
            reached = reached || inside;
          }
          EXPECT_TRUE(reached) << what << " row " << r << " at " << s.Ports.Max.At(r, 0) << ", "
                               << s.Ports.Max.At(r, 1);
        }
        EXPECT_GE(best, gridBest) << what;
        if (gridBest < m.Value - 1e-6) {
          EXPECT_GT(best, gridBest) << what;
        }
      }
    }
  }
}

}  // namespace
}  // namespace wv3test

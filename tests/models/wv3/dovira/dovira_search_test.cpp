// The DovIra search driven by a simulated scheme: the criterion wait, the
// sweep's maxima, deep search with refinement, merging of maxima, table
// recalculation and the failures.

#include <gtest/gtest.h>

#include <cmath>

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
    for (int i = 0; i < c.Dims; ++i) params.Add(0, 8, 2, 1, false);
    ASSERT_TRUE(s.Run(params));
    const size_t grid = static_cast<size_t>(std::pow(5, c.Dims));
    // Three rounds that find nothing better (steps 1, 0.5, 0.25) settle it.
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

TEST(DovIraSearch, PlateauCandidatesAreDropped) {
  TDovIraScheme s;
  Deep(s.Settings);
  s.Settings.RecalcFunc = false;
  s.Criterion = [](const std::vector<double>&) { return 1.0; };
  ASSERT_TRUE(s.Run(Params({{0, 3, 1, 0.01}})));
  // Every grid point is a flat candidate; the maximum is the best point.
  ASSERT_EQ(s.Ports.Max.Rows, 1);
  EXPECT_EQ(s.Ports.Max.At(0, 1), 1);
  EXPECT_EQ(s.Search.FoundMaxima().Count(), 0);
  EXPECT_TRUE(s.Ports.Complete);
}

TEST(DovIraSearch, TrialsStayInsideTheRange) {
  TDovIraScheme s;
  Deep(s.Settings);
  s.Criterion = [](const std::vector<double>& p) { return p[0] + p[1]; };
  ASSERT_TRUE(s.Run(Params({{0, 10, 1, 0.01}, {-3, 3, 2, 0.01}})));
  for (const auto& p : s.Sent) {
    EXPECT_GE(p[0], 0);
    EXPECT_LE(p[0], 10);
    EXPECT_GE(p[1], -3);
    EXPECT_LE(p[1], 3);
  }
  ASSERT_EQ(s.Ports.Max.Rows, 1);
  EXPECT_EQ(s.Ports.Max.At(0, 0), 10);
  EXPECT_EQ(s.Ports.Max.At(0, 1), 3);
}

TEST(DovIraSearch, UnsettledRefinementIsNoNormalEnd) {
  TDovIraScheme s;
  Deep(s.Settings);
  s.Search.MaxRounds = 30;
  s.Criterion = [](const std::vector<double>& p) { return -std::pow(p[0] - 2.5, 2); };
  // A negative end step is never reached.
  ASSERT_TRUE(s.Run(Params({{0, 5, 1, -1}})));
  EXPECT_TRUE(s.Ports.Finished);
  EXPECT_FALSE(s.Ports.Complete);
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

}  // namespace
}  // namespace wv3test

#include "known_maxima.h"

namespace wv3test {
namespace {

// Every function from every box: a normal end reports the known maximum
// within the end step; a search that ends otherwise says so.
TEST(DovIraSearch, ReachesKnownMaximaOrSaysItDidNot) {
  constexpr double kEndStep = 1e-3;
  for (const TKnownMaximum& m : KnownMaxima()) {
    for (const auto& box : StartBoxes(m.Arg.size())) {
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
        EXPECT_TRUE(s.Ports.Finished) << what;
        // The wide pattern settles on every one of them; the narrow one may
        // crawl along the ridge past its round limit, and then says so.
        if (prec == 0 || m.F != &CurvedRidge) {
          EXPECT_TRUE(s.Ports.Complete) << what;
        }
        if (!s.Ports.Complete) continue;
        ASSERT_GE(s.Ports.Max.Rows, 1) << what;
        const int32_t n = static_cast<int32_t>(m.Arg.size());
        for (int32_t r = 0; r < s.Ports.Max.Rows; ++r) {
          EXPECT_NEAR(s.Ports.Max.At(r, n), m.Value, 1e-4) << what;
          // The ridge is flat along its length: its argument is known to
          // the step the value allows.
          const double argTol = m.F == &CurvedRidge ? 0.02 : 2 * kEndStep;
          for (int32_t i = 0; i < n; ++i)
            EXPECT_NEAR(s.Ports.Max.At(r, i), m.Arg[i], argTol) << what << " arg " << i;
        }
      }
    }
  }
}

}  // namespace
}  // namespace wv3test

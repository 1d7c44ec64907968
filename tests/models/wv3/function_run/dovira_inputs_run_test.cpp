// The maximiser's inputs in schemes run by the engine: the parameters from
// the array inputs or the matrix input, the triggers that restart a search
// (A, F, the parameter inputs, Restart, Start), and the connection-change
// control through which the block keeps watchers downstream of it told
// while it searches and passes on what its inputs saw while it is idle.

#include <algorithm>
#include <atomic>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "dovira_run_support.h"
#include "execution/conn_watchers.h"
#include "helper_objects/helper_objects_set.h"
#include "model_api/zpx_conn_records.h"

namespace wv3test {
namespace {

constexpr int kLong = 200000;  // more cycles than any search here takes
// Where the criterion is largest.
constexpr double kA = 0.3, kB = -0.55;

// The best grid point of the criterion -(p0 - a)^2 - (p1 - b)^2 over grids
// from min to max in whole steps, found by trying every point: the
// arguments, then the value.
std::vector<double> BestGridPoint(const std::vector<TParam>& params, double a, double b) {
  std::vector<std::vector<double>> grids;
  for (const TParam& p : params) {
    std::vector<double> g;
    const int steps = static_cast<int>((p.Max - p.Min) / p.Step + 0.5);
    for (int i = 0; i <= steps; ++i) g.push_back(p.Min + i * p.Step);
    grids.push_back(g);
  }
  const double centre[2] = {a, b};
  std::vector<double> best;
  std::vector<size_t> at(params.size(), 0);
  for (;;) {
    double v = 0;
    std::vector<double> point;
    for (size_t i = 0; i < params.size(); ++i) {
      point.push_back(grids[i][at[i]]);
      const double d = point.back() - centre[i];
      v -= d * d;
    }
    if (best.empty() || v > best.back()) {
      best = point;
      best.push_back(v);
    }
    size_t i = 0;
    while (i < at.size() && ++at[i] == grids[i].size()) at[i++] = 0;
    if (i == at.size()) return best;
  }
}

class DovIraInputsRunTest : public DovIraRunTest {
 protected:
  // The feeder's outputs linked to the maximiser's inputs of the same names,
  // and the maximiser's start and end pulses back to the feeder, which
  // counts them.
  void BuildFed(const std::string& settings, const std::vector<TRunVar>& feed) {
    std::vector<TRunVar> vars = feed;
    vars.push_back({"S", "Started", 'i'});
    vars.push_back({"S", "Finished", 'i'});
    starts_ = 0;
    finishes_ = 0;
    onlyWhenSent_ = false;
    write_ = nullptr;
    watchF_ = false;
    for (const TRunVar& v : feed) watchF_ = watchF_ || std::string(v.Name) == "F";
    // A feeder may pass its values on in every cycle; its end signal
    // would then stop every idle run at once.
    BuildScheme(settings, kA, kB, vars, false);
  }
  // Runs until the search numbered `starts` has ended (the calculation
  // goes on: nothing stops it at the end of a search).
  void RunSearch(int starts) {
    for (int i = 0; i < kLong / 500; ++i) {
      RunCycles(500);
      if (starts_ >= starts && (Flag("Complete") || Flag("Error"))) return;
    }
    ADD_FAILURE() << "search " << starts << " did not end";
  }
  void ExtendScheme() override {
    if (!Feed()) return;
    Link(Root(), "Dov", "Started", "Feed", "Started");
    Link(Root(), "Dov", "Finished", "Feed", "Finished");
  }

  // The feeder writes its outputs with `write` in its next cycle and passes
  // them on.
  void SendValues(std::function<void(TBlock*)> write) {
    write_ = std::move(write);
    Send();
  }
  int32_t FeedModel(int32_t mode, ZPX_BLOCKDATA* data, void* record) override {
    if (mode == ZPX_BFM_MODEL && Feed() && data->Block == Feed()) {
      char* vars = static_cast<char*>(data->VarTreeData);
      char& started = vars[VarOffset(Feed(), "Started")];
      if (started) ++starts_;
      started = 0;
      char& finished = vars[VarOffset(Feed(), "Finished")];
      if (finished) ++finishes_;
      finished = 0;
      // The model pass calls the maximiser first: what it left in F this
      // cycle, before the transfer brings the next value.
      if (watchF_) {
        int32_t rows = 0, cols = 0;
        lastF0_ = HandleCells(ElementHandle(MatrixHandle(Block("Dov"), "F"), 0), &rows, &cols);
      }
      if (onlyWhenSent_) vars[VarOffset(Feed(), "Ready")] = 0;
      if (sends_ > 0 && write_) {
        write_(Feed());
        write_ = nullptr;
      }
    }
    return DovIraRunTest::FeedModel(mode, data, record);
  }

  std::function<void(TBlock*)> write_;
  std::atomic<int> starts_{0};
  std::atomic<int> finishes_{0};
  // The feeder passes its outputs on only in the cycle after a send (it
  // keeps passing them on otherwise).
  bool onlyWhenSent_ = false;
  bool watchF_ = false;
  std::vector<double> lastF0_;
};

// A setup list that the inputs must override: its grid does not hold the
// criterion's maximum and has one parameter only.
const std::vector<TParam> kSetupParams = {{5, 6, 0.5, 0.5}};

const std::vector<TRunVar> kArrayInputs = {{"MD", "Pmin", 'o'}, {"MD", "Pmax", 'o'},
                                           {"MD", "Pstep", 'o'}, {"MD", "Pendstep", 'o'},
                                           {"ML", "FlagArg", 'o'}};
const std::vector<TRunVar> kMatrixInput = {{"MD", "PMatr", 'o'}};

// The parameters as the array inputs carry them.
std::function<void(TBlock*)> WriteArrays(const std::vector<TParam>& params,
                                         std::vector<double> flags = {}) {
  return [params, flags](TBlock* feed) {
    std::vector<double> column[4];
    for (const TParam& p : params) {
      column[0].push_back(p.Min);
      column[1].push_back(p.Max);
      column[2].push_back(p.Step);
      column[3].push_back(p.EndStep);
    }
    const char* names[] = {"Pmin", "Pmax", "Pstep", "Pendstep"};
    for (int k = 0; k < 4; ++k) {
      const auto n = static_cast<int32_t>(column[k].size());
      SetMatrixCells(feed, names[k], n ? 1 : 0, n, column[k]);
    }
    const auto n = static_cast<int32_t>(flags.size());
    SetMatrixCells(feed, "FlagArg", n ? 1 : 0, n, flags);
  };
}

// The parameters as the matrix input carries them: one row each of min,
// max, start step and the further columns given.
std::function<void(TBlock*)> WriteMatrix(int32_t rows, int32_t cols, std::vector<double> cells) {
  return [rows, cols, cells](TBlock* feed) { SetMatrixCells(feed, "PMatr", rows, cols, cells); };
}

TEST_F(DovIraInputsRunTest, ConnectedParameterInputsTakeThePlaceOfTheSetupList) {
  const std::vector<TParam> grid = {{-1, 1, 0.5, 0.5}, {-2, 1, 0.25, 0.25}};
  const struct Case {
    const char* What;
    std::vector<TRunVar> Feed;
    std::function<void(TBlock*)> Write;
    int32_t Arg1Index;  // the first table argument the flags chose
  } cases[] = {
      {"arrays", kArrayInputs, WriteArrays(grid), -1},
      {"arrays with the second parameter flagged", kArrayInputs, WriteArrays(grid, {0, 1}), 1},
      {"matrix of three columns", kMatrixInput, WriteMatrix(2, 3, {-1, 1, 0.5, -2, 1, 0.25}), -1},
      {"matrix of five columns, the first parameter flagged", kMatrixInput,
       WriteMatrix(2, 5, {-1, 1, 0.5, 0.5, 1, -2, 1, 0.25, 0.25, 0}), 0},
  };
  const std::vector<double> best = BestGridPoint(grid, kA, kB);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    BuildFed(Settings(kSetupParams, false, false), c.Feed);
    SendValues(c.Write);
    RunSearch(1);
    EXPECT_EQ(Flag("Complete"), 1);
    EXPECT_EQ(Flag("Error"), 0);
    int32_t rows = 0, cols = 0;
    const std::vector<double> max = MatrixCells(Block("Dov"), "Max", &rows, &cols);
    EXPECT_EQ(rows, 1);
    EXPECT_EQ(cols, 3);
    EXPECT_EQ(max, best);
    EXPECT_EQ(MatrixCells(Block("Dov"), "MaxSoFar"), best);
    EXPECT_EQ(VarValue<int32_t>(Block("Dov"), "Arg1Index"), c.Arg1Index);
  }
}

TEST_F(DovIraInputsRunTest, RefinementFollowsTheEndStepsOfTheInputs) {
  const std::vector<TParam> params = {{-1, 1, 0.2, 0.01}, {-2, 1, 0.25, 0.02}};
  const struct Case {
    const char* What;
    std::vector<TRunVar> Feed;
    std::function<void(TBlock*)> Write;
  } cases[] = {
      {"arrays", kArrayInputs, WriteArrays(params)},
      {"matrix", kMatrixInput, WriteMatrix(2, 4, {-1, 1, 0.2, 0.01, -2, 1, 0.25, 0.02})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    BuildFed(Settings(kSetupParams), c.Feed);
    SendValues(c.Write);
    RunSearch(1);
    EXPECT_EQ(Flag("Complete"), 1);
    int32_t rows = 0, cols = 0;
    const std::vector<double> max = MatrixCells(Block("Dov"), "Max", &rows, &cols);
    ASSERT_GE(rows, 1);
    ASSERT_EQ(cols, 3);
    EXPECT_NEAR(max[0], kA, params[0].EndStep);
    EXPECT_NEAR(max[1], kB, params[1].EndStep);
    const double d0 = max[0] - kA, d1 = max[1] - kB;
    EXPECT_DOUBLE_EQ(max[2], -d0 * d0 - d1 * d1);
  }
}

TEST_F(DovIraInputsRunTest, UnusableParameterInputsEndTheSearchInError) {
  const struct Case {
    const char* What;
    std::vector<TRunVar> Feed;
    std::function<void(TBlock*)> Write;
  } cases[] = {
      {"no upper bounds", kArrayInputs,
       [](TBlock* feed) {
         WriteArrays({{-1, 1, 0.5, 0.5}})(feed);
         SetMatrixCells(feed, "Pmax", 0, 0, {});
       }},
      {"a lower bound above its upper", kArrayInputs, WriteArrays({{1, -1, 0.5, 0.5}})},
      {"a matrix of two columns", kMatrixInput, WriteMatrix(1, 2, {-1, 1})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    BuildFed(Settings(kSetupParams, false, false), c.Feed);
    SendValues(c.Write);
    RunSearch(1);
    EXPECT_EQ(Flag("Error"), 1);
    EXPECT_EQ(Flag("Complete"), 0);
    for (double v : MatrixCells(Block("Dov"), "Max")) EXPECT_EQ(v, HugeDouble);
  }
}

// An element of F: a 2 x 2 matrix of `v`.
std::function<void(TBlock*)> WriteF(double v) {
  return [v](TBlock* feed) {
    void* f = MatrixHandle(feed, "F");
    ASSERT_TRUE(zpxResizeVarArray(f, 1, 1, 0, nullptr));
    SetHandleCells(ElementHandle(f, 0), 2, 2, {v, v, v, v});
  };
}

TEST_F(DovIraInputsRunTest, ChangedTriggerInputsRestartTheSearchAndEqualOnesDoNot) {
  const struct Case {
    const char* What;
    std::vector<TRunVar> Feed;
    std::function<void(TBlock*)> First, Changed;
    std::function<void(TBlock*)> Check;  // of the maximiser after the change
  } cases[] = {
      {"A", {{"MD", "A", 'o'}},
       [](TBlock* feed) { SetMatrixCells(feed, "A", 1, 2, {1, 2}); },
       [](TBlock* feed) { SetMatrixCells(feed, "A", 1, 2, {1, 3}); },
       [](TBlock* dov) { EXPECT_EQ(MatrixCells(dov, "A_old"), (std::vector<double>{1, 3})); }},
      {"F", {{"MMD", "F", 'o'}}, WriteF(1), WriteF(2),
       [](TBlock* dov) {
         // The stored copy took the new element.
         int32_t rows = 0, cols = 0;
         EXPECT_EQ(HandleCells(ElementHandle(MatrixHandle(dov, "FS"), 0), &rows, &cols),
                   (std::vector<double>{2, 2, 2, 2}));
       }},
      {"parameter arrays", kArrayInputs, WriteArrays({{-1, 1, 0.5, 0.5}}),
       WriteArrays({{0.5, 1, 0.25, 0.25}}),
       [](TBlock* dov) {
         EXPECT_EQ(MatrixCells(dov, "Max"), (std::vector<double>{0.5, -(0.5 - kA) * (0.5 - kA)}));
       }},
      {"parameter matrix", kMatrixInput, WriteMatrix(1, 3, {-1, 1, 0.5}),
       WriteMatrix(1, 3, {0.5, 1, 0.25}),
       [](TBlock* dov) {
         EXPECT_EQ(MatrixCells(dov, "Max"), (std::vector<double>{0.5, -(0.5 - kA) * (0.5 - kA)}));
       }},
  };
  // The setup list differs from what the inputs first bring.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    BuildFed(Settings({{-1, 1, 0.25, 0.25}}, false, false), c.Feed);
    SendValues(c.First);
    RunSearch(1);
    EXPECT_EQ(Flag("Complete"), 1);
    EXPECT_EQ(starts_.load(), 1);

    // The same value again: no new search.
    Send();
    RunCycles(100);
    EXPECT_EQ(starts_.load(), 1) << "no restart";
    EXPECT_EQ(Flag("Complete"), 1);
    // An element of F that arrives is reset to the empty marker, also when
    // it equals the stored copy.
    if (watchF_) {
      EXPECT_EQ(lastF0_, std::vector<double>(4, HugeDouble));
    }

    SendValues(c.Changed);
    RunSearch(2);
    EXPECT_EQ(starts_.load(), 2) << "a new search";
    EXPECT_EQ(Flag("Complete"), 1);
    if (watchF_) {
      EXPECT_EQ(lastF0_, std::vector<double>(4, HugeDouble));
    }
    c.Check(Block("Dov"));
  }
}

// The end of a search is one pulse on Finished; an idle cycle raises it
// again only when it re-reads parameter inputs that did not change (a
// change would start a new search instead).
TEST_F(DovIraInputsRunTest, AnIdleCycleThatRereadsUnchangedParametersReportsFinished) {
  const struct Case {
    const char* What;
    std::vector<TRunVar> Feed;
    std::function<void(TBlock*)> Write;
  } cases[] = {
      {"parameter arrays", kArrayInputs, WriteArrays({{-1, 1, 0.5, 0.5}})},
      {"parameter matrix", kMatrixInput, WriteMatrix(1, 3, {-1, 1, 0.5})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    BuildFed(Settings({{-1, 1, 0.25, 0.25}}, false, false), c.Feed);
    onlyWhenSent_ = true;
    SendValues(c.Write);
    RunSearch(1);
    RunCycles(100);
    EXPECT_EQ(Flag("Complete"), 1);
    EXPECT_EQ(finishes_.load(), 1) << "one pulse at the end of the search";
    // Idle cycles that read nothing stay quiet.
    RunCycles(100);
    EXPECT_EQ(finishes_.load(), 1);
    // The same parameters again: read in an idle cycle, no new search, and
    // that cycle reports Finished, once.
    Send();
    RunCycles(100);
    EXPECT_EQ(starts_.load(), 1) << "no restart";
    EXPECT_EQ(finishes_.load(), 2);
    EXPECT_EQ(Flag("Complete"), 1);
    RunCycles(100);
    EXPECT_EQ(finishes_.load(), 2);
  }
}

TEST_F(DovIraInputsRunTest, CommandsStartASearch) {
  const auto restart = [](TBlock* feed) { SetVarValue<uint8_t>(feed, "Restart", 1); };
  const auto start = [](TBlock* feed) { SetVarValue<uint8_t>(feed, "Start", 1); };
  const struct Case {
    const char* What;
    bool ByCommandOnly;
    std::function<void(TBlock*)> Before;  // sent first, when given
    std::function<void(TBlock*)> Command;
    int StartsBefore;                     // searches before the command
  } cases[] = {
      {"Restart after a search", false, nullptr, restart, 1},
      {"Restart by command only", true, nullptr, restart, 0},
      // A change of A while idle waits for the command.
      {"Start after a change of A", true,
       [](TBlock* feed) { SetMatrixCells(feed, "A", 1, 1, {4}); }, start, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    BuildFed(Settings({{-1, 1, 0.5, 0.5}}, c.ByCommandOnly, false),
             {{"S", "Restart", 'o'}, {"S", "Start", 'o'}, {"MD", "A", 'o'}});
    if (c.Before) SendValues(c.Before);
    if (c.StartsBefore) RunSearch(c.StartsBefore);
    RunCycles(100);
    EXPECT_EQ(starts_.load(), c.StartsBefore);

    SendValues(c.Command);
    RunSearch(c.StartsBefore + 1);
    EXPECT_EQ(starts_.load(), c.StartsBefore + 1);
    EXPECT_EQ(Flag("Complete"), 1);
    EXPECT_EQ(MatrixCells(Block("Dov"), "Max"),
              (std::vector<double>{0.5, -(0.5 - kA) * (0.5 - kA)}));
    EXPECT_EQ(Flag("Restart"), 0) << "the command is taken";
    EXPECT_EQ(Flag("Start"), 0);
  }
}

// A receiver "R" whose input u the maximiser's output feeds, watched by a
// connection watcher made as R's model would make it.
class DovIraConnChangeRunTest : public DovIraInputsRunTest {
 protected:
  void TearDown() override {
    HelperObjects().DeleteAll();
    DovIraInputsRunTest::TearDown();
  }
  void BuildWatched(const std::string& settings, const std::vector<TRunVar>& feed,
                    const char* watched, const char* type) {
    watched_ = watched;
    watchedType_ = type;
    reports_.clear();
    BuildFed(settings, feed);
  }
  void ExtendScheme() override {
    DovIraInputsRunTest::ExtendScheme();
    receiver_ = NewTestModelBlock("R", {{"S", "Start", 'i'}, {"S", "Ready", 'o'},
                                        {watchedType_, "u", 'i'}});
    Link(Root(), "Dov", watched_, "R", "u");
    watcher_ = zpxCWCreateA(receiver_, "u", -1, 7, nullptr, 0);
    ASSERT_NE(watcher_, nullptr);
  }
  struct TReport {
    int32_t Mode;
    void* Object;
    bool Searching;  // the maximiser had not completed its search
  };
  int32_t FeedModel(int32_t mode, ZPX_BLOCKDATA* data, void* record) override {
    if ((mode == ZPX_BFM_CONNCHANGEON || mode == ZPX_BFM_CONNCHANGEERROR) && receiver_ &&
        data->Block == receiver_) {
      const auto* r = static_cast<const ZPX_CONNCHANGEDATA*>(record);
      reports_.push_back({mode, r ? r->Object : nullptr, Flag("Complete") == 0});
    }
    return DovIraInputsRunTest::FeedModel(mode, data, record);
  }
  // The watchers the maximiser made of the one it was asked about:
  // (copy id, variable number), in order.
  std::vector<std::pair<int32_t, int32_t>> Copies() {
    std::vector<std::pair<int32_t, int32_t>> copies;
    for (TConnWatcherHelper* w : ConnWatcherHelpers().Watchers)
      if (w->Block == Block("Dov")) copies.emplace_back(w->Id, w->VarIndex);
    return copies;
  }
  bool Reported(int32_t mode) {
    return std::any_of(reports_.begin(), reports_.end(),
                       [mode](const TReport& r) { return r.Mode == mode; });
  }

  const char* watched_ = "Complete";
  const char* watchedType_ = "L";
  TBlock* receiver_ = nullptr;
  void* watcher_ = nullptr;
  std::vector<TReport> reports_;
};

TEST_F(DovIraConnChangeRunTest, AskedAboutAnOutputTheBlockWatchesItsCommandInputs) {
  using TCopies = std::vector<std::pair<int32_t, int32_t>>;
  const struct Case {
    const char* Watched;
    const char* Type;
    bool ByCommandOnly;
    TCopies Expected;
  } cases[] = {
      {"Complete", "L", false, {{1, 45}, {2, 31}, {3, 5}, {4, 6}, {5, 7}, {6, 8}, {7, 25}, {8, 26}}},
      {"Complete", "L", true, {{1, 45}, {2, 31}, {3, 39}}},
      // The outputs that change with every point are not followed.
      {"Go", "S", false, {}},
      {"P", "MD", false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.Watched) + (c.ByCommandOnly ? " by command only" : ""));
    BuildWatched(Settings({{-1, 1, 0.5, 0.5}}, c.ByCommandOnly, false), {}, c.Watched, c.Type);
    RunCycles(1);
    EXPECT_EQ(Copies(), c.Expected);
    HelperObjects().DeleteAll();
  }
}

TEST_F(DovIraConnChangeRunTest, WhileSearchingTheWatchersDownstreamSeeAChange) {
  // Complete stays 0 until the search ends: only the block can tell the
  // watcher that what it passes on is not settled.
  BuildWatched(Settings({{-1, 1, 0.5, 0.5}}, false, false), {}, "Complete", "L");
  RunSearch(1);
  EXPECT_EQ(Flag("Complete"), 1);
  ASSERT_FALSE(reports_.empty());
  EXPECT_EQ(reports_.front().Mode, ZPX_BFM_CONNCHANGEON);
  EXPECT_TRUE(reports_.front().Searching);
  EXPECT_EQ(reports_.front().Object, watcher_);
  // Idle, the block marks nothing: the changes settle.
  RunCycles(50);
  EXPECT_EQ(reports_.back().Mode, ZPX_BFM_CONNCHANGEERROR);
  EXPECT_EQ(starts_.load(), 1);
}

TEST_F(DovIraConnChangeRunTest, WhileIdleChangesAtWatchedInputsArePassedOn) {
  const struct Case {
    const char* What;
    std::vector<TRunVar> Feed;
    std::function<void(TBlock*)> First, Changed;
    bool Passed;
  } cases[] = {
      {"Enabled", {{"ML", "Enabled", 'o'}},
       [](TBlock* feed) { SetMatrixCells(feed, "Enabled", 1, 2, {1, 1}); },
       [](TBlock* feed) { SetMatrixCells(feed, "Enabled", 1, 2, {1, 0}); }, true},
      // Not followed while the block waits for its command.
      {"Pmin", {{"MD", "Pmin", 'o'}},
       [](TBlock* feed) { SetMatrixCells(feed, "Pmin", 1, 1, {1}); },
       [](TBlock* feed) { SetMatrixCells(feed, "Pmin", 1, 1, {2}); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    BuildWatched(Settings({{-1, 1, 0.5, 0.5}}, true, false), c.Feed, "Complete", "L");
    SendValues(c.First);
    RunCycles(30);
    reports_.clear();
    SendValues(c.Changed);
    RunCycles(30);
    EXPECT_EQ(starts_.load(), 0) << "the block stayed idle";
    EXPECT_EQ(Reported(ZPX_BFM_CONNCHANGEON), c.Passed);
    HelperObjects().DeleteAll();
  }
}

}  // namespace
}  // namespace wv3test

// The state graph a subsystem's blocks share: leadership, the numbering
// of positions through the graph build, the intensity matrix, the result
// variables, the steps of the calculation, the settings in saved texts
// and the debug listing; run on models of the library against the fake
// program.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "chain_functions.h"
#include "chain_global_data.h"
#include "data_reader.h"
#include "fake_host.h"
#include "graph_node.h"
#include "leader_dyn_vars.h"
#include "service_table.h"
#include "state_graph_scheme.h"
#include "var_tables.h"

using namespace stovik;

namespace {

// Sizes in bytes of the value areas given to the scheme. The tests read and write variables at
// offsets inside them without a bounds check, so an area must reach past the last variable of its
// model.
constexpr size_t kNodeArea = 22, kReaderArea = 97;

// Valid only for a GraphNode block that has had its INIT call; the cast is unchecked, so a reader
// passed here would be misread.
TGraphNode* NodeOf(TSchemeBlock* block) { return static_cast<TGraphNode*>(block->Data.BlockData); }
// Works for nodes and readers alike. BlockData is also cast straight to TGraphNode and TDataGet,
// so the linked part has to sit at the very start of those objects.
TGlobalLinkedBlock* LinkedOf(TSchemeBlock* block) {
  return static_cast<TGlobalLinkedBlock*>(block->Data.BlockData);
}

// An arc between the H variables of two blocks carrying `intensity`.
std::unique_ptr<FakeConn> Arc(TSchemeBlock* from, TSchemeBlock* to, double intensity) {
  // The caller owns the connection while Host keeps a bare pointer to it, so Host.Conns must be
  // cleared before the returned pointer is dropped. The first point, flagged true, is the source
  // and the second the target.
  auto conn = std::make_unique<FakeConn>();
  conn->Points.push_back({&from->Geometry, 0, 0, 'H', true});
  conn->Points.push_back({&to->Geometry, 0, 0, 'H', false});
  conn->ValueType = 'D';
  conn->ValueDouble = intensity;
  Host.Conns.push_back(conn.get());
  return conn;
}

void Build(TSchemeBlock* leader) {
  // The mark is cleared first so that the graph counts as not built; the delayed call then builds
  // it before returning, and the mark is set again. The block passed must be the current leader.
  LinkedOf(leader)->GlobalData->GraphBuilt = false;
  ZPX_BLOCKDELAYEDCALLDATA command{};
  command.Flags = 0;
  leader->Call(ZPX_BFM_DELAYEDCALLCOMMAND, &command);
}

class StovikStateGraph : public ::testing::Test {
 protected:
  void SetUp() override {
    BindLibraryToFakeHost();
    Host.FullBlockName = "Graph:?";
  }
  // By now the test's scheme must be gone: its destructor removes the blocks, and the last one to
  // leave takes the shared data with it. A scheme that outlived its test would fail here.
  void TearDown() override { ASSERT_EQ(GlobalDataArray().Count, 0); }
};

TEST_F(StovikStateGraph, TheFirstLinkedBlockLeadsAndTheFirstPositionTakesOver) {
  TStateGraphScheme scheme;
  TSchemeBlock* reader = scheme.Add(DataGet, "Reader", kReaderArea);
  TSchemeBlock* p1 = scheme.Add(GraphNode, "P1", kNodeArea);
  TSchemeBlock* p2 = scheme.Add(GraphNode, "P2", kNodeArea);
  // This pointer stays usable after the reader and P1 are removed, because the shared data belongs
  // to the subsystem and lives while at least one block is left.
  TSubSystemGlobalData* data = LinkedOf(reader)->GlobalData;
  ASSERT_NE(data, nullptr);
  EXPECT_EQ(data->Leader, reader->Handle());
  EXPECT_TRUE(LinkedOf(reader)->IsLeader());
  EXPECT_FALSE(LinkedOf(p1)->IsLeader());
  EXPECT_EQ(data->LeaderName.Text(), std::string("Graph:Reader"));

  // The reader was added first and led, though it holds no position. Leadership passes to P1, the
  // first position, not to whichever block was added last.
  scheme.Remove(reader);
  EXPECT_EQ(data->Leader, p1->Handle());
  EXPECT_TRUE(LinkedOf(p1)->IsLeader());
  // The new leader asks for the graph to be rebuilt under its name.
  ASSERT_FALSE(Host.CommandDetails.empty());
  EXPECT_EQ(Host.CommandDetails.back().Code, 13);
  EXPECT_EQ(Host.CommandDetails.back().Text1, "Graph:P1");

  scheme.Remove(p1);
  EXPECT_EQ(data->Leader, p2->Handle());
}

TEST_F(StovikStateGraph, ResultVariablesFollowTheNameSettings) {
  struct {
    const char* Vars;  // the saved "Global_Vars" section, none: defaults
    std::vector<std::tuple<int32_t, std::string>> Expected;
  } cases[] = {
      {nullptr, {{1, "A"}, {1, "p"}, {1, "tp"}, {0, "Calc"}, {1, "RingBuffers"}}},
      // Empty names: the defaults, as variables of the leader itself.
      {"DynamicIntensityMatrix=\nDynamicPArray=\nDynamicTPArray=\nDynamicCalcParams=\n",
       {{0, "A"}, {0, "P"}, {0, "TP"}, {0, "Calc"}, {1, "RingBuffers"}}},
      {"DynamicIntensityMatrix=Q\nDynamicPArray=p\nDynamicTPArray=\nDynamicCalcParams=state\n",
       {{1, "Q"}, {1, "p"}, {0, "TP"}, {1, "state"}, {1, "RingBuffers"}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Vars ? c.Vars : "defaults");
    // Binding comes before the scheme is made, because the scheme's constructor installs its
    // callback in Host.
    BindLibraryToFakeHost();
    TStateGraphScheme scheme;
    TSchemeBlock* node = scheme.Add(GraphNode, "P", kNodeArea);
    if (c.Vars) {
      const std::string text = std::string("[Global_Vars]\n") + c.Vars;
      // INIT has already run with the default names, so the text has to rename variables of a live
      // leader. In the last case the empty TP name gives {0, "TP"}, while Q is made with owner 1.
      node->Call(ZPX_BFM_LOADTXT, const_cast<char*>(text.c_str()));
    }
    std::vector<std::tuple<int32_t, std::string>> present;
    for (const auto& created : Host.CreatedVars) {
      // An entry without a link is not a live variable, and counting it would mix abandoned names
      // into the comparison.
      if (!created.Link) continue;
      EXPECT_EQ(created.Type, "MD");
      present.emplace_back(created.Owner, created.Name);
    }
    auto expected = c.Expected;
    // Both lists are sorted because the order of creation is not under test; a missing or surplus
    // variable still fails.
    std::sort(present.begin(), present.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(present, expected);
  }
}

// Numbers are assigned in the build, not when a block is added. In the last case the fixed block
// holds 0, so the automatic one moves from 1001 to 1, the highest number is 1 and the matrix is 2
// by 2.
TEST_F(StovikStateGraph, TheGraphBuildNumbersThePositions) {
  struct TNodeCase {
    bool Automatic;
    int32_t Number;
  };
  struct {
    std::vector<TNodeCase> Nodes;
    std::vector<TNodeCase> Expected;
    int32_t MaxNumber;
  } cases[] = {
      // Two automatic 3s and a fixed 3: the fixed keeps it, the others
      // take the lowest free numbers in list order.
      {{{true, 3}, {true, 3}, {false, 3}}, {{true, 0}, {true, 1}, {false, 3}}, 3},
      // A fixed number above 1000 is dropped and renumbered.
      {{{false, 1001}}, {{true, 0}}, 0},
      // Fixed 0 and 5 and one automatic: 1 for it, states 2 to 4 stay free.
      {{{false, 0}, {false, 5}, {true, -1}}, {{false, 0}, {false, 5}, {true, 1}}, 5},
      // An automatic 1001 keeps its number when none below is free.
      {{{false, 0}, {true, 1001}}, {{false, 0}, {true, 1}}, 1},
  };
  for (const auto& c : cases) {
    BindLibraryToFakeHost();
    TStateGraphScheme scheme;
    std::vector<TSchemeBlock*> blocks;
    for (size_t i = 0; i < c.Nodes.size(); ++i) {
      blocks.push_back(scheme.Add(GraphNode, "P" + std::to_string(i), kNodeArea));
      // Written straight into the node after INIT, so that the build meets exactly this mix of
      // fixed and automatic numbers.
      NodeOf(blocks.back())->AutoNum = c.Nodes[i].Automatic;
      NodeOf(blocks.back())->PosNum = c.Nodes[i].Number;
    }
    Build(blocks[0]);
    for (size_t i = 0; i < blocks.size(); ++i) {
      SCOPED_TRACE(i);
      EXPECT_EQ(NodeOf(blocks[i])->AutoNum, c.Expected[i].Automatic);
      EXPECT_EQ(NodeOf(blocks[i])->PosNum, c.Expected[i].Number);
    }
    TSubSystemGlobalData* data = LinkedOf(blocks[0])->GlobalData;
    EXPECT_EQ(data->MaxNumber, c.MaxNumber);
    EXPECT_TRUE(data->GraphBuilt);
    int32_t rows = 0, cols = 0;
    ASSERT_NE(CreatedMatrix("A", &rows, &cols), nullptr);
    // The matrix spans every number from 0 to the highest, gaps included: fixed 0 and 5 with an
    // automatic 1 give 6 by 6 for three blocks.
    EXPECT_EQ(rows, c.MaxNumber + 1);
    EXPECT_EQ(cols, c.MaxNumber + 1);
  }
}

TEST_F(StovikStateGraph, ArcsFillTheIntensityMatrixByColumns) {
  TStateGraphScheme scheme;
  TSchemeBlock* a = scheme.Add(GraphNode, "A", kNodeArea);
  TSchemeBlock* b = scheme.Add(GraphNode, "B", kNodeArea);
  TSchemeBlock* c = scheme.Add(GraphNode, "C", kNodeArea);
  auto ab = Arc(a, b, 0.5);
  auto bc = Arc(b, c, 2.0);
  auto ca = Arc(c, a, 0.25);
  // A connection with a third block point is no arc.
  auto three = Arc(a, c, 7.0);
  three->Points.push_back({&b->Geometry, 0, 0, 'H', false});
  // Nor is one that ends at a variable other than H.
  auto other = Arc(b, a, 9.0);
  other->Points[1].VarType = 'D';
  Build(a);
  int32_t rows = 0, cols = 0;
  const double* m = CreatedMatrix("A", &rows, &cols);
  ASSERT_NE(m, nullptr);
  ASSERT_EQ(rows, 3);
  // Stored row by row, with the source state as the column and the target as the row. The arc A to
  // B of 0.5 is at row 1, column 0, index 3, and is subtracted on the diagonal at index 0.
  const double expected[9] = {-0.5, 0, 0.25, 0.5, -2.0, 0, 0, 2.0, -0.25};
  for (int i = 0; i < 9; ++i) EXPECT_DOUBLE_EQ(m[i], expected[i]) << i;
  // What leaves a state arrives in another, so each column sums to zero; otherwise the total
  // probability would drift during integration.
  for (int col = 0; col < 3; ++col)
    EXPECT_DOUBLE_EQ(m[col] + m[3 + col] + m[6 + col], 0.0) << col;
  // Five connections were offered, and the two that are no arcs are not counted.
  EXPECT_EQ(LinkedOf(a)->GlobalData->Arcs.Count, 3);
  // The connections are destroyed before the scheme, whose destructor still calls the models, so
  // Host must let go of their pointers here.
  Host.Conns.clear();
}

// A two-state chain 0 ⇄ 1 with rates λ, μ: the leader integrates it on
// the model time, the positions show their states and a data reader
// receives the probabilities.
class StovikStateGraphRun : public StovikStateGraph {
 protected:
  // The order matters: the base binds the library before the scheme hooks into Host, the arcs
  // exist before the build collects them, and the calculation is marked running only once the
  // graph is ready.
  void SetUp() override {
    StovikStateGraph::SetUp();
    Host.DynVars["DynTime"] = 0;
    scheme_ = std::make_unique<TStateGraphScheme>();
    s0_ = scheme_->Add(GraphNode, "S0", kNodeArea);
    s1_ = scheme_->Add(GraphNode, "S1", kNodeArea);
    // The initial values must sum to 1, here 1 and 0, or the first step is refused.
    s0_->Set<double>(graph_node_var::Initial, 1.0);
    s1_->Set<double>(graph_node_var::Initial, 0.0);
    // A fixed step of at most 0.01 means that an advance of 0.05 takes at least five inner steps.
    const char* settings =
        "[Global_Calc]\nNumIntMethod=1\nAdaptiveStep=0\nMaxTimeStepValueS=0.01\n";
    s0_->Call(ZPX_BFM_LOADTXT, const_cast<char*>(settings));
    forward_ = Arc(s0_, s1_, kLambda);
    backward_ = Arc(s1_, s0_, kMu);
    Build(s0_);
    Host.CalcRunning = true;
  }
  // The scheme goes first, while both connections are still alive for the models' cleanup calls,
  // and the base check for an empty array comes last.
  void TearDown() override {
    scheme_.reset();
    Host.Conns.clear();
    StovikStateGraph::TearDown();
  }
  // Moves the model time and notifies the leader alone, since it integrates for the whole graph.
  // The answer comes from the stop counter, not from the call's result: true means that this step
  // did not stop the calculation.
  bool StepTo(double t) {
    Host.DynVars["DynTime"] = t;
    const int stops = Host.StopCalls;
    s0_->Call(ZPX_BFM_DYNVARCHANGE, LinkedOf(s0_)->LeaderVars->TimeLink);
    return Host.StopCalls == stops;
  }
  static constexpr double kLambda = 2.0, kMu = 0.5;
  std::unique_ptr<TStateGraphScheme> scheme_;
  TSchemeBlock *s0_ = nullptr, *s1_ = nullptr;
  std::unique_ptr<FakeConn> forward_, backward_;
};

TEST_F(StovikStateGraphRun, StepsFollowTheChainsEquations) {
  TSchemeBlock* reader = scheme_->Add(DataGet, "Reader", kReaderArea);
  auto* dataGet = static_cast<TDataGet*>(reader->Data.BlockData);
  // The scheme connects nothing to the reader, so its outputs are marked as present by hand before
  // the steps run.
  for (TDataReaderOutput& output : dataGet->Outputs) output.Present = true;
  for (int k = 1; k <= 40; ++k) {
    const double t = 0.05 * k;
    ASSERT_TRUE(StepTo(t)) << t;
    // The closed solution for a chain starting in state 0: p1 rises towards 2 / 2.5 = 0.8. At t =
    // 0.05 it is 0.8 * (1 - exp(-0.125)), about 0.094.
    const double p1 = kLambda / (kLambda + kMu) * (1 - std::exp(-(kLambda + kMu) * t));
    EXPECT_NEAR(s1_->Get<double>(graph_node_var::Current), p1, 1e-7) << t;
    EXPECT_NEAR(s0_->Get<double>(graph_node_var::Current), 1 - p1, 1e-7) << t;
  }
  int32_t rows = 0, cols = 0;
  // One time value followed by the probability of each state, so two states make three elements:
  // index 0 is the time, 40 * 0.05 = 2, and index 2 is state 1.
  const double* tp = CreatedMatrix("tp", &rows, &cols);
  ASSERT_NE(tp, nullptr);
  ASSERT_EQ(rows * cols, 3);
  EXPECT_DOUBLE_EQ(tp[0], 2.0);
  EXPECT_DOUBLE_EQ(tp[2], s1_->Get<double>(graph_node_var::Current));
  // The reader's "p" output holds the leader's probabilities.
  char* buffer;
  // The output's slot in the value area holds a pointer to a matrix buffer, whose doubles start
  // after two 4-byte dimensions, hence the 8 below. It is copied out because the slot need not be
  // aligned.
  std::memcpy(&buffer, reader->Area.data() + DataGetVarTable()[5].Offset, sizeof buffer);
  ASSERT_NE(buffer, nullptr);
  double p[2];
  std::memcpy(p, buffer + 8, sizeof p);
  EXPECT_DOUBLE_EQ(p[1], s1_->Get<double>(graph_node_var::Current));
}

TEST_F(StovikStateGraphRun, TheSameTimeIsNoStepAndTimeGoingBackStops) {
  ASSERT_TRUE(StepTo(0.5));
  const double shown = s1_->Get<double>(graph_node_var::Current);
  EXPECT_TRUE(StepTo(0.5));
  EXPECT_EQ(s1_->Get<double>(graph_node_var::Current), shown);
  // Going from 0.5 back to 0.25 stops the calculation, and the positions go on showing the state
  // reached at 0.5.
  EXPECT_FALSE(StepTo(0.25));
  EXPECT_EQ(s1_->Get<double>(graph_node_var::Current), shown);
}

TEST_F(StovikStateGraphRun, InitialValuesOffTheNormalSumStopTheFirstStep) {
  // The sum becomes 1 - 0.01 = 0.99, which the first step must refuse before integrating.
  s1_->Set<double>(graph_node_var::Initial, -0.01);
  EXPECT_FALSE(StepTo(0.1));
  std::vector<int32_t> codes;
  // Rebuild requests, code 13, are left out, since building the graph issues them too. The
  // remaining commands must come in this order with the message last, which is why back() below
  // finds it.
  for (const auto& command : Host.CommandDetails)
    if (command.Code != 13) codes.push_back(command.Code);
  EXPECT_EQ(codes, (std::vector<int32_t>{5, 7, 4}));
  const auto& message = Host.CommandDetails.back();
  EXPECT_EQ(message.Value, 48);
  EXPECT_EQ(message.Text1,
            "Сумма начальных значений состояний не равна 1. Проверьте настройки блоков.");
  EXPECT_EQ(message.Text2, "Ошибка");
  // After a reset the next step starts again from the initial values.
  s1_->Set<double>(graph_node_var::Initial, 0.0);
  s0_->Call(ZPX_BFM_RESETCALC);
  EXPECT_TRUE(StepTo(0.1));
}

TEST_F(StovikStateGraphRun, RenumberingDuringARunStopsUntilAReset) {
  ASSERT_TRUE(StepTo(0.1));
  // Fixing S1 at 0 takes the number S0 held, so S0 has to move. The graph still has two states,
  // but probabilities already computed would now belong to the wrong blocks.
  NodeOf(s1_)->AutoNum = false;
  NodeOf(s1_)->PosNum = 0;
  NodeOf(s0_)->PosNum = 5;
  Build(s0_);
  EXPECT_FALSE(StepTo(0.2));
  ASSERT_FALSE(Host.Messages.empty());
  EXPECT_EQ(Host.Messages.back().Text,
            "Номера состояний изменились, необходимо сбросить расчет и начать его заново");
  // The reset drops the reached time along with the state, so a step to 0.1 is a first step again.
  s0_->Call(ZPX_BFM_RESETCALC);
  Build(s0_);
  EXPECT_TRUE(StepTo(0.1));
}

TEST_F(StovikStateGraphRun, AStepThatMissesItsAccuracyIsReportedOncePerRun) {
  // Euler steps of 0.1 over an intensity of 30 drive a state negative.
  const char* settings =
      "[Global_Calc]\nNumIntMethod=0\nAdaptiveStep=0\nMaxTimeStepValueS=0.1\n";
  s0_->Call(ZPX_BFM_LOADTXT, const_cast<char*>(settings));
  // With this rate one Euler step gives state 0 the value 1 - 30 * 0.1 = -2 and state 1 the value
  // 3. The build that follows brings the new rate into the matrix.
  forward_->ValueDouble = 30;
  Build(s0_);
  // Both steps must succeed: missing the accuracy only warns and does not stop the run.
  ASSERT_TRUE(StepTo(0.1));
  ASSERT_TRUE(StepTo(0.2));
  int warnings = 0;
  for (const auto& command : Host.CommandDetails)
    if (command.Code == 4 && command.Text2 == "Предупреждение") ++warnings;
  EXPECT_EQ(warnings, 1);
  // The reset starts a new run, which may warn once more. The command list is not cleared, so the
  // second count includes the first run's warning and reaches 2.
  s0_->Call(ZPX_BFM_RESETCALC);
  ASSERT_TRUE(StepTo(0.1));
  warnings = 0;
  for (const auto& command : Host.CommandDetails)
    if (command.Code == 4 && command.Text2 == "Предупреждение") ++warnings;
  EXPECT_EQ(warnings, 2);
}

// A text pasted into a graph that already has another block must not overwrite the shared
// settings. Contexts 5 and 7 skip the text when two blocks exist, but context 5 with a single
// block reads it, as there are no earlier settings to protect.
TEST_F(StovikStateGraph, PastedBlocksKeepTheSettingsOfAnExistingGraph) {
  const char* saved = "[Global_Arcs]\nAdjustArcs=0\n";
  struct {
    int32_t Context;
    int Blocks;
    bool Read;
    bool Rebuild;
  } cases[] = {
      {5, 2, false, true}, {7, 2, false, true},  {5, 1, true, true},
      {0, 2, true, false}, {9, 2, true, true},   {6, 2, true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "context " << c.Context << " blocks " << c.Blocks);
    BindLibraryToFakeHost();
    TStateGraphScheme scheme;
    TSchemeBlock* node = nullptr;
    for (int i = 0; i < c.Blocks; ++i) node = scheme.Add(GraphNode, "P" + std::to_string(i), kNodeArea);
    // With the graph marked as built and the command list emptied, any command found afterwards
    // comes from the load alone.
    LinkedOf(node)->GlobalData->GraphBuilt = true;
    Host.CommandDetails.clear();
    Host.TransferOperation = c.Context;
    node->Call(ZPX_BFM_LOADTXT, const_cast<char*>(saved));
    // AdjustArcs starts out true and the saved text sets it to 0, so it is still true exactly when
    // the text was skipped.
    EXPECT_EQ(LinkedOf(node)->GlobalData->AdjustArcs, !c.Read);
    EXPECT_EQ(!Host.CommandDetails.empty(), c.Rebuild);
  }
}

TEST_F(StovikStateGraph, OneSaveWritesTheGlobalSectionsOnce) {
  TStateGraphScheme scheme;
  TSchemeBlock* a = scheme.Add(GraphNode, "A", kNodeArea);
  TSchemeBlock* b = scheme.Add(GraphNode, "B", kNodeArea);
  // Saves one block and counts its AdjustArcs lines, one for each copy of the global sections. The
  // expected 0 for the second block relies on IniWritten holding only the latest save's lines.
  auto sections = [](TSchemeBlock* block) {
    block->Call(ZPX_BFM_SAVETXT);
    int global = 0;
    for (const auto& line : Host.IniWritten) global += line.rfind("AdjustArcs=", 0) == 0;
    return global;
  };
  // Both blocks are told of the save before either is written; the first one written then carries
  // the global sections for all.
  a->Call(ZPX_BFM_BEFORESAVE);
  b->Call(ZPX_BFM_BEFORESAVE);
  EXPECT_EQ(sections(a), 1);
  EXPECT_EQ(sections(b), 0);
  a->Call(ZPX_BFM_AFTERSAVE);
  // A block written on its own carries them.
  Host.TransferOperation = 6;
  EXPECT_EQ(sections(b), 1);
  // The block's own settings come ahead of the global sections.
  EXPECT_EQ(Host.IniWritten.front(), "AutoNum=1");
}

TEST_F(StovikStateGraph, TheGraphGoesWithItsLastBlock) {
  {
    TStateGraphScheme scheme;
    TSchemeBlock* node = scheme.Add(GraphNode, "P", kNodeArea);
    node->Call(ZPX_BFM_LOADTXT, const_cast<char*>("[Global_Arcs]\nAdjustArcs=0\n"));
    // The unloading mark belongs to the array, not to one graph, so it has to be cleared once the
    // last block has left, or it would carry over to the next subsystem.
    node->Call(ZPX_BFM_UNLOADSYSTEM);
    EXPECT_TRUE(GlobalDataArray().Unloading);
  }
  EXPECT_EQ(GlobalDataArray().Count, 0);
  EXPECT_FALSE(GlobalDataArray().Unloading);
  // A subsystem made later at the same address starts with the defaults
  // and elects its leader again.
  TStateGraphScheme scheme;
  TSchemeBlock* reader = scheme.Add(DataGet, "R", kReaderArea);
  TSchemeBlock* node = scheme.Add(GraphNode, "P", kNodeArea);
  // The 0 loaded into the earlier graph must not reappear here.
  EXPECT_TRUE(LinkedOf(node)->GlobalData->AdjustArcs);
  scheme.Remove(reader);
  EXPECT_TRUE(LinkedOf(node)->IsLeader());
}

TEST_F(StovikStateGraph, TheDebugListingShowsBlocksNodesAndArcs) {
  EXPECT_EQ(GlobalDataArray().DebugText().Text(), std::string(""));
  // The fake subsystem's handle is the address of Host, so this names the graph in the listing.
  Host.BlockNames[&Host] = "Graph";
  TStateGraphScheme scheme;
  TSchemeBlock* a = scheme.Add(GraphNode, "A", kNodeArea);
  TSchemeBlock* b = scheme.Add(GraphNode, "B", kNodeArea);
  scheme.Add(DataGet, "R", kReaderArea);
  // B is fixed at 0, so automatic A gets 1 although it was added first and leads. The reader
  // appears among the blocks but not among the nodes, as it holds no position.
  NodeOf(b)->AutoNum = false;
  NodeOf(b)->PosNum = 0;
  Build(a);
  EXPECT_EQ(std::string(GlobalDataArray().DebugText().Text()),
            "[0] = (Graph), лидер: Graph:A\n"
            "  <0> = (Graph:A) ЛИДЕР, #1 (авто)\n"
            "  <1> = (Graph:B), #0 (фикс.)\n"
            "  <2> = (Graph:R)\n"
            "-- Nodes ------\n"
            "[0] = (Graph:A), #1 (авто)\n"
            "[1] = (Graph:B), #0 (фикс.)\n"
            "-- Conns ------\n"
            "===============");
  auto arc = Arc(a, b, 0.125);
  // The listing shows the arcs gathered by the last build, so a new connection needs another one.
  // The arc is printed by state numbers, and A to B therefore reads 1->0.
  Build(a);
  const std::string text = GlobalDataArray().DebugText().Text();
  EXPECT_NE(text.find("-- Conns ------\n[0] = 1->0, 0.125\n==============="), std::string::npos)
      << text;
  Host.Conns.clear();
}

}  // namespace

// The statistics of a scheme: counts by kind, the used libraries and
// functions, the run texts, the dynamic variables and the block tree.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "execution/calc_run_state.h"
#include "execution/model_block.h"
#include "scheme/connection.h"
#include "scheme/input_block.h"
#include "scheme/macro_block.h"
#include "scheme/output_block.h"
#include "service_api/scheme_statistics.h"
#include "variables/builtin_var_kinds.h"

namespace {

int32_t StatModel(int32_t, ZPX_BLOCKDATA*, void*) { return 0; }

class TStatBus : public TConnection {
 public:
  using TConnection::TConnection;
  int32_t GetKind() const override { return 2; }
};

TDllBlock* StatBlock(TMacroBlock* parent, const char* name, const char* file, const char* func,
                     bool callable) {
  auto* block = new TDllBlock(parent, name);
  block->Model.Pair64.File.SetUtf8(file);
  block->Model.Pair64.Func.SetUtf8(func);
  if (callable) block->ModelFunc = reinterpret_cast<void*>(&StatModel);
  return block;
}

// Root: two model blocks sharing f of a.so (one cycle, one on signal), a
// block of the missing library "nowhere/b.so", an input and output block,
// a nested subsystem with a model block, a connection and a bus.
class SchemeStatisticsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterBuiltInVarKinds();
    StatBlock(&root, "A1", "a.so", "f", true);
    StatBlock(&root, "A2", "a.so", "f", true)->SetStartsEveryCycle(false);
    StatBlock(&root, "B", "/nowhere/b.so", "g", false);
    new TInputBlock(&root, "in");
    new TOutputBlock(&root, "out");
    sub = new TMacroBlock(&root, "S", false);
    StatBlock(sub, "C", "a.so", "h", true);
    new TConnection(&root);
    new TStatBus(&root);
  }
  TMacroBlock root{nullptr, "root", false};
  TMacroBlock* sub = nullptr;
};

TEST_F(SchemeStatisticsTest, CountsBlocksByKindAndConnections) {
  TSchemeStatistics stat(&root);
  EXPECT_EQ(stat.Simple, 4);
  EXPECT_EQ(stat.Systems, 1);
  EXPECT_EQ(stat.Inputs, 1);
  EXPECT_EQ(stat.Outputs, 1);
  EXPECT_EQ(stat.Ports, 0);
  EXPECT_EQ(stat.Connections, 1);
  EXPECT_EQ(stat.Buses, 1);
  EXPECT_EQ(stat.BlockSum(), 7);
  // A1 and C run every cycle with a model; B has none.
  EXPECT_EQ(stat.EveryCycle, 2);
  EXPECT_EQ(TSchemeStatistics::CountText(stat.Ports), "-");
  EXPECT_EQ(TSchemeStatistics::CountText(stat.BlockSum()), "7");
}

TEST_F(SchemeStatisticsTest, SharedFunctionIsListedOnceWithItsUses) {
  TSchemeStatistics stat(&root);
  ASSERT_EQ(stat.Libraries.Libraries.size(), 2u);
  const TDllLibStat& missing = stat.Libraries.Libraries[0];  // "/nowhere" sorts first
  const TDllLibStat& a = stat.Libraries.Libraries[1];
  EXPECT_EQ(a.File, "a.so");
  ASSERT_EQ(a.Functions.size(), 2u);
  EXPECT_EQ(a.Functions[0].Name, "f");
  EXPECT_EQ(a.Functions[0].Uses, 2);
  EXPECT_EQ(a.Functions[0].Kind, 1);
  EXPECT_EQ(a.Functions[1].Name, "h");

  const std::vector<TStatTreeNode> nodes = stat.LibraryTree();
  ASSERT_EQ(nodes.size(), 5u);
  EXPECT_EQ(nodes[0].Text, "/nowhere/b.so - файл не найден - функций: 1");
  EXPECT_EQ(nodes[0].Image, 9);
  EXPECT_EQ(nodes[1].Text, "g (1) - модель блока");
  EXPECT_EQ(nodes[1].StateImage, 2);
  EXPECT_EQ(nodes[1].Parent, 0);
  EXPECT_NE(nodes[2].Text.find("функций: 3"), std::string::npos);
  EXPECT_EQ(nodes[3].Text, "f (2) - модель блока");
  EXPECT_EQ(nodes[3].Image, 12);
  EXPECT_EQ(nodes[3].StateImage, -1);
  EXPECT_EQ(nodes[3].Parent, 2);
}

TEST_F(SchemeStatisticsTest, BlocksUsingALibraryOrAFunction) {
  TSchemeStatistics stat(&root);
  EXPECT_EQ(stat.BlocksUsing("a.so", "", false), (QStringList{":A1", ":A2", ":S:C"}));
  EXPECT_EQ(stat.BlocksUsing("a.so", "h", true), (QStringList{":S:C"}));
  EXPECT_EQ(stat.BlocksUsing("a.so", "", false, 2),
            (QStringList{":A1", "... слишком много блоков ..."}));
  // Without compiler modules the compilation page has nothing to show.
  EXPECT_TRUE(TSchemeStatistics::CompilationTree().empty());
}

TEST(DllStatTest, AddingFollowsTheFirstUse) {
  TDllStat stat;
  stat.Add("", "f", 1, false);
  EXPECT_TRUE(stat.Libraries.empty());
  stat.Add("x.so", "", 1, false);
  ASSERT_EQ(stat.Libraries.size(), 1u);
  EXPECT_TRUE(stat.Libraries[0].Functions.empty());
  stat.Add("x.so", "m", 2, true);
  stat.Add("x.so", "m", 1, false);
  ASSERT_EQ(stat.Libraries[0].Functions.size(), 1u);
  EXPECT_EQ(stat.Libraries[0].Functions[0].Uses, 2);
  EXPECT_EQ(stat.Libraries[0].Functions[0].Kind, 2);
  EXPECT_TRUE(stat.Libraries[0].Functions[0].NotFound);
}

TEST_F(SchemeStatisticsTest, RunTextsExplainWhyTheThreadDidNotSleep) {
  TSchemeStatistics stat(&root);
  TCalcRunState run;
  TStatRunTexts none = stat.RunTexts(run);
  EXPECT_EQ(none.Steps, "-");
  EXPECT_EQ(none.Thread, "-");
  EXPECT_FALSE(none.BevelVisible);

  run.StatisticsValid = true;
  run.ActiveCyclesPerSecond = 1234.9;
  run.RefreshShare = 0.256;
  run.SleepShare = 0.3;
  run.ThreadUsed = true;
  TStatRunTexts texts = stat.RunTexts(run);
  EXPECT_EQ(texts.Steps, "1234");
  EXPECT_EQ(texts.Refresh, "25");
  EXPECT_EQ(texts.Thread, "70");
  EXPECT_EQ(texts.WaitExplanation, "В системе есть блоки (2), работавшие каждый такт");
  EXPECT_TRUE(texts.BevelVisible);
  run.SleepSetting = false;
  EXPECT_EQ(stat.RunTexts(run).WaitExplanation,
            "Потоку расчета запрещено входить в режим ожидания");
  run.ThreadUsed = false;
  EXPECT_EQ(stat.RunTexts(run).Thread, "-");
}

TEST_F(SchemeStatisticsTest, DynamicVariablesAreCollectedSorted) {
  TSchemeStatistics none(&root);
  EXPECT_TRUE(none.DynVars.empty());
  ASSERT_NE(root.CreateDynamicVar(root.FirstChild, "z", "D", false, nullptr), nullptr);
  ASSERT_NE(sub->CreateDynamicVar(sub, "a", "I", false, nullptr), nullptr);
  TSchemeStatistics stat(&root);
  ASSERT_EQ(stat.DynVars.size(), 2u);
  EXPECT_EQ(stat.DynVars[0].Name, "a");
  EXPECT_EQ(stat.DynVars[0].Owner, ":S");
  EXPECT_EQ(stat.DynVars[1].Name, "z");
  EXPECT_EQ(stat.DynVars[1].Owner, "Корневая подсистема");
  EXPECT_EQ(stat.DynVars[1].Creator, root.FirstChild);
  // A subscriber in the subsystem; the creator heads the list.
  ASSERT_NE(sub->FirstChild->SubscribeToDynamicVar("z", &root), nullptr);
  EXPECT_EQ(TSchemeStatistics::DynVarUsers(stat.DynVars[1]),
            (QStringList{":A1 (создатель)", ":S:C"}));
}

TEST_F(SchemeStatisticsTest, BlockTreeGroupsChildrenByKind) {
  std::vector<std::string> names;
  for (TBlock* b : TSchemeStatistics::BlockNodeChildren(&root)) names.push_back(b->NameUtf8());
  EXPECT_EQ(names, (std::vector<std::string>{"in", "out", "S", "A1", "A2", "B"}));
  EXPECT_EQ(TSchemeStatistics::BlockNodeText(sub), "S (блоков: 1)");
  EXPECT_EQ(TSchemeStatistics::BlockNodeImage(sub), 10);
  EXPECT_EQ(TSchemeStatistics::BlockNodeImage(root.FirstChild), 8);
}

TEST_F(SchemeStatisticsTest, OnlyBlocksInsideASubsystemCanBeShown) {
  TSchemeStatistics stat(&root);
  EXPECT_EQ(stat.BlockOfLine("anything", false), &root);
  EXPECT_FALSE(TSchemeStatistics::CanShow(stat.BlockOfLine("anything", false)));
  TBlock* c = stat.BlockOfLine(":S:C", false);
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->NameUtf8(), "C");
  EXPECT_TRUE(TSchemeStatistics::CanShow(c));
  EXPECT_EQ(stat.BlockOfLine(":S:C (создатель)", true), c);
  EXPECT_EQ(TSchemeStatistics::HelpTopic(spGeneral), "m_Statistics");
  EXPECT_EQ(TSchemeStatistics::HelpTopic(spDynVars), "m_StatisticsDV");
}

}  // namespace

// The statistics of blocks with compiler-module models: the compilation
// tree with block counts and the module's library among the used ones.

#include <gtest/gtest.h>

#include <algorithm>

#include "comp_module_test_support.h"
#include "service_api/scheme_statistics.h"

// Binds three blocks to two models of one module and checks the statistics three ways: as a tree
// of the module and its models, as lists of user blocks, and as one library function with its use
// count. Two blocks share m1 and one has m2, so the models count 2 and 1 and the module 3.
TEST_F(CompModuleTest, StatisticsListTheModuleItsModelsAndTheirBlocks) {
  ASSERT_TRUE(Bind(A, "m1"));
  ASSERT_TRUE(Bind(B, "m1"));
  ASSERT_TRUE(Bind(C, "m2"));
  TAutoCompModule* module = A->AutoComp->Module;
  ASSERT_NE(module, nullptr);

  const TSchemeStatistics stats(&Root, TStatisticsTexts{});
  const std::vector<TStatTreeNode>& tree = stats.CompilationTree();
  ASSERT_EQ(tree.size(), 1u);
  EXPECT_TRUE(tree[0].Text.endsWith(QStringLiteral(" - блоков: 3"))) << tree[0].Text.toStdString();
  EXPECT_EQ(tree[0].Image, 7);
  ASSERT_EQ(tree[0].Children.size(), 2u);
  QStringList models;
  for (const TStatTreeNode& child : tree[0].Children) {
    models.append(child.Text);
    EXPECT_EQ(child.Image, 14);
  }
  models.sort();
  EXPECT_EQ(models, (QStringList{"m1 - блоков: 2", "m2 - блоков: 1"}));

  const TBlockNameList all = stats.CompilationUsers(0, -1);
  EXPECT_EQ(all.Label, QString::fromStdString(module->IdentityText(false)));
  QStringList lines = all.Lines;
  lines.sort();
  EXPECT_EQ(lines, (QStringList{":A", ":B", ":C"}));
  // The order of the models is not assumed, so m1 is found by its text. The index passed on must
  // be the position in the tree itself, not in the sorted list above.
  const int m1 = tree[0].Children[0].Text.startsWith(QStringLiteral("m1")) ? 0 : 1;
  const TBlockNameList one = stats.CompilationUsers(0, m1);
  EXPECT_EQ(one.Label, all.Label + QStringLiteral(" : m1"));
  EXPECT_EQ(one.Lines, (QStringList{":A", ":B"}));

  // The module's library is used three times as a compiler module.
  const TDllFuncStat* used = nullptr;
  for (const TDllLibStat& lib : stats.Dlls().Libs)
    for (const TDllFuncStat& f : lib.Functions)
      if (f.Name == module->FunctionWithOptions()) used = &f;
  ASSERT_NE(used, nullptr);
  EXPECT_EQ(used->Uses, 3);
  EXPECT_EQ(used->Kind, dfkAutoCompModule);
  EXPECT_FALSE(used->NotFound);
}

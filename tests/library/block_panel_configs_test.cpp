// Block-panel configurations as loaded from the panel root.

#include <gtest/gtest.h>

#include "library/block_panel_configs.h"
#include "library_fixture.h"

namespace {

// Writes configuration files into the panel root and loads them from there.
class BlockPanelConfigs : public LibraryFixture {
 protected:
  void Config(const char* file, const std::string& text) {
    ASSERT_TRUE(WriteFile(panel_ + QString::fromLatin1(file), QByteArray::fromStdString(text)));
  }
  // Each id is followed by a space, the last one too, which the expected strings repeat.
  std::string Ids(const TBlockPanelConfigList& list) {
    std::string ids;
    for (int i = 0; i < list.Count(); ++i) ids += list.At(i)->Id.toStdString() + " ";
    return ids;
  }
};

// The files are paired by their names without regard to letter case, and the id is in lower case.
// Name and On both come from the ".cfn" file, whose leading byte order mark is skipped. The
// configuration still counts as standard.
TEST_F(BlockPanelConfigs, TheWrittenFileWinsOverTheShippedOne) {
  Config("std_a.cfs", "Name=Shipped\r\nOn=1\r\n");
  Config("STD_A.cfn", "\xEF\xBB\xBFOn=0\r\nName=Mine\r\n");
  TBlockPanelConfigList list;
  ASSERT_TRUE(list.Load(panel_));
  ASSERT_EQ(list.Count(), 1);
  EXPECT_EQ(list.At(0)->Id, QStringLiteral("std_a"));
  EXPECT_EQ(list.At(0)->Name, "Mine");
  EXPECT_FALSE(list.At(0)->Enabled);
  EXPECT_TRUE(list.At(0)->IsStandard);
}

// Without an order file the names decide: Alpha, beta, gamma.
TEST_F(BlockPanelConfigs, OrderComesFromTheOrderFileElseByName) {
  Config("usr_config1.cfn", "Name=beta\r\n");
  Config("usr_config2.cfn", "Name=Alpha\r\nOn=\r\n");
  Config("std_c.cfs", "Name=gamma\r\n");
  TBlockPanelConfigList list;
  ASSERT_TRUE(list.Load(panel_));
  EXPECT_EQ(Ids(list), "usr_config2 usr_config1 std_c ");
  EXPECT_TRUE(list.At(0)->Enabled);  // an empty "On" is on
  Config("ordercfg.def", "STD_C\r\nnone\r\n");
  ASSERT_TRUE(list.Load(panel_));
  // The listed id comes first, matched in any letter case, and the unknown "none" is skipped. The
  // two unlisted ones follow, but not by name, since Alpha would put usr_config2 ahead.
  EXPECT_EQ(Ids(list), "std_c usr_config1 usr_config2 ");
  Config("ordercfg.lst", "usr_config2\r\n");
  ASSERT_TRUE(list.Load(panel_));
  // "ordercfg.lst" replaces "ordercfg.def" and is not merged with it: std_c, first in the latter,
  // is now last.
  EXPECT_EQ(Ids(list), "usr_config2 usr_config1 std_c ");
}

TEST_F(BlockPanelConfigs, OnlyEnabledConfigurationsAreFoundAsEnabled) {
  Config("std_a.cfs", "Name=A\r\nOn=0\r\n");
  Config("std_b.cfs", "Name=B\r\n");
  TBlockPanelConfigList list;
  ASSERT_TRUE(list.Load(panel_));
  // A value no search returns here, to show that a failed one sets the index to -1.
  int index = 7;
  EXPECT_EQ(list.FindEnabledById(QStringLiteral("std_a"), &index), nullptr);
  EXPECT_EQ(index, -1);
  ASSERT_NE(list.FindById(QStringLiteral("std_a"), &index), nullptr);
  EXPECT_EQ(index, 0);
  ASSERT_NE(list.FindEnabledById(QStringLiteral("std_b"), &index), nullptr);
  // The index counts the disabled std_a as well, so it is valid for At.
  EXPECT_EQ(index, 1);
  QStringList ids;
  Config("usr_config1.cfn", "Name=U\r\n");
  ASSERT_TRUE(ListPanelConfigIds(panel_, &ids));
  // The ids are listed without regard to On, and the user configuration comes before the standard
  // ones.
  EXPECT_EQ(ids, (QStringList{"usr_config1", "std_a", "std_b"}));
}

// Folder and extension play no part, so "USR_Config1.CFN" finds usr_config1. An empty path finds
// nothing.
TEST(BlockPanelConfigList, FindByFileLooksUpTheLowerCasedBaseName) {
  TBlockPanelConfigList list;
  for (const char* id : {"std_a", "usr_config1"}) list.AddNew()->Id = QString::fromLatin1(id);
  const struct {
    const char* path;
    int index;
  } cases[] = {{"/opt/zpx/Panel/std_a.cfs", 0},
               {"/home/u/Panel/USR_Config1.CFN", 1},
               {"usr_config1.cfn", 1},
               {"/opt/zpx/Panel/std_b.cfs", -1},
               {"", -1}};
  for (const auto& c : cases) {
    // Starts at a wrong value so that a search that leaves the index alone is noticed.
    int index = 7;
    TBlockPanelConfig* found = list.FindByFile(QString::fromLatin1(c.path), &index);
    EXPECT_EQ(index, c.index) << c.path;
    EXPECT_EQ(found, c.index < 0 ? nullptr : list.At(c.index)) << c.path;
  }
}

// Both positions are clamped to the list. Moving 2 to 9 means 2 to 2, which is no move and returns
// false; -4 to 2 means 0 to 2 and turns a, b, c into b, c, a.
TEST(BlockPanelConfigList, MoveClampsAndReportsWhetherItMoved) {
  TBlockPanelConfigList list;
  for (const char* id : {"a", "b", "c"}) list.AddNew()->Id = QString::fromLatin1(id);
  EXPECT_FALSE(list.Move(2, 9));
  EXPECT_TRUE(list.Move(-4, 2));
  EXPECT_EQ(list.At(2)->Id, QStringLiteral("a"));
  EXPECT_EQ(list.Extract(5), nullptr);
  // Extract takes the entry out of the list, here b, and leaves c and a.
  EXPECT_EQ(list.Extract(0)->Id, QStringLiteral("b"));
  EXPECT_EQ(list.Count(), 2);
}

}  // namespace

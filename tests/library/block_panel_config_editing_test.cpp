// The configuration dialog's edits and their saving.

#include <gtest/gtest.h>

#include "library/block_panel_config_editing.h"
#include "library/object_visibility.h"
#include "library_fixture.h"

namespace {

// The editor starts the files it writes with this mark. The files the tests prepare have none, so
// its absence shows that a file was not rewritten.
const std::string kConfigFileBom = "\xEF\xBB\xBF";

// Puts files into the panel folder, edits the configurations in memory through "edits", and then
// looks at what SaveChanges left on disk.
class BlockPanelConfigEditing : public LibraryFixture {
 protected:
  // Uses EXPECT because an ASSERT cannot stand in a function that returns a value.
  QString Panel(const QString& relative, const std::string& text = "x") {
    const QString path = panel_ + relative;
    EXPECT_TRUE(WriteFile(path, QByteArray::fromStdString(text)));
    return path;
  }
  std::string PanelText(const QString& relative) { return Text(panel_ + relative); }
  bool Exists(const QString& relative) { return QFileInfo::exists(panel_ + relative); }
  // Finds the row by id, since rows are sorted by name when there is no order file and move up
  // after a deletion. An unknown id gives -1.
  int IndexOf(const char* id) {
    int index = -1;
    edits.Working.FindById(QString::fromLatin1(id), &index);
    return index;
  }
  TBlockPanelConfigEditing edits;
};

// A name is trimmed when added, and one of spaces alone is refused. The ids are given on saving
// and returned in the order of adding. The order file lists every configuration, including the
// untouched std_a.
TEST_F(BlockPanelConfigEditing, AddedConfigurationsGetTheNextFreeIdsAndTwoLineFiles) {
  Panel("std_a.cfs", "Name=Standard\r\n");
  edits.Load(panel_);
  EXPECT_EQ(edits.Add(QStringLiteral("   ")), nullptr);
  ASSERT_NE(edits.Add(QStringLiteral("  First ")), nullptr);
  ASSERT_NE(edits.Add(QStringLiteral("Второй")), nullptr);
  QStringList newIds;
  EXPECT_TRUE(edits.SaveChanges(panel_, &newIds));
  EXPECT_EQ(newIds, (QStringList{"usr_config1", "usr_config2"}));
  EXPECT_EQ(PanelText("usr_config1.cfn"), kConfigFileBom + "On=1\r\nName=First\r\n");
  EXPECT_EQ(PanelText("usr_config2.cfn"), kConfigFileBom + "On=1\r\nName=Второй\r\n");
  EXPECT_EQ(PanelText("ordercfg.lst"), kConfigFileBom + "std_a\r\nusr_config1\r\nusr_config2\r\n");
  EXPECT_FALSE(Exists("std_a.cfn"));  // unchanged: not written
}

// SaveChanges returns false and writes nothing when there was no edit.
TEST_F(BlockPanelConfigEditing, OnlyAMoveStillWritesTheOrderAndNoChangeIsACancel) {
  Panel("usr_config1.cfn", "Name=A\r\n");
  Panel("usr_config2.cfn", "Name=B\r\n");
  edits.Load(panel_);
  EXPECT_FALSE(edits.SaveChanges(panel_));
  EXPECT_FALSE(Exists("ordercfg.lst"));

  edits.Load(panel_);
  // The first row cannot go up and the last of two cannot go down. Such a refused move must not
  // set OrderChanged, or the next save would write an order nobody changed.
  EXPECT_FALSE(edits.MoveUp(0));
  EXPECT_FALSE(edits.MoveDown(1));
  EXPECT_FALSE(edits.OrderChanged);
  EXPECT_TRUE(edits.MoveDown(0));
  EXPECT_TRUE(edits.SaveChanges(panel_));
  EXPECT_EQ(PanelText("ordercfg.lst"), kConfigFileBom + "usr_config2\r\nusr_config1\r\n");
  // Still without the mark: a move alone rewrites no configuration file.
  EXPECT_EQ(PanelText("usr_config1.cfn"), "Name=A\r\n");
}

// A standard configuration comes from a shipped ".cfs" file, which is never changed here. Deleting
// it just switches it off, and both this and the new name go into a ".cfn" file of the same id,
// which wins on the next load.
TEST_F(BlockPanelConfigEditing, AStandardConfigurationIsSwitchedOffInsteadOfDeletedAndRenamedByItsOwnFile) {
  Panel("std_a.cfs", "Name=Shipped\r\n");
  edits.Load(panel_);
  EXPECT_EQ(edits.Delete(0), TBlockPanelConfigEditing::TDeleteResult::RefusedStandard);
  ASSERT_EQ(edits.Working.Count(), 1);
  EXPECT_FALSE(edits.Working.At(0)->Enabled);
  EXPECT_TRUE(edits.Rename(0, QStringLiteral(" Mine ")));
  // A blank name is refused and leaves the earlier "Mine" in place.
  EXPECT_FALSE(edits.Rename(0, QStringLiteral("  ")));
  EXPECT_TRUE(edits.SaveChanges(panel_));
  EXPECT_EQ(PanelText("std_a.cfn"), kConfigFileBom + "On=0\r\nName=Mine\r\n");
  EXPECT_EQ(PanelText("std_a.cfs"), "Name=Shipped\r\n");
  TBlockPanelConfigList reloaded;
  reloaded.Load(panel_);
  ASSERT_EQ(reloaded.Count(), 1);
  EXPECT_EQ(reloaded.At(0)->Name, "Mine");
  EXPECT_FALSE(reloaded.At(0)->Enabled);
}

// A deleted configuration leaves traces in three places: its own ".cfn" file, its line in the
// ".cfg" file of each block, and its ".oru" order file in each page folder. Saving has to remove
// all three.
TEST_F(BlockPanelConfigEditing, DeletingAUserConfigurationRemovesItsFileEntriesAndOrders) {
  Panel("usr_config1.cfn", "Name=Gone\r\n");
  Panel("usr_config2.cfs", "Name=Shipped user\r\n");
  Panel("Page/Gain.blk");
  Panel("Page/Gain.cfg", "usr_config1=0\r\nusr_config2=0\r\n");
  Panel("Page/usr_config1.oru", "Gain\r\n");
  edits.Load(panel_);
  // The index is looked up again for each deletion because the first one shifts the rows.
  // usr_config2 has just a ".cfs" file and yet is not refused, so being shipped does not by itself
  // make a configuration standard.
  EXPECT_EQ(edits.Delete(IndexOf("usr_config1")), TBlockPanelConfigEditing::TDeleteResult::Deleted);
  // Only shipped: nothing on disk to remove, and it is back on the next load.
  EXPECT_EQ(edits.Delete(IndexOf("usr_config2")), TBlockPanelConfigEditing::TDeleteResult::Deleted);
  EXPECT_EQ(edits.Working.Count(), 0);
  EXPECT_TRUE(edits.SaveChanges(panel_));
  EXPECT_FALSE(Exists("usr_config1.cfn"));
  EXPECT_TRUE(Exists("usr_config2.cfs"));
  // The line of usr_config2 stays although it was deleted too: the configuration comes back on the
  // next load and finds its visibility as before.
  EXPECT_EQ(PanelText("Page/Gain.cfg"), kConfigFileBom + "usr_config2=0\r\n");
  EXPECT_FALSE(Exists("Page/usr_config1.oru"));
  TBlockPanelConfigList reloaded;
  reloaded.Load(panel_);
  ASSERT_EQ(reloaded.Count(), 1);
  EXPECT_EQ(reloaded.At(0)->Id, QStringLiteral("usr_config2"));
}

// The deletion frees usr_config1 and the new configuration takes that id in the same save. If the
// old traces were left, "usr_config1=0" would hide Gain in the new configuration and the old order
// would apply to it. The new ".cfn" file must in turn survive the removal of the old one.
TEST_F(BlockPanelConfigEditing, ANewConfigurationNeverInheritsTheDeletedOneOfTheSameId) {
  Panel("usr_config1.cfn", "Name=Old\r\n");
  Panel("Page/Gain.blk");
  Panel("Page/Gain.cfg", "usr_config1=0\r\n");
  Panel("Page/usr_config1.oru", "Gain\r\n");
  edits.Load(panel_);
  edits.Delete(0);
  edits.Add(QStringLiteral("Fresh"));
  QStringList newIds;
  EXPECT_TRUE(edits.SaveChanges(panel_, &newIds));
  EXPECT_EQ(newIds, QStringList{"usr_config1"});
  EXPECT_EQ(PanelText("usr_config1.cfn"), kConfigFileBom + "On=1\r\nName=Fresh\r\n");
  EXPECT_FALSE(Exists("Page/usr_config1.oru"));
  EXPECT_TRUE(IsObjectVisibleInConfig(panel_ + "Page/Gain.blk", QString(), "usr_config1"));
}

// Copying covers what is stored outside the configuration file. Gain is hidden in std_a and so in
// the copy, Sum has no ".cfg" file and stays visible in both, and the page order is written again
// under the new id.
TEST_F(BlockPanelConfigEditing, ANewConfigurationStartsAsACopyOfTheCurrentOne) {
  Panel("std_a.cfs", "Name=Standard\r\n");
  Panel("Page/Gain.blk");
  Panel("Page/Gain.cfg", "std_a=0\r\n");
  Panel("Page/Sum.blk");
  Panel("Page/std_a.oru", "Sum\r\nGain\r\n");
  // Names the current configuration, the source of the copy.
  panel.Configuration = QStringLiteral("std_a");
  edits.Load(panel_);
  edits.Add(QStringLiteral("Copy"));
  EXPECT_TRUE(edits.SaveChanges(panel_));
  EXPECT_FALSE(IsObjectVisibleInConfig(panel_ + "Page/Gain.blk", QString(), "usr_config1"));
  EXPECT_TRUE(IsObjectVisibleInConfig(panel_ + "Page/Sum.blk", QString(), "usr_config1"));
  EXPECT_EQ(PanelText("Page/usr_config1.oru"), kConfigFileBom + "Sum\r\nGain\r\n");
}

}  // namespace

// Bulk operations over the panel tree.

#include <gtest/gtest.h>

#include <QDirIterator>

#include <map>

#include "library/panel_tree_processing.h"
#include "library_fixture.h"

namespace {

// The lists rewritten by these operations start with this mark and the test inputs have none, so
// an expected text without it also proves that the file was not rewritten.
const std::string kPanelTreeBom = "\xEF\xBB\xBF";

class PanelTreeProcessing : public LibraryFixture {
 protected:
  QString Panel(const QString& relative, const std::string& text = "x") {
    const QString path = panel_ + relative;
    EXPECT_TRUE(WriteFile(path, QByteArray::fromStdString(text)));
    return path;
  }
  void Folder(const QString& relative) { ASSERT_TRUE(QDir().mkpath(panel_ + relative)); }
  std::string PanelText(const QString& relative) { return Text(panel_ + relative); }
  bool Exists(const QString& relative) { return QFileInfo::exists(panel_ + relative); }
  // Every file and folder under the temporary root with its bytes.
  std::map<QString, QByteArray> Snapshot() {
    std::map<QString, QByteArray> tree;
    QDirIterator it(root_, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
      const QString path = it.next();
      tree[path] = QFileInfo(path).isFile() ? ReadFile(path) : QByteArray("<dir>");
    }
    return tree;
  }
};

TEST_F(PanelTreeProcessing, DroppingDeletedConfigurationsCleansListsAndOrdersOutsideServiceFolders) {
  // The configurations that still exist are those with a .cfs or .cfn file in the panel root:
  // std_main and usr_config1. Everything naming usr_config2 is therefore left over from a deleted
  // one.
  Panel("std_main.cfs", "Name=Main\r\n");
  Panel("usr_config1.cfn", "Name=Mine\r\n");
  Folder("Page/Sub");
  // Only the usr_config2 line goes. USR_CONFIG1 matches its file in spite of the case, and a line
  // without "=" is kept as it is.
  Panel("Page.cfg", "std_main=1\r\nusr_config2=0\r\nUSR_CONFIG1=1\r\n*=0\r\nloose line\r\n");
  Panel("Page/Gain.blk");
  Panel("Page/Gain.cfg", "usr_config1=1\r\n");  // nothing to drop: left as it is
  Panel("Page/usr_config2.oru", "Gain\r\n");
  Panel("Page/usr_config1.oru", "Gain\r\n");
  Panel("Page/Sub/USR_CONFIG2.ORU", "x\r\n");
  // Marks Service as a service folder, so the leftovers of usr_config2 below it must survive.
  Panel("Service/service.def", "");
  Panel("Service/usr_config2.oru", "kept");
  Panel("Service/X.cfg", "usr_config2=1\r\n");

  // The flags join the tree to work on with the number of the operation; operation 0 drops what
  // belongs to deleted configurations.
  TProcessBlockLibraryServ::Run(kProcessPanelTree | 0, nullptr);

  // The "*" default outlives the deleted configuration, or hidden objects
  // would show up everywhere.
  EXPECT_EQ(PanelText("Page.cfg"), kPanelTreeBom + "std_main=1\r\nUSR_CONFIG1=1\r\n*=0\r\nloose line\r\n");
  EXPECT_EQ(PanelText("Page/Gain.cfg"), "usr_config1=1\r\n");
  EXPECT_FALSE(Exists("Page/usr_config2.oru"));
  EXPECT_FALSE(Exists("Page/Sub/USR_CONFIG2.ORU"));
  EXPECT_TRUE(Exists("Page/usr_config1.oru"));
  EXPECT_EQ(PanelText("Service/usr_config2.oru"), "kept");
  EXPECT_EQ(PanelText("Service/X.cfg"), "usr_config2=1\r\n");
}

TEST_F(PanelTreeProcessing, StandardConfigurationsBecomeDefaultsInTheRootOnly) {
  Panel("std_a.cfn", "On=1\r\nName=New\r\n");
  Panel("std_a.cfs", "Name=Old\r\n");
  Panel("usr_config1.cfn", "Name=Mine\r\n");
  // Only the standard entries reach ordercfg.def, matched without regard to case or blanks but
  // written as they were spelled. std_b has no file and is kept all the same.
  Panel("ordercfg.lst", "usr_config1\r\n STD_A \r\n\r\nstd_b\r\n");
  Panel("Page/std_x.cfn", "Name=Deep\r\n");

  TProcessBlockLibraryServ::Run(kProcessPanelTree | 1, nullptr);

  // The user's file takes the place of the shipped one with its bytes unchanged, hence no byte
  // order mark, and the .cfn is gone afterwards.
  EXPECT_EQ(PanelText("std_a.cfs"), "On=1\r\nName=New\r\n");
  EXPECT_FALSE(Exists("std_a.cfn"));
  EXPECT_TRUE(Exists("usr_config1.cfn"));
  EXPECT_TRUE(Exists("Page/std_x.cfn"));
  EXPECT_FALSE(Exists("Page/std_x.cfs"));
  EXPECT_EQ(PanelText("ordercfg.def"), kPanelTreeBom + " STD_A \r\nstd_b\r\n");
}

TEST_F(PanelTreeProcessing, VisibilityListsGiveDefaultListsWithTheirStandardEntriesEverywhere) {
  Panel("Page.cfg", "std_a=1\r\nusr_config1=0\r\n*=0\r\n");
  Panel("Service/service.def", "");
  Panel("Service/Block.cfg", "usr_config1=1\r\n");

  TProcessBlockLibraryServ::Run(kProcessPanelTree | 2, nullptr);

  // Neither the user's line nor the "*" default goes into the default list, and the source .cfg
  // keeps all its lines.
  EXPECT_EQ(PanelText("Page.cfd"), kPanelTreeBom + "std_a=1\r\n");
  EXPECT_EQ(PanelText("Page.cfg"), "std_a=1\r\nusr_config1=0\r\n*=0\r\n");
  ASSERT_TRUE(Exists("Service/Block.cfd"));  // service folders too; no standard line: empty
  // Searches instead of comparing the whole text, so the test does not depend on what a list
  // without entries contains.
  EXPECT_EQ(PanelText("Service/Block.cfd").find("usr_config1"), std::string::npos);
}

TEST_F(PanelTreeProcessing, OrderListsAreCleanedAndCopiedToTheDefaultList) {
  Folder("Page/Sub");
  Panel("Page/Gain.blk");
  Panel("Page/Model.zpx");
  Panel("Page/Link.pth");
  // An entry stays if a sub folder or an object of that name exists, whatever its extension.
  // Blanks around it are ignored for the lookup but kept in the output, as "  Model" shows;
  // "Removed" and the empty line go.
  Panel("Page/order.lst", "Sub\r\nGain\r\nRemoved\r\n\r\n  Model\r\nLink\r\n");
  Panel("Page/usr_config1.oru", "Gain\r\nGone\r\n");
  Panel("Service/service.def", "");
  Panel("Service/order.lst", "Missing\r\n");

  TProcessBlockLibraryServ::Run(kProcessPanelTree | 3, nullptr);
  EXPECT_EQ(PanelText("Page/order.def"), kPanelTreeBom + "Sub\r\nGain\r\n  Model\r\nLink\r\n");
  EXPECT_EQ(PanelText("Page/order.lst"), kPanelTreeBom + "Sub\r\nGain\r\n  Model\r\nLink\r\n");
  EXPECT_EQ(PanelText("Service/order.lst"), "Missing\r\n");
  EXPECT_FALSE(Exists("Service/order.def"));
  // No configuration is current yet, so the user list of usr_config1 is neither cleaned nor
  // copied.
  EXPECT_FALSE(Exists("Page/usr_config1.ord"));

  // Under a current configuration its own user list is the one taken.
  panel.Configuration = QStringLiteral("usr_config1");
  TProcessBlockLibraryServ::Run(kProcessPanelTree | 3, nullptr);
  // The .oru list is cleaned in place and its default copy gets the .ord extension; "Gone" is
  // dropped from both.
  EXPECT_EQ(PanelText("Page/usr_config1.ord"), kPanelTreeBom + "Gain\r\n");
  EXPECT_EQ(PanelText("Page/usr_config1.oru"), kPanelTreeBom + "Gain\r\n");
}

TEST_F(PanelTreeProcessing, NewConfigurationsFollowTheCurrentOne) {
  panel.Configuration = QStringLiteral("usr_config1");
  // The first id has blanks and capitals on purpose: it must be written as usr_config2 in the
  // lists and in the file name.
  const QStringList newIds{QStringLiteral(" USR_CONFIG2 "), QStringLiteral("usr_config3")};
  Folder("Page");
  Folder("Hidden");
  Panel("Hidden.cfg", "usr_config1=0\r\n");
  Panel("Page/Gone.blk");
  // Hidden for the current configuration, so the new ones get a "=0" line as well. usr_config3
  // already has one, so only usr_config2 is appended.
  Panel("Page/Gone.cfg", "*=1\r\nusr_config1=0\r\nusr_config3=0\r\n");
  Panel("Page/Kept.blk");
  Panel("Page/Kept.cfg", "usr_config1=1\r\n");
  Panel("Page/Plain.zpx");
  Panel("Page/usr_config1.oru", "Kept\r\nGone\r\n");
  Panel("Page/usr_config3.oru", "mine\r\n");

  TProcessBlockLibraryServ::Run(kProcessPanelTree | 4, &newIds);

  EXPECT_EQ(PanelText("Hidden.cfg"), kPanelTreeBom + "usr_config1=0\r\nusr_config2=0\r\nusr_config3=0\r\n");
  EXPECT_EQ(PanelText("Page/Gone.cfg"), kPanelTreeBom + "*=1\r\nusr_config1=0\r\nusr_config3=0\r\nusr_config2=0\r\n");
  // Visible under the current configuration, so there is nothing to pass on and the file is not
  // rewritten.
  EXPECT_EQ(PanelText("Page/Kept.cfg"), "usr_config1=1\r\n");
  EXPECT_FALSE(Exists("Page/Plain.cfg"));
  EXPECT_FALSE(Exists("Page.cfg"));
  // The new configuration starts with a copy of the current user order, but a list that already
  // exists, as for usr_config3, is not overwritten.
  EXPECT_EQ(PanelText("Page/usr_config2.oru"), kPanelTreeBom + "Kept\r\nGone\r\n");
  EXPECT_EQ(PanelText("Page/usr_config3.oru"), "mine\r\n");
}

TEST_F(PanelTreeProcessing, FoldersBelowTheRootAreMarkedStandard) {
  Folder("Page/Sub");
  Folder("Service/Inner");
  Panel("Service/service.def", "");
  Panel("Page/Gain.blk");
  Panel("Page/Link.pth");
  Folder("Page/Old");
  // A mark that is already there must keep its content.
  Panel("Page/Old.std", "keep");

  TProcessBlockLibraryServ::Run(kProcessPanelTree | 5, nullptr);

  const std::string mark = kPanelTreeBom + "std";
  EXPECT_EQ(PanelText("Page.std"), mark);
  EXPECT_EQ(PanelText("Page/Sub.std"), mark);
  // The service folder itself is marked, but the run does not go down into it, so Inner gets no
  // mark.
  EXPECT_EQ(PanelText("Service.std"), mark);
  EXPECT_FALSE(Exists("Service/Inner.std"));
  // A mark stands beside its folder, so one for the panel root would lie here, outside the panel.
  EXPECT_FALSE(QFileInfo::exists(root_ + QStringLiteral("panel.std")));
  EXPECT_FALSE(Exists("Page/Gain.std"));
  EXPECT_FALSE(Exists("Page/Link.std"));
  EXPECT_EQ(PanelText("Page/Old.std"), "keep");
}

TEST_F(PanelTreeProcessing, SavingThePanelAsDefaultMakesEveryUserStateTheShippedOne) {
  Panel("std_a.cfn", "On=0\r\nName=Mine\r\n");
  Panel("ordercfg.lst", "usr_config1\r\nstd_a\r\n");
  Panel("Page/Gain.blk");
  Panel("Page/Gain.cfg", "std_a=0\r\nusr_config1=1\r\n");
  Panel("Page/order.lst", "Gain\r\nGone\r\n");

  // One call has to give the results that the tests above get from operations 1, 2, 3 and 5:
  // configurations, visibility lists, order lists and folder marks.
  TProcessBlockLibraryServ::SavePanelAsDefault();

  EXPECT_EQ(PanelText("std_a.cfs"), "On=0\r\nName=Mine\r\n");
  EXPECT_FALSE(Exists("std_a.cfn"));
  EXPECT_EQ(PanelText("ordercfg.def"), kPanelTreeBom + "std_a\r\n");
  EXPECT_EQ(PanelText("Page/Gain.cfd"), kPanelTreeBom + "std_a=0\r\n");
  EXPECT_EQ(PanelText("Page/order.def"), kPanelTreeBom + "Gain\r\n");
  EXPECT_EQ(PanelText("Page.std"), kPanelTreeBom + "std");
}

TEST_F(PanelTreeProcessing, RunsThatHaveNothingToDoLeaveTheDiskAlone) {
  // The files offer work to the operations: entries of the unknown usr_gone in both trees, a
  // missing object in the order list, and usr_config1 lines that new configurations could follow.
  // An unchanged disk thus means the run declined, not that it found nothing.
  Panel("std_a.cfn", "Name=A\r\n");
  Panel("Page.cfg", "usr_gone=0\r\n");
  Panel("Page/Gain.blk");
  Panel("Page/Gain.cfg", "usr_config1=0\r\n");
  Panel("Page/usr_config1.oru", "Gain\r\n");
  Panel("Page/order.lst", "Gone\r\n");
  Lib("Math/usr_gone.oru", "x");
  Lib("Math.cfg", "usr_gone=0\r\n");
  const QStringList newIds{QStringLiteral("usr_config2")};
  struct TNothingCase {
    const char* What;
    uint32_t Flags;
    const QStringList* Ids;
    const char* Current;
  };
  const TNothingCase cases[] = {
      {"library tree only", kProcessLibraryTree | 0, nullptr, ""},
      {"library tree, order", kProcessLibraryTree | 3, nullptr, ""},
      {"unknown operation", kProcessPanelTree | 6, nullptr, ""},
      {"new ids without a current configuration", kProcessPanelTree | 4, &newIds, ""},
      {"current configuration without new ids", kProcessPanelTree | 4, nullptr, "usr_config1"},
  };
  for (const TNothingCase& c : cases) {
    SCOPED_TRACE(c.What);
    // Set anew for each case, because the value would otherwise carry over from the case before.
    panel.Configuration = QString::fromLatin1(c.Current);
    // All cases share one disk, so each is compared with the state just before its own run, and a
    // failure does not spread to the next case.
    const auto before = Snapshot();
    TProcessBlockLibraryServ::Run(c.Flags, c.Ids);
    EXPECT_EQ(Snapshot(), before);
  }
}

}  // namespace

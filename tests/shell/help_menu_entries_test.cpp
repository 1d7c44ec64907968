/*
 * Writes small help folders into a temporary directory and checks what the help menu code makes of
 * them. Descriptions are collected into entries first and ordered afterwards, so the ordering
 * tests compare names only after both steps. The rest covers splitting menu paths, finding the
 * order list and resolving a document's target.
 */
#include "shell/help_menu_entries.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include "shell/menu_path.h"
#include "shell_test_files.h"

namespace {

// A help folder of ".ui" descriptions.
struct THelpFolder {
  QTemporaryDir Dir;
  QString Path() const { return Dir.path() + u'/'; }
  // An empty argument leaves its whole line out of the description, so a test can tell a missing
  // key from a given one. With the defaults only Order varies.
  void Description(const QString& name, const QByteArray& order, const QByteArray& menu = "Docs|X",
                   const QByteArray& file = "x.pdf") {
    QByteArray text = "[Main]\n";
    if (!file.isEmpty()) text += "File=" + file + "\n";
    if (!menu.isEmpty()) text += "Menu=" + menu + "\n";
    if (!order.isEmpty()) text += "Order=" + order + "\n";
    const QString path = Path() + name;
    // The name may hold a folder: for "Sub/guide.ui" everything before the last slash is created
    // first.
    QDir().mkpath(path.left(path.lastIndexOf(u'/')));
    WriteTestFile(path, text);
  }
};

QStringList HelpEntryNames(const std::vector<THelpMenuEntry>& entries) {
  QStringList names;
  for (const THelpMenuEntry& entry : entries) names << entry.Name;
  return names;
}

}  // namespace

TEST(MenuPath, LevelsSplitAtEverySeparatorTrimmedAndWithoutEmptyOnes) {
  // The bar and both slashes separate alike, and blanks around a level go. In the second case the
  // doubled backslash would give an empty level, which is dropped: A, B, D.
  struct {
    const char* Path;
    QStringList Levels;
  } const cases[] = {
      {"A/B|C", {"A", "B", "C"}},
      {" A \\ B\\\\D ", {"A", "B", "D"}},
      {"Single", {"Single"}},
      {"|/\\", {}},
      {"", {}},
  };
  for (const auto& c : cases) EXPECT_EQ(SplitMenuPath(QString::fromUtf8(c.Path)), c.Levels) << c.Path;
}

TEST(HelpMenuEntries, OrderNumbersSortThenTheOrderListMovesEntries) {
  THelpFolder help;
  help.Description("twenty.ui", "20");
  help.Description("none.ui", "");
  help.Description("ten.ui", "10");
  std::vector<THelpMenuEntry> entries = CollectHelpMenuEntries(help.Path());
  ASSERT_EQ(entries.size(), 3u);
  OrderHelpMenuEntries(entries, {});
  EXPECT_EQ(HelpEntryNames(entries), (QStringList{"TEN.UI", "TWENTY.UI", "NONE.UI"}));
  // A description without an Order line gets the largest number and so sorts behind 10 and 20.
  EXPECT_EQ(entries[2].Order, INT32_MAX);

  help.Description("minus.ui", "-5");
  entries = CollectHelpMenuEntries(help.Path());
  OrderHelpMenuEntries(entries, {});
  EXPECT_EQ(HelpEntryNames(entries), (QStringList{"MINUS.UI", "TEN.UI", "TWENTY.UI", "NONE.UI"}));

  // The first line names the third entry: it goes to the top. A line naming
  // no description keeps its place all the same.
  entries = CollectHelpMenuEntries(help.Path());
  OrderHelpMenuEntries(entries, {"twenty.ui", "missing.ui", "none.UI"});
  EXPECT_EQ(HelpEntryNames(entries), (QStringList{"TWENTY.UI", "MINUS.UI", "NONE.UI", "TEN.UI"}));
}

TEST(HelpMenuEntries, SubfolderDescriptionsAndHiddenOnes) {
  THelpFolder help;
  help.Description("Sub/guide.ui", "1", "A/B");
  help.Description("nomenu.ui", "2", "");
  help.Description("nofile.ui", "3", "Docs|Y", "");
  // This one has both File and Menu, so only its leading dot can keep it out of the list below.
  WriteTestFile(help.Path() + ".hidden.ui", "[Main]\nFile=a\nMenu=b\n");
  std::vector<THelpMenuEntry> entries = CollectHelpMenuEntries(help.Path());
  OrderHelpMenuEntries(entries, {});
  ASSERT_EQ(HelpEntryNames(entries), (QStringList{"SUB/GUIDE.UI", "NOMENU.UI", "NOFILE.UI"}));
  EXPECT_FALSE(entries[0].Hidden);
  EXPECT_EQ(entries[0].MenuText, QStringLiteral("A/B"));
  // Lacking either Menu or File hides an entry but does not remove it: it keeps its place in the
  // order.
  EXPECT_TRUE(entries[1].Hidden);
  EXPECT_TRUE(entries[2].Hidden);
  // The description is found again from its upper-case name.
  EXPECT_EQ(HelpDescriptionPath(help.Path(), entries[0].Name), help.Path() + "Sub/guide.ui");
}

TEST(HelpMenuEntries, TheOrderListFileAndTheDocumentTargets) {
  THelpFolder help;
  WriteTestFile(help.Path() + "HelpSeq.lst", "b.ui\na.ui\n");
  EXPECT_EQ(ReadHelpOrderList(help.Path(), QString()), (QStringList{"b.ui", "a.ui"}));
  WriteTestFile(help.Path() + "own.lst", "c.ui\n");
  EXPECT_EQ(ReadHelpOrderList(help.Path(), help.Path() + "own.lst"), QStringList{"c.ui"});
  // A named list that does not exist falls back to the folder's.
  EXPECT_EQ(ReadHelpOrderList(help.Path(), help.Path() + "gone.lst").size(), 2);
  EXPECT_TRUE(ReadHelpOrderList(help.Path() + "none/", QString()).isEmpty());

  EXPECT_EQ(HelpDocumentTarget("/h/Sub/x.ui", "https://example.org/a"),
            QStringLiteral("https://example.org/a"));
  // A relative target starts at the folder of the description, not at the help folder, and its
  // backslashes become slashes.
  EXPECT_EQ(HelpDocumentTarget("/h/Sub/x.ui", "docs/a\\b.pdf"), QStringLiteral("/h/Sub/docs/a/b.pdf"));
  EXPECT_FALSE(IsWebLink("HTTPS://example.org"));
}

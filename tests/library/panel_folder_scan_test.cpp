// Pages and objects of the panel tree.

#include <gtest/gtest.h>

#include "library/panel_folder_scan.h"
#include "library_fixture.h"

namespace {

class PanelFolderScan : public LibraryFixture {
 protected:
  // Takes a path relative to the panel root and returns the full one. The default text only makes
  // the file non-empty; tests pass their own text where the content matters.
  QString Panel(const QString& relative, const std::string& text = "x") {
    const QString path = panel_ + relative;
    EXPECT_TRUE(WriteFile(path, QByteArray::fromStdString(text)));
    return path;
  }
  // Scans one page with the object masks. An empty id means no configuration, so nothing is
  // filtered by visibility.
  QStringList Objects(const QString& page, const QString& id = QString()) {
    TPanelScanOptions options;
    options.Masks = PanelObjectMasks();
    options.ConfigurationId = id;
    QStringList result;
    ScanPanelFolders(panel_ + page, result, options);
    return result;
  }
};

TEST_F(PanelFolderScan, ObjectsFollowTheOrderListAndSubFoldersStandInTheirPlace) {
  Panel(QStringLiteral("P/A.blk"));
  Panel(QStringLiteral("P/B.blk"));
  Panel(QStringLiteral("P/C.blk"));
  // "Gone" has no file and is skipped. C is not in the list and follows after the listed names.
  Panel(QStringLiteral("P/order.lst"), "B\r\nGone\r\nA\r\n");
  EXPECT_EQ(Objects(QStringLiteral("P")), (QStringList{"B.blk", "A.blk", "C.blk"}));

  Panel(QStringLiteral("P/Sub/Y.blk"));
  Panel(QStringLiteral("P/Sub/X.zpx"));
  Panel(QStringLiteral("P/Sub/order.lst"), "Y\r\n");
  Panel(QStringLiteral("P/Hidden/Z.blk"));
  // This file alone keeps Z.blk out of the result: a folder holding it is passed over.
  Panel(QStringLiteral("P/Hidden/@service.def"));
  // Sub now stands between B and A, so its objects are put there, in the order of its own list: Y
  // is listed, X comes after it.
  Panel(QStringLiteral("P/order.lst"), "B\r\nSub\r\nA\r\n");
  EXPECT_EQ(Objects(QStringLiteral("P")), (QStringList{"B.blk", "Y.blk", "X.zpx", "A.blk", "C.blk"}));
}

TEST_F(PanelFolderScan, ALinkBesideAnObjectOfItsNameIsLeftOut) {
  Panel(QStringLiteral("P/X.blk"));
  Panel(QStringLiteral("P/X.pth"), (panel_ + QStringLiteral("P/X.blk")).toStdString());
  Panel(QStringLiteral("P/Only.pth"), (panel_ + QStringLiteral("P/X.blk")).toStdString());
  // X.pth gives way to X.blk, while Only.pth has no object of its name and stays. Objects come
  // before links here, although "Only" sorts before "X".
  EXPECT_EQ(Objects(QStringLiteral("P")), (QStringList{"X.blk", "Only.pth"}));
}

TEST_F(PanelFolderScan, TheConfigurationFiltersObjectsButNotSubFolders) {
  Panel(QStringLiteral("P/On.blk"));
  Panel(QStringLiteral("P/Off.blk"));
  Panel(QStringLiteral("P/Off.cfd"), "std_a=0\r\n");
  // Hides the folder by default, yet its objects are still scanned and judged by their own lists:
  // In.blk has none and shows, Out.blk is hidden by its own "*=0".
  Panel(QStringLiteral("P/Sub.cfg"), "*=0\r\n");
  Panel(QStringLiteral("P/Sub/In.blk"));
  Panel(QStringLiteral("P/Sub/Out.blk"));
  Panel(QStringLiteral("P/Sub/Out.cfg"), "*=0\r\n");
  EXPECT_EQ(Objects(QStringLiteral("P"), QStringLiteral("std_a")), (QStringList{"On.blk", "In.blk"}));
  // Without a configuration id the same lists hide nothing.
  EXPECT_EQ(Objects(QStringLiteral("P")), (QStringList{"Off.blk", "On.blk", "In.blk", "Out.blk"}));
}

TEST_F(PanelFolderScan, PagesLeaveServiceFoldersOutAndCarryDisplayNames) {
  Panel(QStringLiteral("Math/A.blk"));
  Panel(QStringLiteral("Math/libname.lst"), "Математика\r\n");
  Panel(QStringLiteral("Basic/A.blk"));
  Panel(QStringLiteral("Service/service.def"));
  Panel(QStringLiteral("order.lst"), "Math\r\n");
  TPanelScanOptions options;
  options.Pages = true;
  options.Masks = {QStringLiteral("*.*")};
  QStringList captions;
  // Captions run parallel to the pages: entry i names page i, from libname.lst if the folder has
  // one, else by the folder name.
  options.Captions = &captions;
  QStringList pages;
  ScanPanelFolders(panel_, pages, options);
  EXPECT_EQ(pages, (QStringList{"Math", "Basic"}));
  EXPECT_EQ(captions, (QStringList{QStringLiteral("Математика"), "Basic"}));
  // A missing folder gives nothing.
  ScanPanelFolders(panel_ + QStringLiteral("None"), pages, options);
  // Both lists still held the two pages of the previous scan, so this also shows that a scan
  // empties them first.
  EXPECT_TRUE(pages.isEmpty());
  EXPECT_TRUE(captions.isEmpty());
}

// Masks match whole names without regard to case: a suffix after a star
// alone, any other mask as a wildcard pattern.
TEST_F(PanelFolderScan, MasksMatchWholeNamesWithoutRegardToCase) {
  for (const char* name : {"A.blk", "b.BLK", "Ab.blk", "A.blk.txt", "Ablk", "c.zpx"})
    Panel(QStringLiteral("P/") + QString::fromLatin1(name));
  // "?.blk" wants exactly one character before the dot, so Ab.blk fails. "*.*" takes Ablk too,
  // though it has no dot. "*[kx]" looks at the last character: A.blk.txt ends in "t" and is the
  // only name left out.
  const struct {
    const char* Mask;
    QStringList Expected;
  } cases[] = {
      {"*.Blk", {"A.blk", "Ab.blk", "b.BLK"}},
      {"?.blk", {"A.blk", "b.BLK"}},
      {"a*", {"A.blk", "A.blk.txt", "Ab.blk", "Ablk"}},
      {"*", {"A.blk", "A.blk.txt", "Ab.blk", "Ablk", "b.BLK", "c.zpx"}},
      {"*.*", {"A.blk", "A.blk.txt", "Ab.blk", "Ablk", "b.BLK", "c.zpx"}},
      {"*[kx]", {"A.blk", "Ab.blk", "Ablk", "b.BLK", "c.zpx"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Mask);
    TPanelScanOptions options;
    options.Masks = {QString::fromLatin1(c.Mask)};
    QStringList result;
    ScanPanelFolders(panel_ + QStringLiteral("P"), result, options);
    EXPECT_EQ(result, c.Expected);
  }
}

}  // namespace

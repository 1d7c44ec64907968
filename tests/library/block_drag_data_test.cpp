// The block drag record, the library's clipboard bytes and the shared state
// of the library windows.

#include <gtest/gtest.h>

#include <QMimeData>

#include <memory>
#include <string>

#include "library/block_drag_data.h"
#include "library/lib_forms_list.h"
#include "library/lib_image_list.h"

namespace {

// Three entries with one folder among them: the text lists all three paths, while the number
// before it is 2, the entries that are not folders. The folder shows up just as the 1 in the
// second byte. The last four bytes of the header hold the text length, low byte first: three times
// "pN\r\n" is 12, or 0c.
TEST(LibraryClipboardBytes, FoldersCountOnlyInTheFlag) {
  const std::vector<TLibraryClipboardEntry> entries{
      {QStringLiteral("p1"), false}, {QStringLiteral("p2"), true}, {QStringLiteral("p3"), false}};
  const std::string text = "p1\r\np2\r\np3\r\n";
  // The explicit length is needed because the literal starts with a zero byte; without it the
  // string would be empty.
  std::string expected("\x00\x01\x02\x00\x00\x00", 6);
  expected += std::string("\x0c\x00\x00\x00", 4) + text;
  EXPECT_EQ(LibraryClipboardBytes(entries, false).toStdString(), expected);
  // The second argument changes the first byte and nothing else.
  expected[0] = '\x01';
  EXPECT_EQ(LibraryClipboardBytes(entries, true).toStdString(), expected);
}

// Acceptance is decided first: a refused drag shows the no-drop cursor with or without an image.
// An accepted one shows the drag cursor until an image is set, then the default cursor.
TEST(BlockDragData, CursorFollowsAcceptanceAndImage) {
  TBlockDragObjectData data;
  TLibImageList images(32, 32);
  images.Add(QImage(32, 32, QImage::Format_ARGB32));
  EXPECT_EQ(data.GetDragCursor(false), kDragCursorNoDrop);
  EXPECT_EQ(data.GetDragCursor(true), kDragCursorDrag);
  data.SetDragImage(&images, 0, 16, 16);
  EXPECT_EQ(data.GetDragCursor(true), kDragCursorDefault);
  EXPECT_EQ(data.GetDragCursor(false), kDragCursorNoDrop);
  // An index outside the list: no image, the hot spot as it was.
  data.SetDragImage(&images, 1, 3, 3);
  // The list holds one image, so index 0 is its last valid one. Index 1 also drops the image set
  // before, which is why the cursor goes back to the drag one below.
  EXPECT_EQ(data.GetDragImages(), nullptr);
  EXPECT_EQ(data.HotSpotX, 16);
  EXPECT_EQ(data.GetDragCursor(true), kDragCursorDrag);
}

// Reset does nothing while Keep is set. Afterwards it clears Kind but leaves Paths and AnyFolder,
// so the mime data can still be made from the record after a reset.
TEST(BlockDragData, ResetKeepsPathsAndWaitsWhileKept) {
  TBlockDragObjectData data;
  data.Kind = 1;
  data.Paths = QStringList{QStringLiteral("/lib/A.blk")};
  data.AnyFolder = true;
  data.Keep = true;
  data.Reset();
  EXPECT_EQ(data.Kind, 1);
  data.Keep = false;
  data.Reset();
  EXPECT_EQ(data.Kind, 0);
  EXPECT_EQ(data.Paths, QStringList{QStringLiteral("/lib/A.blk")});
  EXPECT_TRUE(data.AnyFolder);
  // The caller owns the returned object. A single path is stored without a line end.
  std::unique_ptr<QMimeData> mime(data.MakeMimeData());
  EXPECT_EQ(mime->data(QString::fromLatin1(kLibraryBlockFilesMime)), QByteArray("/lib/A.blk"));
}

// Writes each call into a log shared by all windows, so one string shows the order of calls across
// them.
class TFakeLibraryWindow : public TLibraryWindowLink {
 public:
  explicit TFakeLibraryWindow(std::string* log, char name) : log_(log), name_(name) {}
  void RebuildTree(bool, bool) override { *log_ += std::string("rebuild ") + name_ + " "; }
  // The receiver stands before "<" and the source after it. The cast holds because these tests put
  // no other kind of window into the list.
  void CopyTreeFrom(TLibraryWindowLink* other) override {
    *log_ += std::string("copy ") + name_ + "<" + static_cast<TFakeLibraryWindow*>(other)->name_ + " ";
  }
  void ShowLockState(bool locked) override { *log_ += std::string("lock ") + name_ + (locked ? "1 " : "0 "); }
  void UpdatePasteCommand() override {}

 private:
  // Not owned; the string must outlive the window.
  std::string* log_;
  char name_;
};

TEST(LibFormsList, ChangesInOneWindowRebuildTheFirstOtherAndCopyIntoTheRest) {
  std::string log;
  TFakeLibraryWindow a(&log, 'A'), b(&log, 'B'), c(&log, 'C');
  // The first join creates the shared state, which starts locked.
  TLibFormsList& list = JoinLibFormsList(&a);
  EXPECT_TRUE(list.Locked);
  list.RefreshOthers(&a);
  // With no other window there is nothing to refresh.
  EXPECT_EQ(log, "");
  JoinLibFormsList(&b);
  JoinLibFormsList(&c);
  JoinLibFormsList(&b);
  // The second join of B did not add it again.
  EXPECT_EQ(list.Windows.size(), 3);
  list.RefreshOthers(&b);
  // B made the change and is left alone. A, the first other window, rebuilds its tree, and C
  // copies the result from A.
  EXPECT_EQ(log, "rebuild A copy C<A ");
  log.clear();
  list.Locked = false;
  list.ApplyLock();
  // Unlike a refresh, this reaches every window in join order, and each shows the lock state
  // before it rebuilds.
  EXPECT_EQ(log, "lock A0 rebuild A lock B0 rebuild B lock C0 rebuild C ");
  // The last window to go frees the shared state; the next one starts locked.
  LeaveLibFormsList(&a);
  LeaveLibFormsList(&b);
  ASSERT_NE(LibFormsList(), nullptr);
  // From here on "list" refers to freed state and must not be used.
  LeaveLibFormsList(&c);
  EXPECT_EQ(LibFormsList(), nullptr);
  EXPECT_TRUE(JoinLibFormsList(&a).Locked);
  // The state is shared by the whole process, so the test leaves none behind.
  LeaveLibFormsList(&a);
}

}  // namespace

// Single blocks saved to files and inserted from them through the scheme
// window: which dialog is asked for, what is written, where an inserted
// block lands, and that a cancelled dialog changes nothing.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QMenu>
#include <QTemporaryDir>

#include <string>
#include <vector>

#include "../editor/editor_test_scheme.h"
#include "../shell_ui/menu_click.h"
#include "connections/bus_port_block.h"
#include "editor/sys_undo_holder.h"
#include "editor/sys_win_shell_host.h"
#include "editor/ui/scheme_window_hosts.h"
#include "editor/ui/sys_win_form.h"
#include "foundation/global_data_directory.h"
#include "foundation/installed_slot.h"
#include "scheme_files/scheme_file_writer.h"
#include "scheme/subsystem_window_hooks.h"
#include "tests/editor_ui/fake_sys_win_shell_host.h"
#include "tests/scheme_files/scheme_file_test_support.h"
#include "tests/common/sys_win_form_peer.h"

namespace {

// Saves single blocks to files and inserts them again through a real scheme window, with a fake
// shell host answering the file dialogs. The host's Answer is the chosen path, an empty one means
// cancel, and Calls records which dialog was asked for. Each test starts from a shown root scheme
// whose only child is Sub. Results are read from the files on disk, the root's list of children
// and the top of the undo holder.
class SysWinBlockFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir_.isValid());
    InstallSchemeWindowHosts();
    // The undo holder is shared beyond this fixture, so TearDown sets its size back to 0.
    SysUndoHolder().SetSize(10);
    root_ = new TMacroBlock(nullptr, "root", false);
    SetEditorTestWorkspace(root_, 2000, 1500);
    root_->WinWidth = 600;
    root_->WinHeight = 400;
    sub_ = new TMacroBlock(root_, "Sub", false);
    SetEditorTestWorkspace(sub_, 300, 200);
    AddEditorTestBlock(sub_, "Inner", 10, 10);
    root_->ShowWindow();
    QApplication::processEvents();
    window_ = root_->Window;
    ASSERT_NE(window_, nullptr);
  }
  // The scheme is deleted while the window hooks are still installed. The fake shell host also
  // outlives it, since members are destroyed after TearDown.
  void TearDown() override {
    delete root_;
    SysUndoHolder().SetSize(0);
    InstallSubsystemWindowHooks(nullptr);
  }
  // A file that cannot be opened gives an empty array, so a missing file fails the comparison.
  static QByteArray Head(const QString& path, int n) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.read(n) : QByteArray();
  }

  QTemporaryDir dir_;
  TFakeSysWinShellHost shell_;
  // Declared after shell_, so it is destroyed first and the host is uninstalled while the fake
  // still exists.
  const TInstallScope<TSysWinShellHost*> shellInstalled_{InstallSysWinShellHost, &shell_};
  TMacroBlock* root_ = nullptr;
  TMacroBlock* sub_ = nullptr;
  TSysWinForm* window_ = nullptr;
};

TEST_F(SysWinBlockFiles, ASubsystemIsSavedAsATextSchemeAndABusPortNotAtAll) {
  const QString file = dir_.filePath("sub.zpx");
  shell_.Answer = file;
  auto* port = new TBusPortBlock(root_, "BP");
  port->SetSelected(1);  // first in child order is Sub, not selected yet
  window_->M_SaveSingleBlockClick();
  // The bus port is turned down before any file dialog is asked for.
  EXPECT_TRUE(shell_.Calls.empty());
  EXPECT_FALSE(QFile::exists(file));
  port->SetSelected(2);
  sub_->SetSelected(1);
  window_->M_SaveSingleBlockClick();
  EXPECT_EQ(shell_.Calls, std::vector<std::string>{"save scheme"});
  // Twelve bytes are the 3-byte UTF-8 mark and 9 characters. The literal is split because the E
  // would otherwise be read as another hex digit of \xBF.
  EXPECT_EQ(Head(file, 12), QByteArray("\xEF\xBB\xBF" "EXPSYSUT8"));
  // A cancelled dialog writes nothing.
  shell_.Answer.clear();
  // The earlier save left this file; with it gone, finding it again would mean a new write.
  QFile::remove(file);
  window_->M_SaveSingleBlockClick();
  EXPECT_FALSE(QFile::exists(file));
  // The window's menu item and the context menu's run the same command.
  shell_.Answer = file;
  // QAction::trigger does nothing on a disabled action, so the controls are first brought up to
  // date with the selection.
  window_->UpdateControls(true);
  for (QAction* item : {static_cast<QAction*>(window_->Widgets().M_SaveSingleBlock),
                        window_->PopupItem("M_SaveSingleBlock1")}) {
    ASSERT_NE(item, nullptr);
    QFile::remove(file);
    item->trigger();
    EXPECT_EQ(Head(file, 12), QByteArray("\xEF\xBB\xBF" "EXPSYSUT8")) << item->objectName().toStdString();
  }
}

TEST_F(SysWinBlockFiles, AnInsertedBlockLandsAtTheClickInSchemeUnits) {
  TFileTestCreation creation;
  const QString file = dir_.filePath("part.blk");
  {
    // The inner scope closes the file, and so flushes it, before the window reads it.
    QFile out(file);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write("EXPBLKUT8\r\ninput name \"Stored\"\r\n begin\r\n end\r\n");
  }
  window_->SetZoom(200, -1, -1, true, false);
  // With snapping on, the grid could shift the position checked below.
  root_->EditorFlags &= ~uint32_t(efSnap);
  const int32_t undoTop = SysUndoHolder().Top;
  TBlock* block = window_->InsertBlockFromFile(300, 200, file);
  ASSERT_NE(block, nullptr);
  EXPECT_EQ(block->Parent, root_);
  // At 200 percent the click at 300, 200 is halved to 150, 100.
  EXPECT_EQ(block->X, 150);
  EXPECT_EQ(block->Y, 100);
  EXPECT_EQ(block->Selected, 1);
  // The inserted block takes the selection over from the others.
  EXPECT_EQ(sub_->Selected, 2);
  EXPECT_EQ(SysUndoHolder().Top, undoTop + 1);
  EXPECT_TRUE(shell_.Calls.empty());  // the file was given
}

TEST_F(SysWinBlockFiles, ACancelledOpenDialogChangesNothing) {
  const int32_t undoTop = SysUndoHolder().Top;
  window_->M_BlockFromFile1Click();
  EXPECT_EQ(shell_.Calls, std::vector<std::string>{"open"});
  // The context menu's item asks the same way.
  QAction* item = window_->PopupItem("M_BlockFromFile");
  ASSERT_NE(item, nullptr);
  item->trigger();
  EXPECT_EQ(shell_.Calls, (std::vector<std::string>{"open", "open"}));
  int children = 0;
  for (TBlock* b = root_->FirstChild; b; b = b->Next) ++children;
  // Sub is still the only child after both cancelled dialogs.
  EXPECT_EQ(children, 1);
  EXPECT_EQ(SysUndoHolder().Top, undoTop);
}

TEST_F(SysWinBlockFiles, TheEditMenusLoadItemInsertsTheChosenFileInTheMiddleOfTheView) {
  TFileTestCreation creation;
  const QString file = dir_.filePath("part.blk");
  {
    QFile out(file);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write("EXPBLKUT8\r\ninput name \"Stored\"\r\n begin\r\n end\r\n");
  }
  shell_.Answer = file;
  root_->EditorFlags &= ~uint32_t(efSnap);
  // Far from the view: the context menu's point is not taken.
  SysWinState(*window_).DownX = 1900;
  // This point lies inside the 2000 x 1500 field but far outside the 600 x 400 window, so a block
  // placed there would fail the bounds below.
  SysWinState(*window_).DownY = 1400;
  QAction* load = nullptr;
  for (QAction* item : window_->Widgets().M_Create->actions())
    if (item->objectName() == QStringLiteral("M_BlockFromFile1")) load = item;
  ASSERT_NE(load, nullptr);
  EXPECT_EQ(load->text(), QStringLiteral("Загрузить..."));
  ClickMenuItem(window_->Widgets().M_Create, load);
  EXPECT_EQ(shell_.Calls, std::vector<std::string>{"open"});
  // Sub was the only child, so any other one is the inserted block.
  TBlock* inserted = nullptr;
  for (TBlock* b = root_->FirstChild; b; b = b->Next)
    if (b != sub_) inserted = b;
  ASSERT_NE(inserted, nullptr);
  // Comparing scheme units with viewport pixels directly needs zoom 1 and an unscrolled view; a
  // test that changes either must convert first.
  const QSize view = window_->Widgets().ScrollBox1->viewport()->size();
  EXPECT_GE(inserted->X, 0);
  EXPECT_LT(inserted->X, view.width());
  EXPECT_GE(inserted->Y, 0);
  EXPECT_LT(inserted->Y, view.height());
}

// A record left in the temporary globals before the save does not go into
// the block file, and none is left after it.
TEST_F(SysWinBlockFiles, ASavedBlockCarriesNoGlobalsLeftFromBefore) {
  const QString file = dir_.filePath("sub.zpx");
  shell_.Answer = file;
  GlobalDataDirectory.Store("Stale", "kind", true);
  sub_->SetSelected(1);
  window_->M_SaveSingleBlockClick();
  QFile saved(file);
  // Opening must succeed, or the search below would pass on empty data.
  ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
  EXPECT_FALSE(saved.readAll().contains("Stale"));
  // The save leaves the shared directory empty, the stale record included.
  EXPECT_EQ(GlobalDataDirectory.Count(), 0);
  // A failed expectation does not stop the test, so this keeps a leftover record from reaching
  // later ones.
  GlobalDataDirectory.Clear();
}

}  // namespace

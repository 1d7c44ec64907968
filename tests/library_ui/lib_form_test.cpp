// The library window: its trees, its list, its lock and the start of drags.

#include <gtest/gtest.h>

#include <QAction>
#include <QClipboard>
#include <QDir>
#include <QGuiApplication>
#include <QLabel>
#include <QMimeData>
#include <QMenu>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>

#include <memory>

#include "foundation/installed_slot.h"
#include "library/block_drag_data.h"
#include "library/library_host.h"
#include "library/list_view_data.h"
#include "library/ui/block_panel_form.h"
#include "library/ui/lib_form.h"
#include "library_ui_fixture.h"
#include "scheme_files/clipboard_content.h"
#include "tests/library_ui/fake_library_host.h"

namespace {

// Drives a shown TLibForm over folders that the tests fill, and checks its trees, list, lock,
// clipboard commands and drag start. Open comes after the files and the panel form a test needs,
// so that the window's first list already reflects them. Tests then act through GoTo, actions or
// mouse events and read the result back by caption, with ListCaptions, Children and ListItem. The
// fake host takes the place of the main window: its fields let service folders through, count
// configuration edits and supply the configuration menu.
class LibraryWindow : public LibraryUiFixture {
 protected:
  void SetUp() override {
    LibraryUiFixture::SetUp();
  }
  void TearDown() override {
    form.reset();
    panelForm.reset();
    LibraryUiFixture::TearDown();
  }
  void Open() {
    form = std::make_unique<TLibForm>();
    form->show();
    QApplication::processEvents();
  }
  QStringList Children(QTreeWidgetItem* node) {
    QStringList names;
    for (int i = 0; i < node->childCount(); ++i) names.append(node->child(i)->text(0));
    return names;
  }
  QStringList ListCaptions(int column = 0) {
    QStringList names;
    for (int i = 0; i < form->ListView1->topLevelItemCount(); ++i)
      names.append(form->ListView1->topLevelItem(i)->text(column));
    return names;
  }
  // Returns nullptr when no caption fits, and callers use the result at once, so an object must be
  // listed before it is asked for.
  QTreeWidgetItem* ListItem(const QString& caption) {
    for (int i = 0; i < form->ListView1->topLevelItemCount(); ++i)
      if (form->ListView1->topLevelItem(i)->text(0) == caption) return form->ListView1->topLevelItem(i);
    return nullptr;
  }
  TFakeLibraryHost host;
  const TInstallScope<TLibraryHost*> hostInstalled{InstallLibraryHost, &host};
  std::unique_ptr<TBlockPanelForm> panelForm;
  std::unique_ptr<TLibForm> form;
};

TEST_F(LibraryWindow, TheTreeFollowsTheOrderListAndLeavesServiceFoldersOut) {
  // service.def marks Svc as a service folder: it and its subfolder stay out until the host allows
  // them.
  for (const char* name : {"A/x.blk", "B/x.blk", "C/x.blk", "Svc/service.def", "Svc/Deep/x.blk"})
    Lib(QString::fromLatin1(name));
  Open();
  QTreeWidgetItem* libRoot = form->TreeView1->topLevelItem(0);
  EXPECT_EQ(libRoot->text(0), QStringLiteral("Библиотеки"));
  EXPECT_EQ(form->TreeView1->topLevelItem(1)->text(0), QStringLiteral("Панель блоков"));
  EXPECT_EQ(Children(libRoot), (QStringList{"A", "B", "C"}));
  EXPECT_EQ(ListCaptions(), (QStringList{"A", "B", "C"}));
  // The list names B and A; C is not in it and follows them.
  Lib(QStringLiteral("order.lst"), "B\r\nA\r\n");
  form->RebuildTree(true, false);
  EXPECT_EQ(Children(form->TreeView1->topLevelItem(0)), (QStringList{"B", "A", "C"}));
  host.Allow = true;
  form->RebuildTree(true, false);
  EXPECT_EQ(Children(form->TreeView1->topLevelItem(0)), (QStringList{"B", "A", "C", "Svc"}));
  // Svc, absent from the order list too, comes last at index 3, and its own folder Deep appears
  // with it.
  EXPECT_EQ(Children(form->TreeView1->topLevelItem(0)->child(3)), QStringList{"Deep"});
}

TEST_F(LibraryWindow, PanelPagesShowTheirDisplayNamesAndAreFoundByFolderName) {
  Panel(QStringLiteral("Math/Sum.blk"));
  Panel(QStringLiteral("Math/libname.lst"), "Математика\r\n");
  Open();
  // The caption joins the text of libname.lst with the folder name, while GoTo below takes Math,
  // the folder name alone.
  EXPECT_EQ(Children(form->TreeView1->topLevelItem(1)), QStringList{QStringLiteral("Математика (\\Math)")});
  ASSERT_TRUE(form->GoTo(1, QString(), false));
  EXPECT_EQ(ListCaptions(), QStringList{QStringLiteral("Математика (\\Math)")});
  EXPECT_TRUE(form->IsReportView());
  ASSERT_TRUE(form->GoTo(1, QStringLiteral("Math"), false));
  EXPECT_EQ(form->GetFolderPath(), panel_ + QStringLiteral("Math"));
  EXPECT_EQ(ListCaptions(), QStringList{"Sum"});
  // A path that is not in the tree stops at the last folder found.
  ASSERT_TRUE(form->GoTo(1, QStringLiteral("Math\\..\\..\\etc"), false));
  EXPECT_EQ(form->RelPath, QStringLiteral("Math"));
  EXPECT_EQ(form->GetFolderPath(), panel_ + QStringLiteral("Math"));
  ASSERT_TRUE(form->GoTo(0, QString(), false));
  EXPECT_FALSE(form->IsReportView());
}

TEST_F(LibraryWindow, LinksBesideObjectsAndHiddenObjectsWhileLockedAreNotListed) {
  const QString gain = Lib(QStringLiteral("Gain.blk"));
  Lib(QStringLiteral("Gain.pth"), gain.toStdString());
  Lib(QStringLiteral("Alone.pth"), gain.toStdString());
  Lib(QStringLiteral("Sys.zpx"));
  Lib(QStringLiteral("Hidden.blk"));
  // The value 0 under usr_config1 hides the object in that configuration, which is made current
  // below; Gain has no such file and stays listed.
  Lib(QStringLiteral("Hidden.cfg"), "usr_config1=0\r\n");
  Lib(QStringLiteral("Std.blk"));
  Lib(QStringLiteral("Std.std"), "\xEF\xBB\xBFstd");
  Panel(QStringLiteral("usr_config1.cfn"), "Name=Mine\r\n");
  // Configurations are loaded before the panel form picks one by name, and both steps come before
  // Open, so the first list is already filtered.
  ASSERT_TRUE(BlockPanelConfigs().Load(panel_));
  panelForm = std::make_unique<TBlockPanelForm>();
  panelForm->SetConfiguration(QStringLiteral("usr_config1"), false);
  Open();
  EXPECT_TRUE(LibFormsList()->Locked);
  EXPECT_EQ(ListCaptions(), (QStringList{"Alone", "Gain", "Std", "Sys"}));
  // Unlocked: listed, marked in the report view's second column.
  LibUiClick(form->ToolBar1->widgetForAction(form->Action("TB_ReadOnly")));
  EXPECT_FALSE(LibFormsList()->Locked);
  EXPECT_FALSE(form->Action("TB_ReadOnly")->isChecked());
  EXPECT_EQ(ListCaptions(), (QStringList{"Alone", "Gain", "Hidden", "Std", "Sys"}));
  EXPECT_EQ(ListItem(QStringLiteral("Hidden"))->text(1), QStringLiteral("(скрытый)"));
  EXPECT_EQ(ListItem(QStringLiteral("Std"))->text(1), QStringLiteral("(стандартный)"));
  EXPECT_EQ(ListItem(QStringLiteral("Gain"))->text(1), QString());
  // The status bar tells the one selected object.
  ListItem(QStringLiteral("Hidden"))->setSelected(true);
  EXPECT_EQ(form->StatusBar1->text(), QStringLiteral("Hidden (блок, скрытый)"));
  // setSelected adds to the selection instead of replacing it, so two objects are now selected and
  // the text turns from a name into a count.
  ListItem(QStringLiteral("Std"))->setSelected(true);
  EXPECT_EQ(form->StatusBar1->text(), QStringLiteral("Выделено: 2"));
  // The Cut command waits for unprotected objects.
  EXPECT_FALSE(form->Action("M_Cut")->isEnabled());
  // Std is standard and blocks Cut; Hidden, still selected after Std is dropped, does not.
  ListItem(QStringLiteral("Std"))->setSelected(false);
  EXPECT_TRUE(form->Action("M_Cut")->isEnabled());
}

TEST_F(LibraryWindow, ADragStartsOnlyBeyondFivePixels) {
  Lib(QStringLiteral("Gain.blk"));
  Lib(QStringLiteral("Sum.blk"));
  Open();
  QStringList dragged;
  int32_t cursor = 0;
  // The runner replaces the real drag and runs inside the mouse move, so what holds during the
  // drag alone, such as the cursor, is read here.
  form->DragRunner = [&](QMimeData* data) {
    dragged = QString::fromUtf8(data->data(QString::fromLatin1(kLibraryBlockFilesMime))).split(u'\n');
    cursor = BlockDragData.GetDragCursor(true);
  };
  QWidget* viewport = form->ListView1->viewport();
  const QPoint at = form->ListView1->visualItemRect(ListItem(QStringLiteral("Gain"))).center();
  LibUiMouse(viewport, QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton, at);
  // Five pixels from the press is not yet a drag; the sixth starts it.
  LibUiMouse(viewport, QEvent::MouseMove, Qt::NoButton, Qt::LeftButton, at + QPoint(5, 0));
  EXPECT_TRUE(dragged.isEmpty());
  LibUiMouse(viewport, QEvent::MouseMove, Qt::NoButton, Qt::LeftButton, at + QPoint(6, 0));
  LibUiMouse(viewport, QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton, at + QPoint(6, 0));
  EXPECT_EQ(dragged, QStringList{lib_ + QStringLiteral("Gain.blk")});
  EXPECT_EQ(cursor, kDragCursorDefault);  // one object: its own picture
  // The drag has ended: the record is back to kind 0, the paths kept.
  EXPECT_EQ(BlockDragData.Kind, 0);
  EXPECT_FALSE(form->Dragging);
  EXPECT_EQ(BlockDragData.Paths, QStringList{lib_ + QStringLiteral("Gain.blk")});
}

TEST_F(LibraryWindow, RefreshingKeepsTheSelectionAndAnotherFolderClearsIt) {
  Lib(QStringLiteral("Sub/In.blk"));
  Lib(QStringLiteral("Gain.blk"));
  Lib(QStringLiteral("Sum.blk"));
  Open();
  ListItem(QStringLiteral("Sum"))->setSelected(true);
  form->FillList(true);
  ASSERT_EQ(form->SelectedItems().size(), 1);
  EXPECT_EQ(form->SelectedItems().first()->text(0), QStringLiteral("Sum"));
  // Folders first, then names without regard to case.
  EXPECT_EQ(ListCaptions(), (QStringList{"Sub", "Gain", "Sum"}));
  ASSERT_TRUE(form->GoTo(0, QStringLiteral("Sub"), true));
  EXPECT_TRUE(form->SelectedItems().isEmpty());
  EXPECT_TRUE(form->Action("TB_Up")->isEnabled());
  LibUiClick(form->ToolBar1->widgetForAction(form->Action("TB_Up")));
  EXPECT_EQ(form->RelPath, QString());
  EXPECT_TRUE(form->SelectedItems().isEmpty());
}

TEST_F(LibraryWindow, AMissingRootFolderNotCreatedLeavesNoNodeSelected) {
  Lib(QStringLiteral("Gain.blk"));
  Open();
  ASSERT_TRUE(form->GoTo(0, QString(), false));
  // With the folder in place the node is selected, so the empty selection further down comes from
  // the refusal.
  ASSERT_FALSE(form->TreeView1->selectedItems().isEmpty());
  ASSERT_TRUE(QDir(lib_).removeRecursively());
  // Without a box to ask, the question to create the folder is answered as
  // refused.
  EXPECT_FALSE(form->GoTo(0, QString(), false));
  EXPECT_TRUE(form->TreeView1->selectedItems().isEmpty());
  EXPECT_EQ(form->TreeView1->currentItem(), nullptr);
  // Chosen with the mouse in the tree, whose own handling of the click
  // selects what it chose.
  QTreeWidgetItem* root = form->TreeView1->topLevelItem(0);
  const QPoint at = form->TreeView1->visualItemRect(root).center();
  LibUiMouse(form->TreeView1->viewport(), QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton, at);
  LibUiMouse(form->TreeView1->viewport(), QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton, at);
  // Posted events run before the check, so work put off until after the click is counted in the
  // result.
  QApplication::processEvents();
  EXPECT_TRUE(form->TreeView1->selectedItems().isEmpty());
}

// The status bar is brought up to date at every activation of the window:
// moving to another folder leaves it as it was until then.
TEST_F(LibraryWindow, ActivationBringsTheStatusBarUpToDate) {
  Lib(QStringLiteral("Sub/In.blk"));
  Lib(QStringLiteral("Gain.blk"));
  Lib(QStringLiteral("Sum.blk"));
  Open();
  form->M_SelectAllClick();
  ASSERT_FALSE(form->StatusBar1->text().isEmpty());
  ASSERT_TRUE(form->GoTo(0, QStringLiteral("Sub"), false));
  ASSERT_TRUE(form->SelectedItems().isEmpty());
  // Activation is sent on a change, so another window must take it first; the events are processed
  // after both steps to let it arrive.
  QWidget other;
  other.show();
  other.activateWindow();
  QApplication::processEvents();
  form->activateWindow();
  QApplication::processEvents();
  // If the platform did not activate the window, the status check would prove nothing, so the test
  // stops here.
  ASSERT_TRUE(form->isActiveWindow());
  EXPECT_TRUE(form->StatusBar1->text().isEmpty()) << form->StatusBar1->text().toStdString();
}

TEST_F(LibraryWindow, CopyWritesTheSelectionInListOrder) {
  Lib(QStringLiteral("Grp/x.blk"));
  Lib(QStringLiteral("A.blk"));
  Lib(QStringLiteral("B.zpx"));
  Open();
  form->M_SelectAllClick();
  form->CopyToClipboard(false);
  QStringList paths;
  // The start values differ from the expected ones, so a value that the call left untouched would
  // fail its check.
  bool cut = true, folders = false;
  int32_t count = 0;
  ASSERT_TRUE(GetClipboardObjectInfo(&paths, &cut, &folders, &count));
  EXPECT_FALSE(cut);
  EXPECT_TRUE(folders);
  // Three paths but a count of 2: the folder Grp is told by the flag, and the count covers A and
  // B.
  EXPECT_EQ(count, 2);
  EXPECT_EQ(paths, (QStringList{lib_ + QStringLiteral("Grp"), lib_ + QStringLiteral("A.blk"),
                                lib_ + QStringLiteral("B.zpx")}));
  EXPECT_TRUE(form->CanPaste());
}

// The Edit menu's "Вставить" follows the clipboard as the tool button does,
// also when the menu opens after the clipboard changed.
TEST_F(LibraryWindow, TheEditMenusPasteFollowsTheClipboard) {
  // The clipboard is shared by the whole process; a copy left by another test could enable Paste.
  QGuiApplication::clipboard()->clear();
  Lib(QStringLiteral("A.blk"));
  Open();
  form->UpdateControls();
  EXPECT_FALSE(form->Action("M_Paste")->isEnabled());
  EXPECT_FALSE(form->Action("TB_Paste")->isEnabled());
  form->M_SelectAllClick();
  form->CopyToClipboard(false);
  // The signal stands for opening the menu; no UpdateControls call comes between the copy and this
  // check.
  Q_EMIT form->M_Edit->aboutToShow();
  EXPECT_TRUE(form->Action("M_Paste")->isEnabled());
  QGuiApplication::clipboard()->clear();
  form->UpdateControls();
  EXPECT_FALSE(form->Action("M_Paste")->isEnabled());
}

// The configuration button edits the configurations; its drop-down part
// offers the main window's configuration menu as it is when it opens.
TEST_F(LibraryWindow, TheConfigurationButtonEditsAndDropsDownTheMainWindowsChoice) {
  Open();
  QAction* configs = form->ToolBar1->findChild<QAction*>(QStringLiteral("TB_Configs"));
  ASSERT_NE(configs, nullptr);
  auto* button = qobject_cast<QToolButton*>(form->ToolBar1->widgetForAction(configs));
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(button->popupMode(), QToolButton::MenuButtonPopup);
  // Triggering the action is a click on the button's main part; the arrow part opens the menu
  // instead.
  configs->trigger();
  EXPECT_EQ(host.ConfigEdits, 1);

  QMenu mainChoice;
  mainChoice.addAction(QStringLiteral("Все блоки"));
  mainChoice.addAction(QStringLiteral("Основные"));
  host.ConfigMenu = &mainChoice;
  // The drop-down is one menu object that is refilled in aboutToShow, so the signal is sent again
  // after the host's menu changes.
  QMenu* dropDown = button->menu();
  ASSERT_NE(dropDown, nullptr);
  Q_EMIT dropDown->aboutToShow();
  ASSERT_EQ(dropDown->actions().size(), 2);
  // The entries are the main window's own actions, not copies, so choosing one here acts as it
  // does there.
  EXPECT_EQ(dropDown->actions()[1], mainChoice.actions()[1]);
  // Without a main window there is nothing to offer.
  host.ConfigMenu = nullptr;
  Q_EMIT dropDown->aboutToShow();
  EXPECT_TRUE(dropDown->actions().isEmpty());
  // Emptying the drop-down must take the shared actions out without deleting them, as mainChoice
  // still owns both.
  EXPECT_EQ(mainChoice.actions().size(), 2);
}

}  // namespace

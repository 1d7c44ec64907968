// The scheme window's commands for creating, deleting, the clipboard and
// layers, driven on an open window.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPointer>
#include <QRegularExpression>

#include <string>
#include <vector>

#include "editor/scheme_edit_commands.h"
#include "editor/ui/scheme_window_hosts.h"
#include "editor/ui/sys_win_form.h"
#include "execution/engine_host.h"
#include "foundation/local_mem_io.h"
#include "scheme_files/clipboard_content.h"
#include "scheme/macro_block.h"
#include "scheme/subsystem_window_hooks.h"
#include "scheme_files/block_text.h"
#include "tests/editor/scheme_edit_test_support.h"
#include "tests/common/sys_win_form_peer.h"

namespace {

// Drives an open scheme window through its command handlers and menu actions, then checks the
// blocks of the scheme, the window's state and the notices kept by the edit host. Two parentless
// subsystems exist per test, so that a copy can travel from one window to another. Handlers take
// the mouse point and the hit objects from the window's state, so tests write them through
// SysWinState first and read results back through State(). Message box texts and answers pass
// through TEditTestBoxes, change notices through host_.Modified. The window hooks have to be in
// place before a subsystem is shown and stay until both subsystems are deleted.
class SysWinCommands : public ::testing::Test {
 protected:
  void SetUp() override {
    InstallSchemeWindowHosts();
    // The expected positions below depend on this grid: with snapping, 47 becomes 50 and 23
    // becomes 20, and each repeated paste lands 10 units further on.
    for (TMacroBlock* sub : {a_, b_}) {
      sub->FieldWidth = 800;
      sub->FieldHeight = 600;
      sub->GridX = 10;
      sub->GridY = 10;
    }
    // The clipboard is shared by the whole application, so without this a copy made by one test
    // could be pasted by the next.
    QApplication::clipboard()->clear();
  }
  // Deleting a null pointer does nothing, so a test may delete a subsystem itself if it also nulls
  // the field. The hooks go last because deleting a subsystem also frees its window.
  void TearDown() override {
    delete a_;
    delete b_;
    InstallSubsystemWindowHooks(nullptr);
  }
  // Returns the window the subsystem holds after pending events have run, so it has been shown by
  // the time a test uses it. A subsystem whose Window was set to null gets another window. Callers
  // check the result for null.
  TSysWinForm* Open(TMacroBlock* sub) {
    sub->ShowWindow();
    QApplication::processEvents();
    return sub->Window;
  }
  // Counts blocks only: connections hang on a separate list, so a selected line does not add to
  // the number.
  int32_t Selected(TMacroBlock* sub) {
    int32_t n = 0;
    for (TBlock* b = sub->FirstChild; b; b = b->Next) n += b->Selected == 1;
    return n;
  }

  // These three helpers are built before SetUp and destroyed after TearDown, so they are in place
  // whenever a subsystem is shown, edited or deleted.
  TEditTestCreation creation_;
  TRecordingEditHost host_;
  TEditTestBoxes boxes_;
  // Owned by the fixture through plain pointers and deleted in TearDown.
  TMacroBlock* a_ = new TMacroBlock(nullptr, "A", false);
  TMacroBlock* b_ = new TMacroBlock(nullptr, "B", false);
};

// Both creations read the same stored mouse point. With snapping on, (47, 23) gives a block at
// (50, 20), not at the raw point.
TEST_F(SysWinCommands, ContextMenuCreationTakesTheMousePoint) {
  TSysWinForm* w = Open(a_);
  ASSERT_NE(w, nullptr);
  a_->EditorFlags |= efSnap;
  SysWinState(*w).DownX = 47;
  SysWinState(*w).DownY = 23;
  w->M_NewBlockClick();
  w->M_NewSubSystemClick();
  ASSERT_EQ(a_->BlockCount(), 2);
  EXPECT_EQ(a_->FirstChild->NameUtf8(), "Block1");
  EXPECT_EQ(a_->FirstChild->X, 50);
  EXPECT_EQ(a_->FirstChild->Y, 20);
  EXPECT_EQ(a_->LastChild->NameUtf8(), "Sys1");
  EXPECT_FALSE(w->State().SelectionFrame.IsEmpty());
  w->M_CreateOutput1Click();
  w->M_CreateInput1Click();
  EXPECT_EQ(a_->BlockCount(), 4);
  // The parentheses make a vector of four equal values: one ckObjectsAdded notice for each of the
  // four creations.
  EXPECT_EQ(host_.Modified, std::vector<int32_t>(4, ckObjectsAdded));
}

// The create items of the context menu and of the Edit menu carry their
// captions and each makes its own kind of block.
TEST_F(SysWinCommands, TheCreateItemsOfBothMenusSayWhatTheyMake) {
  TSysWinForm* w = Open(a_);
  ASSERT_NE(w, nullptr);
  // The item is checked before its submenu is asked for, so a missing item ends in the ASSERT
  // below and not in a call through null.
  QMenu* popupCreate = w->PopupItem("M_CreateSub") ? w->PopupItem("M_CreateSub")->menu() : nullptr;
  ASSERT_NE(popupCreate, nullptr);
  ASSERT_NE(w->Widgets().M_Create, nullptr);
  struct TCase {
    QMenu* Menu;
    const char* Item;
    const char16_t* Caption;
    const char* Made;  // name of the block the item makes; empty: none
  };
  // The order of the rows matters, because names are numbered across both menus: the second menu
  // makes "Block2" since the first has already made "Block1" in the same subsystem.
  const TCase cases[] = {
      {popupCreate, "M_NewBlock", u"Новый блок", "Block1"},
      {popupCreate, "M_NewSubSystem", u"Новая подсистема", "Sys1"},
      {popupCreate, "M_NewInput", u"Внешний вход", "Input1"},
      {popupCreate, "M_NewOutput", u"Внешний выход", "Output1"},
      {popupCreate, "M_StartBus", u"Начать шину", ""},
      {popupCreate, "M_NewBusPort", u"Ввод шины", "Port1"},
      {w->Widgets().M_Create, "M_CreateNewBlock", u"Новый блок", "Block2"},
      {w->Widgets().M_Create, "M_CreateNewSystem", u"Новая подсистема", "Sys2"},
      {w->Widgets().M_Create, "M_CreateInput1", u"Внешний вход", "Input2"},
      {w->Widgets().M_Create, "M_CreateOutput1", u"Внешний выход", "Output2"},
      {w->Widgets().M_Create, "M_CreateBusPort", u"Ввод шины", "Port2"},
      {w->Widgets().M_Create, "M_StartBus1", u"Начать шину...", ""},
  };
  // Opening a subsystem: the Edit menu's item names what it opens, and its
  // context-menu twin says the same.
  EXPECT_EQ(w->Widgets().M_OpenSubsystem1->text(), QStringLiteral("Открыть подсистему"));
  ASSERT_NE(w->PopupItem("M_OpenSubsystem"), nullptr);
  EXPECT_EQ(w->PopupItem("M_OpenSubsystem")->text(), QStringLiteral("Открыть подсистему"));
  for (const TCase& c : cases) {
    QAction* item = nullptr;
    // Items are found by object name and not by caption, so a changed caption fails as a text
    // mismatch that names the item.
    for (QAction* a : c.Menu->actions())
      if (a->objectName() == QLatin1String(c.Item)) item = a;
    ASSERT_NE(item, nullptr) << c.Item;
    EXPECT_EQ(item->text(), QString::fromUtf16(c.Caption)) << c.Item;
    const int32_t before = a_->BlockCount();
    // Spreads the new blocks out: with three blocks present the next one is asked for at x = 40 +
    // 60 * 3 = 220.
    SysWinState(*w).DownX = 40 + 60 * before;
    SysWinState(*w).DownY = 40;
    item->trigger();
    // An empty name starts with the terminating zero, so this test is false for the two items that
    // start a bus.
    if (*c.Made) {
      ASSERT_EQ(a_->BlockCount(), before + 1) << c.Item;
      EXPECT_EQ(a_->LastChild->NameUtf8(), c.Made) << c.Item;
    } else {
      EXPECT_EQ(a_->BlockCount(), before) << c.Item;
      // Starting a bus leaves the window in a drawing mode; it is put back to mode 0 so that the
      // next item starts from the same state.
      w->SetMouseMode(0, false);
    }
  }
}

// The Edit menu's clipboard and selection items and the variable-names
// switches carry their access keys.
TEST_F(SysWinCommands, EditAndViewItemsCarryTheirAccessKeys) {
  TSysWinForm* w = Open(a_);
  ASSERT_NE(w, nullptr);
  // In Qt an ampersand in an action's text marks the access key, and text() returns it too, so
  // comparing whole captions also checks which letter carries the key.
  const std::pair<QAction*, const char16_t*> cases[] = {
      {w->Widgets().M_Cut1, u"&Вырезать"},
      {w->Widgets().M_Copy1, u"&Копировать"},
      {w->Widgets().M_Paste1, u"Вст&авить"},
      {w->Widgets().M_SelectAll1, u"В&ыделить все"},
      {w->PopupItem("M_VarNames1"), u"Имена &переменных"},
      {w->findChild<QAction*>(QStringLiteral("M_VarNames2")), u"Имена &переменных"},
  };
  for (const auto& [item, caption] : cases) {
    ASSERT_NE(item, nullptr) << QString::fromUtf16(caption).toStdString();
    EXPECT_EQ(item->text(), QString::fromUtf16(caption));
  }
}

// Without undo the Delete item asks first; a No keeps the objects selected
// inside their frame (its grips stay usable), a Yes leaves no frame.
TEST_F(SysWinCommands, ARefusedDeletionKeepsTheSelectionFrame) {
  // The scope object ends with the test body, before TearDown deletes the subsystem it was given.
  TEditTestUndo undo(false, a_);
  TSysWinForm* w = Open(a_);
  ASSERT_NE(w, nullptr);
  AddEditTestBlock(a_, "X", 10, 10);
  w->M_SelectAll1Click();
  // Copied by value, so the comparisons after the refused deletion use the frame as it was before
  // the question.
  const TERect frame = w->State().SelectionFrame;
  ASSERT_FALSE(frame.IsEmpty());
  // 7 plays the No and 6 the Yes here: after the first the block is still there, after the second
  // the subsystem is empty.
  TEditTestBoxes::AnswerRef() = 7;
  w->Widgets().M_Del->trigger();
  ASSERT_EQ(a_->BlockCount(), 1);
  EXPECT_EQ(a_->FirstChild->Selected, 1);
  EXPECT_EQ(w->State().SelectionFrame.Left, frame.Left);
  EXPECT_EQ(w->State().SelectionFrame.Top, frame.Top);
  EXPECT_EQ(w->State().SelectionFrame.Width, frame.Width);
  EXPECT_EQ(w->State().SelectionFrame.Height, frame.Height);
  TEditTestBoxes::AnswerRef() = 6;
  w->Widgets().M_Del->trigger();
  EXPECT_EQ(a_->BlockCount(), 0);
  EXPECT_TRUE(w->State().SelectionFrame.IsEmpty());
}

// Runs once without undo and once with it. Each round points five block fields and two connection
// fields at objects about to be deleted and expects null in every one of them afterwards, since a
// pointer left behind would be used by the next mouse event.
TEST_F(SysWinCommands, DeletedObjectsLeaveNoReferenceInTheWindow) {
  TSysWinForm* w = Open(a_);
  ASSERT_NE(w, nullptr);
  TEditTestBlock* x = AddEditTestBlock(a_, "X", 10, 10);
  TEditTestBlock* y = AddEditTestBlock(a_, "Y", 100, 10);
  auto* line = new TPlainConnection(a_);
  for (bool undoOn : {false, true}) {
    TEditTestUndo undo(undoOn);
    SysWinState(*w).HitBlock = SysWinState(*w).MenuBlock = SysWinState(*w).AnchorBlock =
        SysWinState(*w).DragBlock = SysWinState(*w).TargetBlock = x;
    SysWinState(*w).HitConnection = SysWinState(*w).TargetBus = line;
    x->SetSelected(1);
    line->SetSelected(1);
    w->DeleteSelection(false);
    for (TBlock* field : {w->State().HitBlock, w->State().MenuBlock, w->State().AnchorBlock,
                          w->State().DragBlock, w->State().TargetBlock})
      EXPECT_EQ(field, nullptr);
    EXPECT_EQ(w->State().HitConnection, nullptr);
    EXPECT_EQ(w->State().TargetBus, nullptr);
    EXPECT_TRUE(w->State().SelectionFrame.IsEmpty());
    // The first round's block and line are gone by now, so the second round works on Y and a fresh
    // line. That is why the subsystem ends with no blocks.
    x = y;
    line = new TPlainConnection(a_);
  }
  EXPECT_EQ(a_->BlockCount(), 0);
}

// Creation and deletion leave two steps in the history. Walking over them back and forth takes the
// block away and brings it back several times, and the window must not keep a pointer to an
// earlier one.
TEST_F(SysWinCommands, UndoAndRedoInAnyOrderLeaveNoReferenceInTheWindow) {
  TEditTestUndo undo(true, a_);
  TSysWinForm* w = Open(a_);
  ASSERT_NE(w, nullptr);
  SysWinState(*w).DownX = 40;
  SysWinState(*w).DownY = 40;
  w->M_NewBlockClick();
  ASSERT_EQ(a_->BlockCount(), 1);
  // The window points at whatever block there is now; a step that takes
  // the block away must leave it pointing at nothing.
  auto pointAtBlock = [&] {
    // Null when the scheme is empty at this moment; then the fields are set to null and no
    // selection is made.
    TBlock* b = a_->FirstChild;
    SysWinState(*w).HitBlock = SysWinState(*w).MenuBlock = SysWinState(*w).AnchorBlock =
        SysWinState(*w).DragBlock = SysWinState(*w).TargetBlock = b;
    if (b) b->SetSelected(1);
  };
  // Compares addresses without reading through them, so a stale pointer shows up as a failed
  // expectation and not as an access to a freed block.
  auto expectFields = [&](const char* step) {
    TBlock* b = a_->FirstChild;
    for (TBlock* field : {w->State().HitBlock, w->State().MenuBlock, w->State().AnchorBlock,
                          w->State().DragBlock, w->State().TargetBlock})
      EXPECT_TRUE(field == nullptr || field == b) << step;
  };
  pointAtBlock();
  w->DeleteSelection(false);
  expectFields("delete");
  struct TStep {
    bool undo;
    int32_t blocks;
  };
  // Traced from the state after the deletion: undoing it gives 1 block, undoing the creation 0,
  // redoing the creation 1, redoing the deletion 0. The rest turns round in the middle of the
  // history.
  const TStep steps[] = {{true, 1}, {true, 0}, {false, 1}, {false, 0}, {true, 1},
                         {false, 0}, {true, 1}, {true, 0}, {false, 1}};
  for (const TStep& step : steps) {
    // Repeated before each step, because the step before may have cleared the fields; otherwise
    // the check could pass on pointers that were already null.
    pointAtBlock();
    if (step.undo)
      SysUndoHolder().Undo();
    else
      SysUndoHolder().Redo();
    EXPECT_EQ(a_->BlockCount(), step.blocks);
    expectFields(step.undo ? "undo" : "redo");
  }
}

// The delete command goes to the text of the focused zoom box, although a block is selected. With
// the cursor after the first character "100%" loses the character behind it and becomes "10%"; at
// position 3, the end of the text, there is nothing to remove.
TEST_F(SysWinCommands, DeleteWithTheZoomBoxFocusedEditsItsText) {
  TSysWinForm* w = Open(a_);
  ASSERT_NE(w, nullptr);
  AddEditTestBlock(a_, "X", 10, 10)->SetSelected(1);
  w->activateWindow();
  w->Widgets().CB_Zoom->setFocus();
  QApplication::processEvents();
  // Whether a window can take the focus depends on the platform, and without focus the command
  // would mean the selected block.
  if (!w->Widgets().CB_Zoom->hasFocus()) GTEST_SKIP() << "no focus on this platform";
  w->Widgets().CB_Zoom->lineEdit()->setText(QStringLiteral("100%"));
  w->Widgets().CB_Zoom->lineEdit()->setCursorPosition(1);
  w->M_DelClick();
  EXPECT_EQ(w->Widgets().CB_Zoom->lineEdit()->text(), QStringLiteral("10%"));
  w->Widgets().CB_Zoom->lineEdit()->setCursorPosition(3);
  w->M_DelClick();
  EXPECT_EQ(w->Widgets().CB_Zoom->lineEdit()->text(), QStringLiteral("10%"));
  EXPECT_EQ(a_->BlockCount(), 1);
}

// Each window keeps its own repeat count and the id of the last source. The count moves a copy by
// that many grid steps, so repeated pastes do not cover each other.
TEST_F(SysWinCommands, PastesInPlaceCountTheirRepeatsPerSource) {
  TSysWinForm* wa = Open(a_);
  TSysWinForm* wb = Open(b_);
  ASSERT_TRUE(wa && wb);
  AddEditTestBlock(a_, "P", 100, 100)->SetSelected(1);
  wa->M_Copy1Click();
  EXPECT_EQ(host_.ClipboardNotices, 1);
  ASSERT_TRUE(wa->CanPaste());
  // Copies of the own subsystem: one, two, three steps.
  for (int32_t repeat : {1, 2, 3}) {
    // From 100 the copies land at 110, 120 and 130 on both axes, and only the newest one stays
    // selected.
    wa->M_Paste1Click();
    EXPECT_EQ(wa->DropTool().PasteRepeats().Count, repeat);
    EXPECT_EQ(Selected(a_), 1);
    EXPECT_EQ(a_->LastChild->X, 100 + repeat * a_->GridX);
    EXPECT_EQ(a_->LastChild->Y, 100 + repeat * a_->GridY);
  }
  EXPECT_EQ(wa->DropTool().PasteRepeats().LastSource, SubsystemClipboardId(a_));
  EXPECT_EQ(a_->BlockCount(), 4);
  // Another window: first where the objects were, then one step further.
  wb->DropTool().PasteRepeats().Count = 7;
  // The count of 7 set above belongs to no paste from this source, so it must be dropped: the
  // first paste lands at 100 exactly, the second at 110.
  wb->M_Paste1Click();
  EXPECT_EQ(wb->DropTool().PasteRepeats().Count, 0);
  EXPECT_EQ(b_->LastChild->X, 100);
  wb->M_Paste1Click();
  EXPECT_EQ(wb->DropTool().PasteRepeats().Count, 1);
  EXPECT_EQ(b_->LastChild->X, 100 + b_->GridX);
  EXPECT_EQ(b_->LastChild->Y, 100 + b_->GridY);
  EXPECT_EQ(b_->BlockCount(), 2);
  // The pasted models heard of it, one block each time.
  auto* last = static_cast<TEditTestBlock*>(b_->LastChild);
  ASSERT_EQ(last->InsertNotices.size(), 1u);
  EXPECT_EQ(last->InsertNotices[0], (std::pair<int32_t, bool>{5, true}));
  // A new copy starts counting again.
  wa->CopySelectionToClipboard();
  EXPECT_EQ(wa->DropTool().PasteRepeats().Count, 0);
}

// The text form of a block without its object ids (a paste may renew them).
std::string CommandsTestBlockForm(TBlock* block) {
  // Writes the block into a growing memory buffer and cuts out each " id " with its number,
  // including those of nested blocks, so that two copies compare equal when only their ids differ.
  TLocalMemIO io;
  io.CreateAdaptive(1024, 0, 0);
  WriteBlockText(*block, &io, 0, 0, true, true, std::string(), false);
  const QString text = QString::fromUtf8(io.Buffer() ? io.Buffer() : "", io.GetPosition());
  return QString(text).replace(QRegularExpression(QStringLiteral(" id [0-9]+")), QString())
      .toStdString();
}

// The copied subsystem holds a model block, an input and an output, so the paste has to rebuild
// nested content and not just the outer block.
TEST_F(SysWinCommands, ACopiedSubsystemPastesWholeIntoAnotherScheme) {
  TSysWinForm* wa = Open(a_);
  TSysWinForm* wb = Open(b_);
  ASSERT_TRUE(wa && wb);
  TBlock* pump = TSchemeEditCommands(a_).CreateBlockAt(120, 80, bkSubsystem);
  ASSERT_NE(pump, nullptr);
  auto* inside = static_cast<TMacroBlock*>(pump);
  AddEditTestBlock(inside, "Valve", 100, 40);
  TSchemeEditCommands(inside).CreatePortBlockAt(15, 15, true);
  TSchemeEditCommands(inside).CreatePortBlockAt(300, 15, false);
  // Creating blocks may leave some selected, and the copy takes the selection, so it is cleared
  // before the subsystem alone is selected.
  a_->DeselectAll();
  pump->SetSelected(1);
  wa->M_Copy1Click();
  // What another program finds on the clipboard: the bytes alone.
  const QByteArray bytes =
      QApplication::clipboard()->mimeData()->data(QString::fromLatin1(kClipboardItemsMime));
  QApplication::clipboard()->clear();
  // New mime data with nothing but the bytes makes the paste read the serialized form. The
  // clipboard takes ownership of the object, so it is not deleted here.
  auto* mime = new QMimeData;
  mime->setData(QString::fromLatin1(kClipboardItemsMime), bytes);
  QApplication::clipboard()->setMimeData(mime);
  wb->M_Paste1Click();
  ASSERT_EQ(b_->BlockCount(), 1);
  EXPECT_EQ(b_->FirstChild->Selected, 1);
  EXPECT_EQ(CommandsTestBlockForm(b_->FirstChild), CommandsTestBlockForm(pump));
  EXPECT_EQ(static_cast<TMacroBlock*>(b_->FirstChild)->BlockCount(), 3);
}

// Pasting needs two things, the window's Editable and the host's Editing. Each is switched off
// alone, and both paste commands must then leave the single block as it is.
TEST_F(SysWinCommands, PasteNeedsEditingAndTheEditMode) {
  TSysWinForm* w = Open(a_);
  ASSERT_NE(w, nullptr);
  AddEditTestBlock(a_, "P", 100, 100)->SetSelected(1);
  w->CopySelectionToClipboard();
  SysWinState(*w).Editable = false;
  EXPECT_FALSE(w->CanPaste());
  w->M_Paste1Click();
  SysWinState(*w).Editable = true;
  host_.Editing = false;
  EXPECT_FALSE(w->CanPaste());
  w->M_PasteClick();
  EXPECT_EQ(a_->BlockCount(), 1);
  host_.Editing = true;
  SysWinState(*w).DownX = 300;
  SysWinState(*w).DownY = 200;
  w->M_PasteClick();
  EXPECT_EQ(a_->BlockCount(), 2);
}

// Both formats lie on the clipboard together. The block count staying at 1 shows that the scheme
// items were passed over; only the round with folders brings up a message.
TEST_F(SysWinCommands, LibraryBlocksWinOverItemsAndWholeLibrariesAreRefused) {
  TSysWinForm* w = Open(a_);
  ASSERT_NE(w, nullptr);
  AddEditTestBlock(a_, "P", 100, 100)->SetSelected(1);
  const QByteArray items = SelectionClipboardData(a_);
  for (bool folders : {false, true}) {
    auto* mime = new QMimeData;
    mime->setData(QString::fromLatin1(kClipboardItemsMime), items);
    mime->setData(QString::fromLatin1(kClipboardLibBlocksMime),
                  LibraryBlocksClipboardData(false, folders, 1, {QStringLiteral("/lib/x")}));
    QApplication::clipboard()->setMimeData(mime);
    // Emptied in each round, so the count below speaks of this paste alone.
    TEditTestBoxes::Texts().clear();
    w->M_Paste1Click();
    // The items were not pasted.
    EXPECT_EQ(a_->BlockCount(), 1);
    EXPECT_EQ(TEditTestBoxes::Texts().size(), folders ? 1u : 0u);
    if (folders) {
      EXPECT_TRUE(TEditTestBoxes::Texts()[0].startsWith(QStringLiteral("В буфере обмена")));
    }
  }
  // One notice over both rounds. Adding the test block directly sends none, as the next test shows
  // with its empty list.
  EXPECT_EQ(host_.Modified, (std::vector<int32_t>{ckObjectsAdded}));
}

TEST_F(SysWinCommands, ForgedClipboardItemsAreRefusedCleanly) {
  TSysWinForm* w = Open(a_);
  ASSERT_NE(w, nullptr);
  AddEditTestBlock(a_, "P", 100, 100);
  auto* mime = new QMimeData;
  // The length is given because the data starts with zero bytes, where a plain C string would end.
  // The literal is split because a, b, c and d are hex digits and would otherwise be read as part
  // of the escape before them.
  mime->setData(QString::fromLatin1(kClipboardItemsMime), QByteArray("\0\0\0\x04" "abcd\x01", 9));
  QApplication::clipboard()->setMimeData(mime);
  w->M_Paste1Click();
  EXPECT_EQ(a_->BlockCount(), 1);
  EXPECT_EQ(TEditTestBoxes::Texts().size(), 1u);
  EXPECT_TRUE(host_.Modified.empty());
}

// The menu lists the layers in reverse order of creation behind a hidden first entry, with the
// selection's layer checked.
TEST_F(SysWinCommands, TheLayerSubmenuIsBuiltAnewAndMovesTheSelection) {
  TSysWinForm* w = Open(a_);
  ASSERT_NE(w, nullptr);
  a_->Layers[0]->Name.SetUtf8("L1");
  a_->AddLayer("L2", false, 0);
  TEditTestBlock* x = AddEditTestBlock(a_, "X", 10, 10);
  x->LayerId = 1;
  x->SetSelected(1);
  QMenu menu;
  QAction* templateItem = menu.addAction(QStringLiteral("template"));
  templateItem->setVisible(false);
  // The second round finds the entries of the first. If these were not removed before filling, the
  // menu would hold more than four.
  for (int round = 0; round < 2; ++round) {
    w->M_LayerClick(&menu);
    const QList<QAction*> items = menu.actions();
    ASSERT_EQ(items.size(), 4) << round;
    EXPECT_EQ(items[0], templateItem);
    EXPECT_EQ(items[1]->text(), QStringLiteral("L2"));
    EXPECT_EQ(items[2]->text(), QStringLiteral("L1"));
    EXPECT_TRUE(items[2]->isChecked());
    EXPECT_TRUE(items[3]->isSeparator());
  }
  // The checked entry changes nothing; another one moves the selection.
  menu.actions()[2]->trigger();
  EXPECT_EQ(x->LayerId, 1);
  EXPECT_TRUE(host_.Modified.empty());
  menu.actions()[1]->trigger();
  EXPECT_EQ(x->LayerId, 2);
  EXPECT_EQ(host_.Modified.size(), 1u);
}

// A scheme window left over from an earlier one of its subsystem (the
// subsystem has opened a newer window since) lets go of the subsystem when
// the subsystem goes: closing it afterwards (as the program's close does
// with every window) reads nothing of the freed scheme.
TEST_F(SysWinCommands, ALeftoverWindowLetsGoOfItsSubsystemWhenItGoes) {
  TSysWinForm* leftover = Open(a_);
  ASSERT_NE(leftover, nullptr);
  // A newer window takes the subsystem's place; the first one stays open.
  a_->Window = nullptr;
  ASSERT_NE(Open(a_), nullptr);
  ASSERT_NE(a_->Window, leftover);
  EXPECT_EQ(leftover->State().System, a_);
  delete a_;  // frees its own window
  // Keeps TearDown from deleting the subsystem a second time.
  a_ = nullptr;
  EXPECT_EQ(leftover->State().System, nullptr);
  // A closed window goes by itself.
  QPointer<TSysWinForm> closing(leftover);
  EXPECT_TRUE(leftover->close());
  // A deferred deletion waits for an event loop, which the test does not enter here, so it is
  // delivered by hand. The guarded pointer turns null if the window is gone, and the delete below
  // then does nothing.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  delete closing.data();
}

}  // namespace

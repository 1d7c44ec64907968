// What the scheme window hands to block models: keys in the calculation
// mode (to the first keyboard block that takes them, then to the
// subsystem's own model), the help key, and the model's setup with its
// undo record.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QKeyEvent>
#include <QMouseEvent>

#include <string>
#include <vector>

#include "../editor/editor_test_scheme.h"
#include "../execution/engine_test_support.h"
#include "editor/scheme_window_host.h"
#include "editor/sys_undo_holder.h"
#include "editor/sys_win_shell_host.h"
#include "editor/ui/scheme_window_hosts.h"
#include "editor/ui/sys_win_form.h"
#include "editor/undo_store_host.h"
#include "foundation/installed_slot.h"
#include "model_api/zpx_block_records.h"
#include "model_api/zpx_call_modes.h"
#include "model_api/zpx_event_records.h"
#include "scheme/subsystem_window_hooks.h"
#include "tests/common/fake_undo_store_host.h"
#include "tests/common/sys_win_form_peer.h"
#include "tests/editor_ui/fake_sys_win_shell_host.h"

namespace {

// One key call as a model received it. Data is a copy of the record, so the tests can read its
// fields after the call has returned.
struct TKeyCall {
  std::string Who;
  int32_t Mode = 0;
  ZPX_KEYDATA Data{};
};

// Sends one key event straight to the widget. sendEvent delivers it before it returns, so the
// calls vector can be checked on the next line without running the event loop.
void SendModelKey(QWidget* w, QEvent::Type type, Qt::Key key, Qt::KeyboardModifiers modifiers,
                  bool autoRepeat = false, int count = 1) {
  QKeyEvent event(type, key, modifiers, QString(), autoRepeat, count);
  QApplication::sendEvent(w, &event);
}

class SysWinModelKeys : public ::testing::Test {
 protected:
  void SetUp() override {
    shell.HelpExists = true;
    InstallSchemeWindowHosts();
    root = new TMacroBlock(nullptr, "root", false);
    SetEditorTestWorkspace(root, 800, 600);
    root->WinWidth = 600;
    root->WinHeight = 400;
    a = AddEditorTestBlock(root, "A", 100, 100);
    b = AddEditorTestBlock(root, "B", 300, 100);
    // The root subsystem gets a test model as well, because it is the one asked last when neither
    // keyboard block takes a key.
    for (TBlock* block : {a, b, static_cast<TBlock*>(root)}) AttachTestModel(*block);
    // A and B hear keys through bmKey in their ModelFlags. The root is not given that flag: its
    // share of the keys is switched by efModelKeys in its EditorFlags, which the tests set
    // themselves.
    a->ModelFlags |= bmKey;
    b->ModelFlags |= bmKey;
    // One function answers for the models of all three blocks. It tells them apart by the address
    // of the block data record it is handed, and it reads the untyped record only in the key
    // modes, where it is a ZPX_KEYDATA.
    TestModelBehaviour() = [this](int32_t mode, ZPX_BLOCKDATA* data, void* record) {
      const std::string who = data == &a->BlockData   ? "A"
                              : data == &b->BlockData ? "B"
                              : data == &root->BlockData ? "root" : "?";
      // Blocks are called with the two named key modes, which the tests see as 120 and 121, while
      // the subsystem's own model gets 220 and 221. All four carry the same record type.
      if (mode == ZPX_BFM_KEYDOWN || mode == ZPX_BFM_KEYUP || mode == 220 || mode == 221) {
        calls.push_back({who, mode, *static_cast<ZPX_KEYDATA*>(record)});
        // A result of 1 means the model took the key. With an empty taker no name matches, so
        // every model passes the key on.
        return who == taker ? 1 : 0;
      }
      if (mode == ZPX_BFM_HELP) return who == taker ? 1 : 0;
      if (mode == ZPX_BFM_SETUP) {
        ++setups;
        // The result tells the window whether the setup changed anything; the count goes up in
        // both cases, so a test can tell "not asked" from "asked, but unchanged".
        return setupChanges ? 1 : 0;
      }
      return 0;
    };
    root->ShowWindow();
    QApplication::processEvents();
    // The window exists only after ShowWindow, so its pointer is read from the root here and not
    // earlier.
    window = root->Window;
    ASSERT_NE(window, nullptr);
  }
  void TearDown() override {
    // The root goes first, while the engine scope, the fake shell and the fake undo host are still
    // there: members of the fixture are destroyed after TearDown.
    delete root;
    InstallSubsystemWindowHooks(nullptr);
  }
  // Shortens the recorded calls to "name:mode" in the order they came, for example "A:120", so
  // that one comparison checks receivers, modes and order together.
  std::vector<std::string> Who() const {
    std::vector<std::string> who;
    for (const TKeyCall& c : calls) who.push_back(c.Who + ":" + std::to_string(c.Mode));
    return who;
  }

  TEngineTestScope engine;
  TFakeSysWinShellHost shell;
  TFakeUndoStoreHost undoHost;
  // Declared after shell and therefore destroyed before it, so the installed pointer does not
  // outlive the object it points to. Keep this order.
  const TInstallScope<TSysWinShellHost*> shellInstalled{InstallSysWinShellHost, &shell};
  TMacroBlock* root = nullptr;
  TBlock* a = nullptr;
  TBlock* b = nullptr;
  TSysWinForm* window = nullptr;
  std::vector<TKeyCall> calls;
  // Name of the block whose model answers 1 to keys and to the help request; empty when none does.
  std::string taker;
  int setups = 0;
  bool setupChanges = false;
};

TEST_F(SysWinModelKeys, AKeyGoesToTheKeyboardBlocksInOrderUntilOneTakesIt) {
  engine.Host.InCalcMode = true;
  struct Case {
    const char* what;
    std::string taker;
    bool systemKeys;
    std::vector<std::string> calls;
  };
  // The cases lengthen the walk step by step. With taker "B", A is asked and declines, B takes the
  // key, and the root is not reached; with no taker the root's model follows as "root:220",
  // provided efModelKeys is set.
  const std::vector<Case> cases = {
      {"the first takes it", "A", true, {"A:120"}},
      {"the second takes it", "B", true, {"A:120", "B:120"}},
      {"none: the subsystem's model", "", true, {"A:120", "B:120", "root:220"}},
      {"none, the subsystem takes no keys", "", false, {"A:120", "B:120"}},
  };
  for (const Case& c : cases) {
    taker = c.taker;
    if (c.systemKeys) {
      // The flag is set or cleared in each round, because the cases share one root and the last of
      // them needs it off.
      root->EditorFlags |= efModelKeys;
    } else {
      root->EditorFlags &= ~uint32_t(efModelKeys);
    }
    calls.clear();
    SendModelKey(window->Widgets().ScrollBox1, QEvent::KeyPress, Qt::Key_Q, Qt::NoModifier);
    EXPECT_EQ(Who(), c.calls) << c.what;
  }
  // A block without the keyboard option hears nothing.
  root->EditorFlags |= efModelKeys;
  b->ModelFlags &= ~uint32_t(bmKey);
  taker.clear();
  calls.clear();
  SendModelKey(window->Widgets().ScrollBox1, QEvent::KeyPress, Qt::Key_Q, Qt::NoModifier);
  // B is passed over without ending the walk: the key still goes on from A to the subsystem's
  // model.
  EXPECT_EQ(Who(), (std::vector<std::string>{"A:120", "root:220"}));
}

TEST_F(SysWinModelKeys, TheKeyRecordsCarryTheKeyItsRepeatAndTheShiftState) {
  engine.Host.InCalcMode = true;
  root->EditorFlags |= efModelKeys;
  // An auto-repeated press with a count of 3, so that Repeat and RepeatCount have values that
  // differ from those of a plain press.
  SendModelKey(window->Widgets().ScrollBox1, QEvent::KeyPress, Qt::Key_F5, Qt::ShiftModifier, true,
               3);
  ASSERT_FALSE(calls.empty());
  // A reference into calls, which the clear() below invalidates. Checks on this record must stay
  // above that line.
  const ZPX_KEYDATA& down = calls.front().Data;
  // The record does not carry Qt's key value: Key_F5 arrives as 0x74 and, further down, Key_A as
  // 0x41, which are the Windows virtual-key codes.
  EXPECT_EQ(down.KeyCode, 0x74);
  EXPECT_EQ(down.Repeat, 1);
  EXPECT_EQ(down.RepeatCount, 3);
  // The shift state is a number of the record's own, not Qt's modifier value: Shift alone gives 8
  // here and Control alone gives 32 in the release below.
  EXPECT_EQ(down.Shift, 8);
  EXPECT_EQ(down.KeyEvent, 120);
  EXPECT_EQ(down.Handled, 0);
  EXPECT_EQ(down.Viewport, -1);
  calls.clear();
  SendModelKey(window->Widgets().ScrollBox1, QEvent::KeyRelease, Qt::Key_A, Qt::ControlModifier);
  // A release takes the same path as a press, A, B and then the root, with 121 and 221 in place of
  // 120 and 220.
  EXPECT_EQ(Who(), (std::vector<std::string>{"A:121", "B:121", "root:221"}));
  const ZPX_KEYDATA& up = calls.front().Data;
  EXPECT_EQ(up.KeyCode, 0x41);
  EXPECT_EQ(up.Repeat, 0);
  // The Qt event was sent with a count of 1, yet the record of a release holds 0.
  EXPECT_EQ(up.RepeatCount, 0);
  EXPECT_EQ(up.Shift, 32);
  EXPECT_EQ(up.KeyEvent, 121);
  EXPECT_EQ(up.Viewport, -1);
}

TEST_F(SysWinModelKeys, NoKeyReachesTheModelsInTheEditingMode) {
  // The blocks still have bmKey here and the event is the one that reaches A in the first test.
  // Only InCalcMode was left alone, so the mode is what holds the keys back.
  SendModelKey(window->Widgets().ScrollBox1, QEvent::KeyPress, Qt::Key_Q, Qt::NoModifier);
  SendModelKey(window->Widgets().ScrollBox1, QEvent::KeyRelease, Qt::Key_Q, Qt::NoModifier);
  EXPECT_TRUE(calls.empty());
}

TEST_F(SysWinModelKeys, F1OnABlockWhoseModelShowsItsHelpOpensNoProgramHelp) {
  a->SetSelected(1);
  // A's model now answers 1 to ZPX_BFM_HELP, which counts as having shown its own help, and the
  // window asks the shell for no topic.
  taker = "A";
  SendModelKey(window->Widgets().ScrollBox1, QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
  EXPECT_TRUE(shell.Topics.empty());
  taker.clear();
  SendModelKey(window->Widgets().ScrollBox1, QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
  // With the model declining, the same key falls through to the program's help. The list holds
  // exactly one topic, which also shows that the first press added none.
  EXPECT_EQ(shell.Topics, std::vector<std::string>{"m_SysWinForm"});
}

TEST_F(SysWinModelKeys, ASetupThatChangesNothingLeavesNoUndoRecordAndNoModifiedMark) {
  // The undo holder is reached through a function and outlives the fixture, so the test empties
  // and sizes it at the start and puts it back to empty and size 0 at the end.
  SysUndoHolder().Clear();
  SysUndoHolder().SetSize(20);
  a->ModelFlags |= bmSetup;
  a->SetSelected(1);
  // The flags and the selection were changed directly on the block, so the controls are brought up
  // to date before the action is used: a disabled QAction ignores trigger().
  window->UpdateControls(false);
  setupChanges = false;
  window->Widgets().M_DllSetup->trigger();
  EXPECT_EQ(setups, 1);
  EXPECT_FALSE(SysUndoHolder().CanUndo());
  EXPECT_TRUE(undoHost.Modified.empty());
  // The window goes to mode 5 once the setup has run, even though the model reported no change.
  EXPECT_EQ(window->State().MouseMode, 5);
  setupChanges = true;
  window->Widgets().M_DllSetup->trigger();
  EXPECT_EQ(setups, 2);
  EXPECT_TRUE(SysUndoHolder().CanUndo());
  // Exactly one mark, left by the second run; the first run was checked above to have added
  // nothing.
  EXPECT_EQ(undoHost.Modified, std::vector<int32_t>{1});
  // A block whose model offers no setup is not asked.
  b->SetSelected(1);
  // The value 2 takes A out of the selection, so the command meets B alone, which has no bmSetup.
  // The count stays at 2.
  a->SetSelected(2);
  window->Widgets().M_DllSetup->trigger();
  EXPECT_EQ(setups, 2);
  SysUndoHolder().Clear();
  SysUndoHolder().SetSize(0);
}

// In the calculation mode a double click opens a block's setup only when the
// block allows it where editing is off (its model raised the flag in the
// flags word of its block data record); no undo record, no modified mark.
TEST_F(SysWinModelKeys, TheSetupRunsInTheCalculationModeOnlyForABlockThatAllowsIt) {
  engine.Host.InCalcMode = true;
  SysUndoHolder().Clear();
  SysUndoHolder().SetSize(20);
  // The model reports a change each time it is asked. The missing undo record at the end is
  // therefore due to the calculation mode and not to an unchanged block.
  setupChanges = true;
  struct Case {
    const char* what;
    uint32_t modelFlags;
    bool raised;
    bool running;
    int setups;
  };
  const Case cases[] = {
      {"allowed", bmSetup, true, false, 1},
      {"not allowed", bmSetup, false, false, 0},
      {"no setup of its model", 0, true, false, 0},
      {"the calculation runs", bmSetup, true, true, 0},
  };
  for (const Case& c : cases) {
    setups = 0;
    // Assigned as a whole instead of or-ed in, so that bmSetup from one case does not leak into
    // the next.
    a->ModelFlags = bmKey | c.modelFlags;
    if (c.raised) {
      a->BlockData.Flags |= ZPX_BLOCKFLAG_SETUPWITHOUTEDIT;
    } else {
      a->BlockData.Flags &= ~ZPX_BLOCKFLAG_SETUPWITHOUTEDIT;
    }
    // The run-time flag follows the bit in the data record by itself, also in the case where the
    // model has no setup at all.
    EXPECT_EQ((a->RunTimeFlags() & brfSetupWithoutEditing) != 0, c.raised) << c.what;
    // Running is raised just around the call. In the last case the model has a setup and allows
    // it, so the running calculation is the single reason for the expected 0.
    engine.Host.Running = c.running;
    window->OpenBlockSetup(a);
    engine.Host.Running = false;
    EXPECT_EQ(setups, c.setups) << c.what;
    if (c.setups) {
      EXPECT_EQ(window->State().MouseMode, 5) << c.what;
    }
  }
  // A null block is accepted and leaves neither an undo record nor a modified mark.
  window->OpenBlockSetup(nullptr);
  EXPECT_FALSE(SysUndoHolder().CanUndo());
  EXPECT_TRUE(undoHost.Modified.empty());
  SysUndoHolder().Clear();
  SysUndoHolder().SetSize(0);
}

// The setup items of the Edit menu and of the context menu (opened with a
// right click on the block) show for a block whose model has a setup where
// the window edits, or where it does not when the model raised the flag
// that allows it; the context menu takes the item as its default when the
// block's double click runs the setup; the caption is the block's own.
TEST_F(SysWinModelKeys, TheSetupItemsFollowTheModelAndTheWindowsEditing) {
  a->SetupText = "Настроить A";
  QWidget* box = window->Widgets().ScrollBox1->viewport();
  // The rectangle is in drawing coordinates; subtracting the scroll position turns its centre into
  // a point of the viewport, which is what the mouse events need.
  const TERect r = a->GetDrawRect(0, 0, root->Zoom, false, false, false);
  const QPoint at(r.Left + r.Width / 2 - window->View().ScrollX,
                  r.Top + r.Height / 2 - window->View().ScrollY);
  QAction* popupItem = window->PopupItem("M_DllSetup1");
  ASSERT_NE(popupItem, nullptr);
  struct Case {
    const char* what;
    uint32_t modelFlags;
    bool raised;
    bool editable;
    bool visible;
    bool isDefault;
  };
  // The item shows when bmSetup is set and the window edits or the flag is raised. It is the
  // default when it shows and bmAuto is set too: the fifth case has no editing, but a raised flag
  // and both bits, so both answers are true.
  const Case cases[] = {
      {"a setup, editing", bmSetup, false, true, true, false},
      {"a setup run by the double click", bmSetup | bmAuto, false, true, true, true},
      {"no setup", 0, true, true, false, false},
      {"a setup, no editing", bmSetup, false, false, false, false},
      {"a setup allowed without editing", bmSetup | bmAuto, true, false, true, true},
  };
  for (const Case& c : cases) {
    a->ModelFlags = bmKey | c.modelFlags;
    if (c.raised) {
      a->BlockData.Flags |= ZPX_BLOCKFLAG_SETUPWITHOUTEDIT;
    } else {
      a->BlockData.Flags &= ~ZPX_BLOCKFLAG_SETUPWITHOUTEDIT;
    }
    if (c.editable) {
      root->EditorFlags &= ~uint32_t(efNoEdit);
    } else {
      root->EditorFlags |= efNoEdit;
    }
    root->DeselectAll();
    a->SetSelected(1);
    // The mouse mode is put back through the peer, so that what an earlier round left behind does
    // not change how this click is read.
    SysWinState(*window).MouseMode = 0;
    window->UpdateControls(false);
    EXPECT_EQ(window->Widgets().M_DllSetup->isVisible(), c.visible) << c.what;
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(at), QPointF(box->mapToGlobal(at)),
                      Qt::RightButton, Qt::RightButton, Qt::NoModifier);
    QApplication::sendEvent(box, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(at), QPointF(box->mapToGlobal(at)),
                        Qt::RightButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(box, &release);
    // sendEvent delivers just the event it is given. The context menu request that a real right
    // click brings along has to be sent separately.
    QContextMenuEvent menu(QContextMenuEvent::Mouse, at, box->mapToGlobal(at));
    QApplication::sendEvent(box, &menu);
    // Hiding the menu does not disturb the checks below, since isVisible() of an action is its own
    // setting and does not depend on the menu being open. It also lets the next round open the
    // menu anew.
    window->Widgets().PopupMenu1->hide();
    EXPECT_EQ(popupItem->isVisible(), c.visible) << c.what;
    EXPECT_EQ(window->Widgets().PopupMenu1->defaultAction() == popupItem, c.isDefault) << c.what;
    if (c.visible) {
      EXPECT_EQ(popupItem->text(), QStringLiteral("Настроить A")) << c.what;
      EXPECT_EQ(window->Widgets().M_DllSetup->text(), QStringLiteral("Настроить A")) << c.what;
    }
  }
  // Two selected objects: no setup item.
  b->SetSelected(1);
  // Editing is allowed again and A still has bmSetup from the last case, so the second selected
  // object is what hides the item.
  root->EditorFlags &= ~uint32_t(efNoEdit);
  window->UpdateControls(false);
  EXPECT_FALSE(window->Widgets().M_DllSetup->isVisible());
}

// Where the subsystem may not be edited, a real double click on a block
// whose double click calls its setup runs that setup only when the model
// raised the flag that allows it.
TEST_F(SysWinModelKeys, ADoubleClickWhereEditingIsForbiddenRunsTheSetupTheModelAllows) {
  root->EditorFlags |= efNoEdit;
  window->UpdateControls(false);
  ASSERT_FALSE(window->State().Editable);
  a->ModelFlags |= bmSetup | bmAuto;
  QWidget* box = window->Widgets().ScrollBox1->viewport();
  const TERect r = a->GetDrawRect(0, 0, root->Zoom, false, false, false);
  const QPoint at(r.Left + r.Width / 2 - window->View().ScrollX,
                  r.Top + r.Height / 2 - window->View().ScrollY);
  const auto send = [box, at](QEvent::Type type) {
    // Qt reports in buttons() what is still held after the event, so a release has none while a
    // press or a double click has the left button.
    const Qt::MouseButtons held =
        type == QEvent::MouseButtonRelease ? Qt::MouseButtons() : Qt::MouseButtons(Qt::LeftButton);
    QMouseEvent event(type, QPointF(at), QPointF(box->mapToGlobal(at)), Qt::LeftButton, held,
                      Qt::NoModifier);
    QApplication::sendEvent(box, &event);
  };
  // The order matters: the loop raises the flag but does not clear it, so the round without it has
  // to come first.
  for (const bool raised : {false, true}) {
    setups = 0;
    if (raised) a->BlockData.Flags |= ZPX_BLOCKFLAG_SETUPWITHOUTEDIT;
    SysWinState(*window).MouseMode = 0;
    // Qt sends a double click as press, release, double click, release; the second press is
    // replaced by the double click event.
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease,
                              QEvent::MouseButtonDblClick, QEvent::MouseButtonRelease})
      send(type);
    EXPECT_EQ(setups, raised ? 1 : 0) << raised;
  }
}

}  // namespace

namespace {

// A block's model that answers a right press with the pop-up request and
// remembers the mouse record it got.
TEST_F(SysWinModelKeys, ARightPressAnsweredWithThePopupRequestOpensTheMenu) {
  a->ModelFlags |= bmMouse;
  std::vector<ZPX_MOUSEDATA> presses;
  // Replaces the fixture's behaviour for this test. The mode is compared before anything else, so
  // calls in other modes do not touch the local vector, which is gone by the time TearDown deletes
  // the root.
  TestModelBehaviour() = [&](int32_t mode, ZPX_BLOCKDATA* data, void* record) -> int32_t {
    if (mode != ZPX_BFM_MOUSEDOWN || data != &a->BlockData) return 1;
    presses.push_back(*static_cast<ZPX_MOUSEDATA*>(record));
    return 2;
  };
  engine.Host.InCalcMode = true;
  window->UpdateControls(true);
  // A paint in the calculation mode tells where the blocks are.
  window->Widgets().ScrollBox1->viewport()->repaint();
  QApplication::processEvents();
  QWidget* box = window->Widgets().ScrollBox1->viewport();
  const TERect r = a->GetDrawRect(0, 0, root->Zoom, false, false, false);
  const QPoint at(r.Left + r.Width / 2 - window->View().ScrollX,
                  r.Top + r.Height / 2 - window->View().ScrollY);
  QMouseEvent press(QEvent::MouseButtonPress, QPointF(at), QPointF(box->mapToGlobal(at)),
                    Qt::RightButton, Qt::RightButton, Qt::NoModifier);
  QApplication::sendEvent(box, &press);
  EXPECT_EQ(window->State().MenuBlock, a) << "the menu is the block's";
  QMouseEvent release(QEvent::MouseButtonRelease, QPointF(at), QPointF(box->mapToGlobal(at)),
                      Qt::RightButton, Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(box, &release);
  // One record, so the release did not reach the model as another press; the check also guards the
  // element access below.
  ASSERT_EQ(presses.size(), 1u);
  // The model got the block's drawn rectangle and whether the press was on
  // its name (it was not).
  EXPECT_EQ(presses[0].Button, 2);
  EXPECT_GT(presses[0].Width, 0);
  EXPECT_GT(presses[0].Height, 0);
  EXPECT_EQ(presses[0].BlockName, 0);
  // No QContextMenuEvent was sent in this test, so the menu can only come from the model's answer
  // of 2 to the press.
  EXPECT_TRUE(window->Widgets().PopupMenu1->isVisible()) << "the model asked for the menu";
  window->Widgets().PopupMenu1->hide();
}


// A model that tells it has help while it gives its context-menu items gets
// "Справка" in the menu the first time the menu opens.
TEST_F(SysWinModelKeys, TheHelpItemShowsTheFirstTimeTheModelTellsItHasHelp) {
  TestModelBehaviour() = [this](int32_t mode, ZPX_BLOCKDATA* data, void*) -> int32_t {
    if (mode == ZPX_BFM_CONTEXTPOPUP && data == &a->BlockData) data->Flags |= ZPX_BLOCKFLAG_HASHELP;
    return 0;
  };
  // If the flag were already set, the test would pass without the model having told anything.
  ASSERT_FALSE(a->BlockData.Flags & ZPX_BLOCKFLAG_HASHELP);
  root->DeselectAll();
  a->SetSelected(1);
  SysWinState(*window).MouseMode = 0;
  window->UpdateControls(false);
  QWidget* box = window->Widgets().ScrollBox1->viewport();
  const TERect r = a->GetDrawRect(0, 0, root->Zoom, false, false, false);
  const QPoint at(r.Left + r.Width / 2 - window->View().ScrollX,
                  r.Top + r.Height / 2 - window->View().ScrollY);
  QMouseEvent press(QEvent::MouseButtonPress, QPointF(at), QPointF(box->mapToGlobal(at)),
                    Qt::RightButton, Qt::RightButton, Qt::NoModifier);
  QApplication::sendEvent(box, &press);
  QMouseEvent release(QEvent::MouseButtonRelease, QPointF(at), QPointF(box->mapToGlobal(at)),
                      Qt::RightButton, Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(box, &release);
  QContextMenuEvent menu(QContextMenuEvent::Mouse, at, box->mapToGlobal(at));
  QApplication::sendEvent(box, &menu);
  ASSERT_TRUE(window->Widgets().PopupMenu1->isVisible());
  QAction* help = window->PopupItem("M_BlockHelp");
  ASSERT_NE(help, nullptr);
  // The model raises the flag while this very menu is being prepared, so the item's visibility has
  // to be decided after the model was asked for its items. Deciding it earlier would show the item
  // one opening late.
  EXPECT_TRUE(help->isVisible());
  window->Widgets().PopupMenu1->hide();
}

}  // namespace

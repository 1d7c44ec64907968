// What the scheme window hands to block models: keys in the calculation
// mode (to the first keyboard block that takes them, then to the
// subsystem's own model), the help key, and the model's setup with its
// undo record.

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>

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
#include "model_api/zpx_call_modes.h"
#include "model_api/zpx_event_records.h"
#include "scheme/subsystem_window_hooks.h"

namespace {

class TKeysShellHost : public TSysWinShellHost {
 public:
  bool HelpFileExists() override { return true; }
  void OpenHelpTopic(const std::string& topic) override { Topics.push_back(topic); }
  std::vector<std::string> Topics;
};

class TKeysUndoHost : public TUndoStoreHost {
 public:
  void SetModified(TMacroBlock*, int32_t code) override { Modified.push_back(code); }
  std::vector<int32_t> Modified;
};

struct TKeyCall {
  std::string Who;
  int32_t Mode = 0;
  ZPX_KEYDATA Data{};
};

void SendModelKey(QWidget* w, QEvent::Type type, Qt::Key key, Qt::KeyboardModifiers modifiers,
                  bool autoRepeat = false, int count = 1) {
  QKeyEvent event(type, key, modifiers, QString(), autoRepeat, count);
  QApplication::sendEvent(w, &event);
}

class SysWinModelKeys : public ::testing::Test {
 protected:
  void SetUp() override {
    InstallSchemeWindowHosts();
    InstallSysWinShellHost(&shell);
    InstallUndoStoreHost(&undoHost);
    root = new TMacroBlock(nullptr, "root", false);
    SetEditorTestWorkspace(root, 800, 600);
    root->WinWidth = 600;
    root->WinHeight = 400;
    a = AddEditorTestBlock(root, "A", 100, 100);
    b = AddEditorTestBlock(root, "B", 300, 100);
    for (TBlock* block : {a, b, static_cast<TBlock*>(root)}) AttachTestModel(*block);
    a->ModelFlags |= bmKey;
    b->ModelFlags |= bmKey;
    TestModelBehaviour() = [this](int32_t mode, ZPX_BLOCKDATA* data, void* record) {
      const std::string who = data == &a->BlockData   ? "A"
                              : data == &b->BlockData ? "B"
                              : data == &root->BlockData ? "root" : "?";
      if (mode == ZPX_BFM_KEYDOWN || mode == ZPX_BFM_KEYUP || mode == 220 || mode == 221) {
        calls.push_back({who, mode, *static_cast<ZPX_KEYDATA*>(record)});
        return who == taker ? 1 : 0;
      }
      if (mode == ZPX_BFM_HELP) return who == taker ? 1 : 0;
      if (mode == ZPX_BFM_SETUP) {
        ++setups;
        return setupChanges ? 1 : 0;
      }
      return 0;
    };
    root->ShowWindow();
    QApplication::processEvents();
    window = root->Window;
    ASSERT_NE(window, nullptr);
  }
  void TearDown() override {
    delete root;
    InstallSubsystemWindowHooks(nullptr);
    InstallSysWinShellHost(nullptr);
    InstallUndoStoreHost(nullptr);
  }
  std::vector<std::string> Who() const {
    std::vector<std::string> who;
    for (const TKeyCall& c : calls) who.push_back(c.Who + ":" + std::to_string(c.Mode));
    return who;
  }

  TEngineTestScope engine;
  TKeysShellHost shell;
  TKeysUndoHost undoHost;
  TMacroBlock* root = nullptr;
  TBlock* a = nullptr;
  TBlock* b = nullptr;
  TSysWinForm* window = nullptr;
  std::vector<TKeyCall> calls;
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
  const std::vector<Case> cases = {
      {"the first takes it", "A", true, {"A:120"}},
      {"the second takes it", "B", true, {"A:120", "B:120"}},
      {"none: the subsystem's model", "", true, {"A:120", "B:120", "root:220"}},
      {"none, the subsystem takes no keys", "", false, {"A:120", "B:120"}},
  };
  for (const Case& c : cases) {
    taker = c.taker;
    if (c.systemKeys) {
      root->EditorFlags |= efModelKeys;
    } else {
      root->EditorFlags &= ~uint32_t(efModelKeys);
    }
    calls.clear();
    SendModelKey(window->ScrollBox1, QEvent::KeyPress, Qt::Key_Q, Qt::NoModifier);
    EXPECT_EQ(Who(), c.calls) << c.what;
  }
  // A block without the keyboard option hears nothing.
  root->EditorFlags |= efModelKeys;
  b->ModelFlags &= ~uint32_t(bmKey);
  taker.clear();
  calls.clear();
  SendModelKey(window->ScrollBox1, QEvent::KeyPress, Qt::Key_Q, Qt::NoModifier);
  EXPECT_EQ(Who(), (std::vector<std::string>{"A:120", "root:220"}));
}

TEST_F(SysWinModelKeys, TheKeyRecordsCarryTheKeyItsRepeatAndTheShiftState) {
  engine.Host.InCalcMode = true;
  root->EditorFlags |= efModelKeys;
  SendModelKey(window->ScrollBox1, QEvent::KeyPress, Qt::Key_F5, Qt::ShiftModifier, true, 3);
  ASSERT_FALSE(calls.empty());
  const ZPX_KEYDATA& down = calls.front().Data;
  EXPECT_EQ(down.KeyCode, 0x74);
  EXPECT_EQ(down.Repeat, 1);
  EXPECT_EQ(down.RepeatCount, 3);
  EXPECT_EQ(down.Shift, 8);
  EXPECT_EQ(down.KeyEvent, 120);
  EXPECT_EQ(down.Handled, 0);
  EXPECT_EQ(down.Viewport, -1);
  calls.clear();
  SendModelKey(window->ScrollBox1, QEvent::KeyRelease, Qt::Key_A, Qt::ControlModifier);
  EXPECT_EQ(Who(), (std::vector<std::string>{"A:121", "B:121", "root:221"}));
  const ZPX_KEYDATA& up = calls.front().Data;
  EXPECT_EQ(up.KeyCode, 0x41);
  EXPECT_EQ(up.Repeat, 0);
  EXPECT_EQ(up.RepeatCount, 0);
  EXPECT_EQ(up.Shift, 32);
  EXPECT_EQ(up.KeyEvent, 121);
  EXPECT_EQ(up.Viewport, -1);
}

TEST_F(SysWinModelKeys, NoKeyReachesTheModelsInTheEditingMode) {
  SendModelKey(window->ScrollBox1, QEvent::KeyPress, Qt::Key_Q, Qt::NoModifier);
  SendModelKey(window->ScrollBox1, QEvent::KeyRelease, Qt::Key_Q, Qt::NoModifier);
  EXPECT_TRUE(calls.empty());
}

TEST_F(SysWinModelKeys, F1OnABlockWhoseModelShowsItsHelpOpensNoProgramHelp) {
  a->Selected = 1;
  taker = "A";
  SendModelKey(window->ScrollBox1, QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
  EXPECT_TRUE(shell.Topics.empty());
  taker.clear();
  SendModelKey(window->ScrollBox1, QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
  EXPECT_EQ(shell.Topics, std::vector<std::string>{"m_SysWinForm"});
}

TEST_F(SysWinModelKeys, ASetupThatChangesNothingLeavesNoUndoRecordAndNoModifiedMark) {
  SysUndoHolder().Clear();
  SysUndoHolder().SetSize(20);
  a->ModelFlags |= bmSetup;
  a->Selected = 1;
  window->UpdateControls(false);
  setupChanges = false;
  window->M_DllSetup->trigger();
  EXPECT_EQ(setups, 1);
  EXPECT_FALSE(SysUndoHolder().CanUndo());
  EXPECT_TRUE(undoHost.Modified.empty());
  EXPECT_EQ(window->MouseMode, 5);
  setupChanges = true;
  window->M_DllSetup->trigger();
  EXPECT_EQ(setups, 2);
  EXPECT_TRUE(SysUndoHolder().CanUndo());
  EXPECT_EQ(undoHost.Modified, std::vector<int32_t>{1});
  // A block whose model offers no setup is not asked.
  b->Selected = 1;
  a->Selected = 2;
  window->M_DllSetup->trigger();
  EXPECT_EQ(setups, 2);
  SysUndoHolder().Clear();
  SysUndoHolder().SetSize(0);
}

// In the calculation mode a double click opens a block's setup only when the
// block allows it where editing is off; no undo record, no modified mark.
TEST_F(SysWinModelKeys, TheSetupRunsInTheCalculationModeOnlyForABlockThatAllowsIt) {
  engine.Host.InCalcMode = true;
  SysUndoHolder().Clear();
  SysUndoHolder().SetSize(20);
  setupChanges = true;
  struct Case {
    const char* what;
    uint32_t modelFlags;
    uint8_t runTimeFlags;
    bool running;
    int setups;
  };
  const Case cases[] = {
      {"allowed", bmSetup, brfSetupWithoutEditing, false, 1},
      {"not allowed", bmSetup, 0, false, 0},
      {"no setup of its model", 0, brfSetupWithoutEditing, false, 0},
      {"the calculation runs", bmSetup, brfSetupWithoutEditing, true, 0},
  };
  for (const Case& c : cases) {
    setups = 0;
    a->ModelFlags = bmKey | c.modelFlags;
    a->RunTimeFlags = c.runTimeFlags;
    engine.Host.Running = c.running;
    window->OpenBlockSetup(a);
    engine.Host.Running = false;
    EXPECT_EQ(setups, c.setups) << c.what;
    if (c.setups) {
      EXPECT_EQ(window->MouseMode, 5) << c.what;
    }
  }
  window->OpenBlockSetup(nullptr);
  EXPECT_FALSE(SysUndoHolder().CanUndo());
  EXPECT_TRUE(undoHost.Modified.empty());
  SysUndoHolder().Clear();
  SysUndoHolder().SetSize(0);
}

}  // namespace

// Calls that reach every model of a subsystem: broadcasts, mouse from the
// subsystem window, window refresh, layer and workspace notices with the
// scheme lock, content-change notices, and models that delete blocks or
// unsubscribe while they are being called.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "foundation/installed_slot.h"
#include "recording_model_gate.h"
#include "scheme/block_mouse_hook.h"
#include "model_api/zpx_block_records.h"
#include "model_api/zpx_call_modes.h"
#include "model_api/zpx_event_records.h"
#include "model_api/zpx_program_call_records.h"
#include "model_api/zpx_service_records.h"
#include "scheme/block_refresh.h"
#include "scheme/content_change_item.h"
#include "scheme/macro_block.h"
#include "scheme/scheme_lock_hook.h"
#include "scheme/subsystem_refresh_hooks.h"
#include "scheme/subsystem_window_hooks.h"
#include "scheme_test_support.h"
#include "tests/common/control_update_recorder.h"
#include "tests/common/fake_subsystem_windows.h"

namespace {

// The cast is unchecked and the result is valid only while the block lives, so a fake model that
// deletes blocks has to call this before the delete.
TBlock* CalledBlock(ZPX_BLOCKDATA* data) { return static_cast<TBlock*>(data->Block); }

// The raw pointer stays with the tree under parent; the tests delete such a block only when the
// deletion is what they examine. The fake model is attached here because a block without one would
// not show up in the recorded calls.
TBlock* ModelBlock(TMacroBlock* parent, const std::string& name) {
  auto* b = new TRecordingBlock(parent, name, nullptr, bkModel);
  AttachFakeModel(*b);
  return b;
}

// The record is value-initialised, so Stop and BroadcastCnt start at zero. A leftover Stop would
// end a walk early, and the broadcast tests compare exact counts.
ZPX_FUNCTIONCALLDATA BroadcastRecord(int32_t function) {
  ZPX_FUNCTIONCALLDATA record{};
  record.Function = function;
  record.Broadcast = 1;
  return record;
}

// root: X, Y (models), S (subsystem with a model: Z), W (model).
struct TCallTree {
  // The order of creation is the order in which the tests expect the blocks to be called: X, Y, S,
  // then Z inside S, then W. Creating them in another order would change nearly every expected
  // list. S gets a fake model of its own, so it can be called as well as descended into.
  TCallTree() {
    AttachFakeModel(root);
    x = ModelBlock(&root, "X");
    y = ModelBlock(&root, "Y");
    s = new TMacroBlock(&root, "S", false);
    AttachFakeModel(*s);
    z = ModelBlock(s, "Z");
    w = ModelBlock(&root, "W");
  }
  // Declared before root, so the gate is in place before any block is made and is destroyed only
  // after root.
  TRecordingModelGate gate;
  TMacroBlock root{nullptr, "root", false};
  // These pointers are not reset when a test deletes a block. After such a delete, look the block
  // up by name instead of using the member.
  TBlock* x;
  TBlock* y;
  TMacroBlock* s;
  TBlock* z;
  TBlock* w;
};

// Records every mouse call as text and answers from its settings. BlockMouse writes "Y 100>105
// vp-1", which is the block, the event, the converted call mode and the viewport; WindowMouse
// writes "window root 202". With the default settings nothing is taken and nothing is captured.
class TRecordingMouseHook : public TBlockMouseHook {
 public:
  // The first member to be initialised, so this object is handed over before Seen and the answers
  // below exist. No mouse call may arrive until construction is complete.
  TInstallScope<TBlockMouseHook*> installed_{InstallBlockMouseHook, this};
  bool BlockMouse(TBlock* block, const TBlockMouseArgs& args, bool& captured, bool&) override {
    Seen.push_back(block->NameUtf8() + " " + std::to_string(args.Event) + ">" +
                   std::to_string(args.CallMode) + " vp" + std::to_string(args.Viewport));
    // Written on every call, so a value the caller passed in does not survive. A null Captures or
    // Takes matches no block.
    captured = block == Captures;
    return block == Takes;
  }
  bool WindowMouse(TMacroBlock* subsystem, const TBlockMouseArgs& args) override {
    Seen.push_back("window " + subsystem->NameUtf8() + " " + std::to_string(args.CallMode));
    // WindowMouse has no output for the capture, so the model's wish to capture travels in this
    // flag of the subsystem. SubsystemModelTakesWindowMouseFirst expects DispatchMouse to turn it
    // into capture being true.
    if (WindowCaptures) subsystem->BlockData.Flags |= 0x04;
    return WindowTakes;
  }
  std::vector<std::string> Seen;
  TBlock* Takes = nullptr;
  TBlock* Captures = nullptr;
  bool WindowTakes = false;
  bool WindowCaptures = false;
};

// Sites only grows and tells which places asked for the lock. Held is the current depth: a fake
// model can read it to see whether it runs under the lock, and it must be back at 0 once the
// notice has returned.
class TLockSites : public TSchemeLockHook {
 public:
  TInstallScope<TSchemeLockHook*> installed_{InstallSchemeLockHook, this};
  void Acquire(int32_t site) override {
    Sites.push_back(site);
    ++Held;
  }
  void Release() override { --Held; }
  std::vector<int32_t> Sites;
  int32_t Held = 0;
};

}  // namespace

// ---------------------------------------------------------- broadcasts

TEST(SubsystemModelCallsTest, BroadcastStopsWhenAModelSetsStop) {
  TCallTree t;
  std::vector<TBlock*> called;
  FakeModelBehaviour() = [&](int32_t mode, ZPX_BLOCKDATA* data, void* record) {
    // Calls of other modes return before anything is recorded, so the list holds function calls
    // only. The other fakes filter by mode for the same reason.
    if (mode != ZPX_BFM_FUNCTIONCALL) return 0;
    called.push_back(CalledBlock(data));
    // Stop is set from inside Y's own call, so Y still counts: X and Y give 2, both as the return
    // value and in BroadcastCnt.
    if (CalledBlock(data) == t.y) static_cast<ZPX_FUNCTIONCALLDATA*>(record)->Stop = 1;
    return 0;
  };
  ZPX_FUNCTIONCALLDATA record = BroadcastRecord(5);
  EXPECT_EQ(t.root.BroadcastFunctionCall(record, 0x05), 2);
  EXPECT_EQ(called, (std::vector<TBlock*>{t.x, t.y}));  // Z in S after Y never reached
  EXPECT_EQ(record.BroadcastCnt, 2);
}

// Bit 0x01 of the flags leads the walk into child subsystems; bit 0x02 limits the calls to models
// that answer the support question with nonzero. With 0x03, S answers 0 and is skipped, yet Z
// inside it is called, giving Y and Z and a count of 2. The root has a model too but is not called
// by its own broadcast.
TEST(SubsystemModelCallsTest, BroadcastOrderAndSupportQuestion) {
  struct Case {
    uint32_t Flags;
    std::vector<std::string> Expected;
    int32_t Count;
  } cases[] = {
      // The subsystem block is offered the call before its children.
      {0x01, {"X", "Y", "S", "Z", "W"}, 5},
      {0x00, {"X", "Y", "S", "W"}, 4},
      // Only supporters; a subsystem is descended into though it refuses.
      {0x03, {"Y", "Z"}, 2},
  };
  for (const Case& c : cases) {
    TCallTree t;
    std::vector<std::string> called;
    FakeModelBehaviour() = [&](int32_t mode, ZPX_BLOCKDATA* data, void*) {
      TBlock* b = CalledBlock(data);
      // The support question is answered without being recorded, so a block that was merely asked
      // does not appear in the list.
      if (mode == ZPX_BFM_CHECKFUNCSUPPORT) return b == t.y || b == t.z ? 1 : 0;
      if (mode == ZPX_BFM_FUNCTIONCALL) called.push_back(b->NameUtf8());
      return 0;
    };
    ZPX_FUNCTIONCALLDATA record = BroadcastRecord(5);
    EXPECT_EQ(t.root.BroadcastFunctionCall(record, c.Flags), c.Count) << c.Flags;
    EXPECT_EQ(called, c.Expected) << c.Flags;
  }
}

TEST(SubsystemModelCallsTest, FirstFuncSupporterAsksTheSubsystemFirst) {
  TCallTree t;
  bool subsystemSupports = false;
  FakeModelBehaviour() = [&](int32_t mode, ZPX_BLOCKDATA* data, void*) {
    if (mode != ZPX_BFM_CHECKFUNCSUPPORT) return 0;
    TBlock* b = CalledBlock(data);
    // The conditional operator binds more loosely than ||, so the whole chain of tests decides
    // between 1 and 0.
    return (b == &t.root && subsystemSupports) || b == t.w || b == t.z ? 1 : 0;
  };
  EXPECT_EQ(t.root.FirstFuncSupporter(3), t.w);  // Z lies below: no descent
  subsystemSupports = true;
  // W still supports the function, so this result shows that the subsystem's own model is
  // preferred over its children.
  EXPECT_EQ(t.root.FirstFuncSupporter(3), &t.root);
}

// The walk has to survive changes to the child list made by the model it is calling. A block that
// deletes itself has already been called and is counted, so that case still gives 5. Deleting S
// takes Z along with it, which leaves X, Y and W, a count of 3.
TEST(SubsystemModelCallsTest, ModelsDeletingBlocksDuringABroadcast) {
  struct Case {
    std::string Name;
    std::string Deletes;  // deleted by the first model called
    std::vector<std::string> Expected;
  } cases[] = {
      {"itself", "X", {"X", "Y", "S", "Z", "W"}},
      {"its next sibling", "Y", {"X", "S", "Z", "W"}},
      {"a subsystem not yet walked", "S", {"X", "Y", "W"}},
      {"the last block", "W", {"X", "Y", "S", "Z"}},
  };
  for (const Case& c : cases) {
    TCallTree t;
    std::vector<std::string> called;
    bool done = false;
    FakeModelBehaviour() = [&](int32_t mode, ZPX_BLOCKDATA* data, void*) {
      if (mode != ZPX_BFM_FUNCTIONCALL) return 0;
      // The name is copied before the delete below, because in the first case the block that goes
      // is the one being called.
      called.push_back(CalledBlock(data)->NameUtf8());
      if (!done) {
        // Set before the delete, so that only the first function call deletes anything, even if
        // the delete itself led to further calls.
        done = true;
        delete t.root.FindBlockByName(c.Deletes);
      }
      return 0;
    };
    ZPX_FUNCTIONCALLDATA record = BroadcastRecord(1);
    EXPECT_EQ(t.root.BroadcastFunctionCall(record, 0x01), static_cast<int32_t>(c.Expected.size()))
        << c.Name;
    EXPECT_EQ(called, c.Expected) << c.Name;
    EXPECT_EQ(t.root.FindBlockByName(c.Deletes), nullptr);
  }
}

// V deletes the subsystem that is being walked, and After goes with it uncalled. Only the walk
// inside Inner ends; the broadcast resumes further up and still reaches W. Inner has no fake model
// attached, which is why its own name is missing from the list.
TEST(SubsystemModelCallsTest, ModelDeletingItsOwnSubsystemEndsTheBroadcast) {
  TCallTree t;
  auto* inner = new TMacroBlock(t.s, "Inner", false);
  TBlock* victim = ModelBlock(inner, "V");
  ModelBlock(inner, "After");
  std::vector<std::string> called;
  FakeModelBehaviour() = [&](int32_t mode, ZPX_BLOCKDATA* data, void*) {
    if (mode != ZPX_BFM_FUNCTIONCALL) return 0;
    called.push_back(CalledBlock(data)->NameUtf8());
    if (CalledBlock(data) == victim) delete inner;
    return 0;
  };
  ZPX_FUNCTIONCALLDATA record = BroadcastRecord(1);
  t.root.BroadcastFunctionCall(record, 0x01);
  EXPECT_EQ(called, (std::vector<std::string>{"X", "Y", "S", "Z", "V", "W"}));
}

// ---------------------------------------------------------- mouse

TEST(SubsystemModelCallsTest, MouseModesAreConvertedForChildren) {
  TCallTree t;
  TRecordingMouseHook hook;
  t.y->BlockData.Flags |= 0x200000;  // takes external mouse events
  hook.Takes = t.y;
  // Modes 100 to 103 go up by 5 for a child, while 104 is passed on unchanged. The hook sees both
  // values, the original as the event and the converted one as the call mode, so mode 101 is
  // logged as "Y 101>106 vp-1".
  struct Case {
    int32_t Mode, Converted;
  } cases[] = {{100, 105}, {101, 106}, {102, 107}, {103, 108}, {104, 104}};
  for (const Case& c : cases) {
    hook.Seen.clear();
    // Both outputs start with values the call must replace. Had they started as false and null,
    // the test could not tell a write from an untouched variable.
    bool capture = true;
    TBlock* target = t.x;
    EXPECT_TRUE(t.root.DispatchMouse(3, 4, c.Mode, 1, 0x1, &capture, &target, 7));
    EXPECT_EQ(hook.Seen, (std::vector<std::string>{"Y " + std::to_string(c.Mode) + ">" +
                                                   std::to_string(c.Converted) + " vp-1"}));
    EXPECT_FALSE(capture);
    EXPECT_EQ(target, nullptr);  // only a capturing child becomes the target
  }
  hook.Captures = t.y;
  bool capture = false;
  TBlock* target = nullptr;
  EXPECT_TRUE(t.root.DispatchMouse(3, 4, 100, 1, 0x1, &capture, &target, 0));
  EXPECT_TRUE(capture);
  EXPECT_EQ(target, t.y);
  // Without an out block only the subsystem's own model is asked.
  hook.Seen.clear();
  // Y would take this event, so the false result shows that the children were skipped. The root
  // was not given editor flag 0x4000 in this test, so its own model is silent too.
  EXPECT_FALSE(t.root.DispatchMouse(3, 4, 100, 1, 0x1, nullptr, nullptr, 0));
  EXPECT_TRUE(hook.Seen.empty());
}

// A move with no button held needs both bmMouse and bmPass on a child: X has neither set here, W
// has only bmMouse, so Y alone is called. For the subsystem's own model the matching pair is
// editor flags 0x4000 and 0x8000. It receives the mode raised by 100, so 102 arrives as 202.
TEST(SubsystemModelCallsTest, MoveWithoutButtonReachesOnlyBlocksAskingForMoves) {
  TCallTree t;
  TRecordingMouseHook hook;
  for (TBlock* b : {t.x, t.y, t.w}) b->BlockData.Flags |= 0x200000;
  t.y->ModelFlags = bmMouse | bmPass;
  t.w->ModelFlags = bmMouse;
  t.root.EditorFlags |= 0x4000;  // the subsystem's model takes window mouse events
  bool capture = false;
  TBlock* target = nullptr;
  t.root.DispatchMouse(1, 1, 102, 0, 0, &capture, &target, 0);
  EXPECT_EQ(hook.Seen, (std::vector<std::string>{"Y 102>107 vp-1"}));

  hook.Seen.clear();
  t.root.EditorFlags |= 0x8000;  // ... and every move
  t.root.DispatchMouse(1, 1, 102, 0, 0, &capture, &target, 0);
  EXPECT_EQ(hook.Seen, (std::vector<std::string>{"window root 202", "Y 102>107 vp-1"}));

  // With a button held every child with external mouse events hears it.
  hook.Seen.clear();
  // With 0x8000 cleared again, the window line in the next result shows that 0x4000 is enough once
  // a button is held.
  t.root.EditorFlags &= ~0x8000u;
  t.root.DispatchMouse(1, 1, 102, 0, 0x1, &capture, &target, 0);
  EXPECT_EQ(hook.Seen, (std::vector<std::string>{"window root 202", "X 102>107 vp-1",
                                                 "Y 102>107 vp-1", "W 102>107 vp-1"}));
}

// X is set up to take the event as well, so its absence from the log shows that a subsystem model
// which takes the event ends the dispatch. The target is then the subsystem itself.
TEST(SubsystemModelCallsTest, SubsystemModelTakesWindowMouseFirst) {
  TCallTree t;
  TRecordingMouseHook hook;
  t.x->BlockData.Flags |= 0x200000;
  hook.Takes = t.x;
  t.root.EditorFlags |= 0x4000;
  hook.WindowTakes = true;
  hook.WindowCaptures = true;
  bool capture = false;
  TBlock* target = nullptr;
  EXPECT_TRUE(t.root.DispatchMouse(1, 1, 101, 1, 0, &capture, &target, 0));
  EXPECT_EQ(target, &t.root);
  EXPECT_TRUE(capture);
  EXPECT_EQ(hook.Seen, (std::vector<std::string>{"window root 201"}));

  // A switched-off model hears nothing and loses the capture.
  t.root.ModelState = 1;
  // Starts as true so that the check below proves the call clears it. The hook is still set to
  // take window events, so the false result comes from the model's state.
  bool held = true;
  EXPECT_FALSE(t.root.SysWindowMouse(1, 1, 100, 1, 0, held, 0));
  EXPECT_FALSE(held);
}

// S accepts external mouse events, but its model flags have not been given bmMouse. A plain press,
// mode 100, is then left unhandled, while the double click, mode 103, opens the window of S and
// counts as handled.
TEST(SubsystemModelCallsTest, DoubleClickOpensASubsystemWhoseModelTakesNoMouse) {
  TCallTree t;
  TRecordingMouseHook hook;
  TFakeSubsystemWindows windows;
  windows.MakesWindows = true;
  t.s->BlockData.Flags |= 0x200000;
  bool capture = false;
  TBlock* target = nullptr;
  EXPECT_FALSE(t.root.DispatchMouse(1, 1, 100, 1, 0, &capture, &target, 0));
  EXPECT_TRUE(windows.OpenedNames.empty());
  EXPECT_TRUE(t.root.DispatchMouse(1, 1, 103, 1, 0, &capture, &target, 0));
  EXPECT_EQ(windows.OpenedNames, (std::vector<std::string>{"S"}));
  EXPECT_TRUE(hook.Seen.empty());  // its model was not asked

  // A model that takes mouse events gets the double click instead.
  t.s->ModelFlags = bmMouse;
  hook.Takes = t.s;
  EXPECT_TRUE(t.root.DispatchMouse(1, 1, 103, 1, 0, &capture, &target, 0));
  EXPECT_EQ(hook.Seen, (std::vector<std::string>{"S 103>108 vp-1"}));
  // The one entry is from the earlier double click, so the second one opened nothing.
  EXPECT_EQ(windows.OpenedNames.size(), 1u);
}

// ---------------------------------------------------------- refresh

namespace {

// A window pointer only the hooks see.
TSysWinForm* FakeWindow() {
  // The address of a static variable is non-null and the same on every call, so window pointers
  // can be compared for equality. There is no window object behind it, so it must not be used as
  // one.
  static int token;
  return reinterpret_cast<TSysWinForm*>(&token);
}

}  // namespace

TEST(SubsystemModelCallsTest, RefreshAverageFollowsTheMeasuredTime) {
  // A negative average means nothing has been measured yet, and the new time is taken as it is;
  // -0.5 counts as well as -1. Otherwise the new time weighs one hundredth: 10 * 0.99 + 110 * 0.01
  // = 9.9 + 1.1 = 11.
  struct Case {
    double Average, Elapsed, Expected;
  } cases[] = {{-1.0, 7.0, 7.0}, {-0.5, 0.0, 0.0}, {10.0, 110.0, 11.0}, {0.0, 100.0, 1.0}};
  for (const Case& c : cases) EXPECT_DOUBLE_EQ(NextRefreshAverage(c.Average, c.Elapsed), c.Expected);

  TRecordingModelGate gate;
  gate.InCalcMode = true;
  TControlUpdateRecorder hooks;
  TMacroBlock root(nullptr, "root", false);
  root.Window = FakeWindow();
  TWinRefreshTimer record;
  root.RefreshWindow(true, &record);
  EXPECT_EQ(hooks.Redraws, 1);
  EXPECT_GE(record.AverageTime, 0.0);  // the first measurement itself
  EXPECT_TRUE(std::isfinite(record.AverageTime));

  // Minimised: nothing drawn, nothing measured.
  TWinRefreshTimer untouched;
  hooks.Minimized = true;
  root.RefreshWindow(true, &untouched);
  EXPECT_EQ(hooks.Redraws, 1);
  EXPECT_EQ(untouched.AverageTime, -1.0);

  // Edit mode only updates the controls.
  gate.InCalcMode = false;
  root.RefreshWindow(false, &untouched);
  // One entry in total, so the two earlier calls in calculation mode added none.
  EXPECT_EQ(hooks.Updated.size(), 1u);
  EXPECT_EQ(hooks.Invalidated.size(), 0u);
  // Detached before root is destroyed, so that the teardown has no made-up window pointer to work
  // with. The other refresh tests do the same.
  root.Window = nullptr;
}

// Flag 0x08 holds back the refresh: the first call draws nothing and only sets Pending. Once the
// flag is cleared, the next call redraws in full although it passes false just like the first, so
// the held request decides the kind of redraw. Flag 0x10 must be clear afterwards.
TEST(SubsystemModelCallsTest, BlockedRefreshIsHeldAndRunsInFullLater) {
  TRecordingModelGate gate;
  gate.InCalcMode = true;
  TControlUpdateRecorder hooks;
  TMacroBlock root(nullptr, "root", false);
  root.Window = FakeWindow();
  TWinRefreshTimer record;
  hooks.Own = &record;
  root.BlockData.Flags |= 0x08;
  root.CallWinRefresh(false, &record, false);
  EXPECT_EQ(record.Pending, 1);
  EXPECT_EQ(hooks.Invalidated.size() + hooks.Redraws, 0u);
  root.BlockData.Flags &= ~0x08u;
  root.CallWinRefresh(false, &record, false);
  EXPECT_EQ(hooks.FullRedraws, 1);
  EXPECT_EQ(hooks.Redraws, 1);  // a held refresh runs now
  EXPECT_EQ(root.BlockData.Flags & 0x10, 0u);
  root.Window = nullptr;
}

// The refresh pass draws a window only for a mark with a block that still
// asks for its redraw, in either mode, and clears the mark; a held refresh
// stays pending; only a recursive pass reaches the subsystems inside.
TEST(SubsystemModelCallsTest, RefreshPassDrawsTheWindowsOfBlocksThatAsked) {
  struct Case {
    const char* Name;
    bool Mark, Asked, Forced, CalcMode, Held;
    int32_t Invalidated;
  } cases[] = {
      {"asked, calculation mode", true, true, false, true, false, 1},
      {"asked, editing mode", true, true, false, false, false, 1},
      {"forced redraw", true, false, true, true, false, 1},
      {"mark without a block that asks", true, false, false, true, false, 0},
      {"block that asks without a mark", false, true, false, true, false, 0},
      {"refresh held", true, true, false, true, true, 0},
  };
  for (const Case& c : cases) {
    TCallTree t;
    t.gate.InCalcMode = c.CalcMode;
    TControlUpdateRecorder hooks;
    t.root.Window = FakeWindow();
    t.root.RefreshMark = c.Mark;
    // Y asks through its block flag and W through its option; either is enough for a draw, but
    // only if the window also carries the mark.
    if (c.Asked) t.y->BlockData.Flags |= 0x1;
    if (c.Forced) t.w->Options |= boRedrawForced;
    if (c.Held) t.root.BlockData.Flags |= 0x08;
    t.root.RefreshMarkedWindows(false);
    EXPECT_EQ(int32_t(hooks.Invalidated.size()), c.Invalidated) << c.Name;
    EXPECT_FALSE(t.root.RefreshMark) << c.Name;
    // The mark is cleared even when the refresh is held, so flag 0x10 alone remembers that a
    // redraw is still owed.
    EXPECT_EQ((t.root.BlockData.Flags & 0x10) != 0, c.Held) << c.Name;
    // A second pass finds the mark served.
    t.root.RefreshMarkedWindows(false);
    EXPECT_EQ(int32_t(hooks.Invalidated.size()), c.Invalidated) << c.Name;
    t.root.Window = nullptr;
  }

  TCallTree t;
  t.gate.InCalcMode = true;
  TControlUpdateRecorder hooks;
  t.s->Window = FakeWindow();
  t.z->BlockData.Flags |= 0x1;
  t.s->MarkForRefresh();
  // MarkForRefresh sets the mark on S and also this request, which is shared by all subsystems.
  // The exchange reads and resets it in one step, so it does not stay set for later tests.
  EXPECT_TRUE(TMacroBlock::RefreshPassWanted().exchange(false));
  t.root.RefreshMarkedWindows(false);
  EXPECT_TRUE(hooks.Invalidated.empty());
  EXPECT_TRUE(t.s->RefreshMark);
  t.root.RefreshMarkedWindows(true);
  EXPECT_EQ(hooks.Invalidated, std::vector<TSysWinForm*>{FakeWindow()});
  EXPECT_FALSE(t.s->RefreshMark);
  t.s->Window = nullptr;
}

// ---------------------------------------------------------- notices and the lock

TEST(SubsystemModelCallsTest, LayerNoticeWithoutValidConfiguration) {
  TCallTree t;
  TLockSites lock;
  t.root.CurrentConfig = 5;  // out of range
  std::vector<std::string> seen;
  FakeModelBehaviour() = [&](int32_t mode, ZPX_BLOCKDATA* data, void* record) {
    if (mode != ZPX_BFM_LAYERCONFIGCHANGE) return 0;
    auto* r = static_cast<ZPX_LAYERCONFIGCHANGE*>(record);
    // Both names are read here, so an invalid configuration must still deliver empty, terminated
    // strings; the first wide character prints as 0. The number is passed on unchanged, as 5.
    seen.push_back(CalledBlock(data)->NameUtf8() + " own" + std::to_string(r->OwnConfig) + " '" +
                   r->ConfigNameA + "' " + std::to_string(r->ConfigNameW[0]) + " " +
                   std::to_string(r->ConfigNum) + (r->Sys == &t.root ? " root" : ""));
    return 0;
  };
  t.root.NotifyLayerConfigChange(true);
  // The subsystem, then every child; a child subsystem's children are not told.
  EXPECT_EQ(seen, (std::vector<std::string>{"root own1 '' 0 5 root", "X own0 '' 0 5 root",
                                            "Y own0 '' 0 5 root", "S own0 '' 0 5 root",
                                            "W own0 '' 0 5 root"}));
  EXPECT_TRUE(lock.Sites.empty());  // the calculation does not run
}

TEST(SubsystemModelCallsTest, LayerNoticeNamesTheCurrentConfiguration) {
  TCallTree t;
  t.root.AddLayerConfig("Работа", -1);
  // The index is taken from the end of the list, so the test does not depend on how many
  // configurations existed before.
  t.root.CurrentConfig = static_cast<int32_t>(t.root.LayerConfigs.size()) - 1;
  std::string nameA;
  std::u16string nameW;
  FakeModelBehaviour() = [&](int32_t mode, ZPX_BLOCKDATA*, void* record) {
    if (mode != ZPX_BFM_LAYERCONFIGCHANGE) return 0;
    auto* r = static_cast<ZPX_LAYERCONFIGCHANGE*>(record);
    // The names are copied during the call, so the checks below do not need the record to outlive
    // it. The Cyrillic name has to arrive intact in both UTF-8 and UTF-16.
    nameA = r->ConfigNameA;
    nameW = r->ConfigNameW;
    return 0;
  };
  t.root.NotifyLayerConfigChange(false);
  EXPECT_EQ(nameA, "Работа");
  EXPECT_EQ(nameW, u"Работа");
}

// Both notices take the lock only while the calculation runs. The layer notice also needs its
// argument to be true and reports site 82; the workspace notice has no such choice and reports
// site 81.
TEST(SubsystemModelCallsTest, SchemeLockTakenForNoticesOnlyWhileRunning) {
  struct Case {
    bool Running;
    bool Layer;  // else the workspace notice
    bool LockWhenRunning;
    std::vector<int32_t> Sites;
  } cases[] = {
      {false, true, true, {}},  {true, true, true, {82}}, {true, true, false, {}},
      {false, false, true, {}}, {true, false, true, {81}},
  };
  for (const Case& c : cases) {
    TCallTree t;
    TLockSites lock;
    t.gate.Running = c.Running;
    std::vector<int32_t> heldDuringCalls;
    // There is no filter by mode here, so every model call is counted. The five are root, X, Y, S
    // and W, and each must see the lock held exactly once, which means one acquisition spans the
    // whole notice.
    FakeModelBehaviour() = [&](int32_t, ZPX_BLOCKDATA*, void*) {
      heldDuringCalls.push_back(lock.Held);
      return 0;
    };
    if (c.Layer) {
      t.root.NotifyLayerConfigChange(c.LockWhenRunning);
    } else {
      t.root.NotifyWorkspaceSize(10, 20);
    }
    EXPECT_EQ(lock.Sites, c.Sites);
    EXPECT_EQ(lock.Held, 0);
    // An assertion that ends the test, because the loop below would pass without checking anything
    // if no model had been called.
    ASSERT_EQ(heldDuringCalls.size(), 5u);
    for (int32_t held : heldDuringCalls) EXPECT_EQ(held, c.Sites.empty() ? 0 : 1);
  }
}

// The arguments are the old size; the new one is read from FieldWidth and FieldHeight. A caller
// therefore has to store the new size before sending the notice. Z, inside S, is not told.
TEST(SubsystemModelCallsTest, WorkspaceNoticeCarriesOldAndNewSize) {
  TCallTree t;
  t.root.FieldWidth = 800;
  t.root.FieldHeight = 600;
  std::vector<std::string> seen;
  FakeModelBehaviour() = [&](int32_t mode, ZPX_BLOCKDATA* data, void* record) {
    if (mode != ZPX_BFM_SYSWORKSIZECHANGE) return 0;
    auto* r = static_cast<ZPX_SYSWORKWIDTHCHANGE*>(record);
    seen.push_back(CalledBlock(data)->NameUtf8() + " " + std::to_string(r->OldWidth) + "x" +
                   std::to_string(r->OldHeight) + ">" + std::to_string(r->NewWidth) + "x" +
                   std::to_string(r->NewHeight));
    return 0;
  };
  t.root.NotifyWorkspaceSize(100, 50);
  EXPECT_EQ(seen, (std::vector<std::string>{"root 100x50>800x600", "X 100x50>800x600",
                                            "Y 100x50>800x600", "S 100x50>800x600",
                                            "W 100x50>800x600"}));
}

// ---------------------------------------------------------- content changes

TEST(SubsystemModelCallsTest, ContentChangeReachesSubscribersInOrder) {
  TCallTree t;
  t.root.SubscribeContentChange(t.w, false);
  t.root.SubscribeContentChange(t.z, true);
  // Subscribing again does not add a second item or move the first: W stays at index 0, and its
  // Deep goes from 0 to 1.
  t.root.SubscribeContentChange(t.w, true);  // the same item again
  // A null subscriber must leave no trace, and the notice below indeed reaches just W and Z.
  t.root.SubscribeContentChange(nullptr, true);
  int32_t index = -1;
  auto* item = static_cast<TSendContentChangeBlockItem*>(t.root.FindContentChangeItem(t.w, &index));
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(index, 0);
  EXPECT_EQ(item->Deep, 1);
  EXPECT_EQ(item->InUse, 1);
  std::vector<std::string> seen;
  FakeModelBehaviour() = [&](int32_t mode, ZPX_BLOCKDATA* data, void* record) {
    if (mode != ZPX_BFM_CONTENTCHANGE) return 0;
    auto* r = static_cast<ZPX_CONTENTCHANGE*>(record);
    seen.push_back(CalledBlock(data)->NameUtf8() + " " + std::to_string(r->Deep) + " " +
                   std::to_string(r->Reason));
    return 0;
  };
  // Both subscriptions are deep by now, yet the records carry 1 for W and 0 for Z, so Deep in the
  // record is not a copy of Deep in the item. W sits directly in root, Z one level down in S.
  t.root.SendContentChange(&t.root, 3);
  // The flag tells whether the change is in the subscriber's own subsystem.
  EXPECT_EQ(seen, (std::vector<std::string>{"W 1 3", "Z 0 3"}));
}

// While a notice is being sent, unsubscribing must not free an item the sender is still using. The
// marked item is already invisible to a search but keeps its place, so the list holds three: the
// marked X, Y and the new X. The new item is not served by the notice in progress, hence two
// calls.
TEST(SubsystemModelCallsTest, UnsubscribingDuringItsOwnNoticeOnlyMarks) {
  TCallTree t;
  t.root.SubscribeContentChange(t.x, false);
  t.root.SubscribeContentChange(t.y, false);
  size_t itemsDuringNotice = 0;
  bool foundAfterUnsubscribe = true;
  int32_t calls = 0;
  FakeModelBehaviour() = [&](int32_t mode, ZPX_BLOCKDATA* data, void*) {
    if (mode != ZPX_BFM_CONTENTCHANGE) return 0;
    ++calls;
    if (CalledBlock(data) != t.x) return 0;
    t.root.UnsubscribeContentChange(t.x);
    foundAfterUnsubscribe = t.root.FindContentChangeItem(t.x, nullptr) != nullptr;
    t.root.SubscribeContentChange(t.x, true);  // a new item, the marked one stays
    itemsDuringNotice = t.root.Items->size();
    return 0;
  };
  t.root.SendContentChange(&t.root, 1);
  EXPECT_FALSE(foundAfterUnsubscribe);
  EXPECT_EQ(itemsDuringNotice, 3u);
  EXPECT_EQ(calls, 2);
  // The marked item is freed after the notice; the new subscription lives.
  ASSERT_NE(t.root.Items, nullptr);
  EXPECT_EQ(t.root.Items->size(), 2u);
  EXPECT_NE(t.root.FindContentChangeItem(t.x, nullptr), nullptr);
  t.root.UnsubscribeContentChange(t.x);
  t.root.UnsubscribeContentChange(t.y);
  // When the last subscription goes, the list itself goes too, so an empty list shows up as a null
  // Items.
  EXPECT_EQ(t.root.Items, nullptr);
}

// A subscriber deleted before its turn must not be called, while the ones after it still are. With
// Y deleted by X, the first notice reaches X and W. The second notice deletes nothing, because
// done stays true, and reaches the two that remain.
TEST(SubsystemModelCallsTest, SubscriberDeletedDuringANotice) {
  struct Case {
    std::string Name;
    std::string Deletes;
    std::vector<std::string> Told;
  } cases[] = {
      {"itself", "X", {"X", "Y", "W"}},
      {"a later subscriber", "Y", {"X", "W"}},
  };
  for (const Case& c : cases) {
    TCallTree t;
    for (TBlock* b : {t.x, t.y, t.w}) t.root.SubscribeContentChange(b, false);
    std::vector<std::string> told;
    bool done = false;
    FakeModelBehaviour() = [&](int32_t mode, ZPX_BLOCKDATA* data, void*) {
      if (mode != ZPX_BFM_CONTENTCHANGE) return 0;
      told.push_back(CalledBlock(data)->NameUtf8());
      if (!done) {
        done = true;
        delete t.root.FindBlockByName(c.Deletes);
      }
      return 0;
    };
    t.root.SendContentChange(&t.root, 2);
    EXPECT_EQ(told, c.Told) << c.Name;
    ASSERT_NE(t.root.Items, nullptr);
    EXPECT_EQ(t.root.Items->size(), 2u) << c.Name;  // the deleted block's item went
    told.clear();
    t.root.SendContentChange(&t.root, 2);
    EXPECT_EQ(told.size(), 2u) << c.Name;
  }
}

// Z is subscribed at two levels, and its destruction has to remove it from both lists. S held
// nothing else, so its list disappears; root keeps the item of W, which accounts for the single
// call below. An item left behind would point to a destroyed block.
TEST(SubsystemModelCallsTest, DestroyedBlockLeavesNoSubscriptionAtAncestors) {
  TCallTree t;
  t.root.SubscribeContentChange(t.z, true);
  t.s->SubscribeContentChange(t.z, false);
  t.root.SubscribeContentChange(t.w, false);
  delete t.z;
  EXPECT_EQ(t.s->Items, nullptr);
  ASSERT_NE(t.root.Items, nullptr);
  EXPECT_EQ(t.root.Items->size(), 1u);
  int32_t calls = 0;
  FakeModelBehaviour() = [&](int32_t mode, ZPX_BLOCKDATA*, void*) {
    if (mode == ZPX_BFM_CONTENTCHANGE) ++calls;
    return 0;
  };
  t.root.SendContentChange(t.s, 1);
  EXPECT_EQ(calls, 1);
}

TEST(SubsystemModelCallsTest, SubscriptionsOutliveTheSubsystemModelsRelease) {
  TCallTree t;
  t.root.SubscribeContentChange(t.x, false);
  // With false, the clearing must spare subscriptions such as the one of X, which belongs to
  // another block and not to the subsystem's model.
  t.root.ClearItems(false);  // what releasing the subsystem's own model does
  EXPECT_NE(t.root.FindContentChangeItem(t.x, nullptr), nullptr);
}

// Unlike the layer and workspace notices, this one goes down into child subsystems. The subsystem
// comes first, and S is called before Z inside it.
TEST(SubsystemModelCallsTest, RefreshAllWindowsReachesEveryBlockOnce) {
  TCallTree t;
  std::vector<std::string> refreshed;
  FakeModelBehaviour() = [&](int32_t mode, ZPX_BLOCKDATA* data, void*) {
    if (mode == ZPX_BFM_WINREFRESH) refreshed.push_back(CalledBlock(data)->NameUtf8());
    return 0;
  };
  t.root.RefreshAllWindows(false, nullptr);
  EXPECT_EQ(refreshed, (std::vector<std::string>{"root", "X", "Y", "S", "Z", "W"}));
}

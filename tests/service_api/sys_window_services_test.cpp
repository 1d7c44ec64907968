// Window services against a recording stand-in for the editor's subsystem
// window: requests kept while the window is closed, placement, editor
// window flags, selection, refreshes from other threads and the hint and
// debug texts.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "../execution/engine_test_support.h"
#include "connections/conn_model_texts.h"
#include "execution/block_mode_calls.h"
#include "execution/sync_actions.h"
#include "foundation/e_rect.h"
#include "foundation/installed_slot.h"
#include "scheme/macro_block.h"
#include "scheme/subsystem_window_hooks.h"
#include "service_api/service_handles.h"
#include "service_api/sys_window_view.h"
#include "service_api/zpx_model_api.h"

namespace {

// Checks the window services of the model API by the requests that reach a fake window.
// TWindowScheme ties the parts together: its root scheme holds subsystem S with block A, whose
// model notes refresh calls in RefreshFlags, while TRecordingSysWindows installs itself on both
// window seams and writes requests to Log. A test calls services and then empties the log with
// Take, so the next check sees just what came later. Some services called from another thread
// leave their work in SyncActions, and the test runs that queue by hand. The block class here
// exists to report the kind bkModel.
class TWindowTestBlock : public TBlock {
 public:
  using TBlock::TBlock;
  int32_t GetKind() const override { return bkModel; }
};

// One window the fake made; the program only passes its address around.
struct TFakeSysWindow {
  TMacroBlock* Subsystem = nullptr;
  bool Maximized = false;
};

// The editor's window as far as the services use it: every request is
// recorded as a line of text. Like the editor's window, a new window takes
// the subsystem's pending scroll request when it is shown.
// Not the shared fake: the view's requests go to the windows this fake made
// and a window shown hands its pending scroll to the view, so both seams
// answer from one set of windows.
class TRecordingSysWindows : public TSubsystemWindowHooks, public TSysWindowView {
 public:
  // Both installations are members, so creating the fake is enough to put it in place and a test
  // makes no install call of its own.
  TInstallScope<TSubsystemWindowHooks*> subsystemWindowHooksInstalled_{
      InstallSubsystemWindowHooks, this};
  TInstallScope<TSysWindowView*> sysWindowViewInstalled_{InstallSysWindowView, this};
  // Undoes the cast made in CreateWindow. It is valid just for handles that this fake gave out,
  // since no real TSysWinForm stands behind them.
  static TFakeSysWindow* Of(TSysWinForm* window) {
    return reinterpret_cast<TFakeSysWindow*>(window);
  }
  TSysWinForm* CreateWindow(TMacroBlock* subsystem) override {
    // Held by unique_ptr so that a window's address, which the program keeps as its handle, stays
    // the same when the vector grows.
    Windows.push_back(std::make_unique<TFakeSysWindow>());
    Windows.back()->Subsystem = subsystem;
    Log.push_back("create");
    return reinterpret_cast<TSysWinForm*>(Windows.back().get());
  }
  bool ShowNewWindow(TSysWinForm* window) override {
    Log.push_back("show");
    TPendingWindowScroll request;
    // Taking the request also removes it, so a later opening does not scroll again. "show" is
    // logged first, which puts the scroll line after it.
    if (TakePendingWindowScroll(Of(window)->Subsystem, request))
      ScrollToArea(window, request.X, request.Y, request.Width, request.Height, request.Flags);
    return true;
  }
  // Just logs: the fake window lives on and the subsystem's Window pointer is not touched here.
  void CloseWindow(TSysWinForm*) override { Log.push_back("close"); }
  void RestoreOrActivate(TSysWinForm*) override { Log.push_back("front"); }
  bool IsMaximized(TSysWinForm* window) override { return Of(window)->Maximized; }
  void SetMaximized(TSysWinForm* window, bool maximized) override {
    Of(window)->Maximized = maximized;
    Log.push_back(maximized ? "maximize" : "restore");
  }
  void SetBounds(TSysWinForm*, int32_t l, int32_t t, int32_t w, int32_t h) override {
    Log.push_back("bounds " + Four(l, t, w, h));
  }
  void Activate(TSysWinForm*) override { Log.push_back("activate"); }
  void StorePlacement(TSysWinForm*) override {}
  void DetachAndFree(TSysWinForm*) override {}
  bool WindowsSuppressed() override { return false; }

  void ScrollToArea(TSysWinForm*, int32_t x, int32_t y, int32_t w, int32_t h,
                    int32_t flags) override {
    Log.push_back("scroll " + Four(x, y, w, h) + " flags " + std::to_string(flags));
  }
  // The answer depends on x alone, so a test picks it by position: 1 is visible, 200 is not.
  bool AreaVisible(TSysWinForm*, int32_t x, int32_t, int32_t, int32_t) override { return x < 100; }
  void SetZoom(TSysWinForm*, double percent, int32_t x, int32_t y) override {
    // Ten times the percentage keeps one decimal place in a whole number: 62.5 is logged as 625,
    // and a lost fraction would show as 620.
    Log.push_back("zoom " + std::to_string(static_cast<int>(percent * 10)) + " at " +
                  std::to_string(x) + "," + std::to_string(y));
  }
  bool ScreenPoint(TSysWinForm*, int32_t x, int32_t y, int32_t& sx, int32_t& sy) override {
    // Different offsets for the two axes make swapped coordinates visible: 3, 4 becomes 1003,
    // 2004.
    sx = x + 1000;
    sy = y + 2000;
    return true;
  }
  void StoreFlags(TSysWinForm* window) override { Log.push_back("store flags"); }
  void RearrangeBars(TSysWinForm*) override { Log.push_back("bars"); }
  void SwitchScrollMode(TSysWinForm*) override { Log.push_back("scroll mode"); }
  void Redraw(TSysWinForm*) override { Log.push_back("redraw"); }

  static std::string Four(int32_t a, int32_t b, int32_t c, int32_t d) {
    return std::to_string(a) + " " + std::to_string(b) + " " + std::to_string(c) + " " +
           std::to_string(d);
  }
  // Hands over the log and leaves it empty. Called for its effect alone, it drops the lines of the
  // preparation steps.
  std::vector<std::string> Take() {
    std::vector<std::string> taken;
    taken.swap(Log);
    return taken;
  }

  std::vector<std::unique_ptr<TFakeSysWindow>> Windows;
  std::vector<std::string> Log;
};

// The order of the members matters: the fake is declared before Root, so it is destroyed after it
// and its windows outlast the scheme.
struct TWindowScheme {
  TEngineTestScope Engine;
  TRecordingSysWindows Fake;
  TMacroBlock Root{nullptr, "", false};
  TMacroBlock* S = new TMacroBlock(&Root, "S", false);
  TBlock* A = new TWindowTestBlock(S, "A");
  std::vector<uint32_t> RefreshFlags;  // mode-13 calls of A's model

  TWindowScheme() {
    SetServiceRootSystem(&Root);
    AttachTestModel(*A);
    // The function keeps a pointer to this object, so the scheme must stay where it is while the
    // model can be called. Modes other than the refresh are answered with 0 and not recorded.
    TestModelBehaviour() = [this](int32_t mode, ZPX_BLOCKDATA*, void* record) -> int32_t {
      if (mode == ZPX_BFM_WINREFRESH)
        RefreshFlags.push_back(static_cast<ZPX_WINREFRESHDATA*>(record)->Flags);
      return 0;
    };
  }
  ~TWindowScheme() {
    S->Window = nullptr;  // the fake frees its windows itself
    SetServiceRootSystem(nullptr);
  }
};

}  // namespace

TEST(SysWindowServices, AScrollRequestWaitsForTheWindowToOpen) {
  TWindowScheme s;
  s.S->Zoom = 2.0;
  // The rectangle is in scheme units and is multiplied by the zoom of 2 on its way: 10 20 30 40
  // becomes 20 40 60 80. The service adds 2 to the flags, so 0 arrives as 2 and, further down, 1
  // as 3.
  zpxScrollWindowToRect(s.S, 10, 20, 30, 40, 0);
  EXPECT_TRUE(s.Fake.Take().empty());
  zpxOpenSystemWindow(s.A);  // a block stands for its subsystem
  EXPECT_EQ(s.Fake.Take(),
            (std::vector<std::string>{"create", "show", "scroll 20 40 60 80 flags 2"}));
  EXPECT_EQ(zpxCheckSystemWindow(s.S), 1);
  EXPECT_EQ(zpxCheckSystemWindow(s.A), 0);  // only a subsystem is asked

  // With the window open the request goes straight to it.
  zpxScrollWindowToRect(s.S, 1, 1, 2, 2, 1);
  EXPECT_EQ(s.Fake.Take(), std::vector<std::string>{"scroll 2 2 4 4 flags 3"});
  // The window exists already, so a second opening brings it to the front instead of creating
  // another.
  zpxOpenSystemWindow(s.S);
  EXPECT_EQ(s.Fake.Take(), std::vector<std::string>{"front"});
}

TEST(SysWindowServices, WindowRectMaximizesAndKeepsTheNormalPosition) {
  TWindowScheme s;
  // The window was closed, so the position goes into the subsystem's fields and the log shows no
  // separate bounds request.
  zpxSetSystemWindowRect(s.S, 5, 6, 300, 200, 1);
  EXPECT_EQ(s.Fake.Take(), (std::vector<std::string>{"create", "show"}));
  // A width of -1 asks for a maximized window. The other numbers of this call are not stored, so
  // the normal position 5 and width 300 survive.
  zpxSetSystemWindowRect(s.S, 0, 0, -1, 100, 0);
  EXPECT_EQ(s.Fake.Take(), std::vector<std::string>{"maximize"});
  EXPECT_TRUE(s.S->EditorFlags & efMaximized);
  EXPECT_EQ(s.S->WinLeft, 5);
  EXPECT_EQ(s.S->WinWidth, 300);
  zpxSetSystemWindowRect(s.S, 7, 8, 90, 80, 0);
  // The order counts: the window leaves the maximized state first and is given its new bounds
  // after that.
  EXPECT_EQ(s.Fake.Take(), (std::vector<std::string>{"restore", "bounds 7 8 90 80"}));
  EXPECT_FALSE(s.S->EditorFlags & efMaximized);
}

TEST(SysWindowServices, EditorWindowFlagsChangeOnlyTheMaskedBits) {
  TWindowScheme s;
  zpxOpenSystemWindow(s.S);
  s.Fake.Take();
  zpxSetEditorWindowFlags(s.S, 0x3FF, 0x3FF);
  EXPECT_EQ(zpxGetEditorWindowFlags(s.S), 0x3FF);
  EXPECT_EQ(s.S->EditorFlags & (efStatusBar | efLayerBar | efNoScroll | efPrintBar),
            uint32_t(efStatusBar | efLayerBar | efNoScroll | efPrintBar));
  s.Fake.Take();

  // From 0x3FF, clearing bit 0x40 leaves 0x3BF, and hiding the bars clears the six lowest bits and
  // leaves 0x3C0. The log shows that the window is told just about the kind of bit that changed,
  // while the flags are stored even when the mask is 0.
  struct {
    const char* what;
    int32_t values, mask;
    int32_t after;
    std::vector<std::string> log;
  } const cases[] = {
      {"mask 0", 0, 0, 0x3FF, {"store flags"}},
      {"scrolling mode only", 0, 0x40, 0x3BF, {"scroll mode", "store flags"}},
      {"hide all bars", -1, -1, 0x3C0, {"bars", "store flags"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Brings the flags back to the same start, so the rows do not depend on their order.
    zpxSetEditorWindowFlags(s.S, 0x3FF, 0x3FF);
    s.Fake.Take();
    // A mask of -1 marks the row that tests the call for hiding the bars; it is never passed on as
    // a mask.
    if (c.mask == -1)
      zpxHideAllEditorToolBars(s.S);
    else
      zpxSetEditorWindowFlags(s.S, c.values, c.mask);
    EXPECT_EQ(zpxGetEditorWindowFlags(s.S), c.after);
    EXPECT_EQ(s.Fake.Take(), c.log);
  }

  ZPX_EDITORTOOLBARS bars{};
  bars.ZoomBar = 1;
  bars.StatusBar = 1;
  // The last row above left the bars hidden, so the two that are read back as shown come from this
  // call.
  zpxSetEditorToolBars(s.S, &bars);
  ZPX_EDITORTOOLBARS read{};
  zpxGetEditorToolBars(s.S, &read);
  EXPECT_EQ(read.ZoomBar, 1);
  EXPECT_EQ(read.StatusBar, 1);
  EXPECT_EQ(read.LayersBar + read.DisplayBar + read.PrintBar, 0);
}

TEST(SysWindowServices, SelectionRedrawsOnlyOnAChangeAndNeverInCalculationMode) {
  TWindowScheme s;
  zpxOpenSystemWindow(s.S);
  s.Fake.Take();
  zpxSelectBlock(s.A, 1, 1);
  EXPECT_EQ(s.A->Selected, 1);
  EXPECT_EQ(s.Fake.Take(), std::vector<std::string>{"redraw"});
  zpxSelectBlock(s.A, 1, 1);  // already selected
  EXPECT_TRUE(s.Fake.Take().empty());
  // In calculation mode the request to deselect is dropped: the block keeps its 1.
  s.Engine.Host.InCalcMode = true;
  zpxSelectBlock(s.A, 0, 1);
  EXPECT_EQ(s.A->Selected, 1);
  s.Engine.Host.InCalcMode = false;
  zpxSelectAll(s.S, 0, 0);
  // Selected is more than a yes or no: this call leaves 2 where zpxSelectBlock left 1.
  EXPECT_EQ(s.A->Selected, 2);
  EXPECT_TRUE(s.Fake.Take().empty());
}

TEST(SysWindowServices, ViewQuestionsNeedAnOpenWindow) {
  TWindowScheme s;
  int32_t x = 0, y = 0;
  // With the window closed the questions are answered with 0 and the zoom request reaches no
  // window.
  EXPECT_EQ(zpxCheckRectVisibility(s.S, 1, 1, 1, 1), 0);
  EXPECT_EQ(zpxGetScreenCoords(s.S, 3, 4, &x, &y), 0);
  zpxSetZoomPercent(s.S, 150, 1, 2);
  EXPECT_TRUE(s.Fake.Take().empty());
  zpxOpenSystemWindow(s.S);
  s.Fake.Take();
  EXPECT_EQ(zpxCheckRectVisibility(s.S, 1, 1, 1, 1), 1);
  EXPECT_EQ(zpxCheckRectVisibility(s.S, 200, 1, 1, 1), 0);
  EXPECT_EQ(zpxGetScreenCoords(s.S, 3, 4, &x, &y), 1);
  EXPECT_EQ(x, 1003);
  EXPECT_EQ(y, 2004);
  zpxSetZoomPercentDbl(s.S, 62.5, 1, 2);
  EXPECT_EQ(s.Fake.Take(), std::vector<std::string>{"zoom 625 at 1,2"});
}

TEST(SysWindowServices, OtherThreadsQueueRefreshesAndWindowRequests) {
  TWindowScheme s;
  zpxRefreshBlockWindows(s.A, 0);
  // On the main thread the refresh reaches the model at once, with Flags 1. The one queued by the
  // other thread arrives during Run with Flags 0.
  EXPECT_EQ(s.RefreshFlags, std::vector<uint32_t>{1u});
  std::thread other([&] {
    zpxRefreshBlockWindows(s.A, 0);
    zpxOpenSystemWindow(s.S);
  });
  other.join();
  // The join has ended the thread, yet nothing has happened: its two requests are still waiting in
  // the queue.
  EXPECT_EQ(s.RefreshFlags.size(), 1u);
  EXPECT_TRUE(s.Fake.Take().empty());
  SyncActions().Run();
  EXPECT_EQ(s.RefreshFlags, (std::vector<uint32_t>{1u, 0u}));
  EXPECT_EQ(s.Fake.Take(), (std::vector<std::string>{"create", "show"}));
}

// The functions for the main thread never touch a window from another
// thread: a selection queues its redraw and a new placement is handed to
// the main thread; scrolling, zooming and the window flags leave the window.
TEST(SysWindowServices, MainThreadFunctionsLeaveTheWindowToTheMainThread) {
  TWindowScheme s;
  zpxOpenSystemWindow(s.S);
  s.Fake.Take();
  // Empties the queue so that the count below covers just what the other thread adds.
  SyncActions().Clear();
  std::thread other([&] {
    zpxScrollWindowToRect(s.S, 1, 1, 2, 2, 1);
    zpxScrollWindowToBlock(s.A);
    zpxSetZoomPercent(s.S, 200, 0, 0);
    zpxSetEditorWindowFlags(s.S, 0x41, 0x41);
    // The new flags can be read back at once even though the window has not been told about them.
    EXPECT_EQ(zpxGetEditorWindowFlags(s.S) & 0x41, 0x41);
    zpxSelectBlock(s.A, 1, 1);
    zpxSetSystemWindowRect(s.S, 7, 8, 90, 80, 0);
  });
  other.join();
  EXPECT_TRUE(s.Fake.Take().empty());
  EXPECT_EQ(s.A->Selected, 1);
  EXPECT_EQ(s.S->WinLeft, 7);
  // One entry is the redraw for the selection and the other the new placement; the scroll, zoom
  // and flag calls added none.
  EXPECT_EQ(SyncActions().Count(), 2);
  SyncActions().Run();
  const std::vector<std::string> applied = s.Fake.Take();
  // The redraw is in the same log, so the test looks for the bounds line instead of comparing the
  // whole list.
  EXPECT_NE(std::find(applied.begin(), applied.end(), "bounds 7 8 90 80"), applied.end());
  // No scroll request was kept for later either.
  zpxCloseSystemWindow(s.S);
  // The fake's CloseWindow does not clear this pointer. Without this line the next opening might
  // find the old window and would not show a new one, which is the moment a kept scroll request
  // would appear.
  s.S->Window = nullptr;
  s.Fake.Take();
  zpxOpenSystemWindow(s.S);
  EXPECT_EQ(s.Fake.Take(), (std::vector<std::string>{"create", "show"}));
}

TEST(SysWindowServices, HintAndDebugTexts) {
  TEngineTestScope engine;
  zpxSetDebugTextA("a", 1);
  // The second argument decides between a new text and an addition: 0 adds "b" to "a", while 1 in
  // the next call replaces "ab". A null text clears even with 0.
  zpxSetDebugTextA("b", 0);
  EXPECT_EQ(ModelDebugText(), "ab");
  zpxSetDebugTextW(u"ц", 1);
  EXPECT_EQ(ModelDebugText(), "ц");
  zpxSetDebugTextA(nullptr, 0);
  EXPECT_EQ(ModelDebugText(), "");
  zpxSetHintTextW(u"подсказка");
  EXPECT_EQ(ConnHintText(), "подсказка");
  zpxSetHintTextA(nullptr);
  EXPECT_EQ(ConnHintText(), "");
}

TEST(SysWindowServices, AHintSetDuringTheHintCallIsShown) {
  TWindowScheme s;
  s.A->ModelFlags |= bmHint;
  ConnHintText() = "stale";
  std::string before;
  // Replaces the behaviour set by TWindowScheme, so RefreshFlags is not filled in this test.
  TestModelBehaviour() = [&](int32_t mode, ZPX_BLOCKDATA*, void*) -> int32_t {
    if (mode == 18) {
      before = ConnHintText();
      zpxSetHintTextA("подсказка A");
    }
    return 0;
  };
  THintRequest request;
  EXPECT_TRUE(BlockCallPopupHint(s.A, request));
  EXPECT_EQ(before, "");  // cleared before the call
  EXPECT_EQ(request.Text, "подсказка A");
}

TEST(SysWindowServices, ScrollingToABlockCentresItsDrawnRectangle) {
  TWindowScheme s;
  s.A->X = 40;
  s.A->Y = 60;
  s.S->Zoom = 2.0;
  // Taken at scale 1.0, so the checks multiply it by the subsystem's zoom of 2 themselves.
  const TERect rect = s.A->GetDrawRect(0, 0, 1.0, false, true, true);
  // The window is never opened here, so the request stays pending and the test can take it the way
  // a newly shown window would.
  zpxScrollWindowToBlock(s.A);
  TPendingWindowScroll request;
  ASSERT_TRUE(TakePendingWindowScroll(s.S, request));
  EXPECT_EQ(request.X, rect.Left * 2);
  EXPECT_EQ(request.Y, rect.Top * 2);
  EXPECT_EQ(request.Width, rect.Width * 2);
  EXPECT_EQ(request.Flags, 2);  // centred, no zoom to fit
  EXPECT_FALSE(TakePendingWindowScroll(s.S, request));  // taken once
}

// A model drawing its block in the scheme window asks for the visible part
// of its canvas (and clips to it); the window tells it the whole picture it
// draws into.

#include <gtest/gtest.h>

#include <QApplication>

#include <vector>

#include "../execution/run_test_support.h"
#include "editor/ui/scheme_window_hosts.h"
#include "editor/ui/sys_win_form.h"
#include "execution/scheme_lock.h"
#include "model_api/zpx_call_modes.h"
#include "scheme/subsystem_window_hooks.h"
#include "service_api/zpx_model_api.h"

namespace {

struct TDrawLockScope {
  TDrawLockScope() { SB_Create(); }
  ~TDrawLockScope() { SB_Destroy(); }
};

TEST(SysWinModelDrawContext, ADrawingModelIsToldTheVisiblePartOfItsCanvas) {
  TDrawLockScope lock;
  TRunScope s;
  InstallSchemeWindowHosts();
  TMacroBlock& root = s.Root;
  root.FieldWidth = 800;
  root.FieldHeight = 600;
  root.Zoom = 1.0;
  root.WinWidth = 500;
  root.WinHeight = 400;
  TDllBlock* drawn = s.AddModelBlock("Drawn", true);
  drawn->X = 100;
  drawn->Y = 100;
  drawn->ModelFlags |= bmDraw;
  drawn->BlockData.Width = 40;
  drawn->BlockData.Height = 40;
  std::vector<ZPX_XGRECT> seen;
  TestModelBehaviour() = [&](int32_t mode, ZPX_BLOCKDATA*, void*) {
    if (mode == ZPX_BFM_DRAW) {
      ZPX_XGRECT r{};
      zpxXGGetVisibleRect(&r);
      seen.push_back(r);
    }
    return 0;
  };
  root.ShowWindow();
  QApplication::processEvents();
  TSysWinForm* window = root.Window;
  ASSERT_NE(window, nullptr);
  window->Refresh(true);
  QApplication::processEvents();
  ASSERT_FALSE(seen.empty());
  for (const ZPX_XGRECT& r : seen) {
    EXPECT_EQ(r.left, 0);
    EXPECT_EQ(r.top, 0);
    // The canvas holds the block, drawn at (100, 100) and 40 wide.
    EXPECT_GE(r.right, 140);
    EXPECT_GE(r.bottom, 140);
    EXPECT_LE(r.right, 2000);
    EXPECT_LE(r.bottom, 2000);
  }
  delete root.Window;
  InstallSubsystemWindowHooks(nullptr);
}

}  // namespace

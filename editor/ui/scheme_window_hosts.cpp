/*
 * Connects scheme windows to the rest of the program through four adapter objects without state of
 * their own: one opens, places and closes windows, one refreshes them, one answers scroll, zoom
 * and coordinate requests, and one makes windows drop pointers to objects being destroyed. The
 * hooks pass calls on to the window they are given, while the listener finds it through the
 * object's parent. InstallSchemeWindowHosts registers all four; the source of viewport points is
 * set separately and may stay empty.
 */
#include "editor/ui/scheme_window_hosts.h"

#include <QApplication>
#include <QScreen>

#include "editor/ui/new_object_questions_box.h"
#include "editor/ui/sys_win_form.h"
#include "execution/calc_timers.h"
#include "execution/engine_host.h"
#include "scheme/block.h"
#include "scheme/connection.h"
#include "scheme/macro_block.h"
#include "scheme/scheme_object_listeners.h"
#include "scheme/subsystem_refresh_hooks.h"
#include "scheme/subsystem_window_hooks.h"
#include "service_api/sys_window_view.h"

namespace {

class TSchemeWindowOpening : public TSubsystemWindowHooks {
 public:
  TSysWinForm* CreateWindow(TMacroBlock* subsystem) override {
    bool ok = false;
    // ok starts as false, so a window whose constructor does not set it counts as failed: it is
    // deleted here and the caller gets null.
    auto* window = new TSysWinForm(nullptr, ok, subsystem);
    if (ok) return window;
    delete window;
    return nullptr;
  }
  bool ShowNewWindow(TSysWinForm* window) override {
    window->OnModeChanged();
    window->show();
    window->FormActivate();
    // A scroll a model asked for while the window was closed is applied now.
    TPendingWindowScroll request;
    // By now the window is shown and activated. The scroll goes through the installed
    // SysWindowView, so without one the area is not scrolled to.
    if (window->State().System && TakePendingWindowScroll(window->State().System, request) &&
        SysWindowView())
      SysWindowView()->ScrollToArea(window, request.X, request.Y, request.Width, request.Height,
                                    request.Flags);
    return true;
  }
  void CloseWindow(TSysWinForm* window) override {
    // With this attribute Qt deletes the window itself once the close is accepted, so the pointer
    // must not be relied on after close().
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->close();
  }
  void RestoreOrActivate(TSysWinForm* window) override {
    // Only a minimised window goes through showNormal; calling it on a maximised one would lose
    // the maximised state.
    if (window->isMinimized()) window->showNormal();
    window->raise();
    window->activateWindow();
  }
  bool IsMaximized(TSysWinForm* window) override { return window->isMaximized(); }
  void SetMaximized(TSysWinForm* window, bool maximized) override {
    if (maximized) {
      window->showMaximized();
    } else {
      window->showNormal();
    }
  }
  void SetBounds(TSysWinForm* window, int32_t left, int32_t top, int32_t width,
                 int32_t height) override {
    window->setGeometry(left, top, width, height);
  }
  void Activate(TSysWinForm* window) override { window->activateWindow(); }
  void StorePlacement(TSysWinForm* window) override { window->StorePlacement(); }
  void DetachAndFree(TSysWinForm* window) override {
    // Unlike CloseWindow, this frees the window at once, with no close event that could refuse.
    window->DetachSystem();
    delete window;
  }
  bool WindowsSuppressed() override { return false; }
  void ForgetBlock(TSysWinForm* window, TBlock* block) override { window->ForgetBlock(block); }
  int32_t MouseOperationState(TSysWinForm* window) override { return window->State().MouseMode; }
  std::string Caption(TSysWinForm* window) override { return window->State().CaptionText; }
  void ResetSelection(TSysWinForm* window) override { window->ResetSelectionState(); }
  // After a property dialog: a block pushed out of the workspace is offered
  // back, a hidden one scrolled to.
  bool CheckBlockInWorkspace(TSysWinForm* window, TBlock* block) override {
    return window && window->EnsureBlockVisible(block);
  }
};

class TSchemeWindowRefresh : public TSubsystemRefreshHooks {
 public:
  bool IsMinimized(TSysWinForm* window) override { return window->isMinimized(); }
  // A refresh a command asks for during the calculation.
  void Redraw(TSysWinForm* window) override { window->CommandRefresh(); }
  // In the calculation mode a refresh asked for without a command (the
  // window's timer) runs the window's timer refresh.
  void Invalidate(TSysWinForm* window) override {
    if (EngineHost()->CalcMode()) {
      window->TimerRefresh();
    } else {
      window->InvalidatePicture();
    }
  }
  void MarkFullRedraw(TSysWinForm* window) override { window->ObjectsChanged(); }
  void UpdateControls(TSysWinForm* window) override { window->UpdateControls(true); }
  TWinRefreshTimer* OwnRefreshRecord(TSysWinForm* window) override {
    return window->State().RefreshTimer;
  }
  void SetCaption(TSysWinForm* window, const QString& caption) override {
    window->setWindowTitle(TSysWinForm::TitleWithSchemeFile(caption));
  }
  bool ShowRefreshTimes() override { return false; }
};

// The static is built on first use and shared by SetViewportPointSource and ViewPortScreenPoint;
// it starts empty.
TViewportPointSource& ViewportPointSource() {
  static TViewportPointSource source;
  return source;
}

class TSchemeWindowServices : public TSysWindowView {
 public:
  void ScrollToArea(TSysWinForm* window, int32_t x, int32_t y, int32_t width, int32_t height,
                    int32_t flags) override {
    TSchemeView& view = window->View();
    // The area is compared with the scroll position directly, without the zoom factor that
    // AreaVisible and ScreenPoint apply. An area that is only partly in view counts as not
    // visible.
    const bool visible = x >= view.ScrollX && y >= view.ScrollY &&
                         x + width <= view.ScrollX + view.ClientWidth &&
                         y + height <= view.ScrollY + view.ClientHeight;
    // Flag bit 0x2 forces the scroll even when the whole area is already in view.
    if (visible && !(flags & 0x2)) return;
    // Brings the middle of the area to the middle of the view: with x 1000, width 200 and a client
    // width of 800 the new position is 1000 + 100 - 400 = 700.
    window->SetScrollPos(x + width / 2 - view.ClientWidth / 2,
                         y + height / 2 - view.ClientHeight / 2);
  }
  bool AreaVisible(TSysWinForm* window, int32_t x, int32_t y, int32_t width,
                   int32_t height) override {
    if (!window->State().System) return false;
    // Zoom is a factor here, whereas SetZoom below takes a percentage.
    const double zoom = window->State().System->Zoom;
    return window->IsRectVisible(TERect(int32_t(x * zoom), int32_t(y * zoom),
                                        int32_t(width * zoom), int32_t(height * zoom)));
  }
  void SetZoom(TSysWinForm* window, double percent, int32_t x, int32_t y) override {
    window->SetZoom(percent, x, y, true, false);
  }
  bool ScreenPoint(TSysWinForm* window, int32_t x, int32_t y, int32_t& screenX,
                   int32_t& screenY) override {
    if (!window->State().System) return false;
    TSchemeView& view = window->View();
    const double zoom = window->State().System->Zoom;
    // Scales first, then takes off the scroll, which is in zoomed pixels: x 100 at zoom 1.5 with
    // ScrollX 30 gives 150 - 30 = 120 in the paint box, which Qt then maps to the screen.
    const QPoint p = window->Widgets().PaintBox1->mapToGlobal(
        QPoint(int(x * zoom) - view.ScrollX, int(y * zoom) - view.ScrollY));
    screenX = p.x();
    screenY = p.y();
    return true;
  }
  bool ViewPortScreenPoint(TMacroBlock* subsystem, int32_t x, int32_t y, int32_t& screenX,
                           int32_t& screenY) override {
    const TViewportPointSource& source = ViewportPointSource();
    // Calling an empty std::function would throw, so an unset source answers false, leaving
    // screenX and screenY as they were.
    return source && source(subsystem, x, y, screenX, screenY);
  }
  void StoreFlags(TSysWinForm* window) override { window->StorePlacement(); }
  void RearrangeBars(TSysWinForm* window) override { window->LayoutToolBars(true, true); }
  void SwitchScrollMode(TSysWinForm* window) override {
    if (window->State().System)
      window->SetScrollBarsVisible((window->State().System->EditorFlags & efNoScroll) == 0);
  }
  void Redraw(TSysWinForm* window) override { window->Refresh(true); }
};

// Objects going away leave the windows that point at them.
class TSchemeWindowForgetting : public TSchemeObjectListener {
 public:
  void BlockDestroying(TBlock* block) override {
    // Both checks are needed: a block may have no parent, and a parent subsystem may have no
    // window open.
    if (block->Parent && block->Parent->Window) block->Parent->Window->ForgetBlock(block);
  }
  void ConnectionDestroying(TConnection* connection) override {
    if (connection->Parent && connection->Parent->Window)
      connection->Parent->Window->ForgetConnection(connection);
  }
};

}  // namespace

void SetViewportPointSource(TViewportPointSource source) {
  // Replaces the earlier source; an empty one makes ViewPortScreenPoint answer false again.
  ViewportPointSource() = std::move(source);
}

void InstallSchemeWindowHosts() {
  // The hooks are registered by address, so the objects are static and stay valid after this
  // function returns.
  static TSchemeWindowOpening opening;
  static TSchemeWindowRefresh refresh;
  static TSchemeWindowServices services;
  static TSchemeWindowForgetting forgetting;
  InstallSubsystemWindowHooks(&opening);
  InstallSubsystemRefreshHooks(&refresh);
  InstallSysWindowView(&services);
  AddSchemeObjectListener(&forgetting);
  InstallNewObjectQuestionsBox();
}

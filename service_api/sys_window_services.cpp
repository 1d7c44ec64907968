// Service functions for subsystem windows, selection and the hint and
// debug texts. Opening, placing and closing may be asked for from any
// thread (off the main thread they are queued); the others touch windows
// directly and are for the main thread: called from another thread they
// leave the window alone (a redraw is queued, a new placement is handed to
// the main thread). A scroll request for a closed window is kept until the
// window opens.

#include <QString>
#include <cmath>
#include <unordered_map>

#include "connections/conn_model_texts.h"
#include "execution/engine_host.h"
#include "execution/sync_action_kinds.h"
#include "execution/sync_actions.h"
#include "execution/sync_refresh_window.h"
#include "foundation/e_rect.h"
#include "foundation/installed_slot.h"
#include "scheme/block.h"
#include "scheme/connection.h"
#include "scheme/macro_block.h"
#include "scheme/scheme_object_listeners.h"
#include "scheme/subsystem_window_hooks.h"
#include "service_api/calc_control_host.h"
#include "service_api/reg_win_list.h"
#include "service_api/service_handles.h"
#include "service_api/sys_window_action.h"
#include "service_api/sys_window_view.h"
#include "service_api/zpx_model_api.h"

namespace {

TInstalledSlot<TSysWindowView*> gSysWindowView;

// Pending scroll requests, forgotten with their subsystem.
class TPendingScrollTable : public TSchemeObjectListener {
 public:
  void SubsystemDestroying(TMacroBlock* subsystem) override { Requests.erase(subsystem); }
  std::unordered_map<TMacroBlock*, TPendingWindowScroll> Requests;
};

TPendingScrollTable& PendingScrolls() {
  static TPendingScrollTable* table = [] {
    auto* t = new TPendingScrollTable;
    AddSchemeObjectListener(t);
    return t;
  }();
  return *table;
}

// API bits of the editor window flags and their bits in the flag word.
struct TWindowFlagBit {
  uint32_t Api;
  uint32_t Word;
};
constexpr TWindowFlagBit kWindowFlagBits[] = {
    {0x001, 1u << 2}, {0x002, 1u << 11}, {0x004, 1u << 12}, {0x008, 1u << 13}, {0x010, 1u << 20},
    {0x020, 1u << 1}, {0x040, 1u << 21}, {0x080, 1u << 14}, {0x100, 1u << 15}, {0x200, 1u << 16},
};

// A subsystem, or the parent of a block.
TMacroBlock* WindowSubsystemOf(void* handle) {
  TBlock* block = ServiceBlock(handle);
  if (!block) return nullptr;
  if (block->GetKind() == bkSubsystem) return static_cast<TMacroBlock*>(block);
  return block->Parent;
}

TMacroBlock* SysWindowOnlySubsystem(void* handle) {
  return static_cast<TMacroBlock*>(ServiceBlock(handle, TServiceBlockKind::Subsystem));
}

void RefreshBlockTree(TBlock* block, bool explicitCall) {
  block->CallWinRefresh(explicitCall, nullptr, false);
  if (block->GetKind() != bkSubsystem) return;
  for (TBlock* child = static_cast<TMacroBlock*>(block)->FirstChild; child; child = child->Next)
    RefreshBlockTree(child, explicitCall);
}

void DoSysWindowOperation(TMacroBlock* subsystem, int32_t kind, int32_t maximized, int32_t left,
                          int32_t top, int32_t width, int32_t height) {
  // While the program closes, a window that is open stays as it is: only
  // closing it still goes through.
  if (kind != owkClose && subsystem->Window && RegWinList().Closing()) return;
  switch (kind) {
    case owkOpen:
      subsystem->ShowWindow();
      break;
    case owkOpenAt:
      subsystem->OpenWindowAt(maximized != 0, left, top, width, height);
      break;
    case owkBounds:
      subsystem->SetWindowBounds(maximized != 0, left, top, width, height);
      break;
    default:
      subsystem->CloseOwnWindow();
      break;
  }
}

void SysWindowOperation(void* handle, int32_t kind, int32_t maximized, int32_t left, int32_t top,
                        int32_t width, int32_t height) {
  try {
    if (!handle) return;
    TMacroBlock* subsystem = WindowSubsystemOf(handle);
    if (!subsystem) return;
    if (!OnEngineMainThread()) {
      SyncActions().Add(
          new TSyncOpenSysWindow(subsystem, kind, maximized, left, top, width, height), true);
      return;
    }
    DoSysWindowOperation(subsystem, kind, maximized, left, top, width, height);
  } catch (...) {
  }
}

void ScrollSubsystemTo(TMacroBlock* subsystem, int32_t x, int32_t y, int32_t width, int32_t height,
                       int32_t flags) {
  if (!OnEngineMainThread()) return;
  const double zoom = subsystem->Zoom;
  TPendingWindowScroll request;
  request.X = static_cast<int32_t>(std::lround(x * zoom));
  request.Y = static_cast<int32_t>(std::lround(y * zoom));
  request.Width = static_cast<int32_t>(std::lround(width * zoom));
  request.Height = static_cast<int32_t>(std::lround(height * zoom));
  request.Flags = flags & 0x3;
  if (subsystem->Window && gSysWindowView) {
    gSysWindowView->ScrollToArea(subsystem->Window, request.X, request.Y, request.Width,
                                 request.Height, request.Flags);
    return;
  }
  StorePendingWindowScroll(subsystem, request);
}

// Redraws the subsystem's open window after a selection change; from
// another thread through the main-thread queue.
void RedrawSelection(TMacroBlock* subsystem) {
  if (!subsystem->Window || !gSysWindowView) return;
  if (OnEngineMainThread())
    gSysWindowView->Redraw(subsystem->Window);
  else
    SyncActions().Add(new TSyncRefreshWindow(subsystem, nullptr, 0, 0, 0), true);
}

uint32_t WindowFlagsFromWord(uint32_t word) {
  uint32_t flags = 0;
  for (const TWindowFlagBit& bit : kWindowFlagBits)
    if (word & bit.Word) flags |= bit.Api;
  return flags;
}

std::string SysWindowUtf8(const ZPX_WCHAR* s) {
  if (!s) return std::string();
  qsizetype n = 0;
  while (s[n]) ++n;
  return QString::fromUtf16(s, n).toStdString();
}

void SysWindowSetDebugText(const char* text, int32_t replace) {
  if (!text) {
    SetModelDebugText(std::string(), false);
    return;
  }
  SetModelDebugText(text, replace == 0);
}

}  // namespace

TSyncOpenSysWindow::TSyncOpenSysWindow(TMacroBlock* subsystem, int32_t kind, int32_t maximized,
                                       int32_t left, int32_t top, int32_t width, int32_t height)
    : TSyncBlockAction(subsystem), Kind(kind) {
  if (kind == owkOpenAt || kind == owkBounds) {
    Maximized = maximized;
    Left = left;
    Top = top;
    Width = width;
    Height = height;
  }
}

bool TSyncOpenSysWindow::Execute(bool) {
  if (Block && Block->GetKind() == bkSubsystem)
    DoSysWindowOperation(static_cast<TMacroBlock*>(Block), Kind, Maximized, Left, Top, Width,
                         Height);
  return true;
}

bool TSyncOpenSysWindow::SameAs(const TSyncAction& other) const {
  const auto& o = static_cast<const TSyncOpenSysWindow&>(other);
  return o.Block == Block && o.Kind == Kind;
}

bool TSyncOpenSysWindow::Replaces(const TSyncAction& other) const {
  return static_cast<const TSyncOpenSysWindow&>(other).Block == Block;
}

TSysWindowView::~TSysWindowView() = default;

TSysWindowView* InstallSysWindowView(TSysWindowView* view) { return gSysWindowView.Install(view); }
TSysWindowView* SysWindowView() { return gSysWindowView; }

void StorePendingWindowScroll(TMacroBlock* subsystem, const TPendingWindowScroll& request) {
  if (subsystem) PendingScrolls().Requests[subsystem] = request;
}

bool TakePendingWindowScroll(TMacroBlock* subsystem, TPendingWindowScroll& request) {
  auto& requests = PendingScrolls().Requests;
  auto found = requests.find(subsystem);
  if (found == requests.end()) return false;
  request = found->second;
  requests.erase(found);
  return true;
}

extern "C" {

void ZPX_CALL zpxRefreshBlockWindows(void* handle, int32_t nested) {
  try {
    TBlock* block = ServiceBlock(handle);
    if (!block) return;
    if (!OnEngineMainThread()) {
      SyncActions().Add(new TSyncRefreshWindow(block, nullptr, 0, nested ? 1 : 0, 0), true);
      return;
    }
    if (nested && block->GetKind() == bkSubsystem)
      RefreshBlockTree(block, true);
    else
      block->CallWinRefresh(true, nullptr, false);
  } catch (...) {
  }
}

void ZPX_CALL zpxInvalidateSystemWindows(void* handle, int32_t nested) {
  try {
    TMacroBlock* subsystem = SysWindowOnlySubsystem(handle);
    if (!subsystem) return;
    SyncActions().Add(new TSyncRefreshWindow(subsystem, nullptr, 1, nested ? 1 : 0, 0), true);
    if (OnEngineMainThread()) CalcControlHost()->PostQueueRun();
  } catch (...) {
  }
}

void ZPX_CALL zpxEnableWindowRefresh(void* handle, int32_t enable, int32_t reserved) {
  try {
    if (TBlock* block = ServiceBlock(handle)) block->DelayedWinRefresh(enable != 0, reserved != 0);
  } catch (...) {
  }
}

void ZPX_CALL zpxOpenSystemWindow(void* subsystem) {
  SysWindowOperation(subsystem, owkOpen, 0, 0, 0, 0, 0);
}

void ZPX_CALL zpxOpenSystemWindowEx(void* subsystem, int32_t maximized, int32_t left, int32_t top,
                                    int32_t width, int32_t height) {
  SysWindowOperation(subsystem, owkOpenAt, maximized, left, top, width, height);
}

void ZPX_CALL zpxSetSystemWindowBounds(void* subsystem, int32_t maximized, int32_t left,
                                       int32_t top, int32_t width, int32_t height) {
  SysWindowOperation(subsystem, owkBounds, maximized, left, top, width, height);
}

void ZPX_CALL zpxCloseSystemWindow(void* subsystem) {
  SysWindowOperation(subsystem, owkClose, 0, 0, 0, 0, 0);
}

int32_t ZPX_CALL zpxCheckSystemWindow(void* handle) {
  TMacroBlock* subsystem = SysWindowOnlySubsystem(handle);
  return subsystem && subsystem->Window ? 1 : 0;
}

void ZPX_CALL zpxSetSystemWindowRect(void* handle, int32_t left, int32_t top, int32_t width,
                                     int32_t height, int32_t open) {
  try {
    TMacroBlock* subsystem = SysWindowOnlySubsystem(handle);
    if (!subsystem) return;
    const bool maximized = width < 0 || height < 0;
    if (maximized) {
      subsystem->EditorFlags |= efMaximized;
    } else {
      subsystem->EditorFlags &= ~uint32_t(efMaximized);
      subsystem->WinLeft = left;
      subsystem->WinTop = top;
      subsystem->WinWidth = width;
      subsystem->WinHeight = height;
    }
    if (!OnEngineMainThread()) {
      // The main thread places the open window, or opens it when asked.
      if (subsystem->Window)
        SyncActions().Add(new TSyncOpenSysWindow(subsystem, owkBounds, maximized ? 1 : 0,
                                                 subsystem->WinLeft, subsystem->WinTop,
                                                 subsystem->WinWidth, subsystem->WinHeight),
                          true);
      else if (open)
        SyncActions().Add(new TSyncOpenSysWindow(subsystem, owkOpen, 0, 0, 0, 0, 0), true);
      return;
    }
    TSubsystemWindowHooks* hooks = SubsystemWindowHooks();
    if (subsystem->Window && hooks) {
      if (hooks->IsMaximized(subsystem->Window) != maximized)
        hooks->SetMaximized(subsystem->Window, maximized);
      if (!maximized)
        hooks->SetBounds(subsystem->Window, subsystem->WinLeft, subsystem->WinTop,
                         subsystem->WinWidth, subsystem->WinHeight);
      return;
    }
    if (open) subsystem->ShowWindow();
  } catch (...) {
  }
}

void ZPX_CALL zpxScrollWindowToBlock(void* handle) {
  try {
    TBlock* block = ServiceBlockOrCaller(handle);
    if (!block || !block->Parent) return;
    const TERect rect = block->GetDrawRect(0, 0, 1.0, false, true, true);
    ScrollSubsystemTo(block->Parent, rect.Left, rect.Top, rect.Width, rect.Height, 0x2);
  } catch (...) {
  }
}

void ZPX_CALL zpxScrollWindowToRectEx(void* handle, int32_t x, int32_t y, int32_t width,
                                      int32_t height, int32_t flags) {
  try {
    if (TMacroBlock* subsystem = WindowSubsystemOf(handle))
      ScrollSubsystemTo(subsystem, x, y, width, height, flags);
  } catch (...) {
  }
}

void ZPX_CALL zpxScrollWindowToRect(void* handle, int32_t x, int32_t y, int32_t width,
                                    int32_t height, int32_t zoomToFit) {
  zpxScrollWindowToRectEx(handle, x, y, width, height, zoomToFit ? 3 : 2);
}

int32_t ZPX_CALL zpxCheckRectVisibility(void* handle, int32_t x, int32_t y, int32_t width,
                                        int32_t height) {
  try {
    TMacroBlock* subsystem = WindowSubsystemOf(handle);
    if (!subsystem || !subsystem->Window || !gSysWindowView) return 0;
    return gSysWindowView->AreaVisible(subsystem->Window, x, y, width, height) ? 1 : 0;
  } catch (...) {
    return 0;
  }
}

void ZPX_CALL zpxSetZoomPercentDbl(void* handle, double percent, int32_t x, int32_t y) {
  try {
    TMacroBlock* subsystem = WindowSubsystemOf(handle);
    if (subsystem && subsystem->Window && gSysWindowView && percent > 0.0 && OnEngineMainThread())
      gSysWindowView->SetZoom(subsystem->Window, percent, x, y);
  } catch (...) {
  }
}

void ZPX_CALL zpxSetZoomPercent(void* handle, int32_t percent, int32_t x, int32_t y) {
  zpxSetZoomPercentDbl(handle, static_cast<double>(percent), x, y);
}

int32_t ZPX_CALL zpxGetEditorWindowFlags(void* handle) {
  try {
    TMacroBlock* subsystem = SysWindowOnlySubsystem(handle);
    if (!subsystem) return 0;
    if (subsystem->Window && gSysWindowView && OnEngineMainThread())
      gSysWindowView->StoreFlags(subsystem->Window);
    return static_cast<int32_t>(WindowFlagsFromWord(subsystem->EditorFlags));
  } catch (...) {
    return 0;
  }
}

void ZPX_CALL zpxSetEditorWindowFlags(void* handle, int32_t values, int32_t mask) {
  try {
    TMacroBlock* subsystem = SysWindowOnlySubsystem(handle);
    if (!subsystem) return;
    const uint32_t before = subsystem->EditorFlags;
    uint32_t word = before;
    for (const TWindowFlagBit& bit : kWindowFlagBits) {
      if (!(static_cast<uint32_t>(mask) & bit.Api)) continue;
      if (static_cast<uint32_t>(values) & bit.Api)
        word |= bit.Word;
      else
        word &= ~bit.Word;
    }
    subsystem->EditorFlags = word;
    if (!subsystem->Window || !gSysWindowView || !OnEngineMainThread()) return;
    const uint32_t changed = WindowFlagsFromWord(before ^ word);
    if (changed & 0x3F) gSysWindowView->RearrangeBars(subsystem->Window);
    if (static_cast<uint32_t>(mask) & 0x40) gSysWindowView->SwitchScrollMode(subsystem->Window);
  } catch (...) {
  }
}

void ZPX_CALL zpxGetEditorToolBars(void* handle, ZPX_EDITORTOOLBARS* bars) {
  if (!bars) return;
  const int32_t flags = zpxGetEditorWindowFlags(handle);
  if (!SysWindowOnlySubsystem(handle)) return;
  bars->LayersBar = (flags & 0x002) ? 1 : 0;
  bars->ZoomBar = (flags & 0x004) ? 1 : 0;
  bars->DisplayBar = (flags & 0x008) ? 1 : 0;
  bars->PrintBar = (flags & 0x020) ? 1 : 0;
  bars->StatusBar = (flags & 0x001) ? 1 : 0;
}

void ZPX_CALL zpxSetEditorToolBars(void* handle, const ZPX_EDITORTOOLBARS* bars) {
  if (!bars) return;
  const int32_t values = (bars->LayersBar ? 0x002 : 0) | (bars->ZoomBar ? 0x004 : 0) |
                         (bars->DisplayBar ? 0x008 : 0) | (bars->PrintBar ? 0x020 : 0) |
                         (bars->StatusBar ? 0x001 : 0);
  zpxSetEditorWindowFlags(handle, values, 0x02F);
}

void ZPX_CALL zpxHideAllEditorToolBars(void* handle) { zpxSetEditorWindowFlags(handle, 0, 63); }

int32_t ZPX_CALL zpxGetScreenCoords(void* handle, int32_t x, int32_t y, int32_t* screenX,
                                    int32_t* screenY) {
  try {
    TMacroBlock* subsystem = SysWindowOnlySubsystem(handle);
    if (!subsystem || !gSysWindowView) return 0;
    int32_t sx = 0, sy = 0;
    const bool done = subsystem->Window
                          ? gSysWindowView->ScreenPoint(subsystem->Window, x, y, sx, sy)
                          : gSysWindowView->ViewPortScreenPoint(subsystem, x, y, sx, sy);
    if (!done) return 0;
    if (screenX) *screenX = sx;
    if (screenY) *screenY = sy;
    return 1;
  } catch (...) {
    return 0;
  }
}

void ZPX_CALL zpxSelectBlock(void* handle, int32_t select, int32_t redraw) {
  try {
    TBlock* block = ServiceBlock(handle);
    if (!block || !block->Parent || EngineHost()->CalcMode()) return;
    const uint8_t mark = select ? 1 : 2;
    if (block->Selected == mark) return;
    block->SetSelected(mark);
    if (redraw) RedrawSelection(block->Parent);
  } catch (...) {
  }
}

void ZPX_CALL zpxSelectConn(void* handle, int32_t select, int32_t redraw) {
  try {
    TConnection* connection = ServiceConnection(handle);
    if (!connection || !connection->Parent || EngineHost()->CalcMode()) return;
    const uint8_t mark = select ? 1 : 2;
    if (connection->Selected == mark) return;
    connection->SetSelected(mark);
    if (redraw) RedrawSelection(connection->Parent);
  } catch (...) {
  }
}

void ZPX_CALL zpxSelectAll(void* handle, int32_t select, int32_t redraw) {
  try {
    TMacroBlock* subsystem = SysWindowOnlySubsystem(handle);
    if (!subsystem || EngineHost()->CalcMode()) return;
    const uint8_t mark = select ? 1 : 2;
    for (TBlock* child = subsystem->FirstChild; child; child = child->Next) child->SetSelected(mark);
    for (TConnection* c = subsystem->FirstConn; c; c = c->Next) c->SetSelected(mark);
    if (redraw) RedrawSelection(subsystem);
  } catch (...) {
  }
}

void ZPX_CALL zpxSetHintTextA(const char* text) { ConnHintText() = text ? text : ""; }

void ZPX_CALL zpxSetHintTextW(const ZPX_WCHAR* text) { ConnHintText() = SysWindowUtf8(text); }

void ZPX_CALL zpxSetDebugTextA(const char* text, int32_t replace) {
  SysWindowSetDebugText(text, replace);
}

void ZPX_CALL zpxSetDebugTextW(const ZPX_WCHAR* text, int32_t replace) {
  if (!text) {
    SysWindowSetDebugText(nullptr, replace);
    return;
  }
  const std::string utf8 = SysWindowUtf8(text);
  SysWindowSetDebugText(utf8.c_str(), replace);
}

}  // extern "C"

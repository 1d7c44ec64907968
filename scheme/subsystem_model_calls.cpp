// TMacroBlock: calls that reach the subsystem's own model and its
// children in a fixed order: function-call broadcasts, mouse from the
// subsystem's window, window refresh, layer-configuration and workspace
// notices. Every walk over the children goes through TChildWalk, so a
// model whose call deletes its block (or a sibling) leaves the walk sound.

#include <chrono>
#include <cmath>
#include <optional>
#include <string>

#include "foundation/debug_log.h"
#include "scheme/block_mouse_hook.h"
#include "model_api/zpx_call_modes.h"
#include "model_api/zpx_event_records.h"
#include "model_api/zpx_service_records.h"
#include "scheme/block_refresh.h"
#include "scheme/child_walk.h"
#include "scheme/dll_function.h"
#include "scheme/macro_block.h"
#include "scheme/model_call_gate.h"
#include "scheme/scheme_lock_hook.h"
#include "scheme/subsystem_refresh_hooks.h"
#include "scheme/viewport_set.h"

namespace {

// Without this flag SysWindowMouse returns before it reaches the hook, so the event is left to the
// children.
constexpr uint32_t kCallsOwnMouse = 0x4000;        // subsystem flag word
// The refresh a command asks for during the calculation is logged above
// this debug level.
constexpr int32_t kCommandRefreshLogLevel = 10;
// Lets moves with no button pressed reach the model; without it they get through just while
// `capture` is true on entry.
constexpr uint32_t kCallsOwnMouseMoves = 0x8000;   // subsystem flag word
// Cleared before the model's window-mouse call and read after it; a set bit then becomes
// PaintState = 1.
constexpr uint32_t kCallsRedrawAsked = 0x01;       // block data flags
constexpr uint32_t kCallsMouseCapture = 0x04;
constexpr uint32_t kCallsExternalMouse = 0x200000;
constexpr int32_t kSiteWorkspaceNotice = 81;
constexpr int32_t kSiteLayerNotice = 82;

// Accepts null, so the result of walk.Current() can be passed in directly; the kind check is what
// justifies the static_cast.
TMacroBlock* CallsSubsystemOf(TBlock* block) {
  return block && block->GetKind() == bkSubsystem ? static_cast<TMacroBlock*>(block) : nullptr;
}

// Tests the low three bits: a shift of 0x5 counts as pressed, 0x8 alone does not.
bool CallsButtonsPressed(int32_t shift) { return (shift & 0x7) != 0; }

// The mouse record of a window event, the model called in `callMode`.
TBlockMouseArgs CallsMouseArgs(int32_t x, int32_t y, int32_t mode, int32_t button, int32_t shift,
                               int32_t viewport, int32_t callMode) {
  TBlockMouseArgs args;
  args.X = x;
  args.Y = y;
  args.Event = mode;
  args.Button = button;
  args.Shift = shift;
  args.Viewport = viewport;
  args.CallMode = callMode;
  return args;
}

// With no gate installed the answer is editing mode, so RefreshWindow then just updates the
// controls.
bool CallsEditMode() {
  TModelCallGate* gate = ModelCallGate();
  return !gate || !gate->CalcMode();
}

}  // namespace

// ---------------------------------------------------------- function calls

int32_t TMacroBlock::BroadcastFunctionCall(ZPX_FUNCTIONCALLDATA& record, uint32_t flags) {
  // The bits combine: flags 5 descends and honours Stop, but calls children without asking whether
  // they support the function.
  const bool descend = (flags & 0x01) != 0;
  const bool askFirst = (flags & 0x02) != 0;
  const bool stopWhenAsked = (flags & 0x04) != 0;
  int32_t count = 0;
  TChildWalk walk(this);
  while (TBlock* child = walk.Next()) {
    bool call = true;
    if (askFirst) {
      // The question itself may delete blocks, so both the subsystem and the child are checked
      // again before the child is called.
      call = child->SupportsFunction(record.Function);
      if (walk.SubsystemGone()) return count;
      call = call && walk.Current();
    }
    if (call) {
      child->CallModelInMode(ZPX_BFM_FUNCTIONCALL, &record, bhlOthers, nullptr, nullptr);
      // The record is shared by all levels, so BroadcastCnt runs on through the recursion, while
      // `count` covers just this subtree and is added up on return.
      ++record.BroadcastCnt;
      ++count;
      // Stop is looked at after a call, so a record that arrives with Stop already set still
      // reaches one block.
      if (walk.SubsystemGone() || (stopWhenAsked && record.Stop != 0)) return count;
    }
    if (!descend) continue;
    // Asks the walk for the child again, since its own call may have deleted it. A nested
    // subsystem that was skipped as not supporting the function is still descended into.
    if (TMacroBlock* sub = CallsSubsystemOf(walk.Current())) {
      count += sub->BroadcastFunctionCall(record, flags);
      if (walk.SubsystemGone() || (stopWhenAsked && record.Stop != 0)) return count;
    }
  }
  return count;
}

TBlock* TMacroBlock::FirstFuncSupporter(int32_t functionId) {
  TChildWalk walk(this);
  // The subsystem is asked before its children, with the walk already open so that its deletion
  // during the question is noticed. Nested levels are not searched.
  if (SupportsFunction(functionId)) return walk.SubsystemGone() ? nullptr : this;
  while (TBlock* child = walk.Next()) {
    const bool supports = child->SupportsFunction(functionId);
    if (walk.SubsystemGone()) return nullptr;
    // A child that answers yes but is gone afterwards is passed over, and the search goes on with
    // the next one.
    if (supports && walk.Current()) return child;
  }
  return nullptr;
}

// ---------------------------------------------------------- mouse

bool BlockMouseEventOf(TBlock* block, const TBlockMouseArgs& args, bool& captured, bool& popup) {
  captured = false;
  popup = false;
  TBlockMouseHook* hook = BlockMouseHook();
  TMacroBlock* sub = CallsSubsystemOf(block);
  if (!sub) return hook && hook->BlockMouse(block, args, captured, popup);
  // A subsystem's model gets the event first, and just when its flags ask for the mouse; a refusal
  // falls through to the window handling below.
  if ((sub->ModelFlags & bmMouse) && hook && hook->BlockMouse(sub, args, captured, popup))
    return true;
  // The hook may have set these although it refused the event, so they are reset before the
  // default handling.
  captured = false;
  popup = false;
  // 103 is the double click (103 + 100 = ZPX_BFM_WINDOWMOUSEDBLCLICK): when the model does not
  // take it, it opens the subsystem's window.
  if (args.Event != 103) return false;
  sub->ShowWindow();
  return true;
}

bool BlockMouseEventOf(TBlock* block, const TBlockMouseArgs& args, bool& captured) {
  bool popup = false;
  return BlockMouseEventOf(block, args, captured, popup);
}

bool TMacroBlock::SysWindowMouse(int32_t x, int32_t y, int32_t mode, int32_t button,
                                 int32_t shift, bool& capture, int32_t viewport) {
  // `capture` is read as well as written: this exit clears it, while the refusals below leave the
  // caller's value as it was.
  if (!CanCallModel()) {
    capture = false;
    return false;
  }
  if (!(EditorFlags & kCallsOwnMouse) || mode < 100 || mode > 103) return false;
  if (mode == 102 && !CallsButtonsPressed(shift) && !(EditorFlags & kCallsOwnMouseMoves) &&
      !capture)
    return false;
  TBlockMouseHook* hook = BlockMouseHook();
  if (!hook) return false;
  // The window modes lie 100 above the event modes: a move, 102, is sent as 202,
  // ZPX_BFM_WINDOWMOUSEMOVE.
  const TBlockMouseArgs args = CallsMouseArgs(x, y, mode, button, shift, viewport, mode + 100);
  BlockData.Flags &= ~kCallsRedrawAsked;
  TChildWalk presence(this);  // the model may delete its own subsystem
  const bool taken = hook->WindowMouse(this, args);
  // Once the subsystem is deleted its BlockData and PaintState must not be touched, so `capture`
  // keeps its incoming value.
  if (presence.SubsystemGone()) return taken;
  capture = (BlockData.Flags & kCallsMouseCapture) != 0;
  if (BlockData.Flags & kCallsRedrawAsked) PaintState = 1;
  return taken;
}

bool TMacroBlock::DispatchMouse(int32_t x, int32_t y, int32_t mode, int32_t button,
                                int32_t shift, bool* capture, TBlock** target,
                                int32_t viewport) {
  if (capture) *capture = false;
  if (target) *target = nullptr;
  const bool bothOuts = capture && target;
  // Starts false, so through this path a move without buttons needs kCallsOwnMouseMoves to reach
  // the subsystem's model.
  bool ownCapture = false;
  TChildWalk walk(this);
  if (SysWindowMouse(x, y, mode, button, shift, ownCapture, viewport)) {
    // The event was taken, but a deleted subsystem must not be handed out as target, which stays
    // null.
    if (walk.SubsystemGone()) return true;
    if (bothOuts) {
      *capture = ownCapture;
      *target = this;
    }
    return true;
  }
  // A caller that passes no `target` gets the subsystem's own handling alone; the children are not
  // asked.
  if (walk.SubsystemGone() || !target) return false;
  // Children are called in modes 105 to 108 for events 100 to 103, while args.Event keeps the
  // unconverted number.
  const int32_t converted = mode >= 100 && mode <= 103 ? mode + 5 : mode;
  while (TBlock* child = walk.Next()) {
    if (!(child->BlockData.Flags & kCallsExternalMouse)) continue;
    if (mode == 102 && !CallsButtonsPressed(shift) && !(child->ModelFlags & bmPass)) continue;
    const TBlockMouseArgs args = CallsMouseArgs(x, y, mode, button, shift, -1, converted);
    bool captured = false;
    const bool taken = BlockMouseEventOf(child, args, captured);
    if (walk.SubsystemGone()) return taken;
    if (!taken) continue;
    // The child is reported just when it captured the mouse and still exists; otherwise the result
    // is true with a null target.
    if (captured && bothOuts && walk.Current()) {
      *capture = true;
      *target = child;
    }
    return true;
  }
  return false;
}

// ---------------------------------------------------------- window refresh

void TMacroBlock::CallWinRefresh(bool explicitCall, TWinRefreshTimer* timer, bool second) {
  // While refreshes are held the request is merely remembered, in the block's flag and in the
  // timer; the next call after the hold makes up for it.
  if (BlockData.Flags & kBlockRefreshHeld) {
    BlockData.Flags |= kBlockRefreshPending;
    if (timer) timer->Pending = 1;
    return;
  }
  TSubsystemRefreshHooks* hooks = SubsystemRefreshHooks();
  bool now = explicitCall;
  // A request missed during a hold turns this one into an immediate full redraw, even when
  // explicitCall is false.
  if (Window && hooks && (BlockData.Flags & kBlockRefreshPending)) {
    hooks->MarkFullRedraw(Window);
    now = true;
  }
  // Cleared before RefreshWindow, which skips the average when it finds this flag set.
  BlockData.Flags &= ~kBlockRefreshPending;
  TWinRefreshTimer* own = Window && hooks ? hooks->OwnRefreshRecord(Window) : nullptr;
  // A null timer refreshes everything: window, viewports and base. Otherwise the window's own
  // record draws the window, and another record goes to the viewports, then to the base if none
  // took it.
  if (!timer || timer == own) RefreshWindow(now, timer);
  bool viewportTook = false;
  if (ViewPorts > 0)
    if (TViewportSet* set = ViewportSet()) viewportTook = set->RenderForRecord(this, timer);
  if (!timer || (timer != own && !viewportTook)) TBlock::CallWinRefresh(explicitCall, timer, second);
}

void TMacroBlock::RefreshWindow(bool now, TWinRefreshTimer* record) {
  TSubsystemRefreshHooks* hooks = SubsystemRefreshHooks();
  if (!Window || !hooks) return;
  if (CallsEditMode()) {
    hooks->UpdateControls(Window);
    return;
  }
  if (LogLevel.load() > kCommandRefreshLogLevel)
    DebugLogWriteStr(
        QStringLiteral("Refresh by command %1...").arg(QString::fromStdString(GetFullName())),
        true);
  const auto start = std::chrono::steady_clock::now();
  // A minimized window is not drawn, and the return also skips the time total and the caption.
  if (now) {
    if (hooks->IsMinimized(Window)) return;
    hooks->Redraw(Window);
  } else {
    hooks->Invalidate(Window);
  }
  const double elapsed =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  if (TModelCallGate* gate = ModelCallGate()) gate->AddRefreshTime(elapsed);
  const bool showTimes = hooks->ShowRefreshTimes();
  // The cast cuts the fraction while the average is rounded: 12.9 ms with an average of 12.6 shows
  // as "12 13".
  QString caption = QString::number(static_cast<long long>(elapsed));
  if (record && !(BlockData.Flags & kBlockRefreshPending)) {
    record->AverageTime = NextRefreshAverage(record->AverageTime, elapsed);
    caption += QLatin1Char(' ') + QString::number(std::llround(record->AverageTime));
  }
  if (showTimes) hooks->SetCaption(Window, caption);
  if (LogLevel.load() > kCommandRefreshLogLevel)
    DebugLogWriteStr(
        QStringLiteral("Refresh by command %1 complete").arg(QString::fromStdString(GetFullName())),
        true);
}

std::atomic<bool>& TMacroBlock::RefreshPassWanted() {
  static std::atomic<bool> wanted{false};
  return wanted;
}

void TMacroBlock::RefreshMarkedWindows(bool recursive) {
  // The mark is used up before the children are examined, so it is dropped when none of them asks
  // for a redraw.
  if (RefreshMark) {
    RefreshMark = false;
    bool asked = false;
    for (TBlock* child = FirstChild; child && !asked; child = child->Next)
      asked = (child->BlockData.Flags & 0x1) || (child->Options & boRedrawForced);
    TSubsystemRefreshHooks* hooks = SubsystemRefreshHooks();
    if (asked && Window && hooks) {
      // A held window leaves the pending flag for CallWinRefresh, which turns it into a full
      // redraw.
      if (BlockData.Flags & kBlockRefreshHeld) {
        BlockData.Flags |= kBlockRefreshPending;
      } else if (CallsEditMode()) {
        // The editing mode keeps no picture of its own for the blocks that
        // changed: the window paints anew at its next paint event.
        hooks->Invalidate(Window);
      } else {
        RefreshWindow(false, nullptr);
      }
    }
  }
  // Nested subsystems are visited even when this one carried no mark.
  if (!recursive) return;
  TChildWalk walk(this);
  while (TBlock* child = walk.Next())
    if (TMacroBlock* sub = CallsSubsystemOf(child)) sub->RefreshMarkedWindows(true);
}

void TMacroBlock::RefreshAllWindows(bool now, TWinRefreshTimer* record) {
  TChildWalk walk(this);
  CallWinRefresh(now, record, false);
  while (TBlock* child = walk.Next()) {
    if (TMacroBlock* sub = CallsSubsystemOf(child)) {
      // The timer record belongs to the starting subsystem alone; nested ones get null and so
      // refresh in full.
      sub->RefreshAllWindows(now, nullptr);
    } else {
      child->CallWinRefresh(now, nullptr, false);
    }
  }
}

// ---------------------------------------------------------- notices

void TMacroBlock::NotifyLayerConfigChange(bool lockWhenRunning) {
  // The optional makes the lock conditional yet keeps it, once taken, until all notices are sent.
  std::optional<TSchemeLockWhileRunning> lock;
  if (lockWhenRunning) lock.emplace(kSiteLayerNotice);
  std::string nameA;
  std::u16string nameW;
  // When there is no current configuration the names stay empty strings, so the record's pointers
  // are still not null.
  if (TConfig* config = ConfigAt(CurrentConfig)) {
    const QString name = DualStringText(config->Name);
    nameA = name.toStdString();
    nameW = name.toStdU16String();
  }
  ZPX_LAYERCONFIGCHANGE record{};
  record.Sys = static_cast<TBlock*>(this);
  record.OwnConfig = 1;
  // These pointers refer to the local strings and are valid just while this method runs.
  record.ConfigNameA = nameA.c_str();
  record.ConfigNameW = nameW.c_str();
  record.ConfigNum = CurrentConfig;
  TChildWalk walk(this);
  CallModeWithData(ZPX_BFM_LAYERCONFIGCHANGE, &record, nullptr, false);
  // The same record goes on to the children, with OwnConfig telling them that the configuration is
  // not their own.
  record.OwnConfig = 0;
  while (TBlock* child = walk.Next())
    child->CallModeWithData(ZPX_BFM_LAYERCONFIGCHANGE, &record, nullptr, false);
}

void TMacroBlock::NotifyWorkspaceSize(int32_t oldWidth, int32_t oldHeight) {
  TSchemeLockWhileRunning lock(kSiteWorkspaceNotice);
  ZPX_SYSWORKWIDTHCHANGE record{};
  record.Sys = static_cast<TBlock*>(this);
  record.OldWidth = oldWidth;
  record.OldHeight = oldHeight;
  // The new size is read from the subsystem itself, so the caller must store it before calling;
  // the old size has to be passed in.
  record.NewWidth = FieldWidth;
  record.NewHeight = FieldHeight;
  TChildWalk walk(this);
  CallModeWithData(ZPX_BFM_SYSWORKSIZECHANGE, &record, nullptr, false);
  while (TBlock* child = walk.Next())
    child->CallModeWithData(ZPX_BFM_SYSWORKSIZECHANGE, &record, nullptr, false);
}

// The scheme lock and the model mouse calls, installed for the scheme.

#include "execution/engine_scheme_hooks.h"

#include <cmath>

#include "execution/block_mode_calls.h"
#include "execution/run_control_host.h"
#include "execution/scheme_lock.h"
#include "model_api/zpx_call_modes.h"
#include "model_api/zpx_event_records.h"
#include "model_api/zpx_service_records.h"
#include "scheme/block_mode_call_hook.h"
#include "scheme/block_mouse_hook.h"
#include "scheme/macro_block.h"
#include "scheme/model_call_gate.h"
#include "scheme/scheme_lock_hook.h"

namespace {

// Forwards the scheme's lock requests to the engine's lock, with the caller's site number passed
// on unchanged.
class TEngineSchemeLockHook : public TSchemeLockHook {
 public:
  void Acquire(int32_t site) override { SB_Acquire(site); }
  void Release() override { SB_Release(); }
  // Without a lock there is nothing to miss.
  bool CallerHolds() override { return !SB_Exists() || SB_ThreadHolds() > 0; }
};

// For moves the first pressed button of left, right, middle; otherwise the
// button of the event.
int32_t WindowMouseButton(const TBlockMouseArgs& args) {
  // Only the exact values 1, 2 and 4 pass; a combination such as 3 becomes 0.
  if (args.Event != ZPX_BFM_MOUSEMOVE) {
    return args.Button == 1 || args.Button == 2 || args.Button == 4 ? args.Button : 0;
  }
  // The order of the tests decides when several buttons are down: Shift 0x6 gives 2, and 4 comes
  // back only when neither lower bit is set.
  if (args.Shift & 0x1) return 1;
  if (args.Shift & 0x2) return 2;
  if (args.Shift & 0x4) return 4;
  return 0;
}

class TEngineBlockMouseHook : public TBlockMouseHook {
 public:
  bool BlockMouse(TBlock* block, const TBlockMouseArgs& args, bool& captured,
                  bool& popup) override {
    // Declared outside the branch because call keeps a pointer to it until BlockMouseEvent
    // returns.
    TBlockCallGeometry geometry;
    TMouseEventArgs call;
    if (args.Drawn) {
      geometry.BlockX = args.Drawn->PosX;
      geometry.BlockY = args.Drawn->PosY;
      geometry.Rect = args.Drawn->Rect;
      call.Geometry = &geometry;
    }
    call.OnName = args.OnName;
    call.X = args.X;
    call.Y = args.Y;
    call.Event = args.Event;
    call.Button = args.Button;
    call.Shift = args.Shift;
    call.Viewport = args.Viewport;
    call.CallMode = args.CallMode;
    const TMouseEventResult result = BlockMouseEvent(block, call);
    captured = result.Captured;
    popup = result.Popup;
    return result.Taken;
  }

  bool WindowMouse(TMacroBlock* subsystem, const TBlockMouseArgs& args) override {
    // A negative CallMode means no override, and the event number itself serves as the call mode.
    const int32_t mode = args.CallMode >= 0 ? args.CallMode : args.Event;
    ZPX_MOUSEDATA record{};
    record.x = args.X;
    record.y = args.Y;
    // The zoom in percent: 1.25 gives 125. Rounding matters because a product such as 28.9999
    // would be cut to 28 by a plain cast.
    record.IntZoom = static_cast<int32_t>(std::lround(subsystem->Zoom * 100.0));
    record.DoubleZoom = subsystem->Zoom;
    // Unlike BlockMouse, which passes the event's button on as it is, the record gets the reduced
    // button.
    record.Button = WindowMouseButton(args);
    record.Shift = args.Shift;
    record.MouseEvent = mode;
    record.Viewport = args.Viewport;
    // Starts at 1 so that a call that leaves the answer untouched does not count as taken; that
    // needs both a successful call and an answer of 0.
    int32_t answer = 1;
    return subsystem->CallModelInMode(mode, &record, bhlOthers, nullptr, &answer) && answer == 0;
  }
};

}  // namespace

// The scheme re-sends the present mode through the engine's walk.
class TEngineBlockModeCallHook : public TBlockModeCallHook {
 public:
  void EditMode(TBlock* block, bool edit) override { BlockCallEditMode(block, edit); }
  void GlobalParamChange(ZPX_SGPDATA* record) override {
    TRunControlHost* host = RunControlHost();
    // Without a run-control host or a root subsystem there is nothing to walk, and the change is
    // dropped silently.
    if (TMacroBlock* root = host ? host->RootSubsystem() : nullptr)
      BlockCallGlobalParamChange(root, record);
  }
};

void InstallEngineSchemeHooks() {
  // The hooks are installed by address, so they are static to outlive this call; installing again
  // passes the same objects.
  static TEngineSchemeLockHook lock;
  static TEngineBlockMouseHook mouse;
  static TEngineBlockModeCallHook modes;
  InstallSchemeLockHook(&lock);
  InstallBlockMouseHook(&mouse);
  InstallBlockModeCallHook(&modes);
}

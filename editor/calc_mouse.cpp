/*
 * Offers one mouse event to the models of a scheme and reports what the window should do next.
 * Dispatch goes through a fixed order: a capture held by the subsystem, a capture held by a block,
 * the drawn items from last to first, and then the subsystem itself; a capture ends the search at
 * once. The capture fields carry over from one call to the next, so the result of an event depends
 * on the ones before it.
 */
#include "editor/calc_mouse.h"

#include "editor/block_rect_cache.h"
#include "execution/engine_host.h"
#include "model_api/zpx_block_records.h"
#include "scheme/block.h"
#include "scheme/block_mouse_hook.h"
#include "scheme/connection.h"
#include "scheme/macro_block.h"
#include "scheme/scheme_lock_hook.h"
#include "scheme/sys_menu_block_item.h"

namespace {

// Scheme lock sites of the offers to the models.
constexpr int32_t kSiteSystemCapture = 14;
constexpr int32_t kSiteBlockCapture = 15;
constexpr int32_t kSiteBlockOffer = 16;
constexpr int32_t kSiteSystemOffer = 17;

constexpr int32_t kCalcButtonRight = 1;

// Whether the block's model registered items for the block's context menu.
bool HasOwnContextMenuItems(TBlock* block) {
  int32_t index = -1;
  while (TBlockItem* entry = block->NextMenuItem(index)) {
    const auto* item = dynamic_cast<const TSysMenuBlockItem*>(entry);
    if (item && !item->MainMenu && !item->ConnectionItem) return true;
  }
  return false;
}

// Buttons 0, 1 and 2 become 1, 2 and 4. A move reports 0, and the buttons held during it are found
// in the flags instead.
int32_t CalcMouseModelButton(int32_t button, int32_t event) {
  if (event == TCalcMouse::kMove) return 0;
  switch (button) {
    case 1:
      return 2;
    case 2:
      return 4;
    default:
      return 1;
  }
}

bool CalcMouseButtonHeld(int32_t flags) { return (flags & 0x7) != 0; }

}  // namespace

// Reorders the window's bits: the left button held with Ctrl is 8 + 4 = 12 and gives 0x1 | 0x20 =
// 0x21.
int32_t TCalcMouse::MouseFlags(int32_t shift) {
  int32_t flags = 0;
  if (shift & 8) flags |= 0x1;
  if (shift & 16) flags |= 0x2;
  if (shift & 32) flags |= 0x4;
  if (shift & 1) flags |= 0x8;
  if (shift & 2) flags |= 0x10;
  if (shift & 4) flags |= 0x20;
  return flags;
}

void TCalcMouse::ClearCapture() {
  Capture = nullptr;
  CaptureArea = false;
  CaptureBySystem = false;
}

TCalcMouse::TOutcome TCalcMouse::Dispatch(TMacroBlock* system, const TBlockRectCache& cache,
                                          int32_t button, int32_t shift, int32_t x, int32_t y,
                                          int32_t event) {
  TOutcome out;
  if (!system) return out;
  const int32_t flags = MouseFlags(shift);
  TEngineHost* engine = EngineHost();
  // During a run without events the event is dropped, but a capture stays for later.
  if (engine->CalcIsRunning() && engine->RunWithoutEventsDepth() > 0) return out;
  const int32_t modelButton = CalcMouseModelButton(button, event);

  if (Capture && CaptureBySystem) {
    // Starts as true, so the capture goes on unless the call clears it. For a captured block,
    // below, it starts as false, and the block has to ask again at each event.
    bool keep = true;
    TBlock* target = nullptr;
    bool taken;
    {
      TSchemeLockWhileRunning lock(kSiteSystemCapture);
      taken = system->DispatchMouse(x, y, event, modelButton, flags, &keep, &target, -1);
    }
    if (!keep) ClearCapture();
    out.Taken = taken;
    out.Repaint = taken;
    return out;
  }
  if (Capture) {
    const TBlockRectItem* drawn = nullptr;
    // The captured block is looked up in the cache before it is used: if the last paint did not
    // list it, the capture ends and this event goes to nobody.
    for (int32_t i = 0; i < cache.Count() && !drawn; ++i)
      if (cache.Item(i).Block == Capture) drawn = &cache.Item(i);
    if (!drawn) {
      ClearCapture();
      return out;
    }
    TBlockMouseArgs args;
    args.X = x;
    args.Y = y;
    args.Event = event;
    args.Button = modelButton;
    args.Shift = flags;
    args.Drawn = drawn;
    // The value from the event that began the capture, wherever the mouse is now.
    args.OnName = CaptureArea;
    bool keep = false;
    bool taken;
    {
      TSchemeLockWhileRunning lock(kSiteBlockCapture);
      taken = BlockMouseEventOf(Capture, args, keep);
    }
    if (!keep) ClearCapture();
    out.Taken = taken;
    out.Repaint = taken;
    return out;
  }

  bool onLine = false;
  bool popupAsked = false;
  for (int32_t i = cache.Count() - 1; i >= 0; --i) {
    const TBlockRectItem& item = cache.Item(i);
    if (!item.Editable) continue;
    if (item.Connection) {
      bool handle = false;
      // A connection covers what lies below its lines.
      if (item.Connection->HitTest(x, y, system->Zoom, handle)) {
        onLine = true;
        break;
      }
      continue;
    }
    if (!item.Block) continue;
    bool inRect = false, inName = false;
    if (!BlockRectItemHitTest(item, x, y, inRect, inName)) continue;
    TBlock* block = item.Block;
    // Set before the filter on moves and before the offer, so it is the topmost block hit, even if
    // another one takes the event.
    if (!out.HitBlock) out.HitBlock = block;
    // A move with no button held goes only to blocks flagged with bmPass; the search continues
    // below the others.
    if (event == kMove && !CalcMouseButtonHeld(flags) && !(block->ModelFlags & bmPass)) continue;
    TBlockMouseArgs args;
    args.X = x;
    args.Y = y;
    args.Event = event;
    args.Button = modelButton;
    args.Shift = flags;
    args.Drawn = &item;
    args.OnName = inName;
    bool keep = false;
    bool popup = false;
    bool taken;
    {
      TSchemeLockWhileRunning lock(kSiteBlockOffer);
      taken = BlockMouseEventOf(block, args, keep, popup);
    }
    if (taken) {
      Capture = keep ? block : nullptr;
      CaptureArea = inName;
      CaptureBySystem = false;
      // Only a block whose model asks for it is drawn again.
      out.Repaint = (block->BlockData.Flags & ZPX_BLOCKFLAG_REDRAW) != 0;
      if (popup && button == kCalcButtonRight) {
        // The model asked for the context menu: it comes with the block's
        // items, as for an event nobody took.
        out.MenuBlock = block;
        // Taken stays false so that the end of the function can open the menu on a right press;
        // this flag alone keeps the subsystem from being offered the event.
        popupAsked = true;
      } else {
        out.Taken = true;
      }
      break;
    }
    // The menu is that of the topmost block with context-menu items of its
    // own: a block without them lying over it does not hide them.
    if (button == kCalcButtonRight && event == kDown && !out.MenuBlock &&
        HasOwnContextMenuItems(block))
      out.MenuBlock = block;
  }

  // Nor does the subsystem hear what a connection's line covers.
  if (!out.Taken && !onLine && !popupAsked) {
    const int32_t interest = system->SysMouseInterest();
    // An interest of 2 hears bare moves too, other values above 0 hear moves only while a button
    // is held, and 0 or less hears nothing.
    if (interest > 0 && (event != kMove || interest == 2 || CalcMouseButtonHeld(flags))) {
      bool keep = false;
      TBlock* target = nullptr;
      bool taken;
      {
        TSchemeLockWhileRunning lock(kSiteSystemOffer);
        taken = system->DispatchMouse(x, y, event, modelButton, flags, &keep, &target, -1);
      }
      if (taken) {
        if (keep) {
          // The capture takes hold only if a target was named, since the branches at the top test
          // Capture first.
          Capture = target;
          CaptureArea = false;
          CaptureBySystem = true;
        }
        out.Taken = true;
        out.Repaint = true;
      }
    }
  }
  if (!out.Taken) {
    // While the calculation runs, a double click nobody took has no effect, as it is not a press
    // either.
    if (event == kDoubleClick && !engine->CalcIsRunning()) {
      out.EnterEditMode = true;
    } else if (button == kCalcButtonRight && event == kDown) {
      out.PopupMenu = true;
    }
  }
  return out;
}

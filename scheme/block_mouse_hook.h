#pragma once
// Mouse calls to models fill the engine's mouse record, so the engine
// installs them. A subsystem window's mouse dispatch reaches children and
// its own model through these; with none installed no model hears the
// mouse.

#include <cstdint>

class TBlock;
class TMacroBlock;
struct TDrawnEntry;

struct TBlockMouseArgs {
  int32_t X = 0;
  int32_t Y = 0;
  int32_t Event = 100;    // 100 down, 101 up, 102 move, 103 double click
  int32_t Button = 0;     // 1 left, 2 right, 4 middle, 0 none
  int32_t Shift = 0;      // 0x1, 0x2, 0x4 the pressed buttons, key bits above
  int32_t Viewport = -1;
  int32_t CallMode = -1;  // the mode the model is called with; negative: Event
  // Where the window drew the block (its position and rectangle), null when
  // unknown; and whether the point is on the block's name.
  const TDrawnEntry* Drawn = nullptr;
  bool OnName = false;
};

class TBlockMouseHook {
 public:
  virtual ~TBlockMouseHook();
  // The block's own mouse call (its model flags decide); true when taken.
  // `captured` tells whether the model keeps the mouse, `popup` whether it
  // asked for the context menu (a right press answered with 2).
  virtual bool BlockMouse(TBlock* block, const TBlockMouseArgs& args, bool& captured,
                          bool& popup) = 0;
  // The subsystem model's window-mouse call in mode 200..203 with the
  // window position; true when the model answered 0.
  virtual bool WindowMouse(TMacroBlock* subsystem, const TBlockMouseArgs& args) = 0;
};

TBlockMouseHook* InstallBlockMouseHook(TBlockMouseHook* hook);
TBlockMouseHook* BlockMouseHook();

// What a block does with a mouse event from its parent's window: a
// subsystem whose model takes no mouse opens its window on a double click;
// every other block goes through the hook.
// `popup` tells that the model asked for the context menu.
bool BlockMouseEventOf(TBlock* block, const TBlockMouseArgs& args, bool& captured, bool& popup);
bool BlockMouseEventOf(TBlock* block, const TBlockMouseArgs& args, bool& captured);

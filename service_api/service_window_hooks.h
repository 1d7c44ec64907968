#pragma once
// What the geometry and window service functions need of the main window,
// the editor windows and block looks, which belong to higher layers. The
// shell, the editor and the picture code install these hooks; without them
// there are no windows (null handles, no active window), queued main-window
// commands are dropped and looks keep their size.

#include <cstdint>
#include <string>

class TBlock;
class TBlockSimpleDispParams;
class TGraphContainer;
class TSysWinForm;

class TServiceWindowHooks {
 public:
  virtual ~TServiceWindowHooks();
  // The application object's window and the main window (opaque handles).
  virtual void* AppWindowHandle() { return nullptr; }
  virtual void* MainWindowHandle() { return nullptr; }
  // The block given when the active registered window of the main window
  // was registered; null when none is active.
  virtual TBlock* ActiveRegisteredBlock() { return nullptr; }
  // Queues a main-window command that runs later on the main thread. The
  // main window runs code -1 with RunBlockOrderCommand(number, text1, text2).
  virtual void QueueMainCommand(int32_t code, int32_t number, const std::string& text1,
                                const std::string& text2) {}
  // The open window takes its subsystem's stored parameters (workspace size
  // and scroll range).
  virtual void ApplySysWinParams(TSysWinForm* window) {}
  // A simple appearance takes a new size and forgets its cached layout.
  virtual void SetSimpleDispSize(TBlockSimpleDispParams* params, int32_t width, int32_t height) {}
  // Fits a picture into the rectangle at zoom 1.0; `offsetX`, `offsetY`
  // receive the picture's computed offset (the picture's own offset goes
  // back to 0). False when the picture cannot be fitted.
  virtual bool FitPicture(TGraphContainer* picture, int32_t left, int32_t top, int32_t width,
                          int32_t height, int32_t& offsetX, int32_t& offsetY) {
    return false;
  }
};

// The installed hooks; never null (defaults when none is installed).
TServiceWindowHooks* ServiceWindowHooks();
// Installs `hooks` (not owned); null restores the defaults.
TServiceWindowHooks* InstallServiceWindowHooks(TServiceWindowHooks* hooks);

// The code of the queued block-order command.
constexpr int32_t kMainCommandBlockOrder = -1;
// Runs a queued change of the drawing order: the block with id text
// `blockId` anywhere in the open scheme, the other among its siblings
// (modes: 0 first, 1 last, 2 after the other, 3 before the other).
void RunBlockOrderCommand(int32_t mode, const std::string& blockId, const std::string& otherId);

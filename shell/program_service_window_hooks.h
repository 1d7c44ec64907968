#pragma once
// What the geometry services need of the program that needs no window: a
// model's new size for a block's text rectangle or picture, a picture fitted
// into a rectangle, and the block-order command that a model queues, run on
// the main thread after the call that asked for it. Installed with the
// program's services at start, so that a run without windows does what the
// windowed program does; the main window's hooks derive from these and add
// its handles, its active window and its own command queue.

#include <cstdint>
#include <string>

#include "service_api/service_window_hooks.h"

class TProgramServiceWindowHooks : public TServiceWindowHooks {
 public:
  // Only the block-order command (kMainCommandBlockOrder) needs no window:
  // it runs once the main thread's event loop turns (or
  // RunQueuedServiceCommands is called); other codes are the main window's.
  void QueueMainCommand(int32_t code, int32_t number, const std::string& text1,
                        const std::string& text2) override;
  void SetSimpleDispSize(TBlockSimpleDispParams* params, int32_t width, int32_t height) override;
  bool FitPicture(TGraphContainer* picture, int32_t left, int32_t top, int32_t width,
                  int32_t height, int32_t& offsetX, int32_t& offsetY) override;
};

// The one set of the program's start.
TProgramServiceWindowHooks& ProgramServiceWindowHooks();

// Main thread: runs the commands queued without a window that have not run
// yet (before a save, so that the saved scheme has them).
void RunQueuedServiceCommands();

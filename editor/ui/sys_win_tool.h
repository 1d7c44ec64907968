#pragma once
// A mouse mode of the scheme window as one object: what a press, a move, a
// release and a key mean while the mode lasts. The window keeps the present
// mode (TSchemeGesture::MouseMode) and hands the paint box's events to the
// tool of that mode; points are workspace pixels, buttons and shift states
// in the window's numbering (sys_win_input.h). A tool reaches the window
// through its host (scheme_tool_host.h) and keeps its own state.

#include <cstdint>

#include "editor/ui/scheme_tool_host.h"

class TSysWinTool {
 public:
  // What the window does after a move the tool handled.
  enum class TMoveEnd {
    // The point becomes the last mouse point and the gesture's outline is on.
    Done,
    // The last mouse point stays where it was; the outline is on.
    KeepDown,
    // Nothing more: the tool has set what it needs.
    Stop,
  };

  explicit TSysWinTool(TSchemeToolHost& host) : host_(host), gesture_(host.Gesture()) {}
  virtual ~TSysWinTool() = default;
  TSysWinTool(const TSysWinTool&) = delete;
  TSysWinTool& operator=(const TSysWinTool&) = delete;

  virtual void Press(int32_t mode, int32_t button, int32_t shift, int32_t x, int32_t y) {
    (void)mode, (void)button, (void)shift, (void)x, (void)y;
  }
  virtual TMoveEnd Move(int32_t mode, int32_t shift, int32_t x, int32_t y) {
    (void)mode, (void)shift, (void)x, (void)y;
    return TMoveEnd::Done;
  }
  // False: the gesture goes on after the release (its drag state stays).
  virtual bool Release(int32_t mode, int32_t button, int32_t shift, int32_t x, int32_t y) {
    (void)mode, (void)button, (void)shift, (void)x, (void)y;
    return true;
  }
  virtual void KeyDown(int32_t mode, int key, int32_t shift) { (void)mode, (void)key, (void)shift; }
  virtual void KeyUp(int32_t mode, int key, int32_t shift) { (void)mode, (void)key, (void)shift; }

 protected:
  TMacroBlock* System() const { return host_.ShownSystem(); }

  TSchemeToolHost& host_;
  // The gesture the host keeps.
  TSchemeGesture& gesture_;
};

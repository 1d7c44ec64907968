#pragma once
// What a block panel needs of the frame that shows it in the scheme window
// of its block's subsystem. The frame (a widget of the helper-object forms)
// implements it; the panel holds the link while the frame exists.

#include <cstdint>

class TBlockPanelFrameLink {
 public:
  virtual ~TBlockPanelFrameLink();
  // The panel area, where the model places controls of its own (a QWidget),
  // and its client size in pixels.
  virtual void* PanelAreaHandle() = 0;
  virtual int32_t PanelAreaWidth() = 0;
  virtual int32_t PanelAreaHeight() = 0;
  // Takes the panel's flags, caption and limits again, lays itself out and
  // repaints; a changed panel-area size is reported to the model.
  virtual void RefreshFromPanel() = 0;
  // Takes the panel-area limits again.
  virtual void RefreshLimits() = 0;
  // The panel hides: the model hears that the frame closes, and the frame
  // drops its link and goes.
  virtual void Close() = 0;
  // The panel (or its block) goes: the frame drops its link and goes
  // without a word to the model.
  virtual void Abandon() = 0;
};

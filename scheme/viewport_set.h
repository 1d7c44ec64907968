#pragma once
// The view ports of remote control: parts of subsystem windows rendered to
// bitmaps for a controlling program. Remote control installs the set; the
// scheme only asks it to render, repaint and forget.

class TBlock;
class TMacroBlock;
class TWinRefreshTimer;

class TViewportSet {
 public:
  virtual ~TViewportSet();
  // Renders the view ports that show the subsystem for the refresh record;
  // true when one of them owns the record.
  virtual bool RenderForRecord(TMacroBlock* subsystem, TWinRefreshTimer* record) = 0;
  virtual void RenderAll(TMacroBlock* subsystem) = 0;
  virtual void Repaint(TMacroBlock* subsystem) = 0;
  virtual void DropRecord(TWinRefreshTimer* record) = 0;
  virtual void BlockChanged(TBlock* block) = 0;
};

TViewportSet* InstallViewportSet(TViewportSet* set);
TViewportSet* ViewportSet();

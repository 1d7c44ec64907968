#pragma once
// What a block panel asks of the scheme window of its block's subsystem,
// which belongs to the editor (a higher layer): show the panel in a frame
// of the window, and place that frame again after the panel's position or
// size changed. The editor installs the hooks; without them, or without an
// open window, a panel has no frame.

class TBlockPanelHelper;
class TMacroBlock;

class TBlockPanelWindowHooks {
 public:
  virtual ~TBlockPanelWindowHooks();
  // The subsystem's open window, if any, makes the frame of the panel (the
  // frame that exists stays) and, with `toFront`, restacks the frames.
  virtual void ShowHelperFrame(TMacroBlock* subsystem, TBlockPanelHelper* panel, bool toFront) {}
  // Gives the panel's frame its bounds from the stored position and size
  // at the window's zoom and scroll position.
  virtual void PlaceHelperFrame(TMacroBlock* subsystem, TBlockPanelHelper* panel) {}
};

// The installed hooks (not owned); never null (do-nothing defaults).
TBlockPanelWindowHooks* InstallBlockPanelWindowHooks(TBlockPanelWindowHooks* hooks);
TBlockPanelWindowHooks& BlockPanelWindowHooks();

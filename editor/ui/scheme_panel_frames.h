#pragma once
// What the scheme window needs of the block panels that float over its work
// area (the panels and their frames belong to the helper objects): a
// panel's placement, its frame, and making a frame for it. The helper
// objects install their own; without them no panel is shown.

#include "editor/helper_frame_geometry.h"

class QWidget;
class TBlockPanel;
class TSysWinForm;

class TSchemePanelFrames {
 public:
  virtual ~TSchemePanelFrames();
  // False: nothing known of the panel.
  virtual bool Placement(TBlockPanel* panel, TPanelPlacement& placement) { return false; }
  virtual void SetVisible(TBlockPanel* panel, bool visible) {}
  virtual QWidget* Frame(TBlockPanel* panel) { return nullptr; }
  virtual void SetFrame(TBlockPanel* panel, QWidget* frame) {}
  // A hidden frame owned by the window, its caption, colours and size
  // taken from the panel and its first drawing done; null when none.
  virtual QWidget* CreateFrame(TSysWinForm* owner, TBlockPanel* panel) { return nullptr; }
};

// Whether a frame passes its own moves and size changes back to its panel
// (off while the window places it).
bool HelperFrameFeedback(const QWidget* frame);
void SetHelperFrameFeedback(QWidget* frame, bool on);

// Never null: the installed host or the defaults.
TSchemePanelFrames& SchemePanelFrames();
// Not owned; null restores the defaults.
TSchemePanelFrames* InstallSchemePanelFrames(TSchemePanelFrames* frames);

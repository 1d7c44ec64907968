// The block panel as the library reaches it.

#include "library/block_panel_link.h"

#include "foundation/installed_slot.h"

namespace {

TInstalledSlot<TBlockPanelLink*> gBlockPanelLink;

}  // namespace

TBlockPanelLink::~TBlockPanelLink() = default;

TBlockPanelLink* BlockPanelLink() { return gBlockPanelLink; }

TBlockPanelLink* InstallBlockPanelLink(TBlockPanelLink* panel) { return gBlockPanelLink.Install(panel); }

// The panel is asked anew on each call, so callers should not keep the result across a change of
// configuration or of the installed panel.
QString CurrentPanelConfiguration() {
  return gBlockPanelLink ? gBlockPanelLink->GetConfiguration() : QString();
}

// The block panel as the library reaches it.

#include "library/block_panel_link.h"

namespace {

TBlockPanelLink* gBlockPanelLink = nullptr;

}  // namespace

TBlockPanelLink::~TBlockPanelLink() = default;

TBlockPanelLink* BlockPanelLink() { return gBlockPanelLink; }

void InstallBlockPanelLink(TBlockPanelLink* panel) { gBlockPanelLink = panel; }

QString CurrentPanelConfiguration() {
  return gBlockPanelLink ? gBlockPanelLink->GetConfiguration() : QString();
}

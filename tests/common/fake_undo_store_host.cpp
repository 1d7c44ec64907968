/*
 * Counts what the undo store asks of the main window; the layer refresh hook runs after its count
 * has risen.
 */
#include "tests/common/fake_undo_store_host.h"

TFakeUndoStoreHost::TFakeUndoStoreHost(TMacroBlock* root, TInstalling installing) : Root(root) {
  if (installing == kInstalled) installed_.emplace(InstallUndoStoreHost, this);
}

void TFakeUndoStoreHost::CompileModelsIfNeeded(bool showProgress) {
  ++Compiles;
  CompileProgress.push_back(showProgress);
}

void TFakeUndoStoreHost::UpdateWindow(TMacroBlock*, bool repaint) {
  // Calls without repaint leave no trace here.
  if (repaint) ++WindowUpdates;
}

void TFakeUndoStoreHost::RefreshLayerWindow() {
  ++LayerWindowRefreshes;
  if (OnLayerWindowRefresh) OnLayerWindowRefresh();
}

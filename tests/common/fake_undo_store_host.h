#pragma once
// What the undo store needs of the main window, for tests: the scheme root
// the records look their subsystems up under is Root, and every call is
// counted or written down. Installed for the fake's life unless made
// kNotInstalled (for a fixture that installs it for part of its life itself).

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "editor/undo_store_host.h"
#include "foundation/installed_slot.h"

class TFakeUndoStoreHost : public TUndoStoreHost {
 public:
  enum TInstalling { kInstalled, kNotInstalled };
  explicit TFakeUndoStoreHost(TMacroBlock* root = nullptr, TInstalling installing = kInstalled);

  void UpdateControls() override { ++Updates; }
  void RefreshAllWindows() override { ++Refreshes; }
  bool CompilerModulesLoaded() override { return CompilersLoaded; }
  void CompileModelsIfNeeded(bool showProgress) override;
  void SetModified(TMacroBlock*, int32_t changeCode) override { Modified.push_back(changeCode); }
  TMacroBlock* SchemeRoot() override { return Root; }
  // Counted when it draws anew; a window update after announced changes
  // comes here too, with `repaint`.
  void UpdateWindow(TMacroBlock*, bool repaint) override;
  // Counted, then OnLayerWindowRefresh (the layer window's own refresh, say).
  void RefreshLayerWindow() override;

  TMacroBlock* Root = nullptr;
  bool CompilersLoaded = false;

  int Updates = 0;
  int Refreshes = 0;
  int Compiles = 0;
  std::vector<bool> CompileProgress;  // showProgress of each compile, in turn
  int WindowUpdates = 0;  // UpdateWindow with repaint
  int LayerWindowRefreshes = 0;
  std::vector<int32_t> Modified;  // the change codes, in turn
  std::function<void()> OnLayerWindowRefresh;

 private:
  std::optional<TInstallScope<TUndoStoreHost*>> installed_;
};

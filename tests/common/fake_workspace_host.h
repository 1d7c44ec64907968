#pragma once
// The main window's workspace as the scheme files see it, for the tests and
// the fuzz targets: the layer window's state, the registered windows and the
// window configurations are fields (or, with WindowList, another list's
// records), library windows are made up to MaxWindows, and the objects the
// scheme has are Objects (every one with EveryObject). Installed for the
// fake's life unless made kNotInstalled (for a user that hands it to the
// readers itself).

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "foundation/installed_slot.h"
#include "scheme_files/workspace_state.h"

class TFakeWorkspaceHost : public TWorkspaceHost {
 public:
  enum TInstalling { kInstalled, kNotInstalled };
  explicit TFakeWorkspaceHost(TInstalling installing = kInstalled) {
    if (installing == kInstalled) installed_.emplace(InstallWorkspaceHost, this);
  }

  TLayerWindowState LayerWindow() override { return Layer; }
  void ApplyLayerWindow(const TLayerWindowState& state) override {
    Layer = state;
    ++LayerApplied;
  }
  std::vector<TRegisteredWindow>& RegisteredWindows() override {
    return WindowList ? *WindowList : Windows;
  }
  bool CreateLibraryWindow(const std::string& key, const std::string& settings) override {
    if (RegisteredWindows().size() >= MaxWindows) return false;
    RegisteredWindows().push_back(TRegisteredWindow{2, key, true, settings, {}});
    return true;
  }
  void NumberRegisteredWindows() override {
    if (OnNumberWindows) OnNumberWindows();
  }
  TWindowConfigList& WindowConfigs() override { return Configs; }
  bool SchemeHasObject(const std::string& fullName, bool) override {
    if (EveryObject) return true;
    for (const std::string& n : Objects)
      if (n == fullName) return true;
    return false;
  }

  TLayerWindowState Layer;
  int32_t LayerApplied = 0;
  std::vector<TRegisteredWindow> Windows;
  std::vector<TRegisteredWindow>* WindowList = nullptr;
  size_t MaxWindows = SIZE_MAX;
  std::function<void()> OnNumberWindows;
  TWindowConfigList Configs;
  std::vector<std::string> Objects;
  bool EveryObject = false;

 private:
  std::optional<TInstallScope<TWorkspaceHost*>> installed_;
};

#pragma once
// The editor's windows of subsystems as the scheme model sees them, for the
// tests: every window asked for is written down (the subsystem and its
// name); with MakesWindows each one is a stand-in pointer, else none is
// made. A window's mouse state is DragState while it is DraggingWindow, and
// its caption CaptionOf's. Installed for the fake's life unless made
// kNotInstalled (for a fixture that installs it for part of its life
// itself).

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "foundation/installed_slot.h"
#include "scheme/macro_block.h"
#include "scheme/subsystem_window_hooks.h"

class TFakeSubsystemWindows : public TSubsystemWindowHooks {
 public:
  enum TInstalling { kInstalled, kNotInstalled };
  explicit TFakeSubsystemWindows(TInstalling installing = kInstalled) {
    if (installing == kInstalled) installed_.emplace(InstallSubsystemWindowHooks, this);
  }

  TSysWinForm* CreateWindow(TMacroBlock* subsystem) override {
    Opened.push_back(subsystem);
    OpenedNames.push_back(subsystem->NameUtf8());
    return MakesWindows ? reinterpret_cast<TSysWinForm*>(&standIn_) : nullptr;
  }
  bool ShowNewWindow(TSysWinForm*) override { return true; }
  void CloseWindow(TSysWinForm*) override {}
  void RestoreOrActivate(TSysWinForm*) override {}
  bool IsMaximized(TSysWinForm*) override { return false; }
  void SetMaximized(TSysWinForm*, bool) override {}
  void SetBounds(TSysWinForm*, int32_t, int32_t, int32_t, int32_t) override {}
  void Activate(TSysWinForm*) override {}
  void StorePlacement(TSysWinForm*) override {}
  void DetachAndFree(TSysWinForm*) override {}
  bool WindowsSuppressed() override { return false; }
  int32_t MouseOperationState(TSysWinForm* window) override {
    return window == DraggingWindow ? DragState : 0;
  }
  std::string Caption(TSysWinForm* window) override {
    return CaptionOf ? CaptionOf(window) : std::string();
  }

  bool MakesWindows = false;
  std::vector<TMacroBlock*> Opened;
  std::vector<std::string> OpenedNames;
  TSysWinForm* DraggingWindow = nullptr;
  int32_t DragState = 0;
  std::function<std::string(TSysWinForm*)> CaptionOf;

 private:
  char standIn_ = 0;
  std::optional<TInstallScope<TSubsystemWindowHooks*>> installed_;
};

#pragma once
// A subsystem-window refresh host for tests that records what the windows
// were asked to do: which windows update their controls (Updated) and draw
// again (Invalidated), how many redraws of each kind, and the last caption;
// whether a window is minimised, its own refresh record and whether refresh
// times show are fields. Installed for its life unless made kNotInstalled
// (for a fixture that installs it for part of its life itself).

#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

#include "foundation/installed_slot.h"
#include "scheme/subsystem_refresh_hooks.h"

class TControlUpdateRecorder : public TSubsystemRefreshHooks {
 public:
  enum TInstalling { kInstalled, kNotInstalled };
  explicit TControlUpdateRecorder(TInstalling installing = kInstalled) {
    if (installing == kInstalled) installed_.emplace(InstallSubsystemRefreshHooks, this);
  }

  bool IsMinimized(TSysWinForm*) override { return Minimized; }
  void Redraw(TSysWinForm*) override { ++Redraws; }
  void Invalidate(TSysWinForm* window) override { Invalidated.push_back(window); }
  void MarkFullRedraw(TSysWinForm*) override { ++FullRedraws; }
  void UpdateControls(TSysWinForm* window) override { Updated.push_back(window); }
  TWinRefreshTimer* OwnRefreshRecord(TSysWinForm*) override { return Own; }
  void SetCaption(TSysWinForm*, const QString& caption) override { Caption = caption; }
  bool ShowRefreshTimes() override { return ShowTimes; }

  bool Minimized = false;
  bool ShowTimes = false;
  TWinRefreshTimer* Own = nullptr;
  int32_t Redraws = 0;
  int32_t FullRedraws = 0;
  std::vector<TSysWinForm*> Invalidated;
  std::vector<TSysWinForm*> Updated;
  QString Caption;

 private:
  std::optional<TInstallScope<TSubsystemRefreshHooks*>> installed_;
};

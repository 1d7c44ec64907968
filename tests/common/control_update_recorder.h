#pragma once
// A subsystem-window refresh host for tests that records which windows were
// asked to update their controls, and does nothing else; installed for its
// life.

#include <vector>

#include "foundation/installed_slot.h"
#include "scheme/subsystem_refresh_hooks.h"

class TControlUpdateRecorder : public TSubsystemRefreshHooks {
 public:
  const TInstallScope<TSubsystemRefreshHooks*> Installed{InstallSubsystemRefreshHooks, this};
  bool IsMinimized(TSysWinForm*) override { return false; }
  void Redraw(TSysWinForm*) override {}
  void Invalidate(TSysWinForm*) override {}
  void MarkFullRedraw(TSysWinForm*) override {}
  void UpdateControls(TSysWinForm* window) override { Updated.push_back(window); }
  TWinRefreshTimer* OwnRefreshRecord(TSysWinForm*) override { return nullptr; }
  void SetCaption(TSysWinForm*, const QString&) override {}
  bool ShowRefreshTimes() override { return false; }
  std::vector<TSysWinForm*> Updated;
};

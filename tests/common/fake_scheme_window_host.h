#pragma once
// What a scheme window needs of the main window, for tests: each program
// option is a field that starts at the program's default, and the main
// window's answers and the calls it gets are written down. Installed for the
// fake's life unless made kNotInstalled (for a fixture that installs it for
// part of its life itself).

#include <QImage>
#include <QRect>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "editor/scheme_window_host.h"
#include "foundation/installed_slot.h"

class TFakeSchemeWindowHost : public TSchemeWindowHost {
 public:
  enum TInstalling { kInstalled, kNotInstalled };
  explicit TFakeSchemeWindowHost(TInstalling installing = kInstalled);

  void RegisterSubWindow(TSysWinForm* window, TMacroBlock* system,
                         const std::string& caption) override;
  void UnregisterSubWindow(TSysWinForm*) override { ++Unregistered; }
  bool EnableEdit() override { return Edit; }
  bool NewDrag() override { return NewDragOn; }
  bool MainWindowHidden() override { return MainHidden; }
  void CloseMainWindow() override { ++MainCloses; }
  void MinimizeApplication() override { ++Minimizes; }
  bool RemoteControlled() override { return Remote; }
  int32_t RemoteMinimizeOnClose() override { return MinimizeOnClose; }
  void ResetMessageBoxNesting() override { ++NestingResets; }
  bool PreventDangerousScales() override { return PreventScales; }
  int32_t MouseWheelZoomPercent() override { return WheelPercent; }
  bool EnableCalc() override { return Calc; }
  bool EnableBlockCreateInCalc() override { return CreateInCalc; }
  bool AllowClassFilters() override { return ClassFiltersAllowed; }
  bool DisableBranchConnections() override { return NoBranches; }
  bool ClassFiltersDefined() override { return FiltersDefined; }
  int32_t MaxVarsInConnectionPopup() override { return PopupVarLimit; }
  // LibraryIcon's image, or none without it; every index asked is written
  // down.
  QImage LargeLibraryIcon(int32_t index) override;

  // The program options, at the program's defaults.
  bool Edit = true;
  bool NewDragOn = false;
  bool MainHidden = false;
  bool Remote = false;
  int32_t MinimizeOnClose = 0;
  bool PreventScales = false;
  int32_t WheelPercent = 15;
  bool Calc = true;
  bool CreateInCalc = false;
  bool ClassFiltersAllowed = true;
  bool NoBranches = false;
  bool FiltersDefined = false;
  int32_t PopupVarLimit = 30;
  std::function<QImage(int32_t)> LibraryIcon;

  int32_t Registered = 0;
  int32_t Unregistered = 0;
  int32_t NestingResets = 0;
  int32_t MainCloses = 0;
  int32_t Minimizes = 0;
  std::string LastCaption;  // of the last window registered
  std::vector<int32_t> IconsAsked;

 private:
  std::optional<TInstallScope<TSchemeWindowHost*>> installed_;
};

#pragma once
// The program as a session sees it, for the tests and the fuzz target: a
// scheme file loads when it is a file (its name is kept, nothing is read),
// the calculation's state is State, and every mode switch, stop, reset,
// quit and setting is counted or kept.

#include <QFileInfo>
#include <QString>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "remote/session_host.h"
#include "scheme/macro_block.h"

class TFakeSessionHost : public TSessionHost {
 public:
  TMacroBlock* Root() override { return RootBlock; }
  bool LoadSchemeFile(const QString& fileName) override {
    Loaded.push_back(fileName);
    if (!QFileInfo(fileName).isFile()) return false;
    FileName = fileName;
    return true;
  }
  void EnterCalcMode() override {
    ++CalcModeEntered;
    if (State == 0) State = 1;
  }
  void EnterEditMode() override {
    ++EditModeEntered;
    State = 0;
  }
  void StartCalc() override { State = 2; }
  void StopCalc() override { ++Stops; }
  void ResetCalc() override { ++Resets; }
  void ResetAfterStop() override { ++ResetsAfterStop; }
  QString SchemeFileName() override { return FileName; }
  void ArmPopupCloser() override { ++PopupClosers; }
  int32_t CalcState() override { return State; }
  bool InResetState() override { return Reset; }
  bool Closing() override { return ClosingFlag; }
  void Quit() override {
    ++Quits;
    ClosingFlag = true;
    if (OnQuit) OnQuit();
  }
  std::function<void()> OnQuit;
  void LockWindows() override { Locked = true; }
  void SetProgressInterval(int32_t milliseconds) override { Interval = milliseconds; }
  void SetControllerName(const std::string& name) override { Controller = name; }

  TMacroBlock* RootBlock = nullptr;
  int32_t State = 1;
  bool Reset = true;
  bool ClosingFlag = false;
  int32_t Quits = 0;
  std::vector<QString> Loaded;
  int32_t CalcModeEntered = 0;
  int32_t EditModeEntered = 0;
  int32_t Stops = 0;
  int32_t Resets = 0;
  int32_t ResetsAfterStop = 0;
  int32_t PopupClosers = 0;
  QString FileName;
  bool Locked = false;
  int32_t Interval = -1;
  std::string Controller;
};

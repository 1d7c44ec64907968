#pragma once
// TMainFormCalcCommands, the main window's commands of the Calculation menu
// and the run bar: the edit and calculation modes, start, step, stop and
// reset. The window's handlers of those items forward here.

class TMainForm;

class TMainFormCalcCommands {
 public:
  explicit TMainFormCalcCommands(TMainForm& form) : form_(form) {}
  TMainFormCalcCommands(const TMainFormCalcCommands&) = delete;
  TMainFormCalcCommands& operator=(const TMainFormCalcCommands&) = delete;

  // Starts the calculation (nothing while it runs): `continuous` runs until
  // stopped, `notify` tells the models.
  void StartCalcCommand(bool continuous, bool notify);
  void StopCalc();
  void EnterEditMode();
  void EnterCalcMode();
  void ResetCalc();

  // The Calculation menu's items (the run interface off: start, step, stop
  // and reset do nothing).
  void M_EditModeClick();
  void M_CalcModeClick();
  void M_StartClick();
  void M_StepClick();
  void M_StopClick();
  void M_ResetClick();

 private:
  TMainForm& form_;
};

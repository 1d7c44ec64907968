#pragma once
// The main window's run commands as the run tool bar and menus give them:
// the switch between editing and calculation mode, Start, Step, Stop and
// Reset.

// Leaves calculation mode; while a calculation runs, the switch waits for
// the end of the run (which it asks for).
void LeaveCalcModeCommand();
void EnterCalcModeCommand();
// Start (nothing while running), with the remote-control notices.
void StartCommand(bool notify);
void StepCommand();
void StopCommand();
void ResetCommand();

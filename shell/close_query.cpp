#include "shell/close_query.h"

#include "platform/message_box_flags.h"

bool RunCloseQuery(const TCloseQueryInputs& in, const TCloseQueryHooks& hooks) {
  if (in.Running) {
    // The run's end closes the window again without a second request.
    if (hooks.StopRunThenClose) hooks.StopRunThenClose();
    return false;
  }
  if (in.SilentMode) return true;
  if (in.ControllerAttached && in.ControllerCloseWarning == kControllerCloseRefuse) {
    if (hooks.ShowControllerRefusal) hooks.ShowControllerRefusal();
    return false;
  }
  if (in.ControllerAttached && in.ControllerCloseWarning > 0 &&
      !(hooks.AskControllerClose && hooks.AskControllerClose()))
    return false;
  if (in.Modified && in.Root && in.EnableEdit && !in.SilentSave) {
    const int32_t answer = hooks.AskSave ? hooks.AskSave() : kIdCancel;
    if (answer == kIdCancel) return false;
    if (answer == kIdYes) {
      if (in.CalcMode && hooks.LeaveCalcMode) hooks.LeaveCalcMode();
      // A save that did not happen (a cancelled name, a write error) keeps
      // the window open: closing would throw the changes away.
      if (!hooks.Save || !hooks.Save()) return false;
    }
  }
  return true;
}

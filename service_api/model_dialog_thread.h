#pragma once
// The thread a model's modal dialog runs on. Windows belong to the main
// thread: there the dialog runs at once; asked for in a step on the
// calculation thread it runs there while the step waits for it
// (calc_thread_modal.h), and a stop of the run closes the dialog on top as
// cancelled. Other threads, and a run without windows (where nobody could
// answer it), get no dialog.

#include "execution/calc_thread_modal.h"
#include "execution/engine_host.h"
#include "interface_texts/modal_windows.h"
#include "service_api/std_dialog_requests.h"

// Runs `run`, which shows a modal dialog; false when it did not run.
template <class TRun>
bool RunModelDialogOnMainThread(TRun&& run) {
  if (OnEngineMainThread()) {
    run();
    return true;
  }
  if (ModalDialogsRefused) return false;
  return ShowModalForCalcThread([&run] { run(); }, [] { StdDialogHooks()->CloseOpenDialog(); }) ==
         TCalcThreadModal::Shown;
}

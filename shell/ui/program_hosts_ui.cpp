/*
 * Connects the lower layers' install points to the program's logic and its Qt forms in one
 * function, which can run again because the console pair is kept to the first call.
 */
#include "shell/ui/program_hosts_ui.h"

#include "editor/ui/scheme_window_hosts.h"
#include "execution/main_thread_calls.h"
#include "execution/ui/dll_exception_msg_form.h"
#include "foundation/console_window.h"
#include "foundation/ui/console_form.h"
#include "foundation/ui/folder_dialog.h"
#include "foundation/ui/printer_query.h"
#include "helper_objects/ui/helper_object_form.h"
#include "helper_objects/ui/helper_progress_bar_form.h"
#include "helper_objects/ui/info_box_form.h"
#include "helper_objects/ui/var_set_editor_dialogs.h"
#include "interface_texts/ui/message_box_presenter.h"
#include "remote/program_viewport_set.h"
#include "service_api/ui/block_model_frame_adapters.h"
#include "service_api/ui/std_model_dialogs.h"
#include "shell/program_hosts.h"
#include "shell/ui/shell_window_hooks.h"
#include "variables/ui/struct_rename_forms.h"
// The grid editing header needs the grid complete.
#include "variables/ui/var_edit_grid.h"
#include "variables/ui/var_edit_grid_editing.h"

void InstallProgramHosts() {
  // RunProgram calls this before any QApplication exists and before the command line is read, so
  // an installer added here may register functions but must not create a widget.
  InstallProgramLogicHosts();
  InstallQtMessageBoxPresenter();
  InstallQtFolderDialog();
  InstallFormWindow();
  InstallProgressBarWindows();
  InstallInfoBoxWindows();
  InstallStdModelDialogs();
  InstallVarSetEditorDialogs();
  InstallVarEditGridFactory();
  InstallStructRenameDialogs();
  InstallStandardBlockModelFramePages();
  InstallDllExceptionMsgForm();
  InstallQtPrinterQuery();
  InstallSchemeWindowHosts();
  // The viewport set is fetched on each call, not at installation; ScreenPoint's result is passed
  // on, with wx and wy handed to it by reference.
  SetViewportPointSource([](TMacroBlock* subsystem, int32_t x, int32_t y, int32_t& wx,
                            int32_t& wy) {
    return ProgramViewports().ScreenPoint(subsystem, x, y, wx, wy);
  });
  InstallShellWindowHooks();
  // Lasts for the whole process, so a repeated call leaves the console backend and its main-thread
  // call as first installed.
  static bool consoleInstalled = false;
  if (!consoleInstalled) {
    InstallConsoleFormBackend();
    // A calculation step's console calls are carried out by the main
    // thread, which may need the scheme the step holds to come to them.
    InstallConsoleMainThreadCall(&CallOnMainThreadWithin);
    consoleInstalled = true;
  }
}

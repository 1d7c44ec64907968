#include "shell/program_hosts.h"

#include "connections/plain_connection.h"
#include "editor/undo_store_hosts.h"
#include "execution/engine_host.h"
#include "execution/engine_model_gate.h"
#include "execution/model_attach.h"
#include "execution/run_engine_host.h"
#include "execution/scheme_lock.h"
#include "interface_texts/interface_text_services.h"
#include "pictures/picture_library_hooks.h"
#include "scheme_files/connection_text_storage.h"
#include "scheme/subsystem_print_layout.h"
#include "service_api/auto_comp_holder.h"
#include "shell/program_block_creation.h"
#include "shell/program_block_storage.h"
#include "shell/program_values_host.h"
#include "variables/builtin_var_kinds.h"

void InstallProgramLogicHosts() {
  // The calculation thread, the window's painting and threads of models all
  // call into blocks; the scheme lock keeps them apart. Made once: a lock
  // in use is never replaced.
  if (!SB_Exists()) SB_Create();
  InstallInterfaceTextServices();
  RegisterBuiltInVarKinds();
  InstallConnectionKinds();
  InstallConnectionTextStorage();
  InstallPictureLibraryHooks();
  // The binary forms of pictures, appearances, print layouts and groups:
  // binary schemes are read and written without windows too.
  InstallProgramBlockStorage();
  // The gate brings the private-data services, the delayed calls and the
  // engine's scheme hooks with it.
  InstallEngineModelGate();
  InstallModelDetachOnBlockDestroy(true);
  // The calculation's state as the run control keeps it; the main window
  // puts its own host (derived from this one) in place when it is built.
  static TRunEngineHost runEngineHost;
  if (dynamic_cast<TRunEngineHost*>(EngineHost()) == nullptr)
    InstallEngineHost(&runEngineHost);
  // Auto-compiled models and the model side of blocks in scheme texts.
  InstallAutoCompModelHooks(true);
  // The subsystems' print layouts in scheme texts, and the one undo store
  // that models, global parameters and connection edits record into.
  InstallSubsystemPrintLayoutText();
  InstallUndoStoreHosts();
  InstallProgramBlockCreation();
  // The values models read by kind, as far as they need no window; the
  // main window's host (derived from this one) stays when it is there.
  if (dynamic_cast<TProgramSettingsValueHost*>(ProgramValueHost()) == nullptr)
    InstallProgramValueHost(&ProgramSettingsValueHost());
}

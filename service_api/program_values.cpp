// Program-wide integers models read and set, and the default host of the
// values the shell keeps.

#include <atomic>

#include "execution/engine_host.h"
#include "execution/model_data_channels.h"
#include "foundation/debug_log.h"
#include "foundation/installed_slot.h"
#include "scheme/load_parameters.h"
#include "service_api/calc_control_host.h"
#include "service_api/command_line_params.h"
#include "service_api/program_value_host.h"
#include "service_api/scheme_update_switch.h"
#include "service_api/undo_store_values.h"
#include "service_api/zpx_model_api.h"
#include "variables/struct_holder.h"

namespace {

// Stands in while no host is installed, so that callers need no null test.
TProgramValueHost gDefaultProgramValueHost;
TInstalledSlot<TProgramValueHost*> gProgramValueHost;
std::atomic<int32_t> gServicePasteFlag{0};
std::atomic<int32_t> gModelSetupLoadFlag{0};
// Levels of the hourglass models asked for.
std::atomic<int32_t> gWaitCursorDepth{0};

}  // namespace

TProgramValueHost::~TProgramValueHost() = default;

TProgramValueHost* ProgramValueHost() {
  // Read once, so that the pointer tested is also the pointer returned if the host is replaced
  // meanwhile.
  TProgramValueHost* host = gProgramValueHost.Current();
  return host ? host : &gDefaultProgramValueHost;
}

TProgramValueHost* InstallProgramValueHost(TProgramValueHost* host) {
  // The levels were counted for the previous host. If they stayed, the first request under the new
  // one would not show its cursor.
  gWaitCursorDepth = 0;
  return gProgramValueHost.Install(host);
}

int32_t ServicePasteFlag() { return gServicePasteFlag; }
void SetServicePasteFlag(int32_t value) { gServicePasteFlag = value; }
int32_t ModelSetupLoadFlag() { return gModelSetupLoadFlag; }
void SetModelSetupLoadFlag(int32_t value) { gModelSetupLoadFlag = value; }

extern "C" {

int32_t zpxGetSystemInt(int32_t kind) {
  TProgramValueHost* host = ProgramValueHost();
  switch (kind) {
    case 0: return CommandLineParams().Count();
    case 1: return SchemeStructTypes.Count();
    case 2: return CurrentLoadContext();
    // The mark zpxSetModifiedFlag sets.
    case 3: return CalcControlHost()->SchemeIsModified() ? 1 : 0;
    // Without an undo store the answer is 0, as for kind 14.
    case 6: return UndoStoreValues() ? UndoStoreValues()->EnabledCapacity() : 0;
    case 9: return LogLevel.load();
    // 2 while the calculation runs, 1 when it does not run but CalcMode is set, otherwise 0.
    case 11: return EngineHost()->CalcIsRunning() ? 2 : EngineHost()->CalcMode() ? 1 : 0;
    case 13: return gServicePasteFlag;
    case 14: return UndoStoreValues() ? UndoStoreValues()->EditCode() : 0;
    case 17: return SchemeUpdatesSuspended() ? 0 : 1;
    case 21: return gModelSetupLoadFlag;
    // Kinds up to 25 without a case above go to the host; anything outside that range gives 0
    // without asking it.
    default: return kind >= 0 && kind <= 25 ? host->SystemInt(kind) : 0;
  }
}

void zpxSetSystemInt(int32_t kind, int32_t value) {
  TProgramValueHost* host = ProgramValueHost();
  switch (kind) {
    case 0:
      // The block-data text collector keeps each later text as a piece of
      // its own (or appends again); the joined text is the same.
      ModelDataSetTextPieces(value != 0);
      break;
    case 1:
      if (value == 1) {
        // Only the step from 0 to 1 shows the cursor, and deeper requests are just counted. After
        // two requests, the first release leaves it shown and the second brings the saved one
        // back.
        if (gWaitCursorDepth++ == 0) host->ShowWaitCursor(true);
      } else if (value == 0) {
        // The first test keeps a surplus release from taking the depth below zero.
        if (gWaitCursorDepth > 0 && --gWaitCursorDepth == 0) host->ShowWaitCursor(false);
      } else if (value == -1) {
        // -1 drops all levels at once, however many requests are open.
        if (gWaitCursorDepth > 0) host->ShowWaitCursor(false);
        gWaitCursorDepth = 0;
      }
      break;
    case 3:
      // Ignored when there is no undo store.
      if (TUndoStoreValues* undo = UndoStoreValues()) undo->SetDiscardNext(value != 0);
      break;
    case 2:
    case 4: host->SetSystemInt(kind, value); break;
    default: break;
  }
}

}  // extern "C"

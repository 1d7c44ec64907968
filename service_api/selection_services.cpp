// Service functions over the selection of a subsystem: counting, copying
// into a buffer the library keeps, deleting, and pasting such a buffer.
// The buffer comes back from the library and is read as outside input.

#include <cstdlib>
#include <cstring>
#include <vector>

#include "execution/block_call_stack.h"
#include "execution/engine_host.h"
#include "foundation/base_io.h"
#include "foundation/global_data_directory.h"
#include "foundation/local_mem_io.h"
#include "scheme/load_parameters.h"
#include "scheme/macro_block.h"
#include "scheme_files/subsystem_binary_reader.h"
#include "scheme_files/subsystem_binary_writer.h"
#include "service_api/compiler_module_steps.h"
#include "service_api/model_text_results.h"
#include "service_api/pasted_port_values.h"
#include "service_api/program_value_host.h"
#include "service_api/service_handles.h"
#include "service_api/zpx_model_api.h"

namespace {

// Load and save codes of a selection written for a library and read back.
constexpr int32_t kSelectionCopyWrite = 16;
constexpr int32_t kSelectionPasteRead = 15;

TMacroBlock* SelectionSubsystem(void* handle) {
  return static_cast<TMacroBlock*>(ServiceBlock(handle, TServiceBlockKind::Subsystem));
}

bool SelectionInCalcMode() { return EngineHost()->CalcMode() || EngineHost()->CalcIsRunning(); }

bool WriteSelection(TMacroBlock* subsystem, TBaseIO* stream, int32_t blocks, int32_t conns,
                    int32_t options) {
  TLoadContextScope context(kSelectionCopyWrite);
  // Without bit 16 an end resting on an object that is not copied is
  // written as a free point.
  return SaveSelectionToMem(*subsystem, stream, blocks, conns, -1, (options & 16) ? 0 : 1,
                                       (options & 1) != 0, (options & 2) != 0,
                                       (options & 4) != 0, (options & 8) != 0);
}

// Restores the paste flag however the paste ends.
class TPasteFlagScope {
 public:
  explicit TPasteFlagScope(int32_t value) : saved_(ServicePasteFlag()) { SetServicePasteFlag(value); }
  ~TPasteFlagScope() { SetServicePasteFlag(saved_); }
  TPasteFlagScope(const TPasteFlagScope&) = delete;
  TPasteFlagScope& operator=(const TPasteFlagScope&) = delete;

 private:
  int32_t saved_;
};

}  // namespace

extern "C" {

int32_t zpxCountSelectedObjects(void* subsystem, int32_t* blocks, int32_t* connections) {
  if (blocks) *blocks = 0;
  if (connections) *connections = 0;
  try {
    TMacroBlock* target = SelectionSubsystem(subsystem);
    if (!target) return 0;
    int32_t b = 0, c = 0;
    target->CountSelected(&b, &c, nullptr, nullptr, nullptr);
    if (b + c <= 0) return 0;
    if (blocks) *blocks = b;
    if (connections) *connections = c;
    return 1;
  } catch (...) {
    return 0;
  }
}

void* zpxCopySelectedToMem(void* subsystem, int32_t* size, int32_t options) {
  if (size) *size = 0;
  void* buffer = nullptr;
  try {
    TMacroBlock* target = SelectionSubsystem(subsystem);
    if (!target) return nullptr;
    int32_t blocks = 0, conns = 0;
    target->CountSelected(&blocks, &conns, nullptr, nullptr, nullptr);
    if (blocks + conns <= 0) return nullptr;
    if (options & 2) {
      // The models store their data with the copy's code, once for both
      // writes below.
      TLoadContextScope context(kSelectionCopyWrite);
      PrepareSelectionCopy(target);
    }
    TEmptyIO measure;
    const bool measured = WriteSelection(target, &measure, blocks, conns, options);
    const int32_t needed = measure.GetSize();
    bool ok = false;
    if (measured && needed > 0) {
      buffer = AllocModelBuffer(static_cast<size_t>(needed));
      if (buffer) {
        TLocalMemIO stream;
        stream.Attach(buffer, needed);
        // A model writing more the second time does not fit: failure.
        ok = WriteSelection(target, &stream, blocks, conns, options) &&
             stream.GetPosition() == needed;
      }
    }
    GlobalDataDirectory.Clear();
    if (!ok) {
      FreeModelMemory(buffer);
      return nullptr;
    }
    if (size) *size = needed;
    return buffer;
  } catch (...) {
    FreeModelMemory(buffer);
    GlobalDataDirectory.Clear();
    return nullptr;
  }
}

void zpxDeleteSelected(void* subsystem, int32_t) {
  if (SelectionInCalcMode()) return;
  try {
    TMacroBlock* target = SelectionSubsystem(subsystem);
    if (!target) return;
    // A selected block whose model (or a model inside it) is being called
    // must outlive that call: it leaves the selection and goes as
    // zpxDeleteBlock lets such a block go, once the call is over.
    std::vector<TBlock*> held;
    for (TBlock* b = target->FirstChild; b; b = b->Next) {
      if (b->Selected != 1 || !BFStack().HoldsBlockOrChild(b)) continue;
      b->SetSelected(2);
      held.push_back(b);
    }
    target->DeleteSelectedFast();
    for (TBlock* b : held) zpxDeleteBlock(b);
    ProgramValueHost()->SubsystemWindowChanged(target);
  } catch (...) {
  }
}

int32_t zpxPasteFromMem(void* subsystem, const void* buffer, int32_t length, int32_t options) {
  if (SelectionInCalcMode() || !subsystem || !buffer || length <= 0) return 0;
  TMacroBlock* target = SelectionSubsystem(subsystem);
  if (!target) return 0;
  bool ok = false;
  BeginCompilerModulePaste();
  try {
    TLoadContextScope context(kSelectionPasteRead);
    TPasteFlagScope flag((options & 16) ? 1 : 0);
    TLocalMemIO stream;
    // Read only: the view never writes into the library's buffer.
    stream.Attach(const_cast<void*>(buffer), length);
    ok = PasteFromMem(*target, &stream, 0, (options & 4) != 0, nullptr, (options & 8) == 0,
                              nullptr);
  } catch (...) {
    ok = false;
  }
  EndCompilerModulePaste();
  if (options & 2) {
    try {
      PassPastedPortValues(target);
    } catch (...) {
    }
  }
  GlobalDataDirectory.Clear();
  if (options & 1) {
    if (EngineHost()->CalcIsRunning())
      ProgramValueHost()->QueueWindowRefresh(target);
    else
      ProgramValueHost()->SubsystemWindowChanged(target);
  }
  return ok ? 1 : 0;
}

}  // extern "C"

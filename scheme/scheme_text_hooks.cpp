// The hooks of the parts of block and subsystem texts other libraries own,
// the load context and the model's load data.

#include "scheme/scheme_text_hooks.h"

#include <cstdint>

#include "foundation/installed_slot.h"
#include "scheme/dll_load_params.h"
#include "scheme/load_parameters.h"
#include "scheme/model_call_gate.h"

TBlockModelTextHooks::~TBlockModelTextHooks() = default;
TPrintLayoutTextHooks::~TPrintLayoutTextHooks() = default;

namespace {
TInstalledSlot<TBlockModelTextHooks*> gModelTextHooks;
TInstalledSlot<TPrintLayoutTextHooks*> gPrintTextHooks;
// Answers while no gate is installed; with a gate, the gate's own value counts.
int32_t gLoadContextWithoutGate = 0;
}  // namespace

TBlockModelTextHooks* InstallBlockModelTextHooks(TBlockModelTextHooks* hooks) {
  return gModelTextHooks.Install(hooks);
}
TBlockModelTextHooks* BlockModelTextHooks() { return gModelTextHooks; }
TPrintLayoutTextHooks* InstallPrintLayoutTextHooks(TPrintLayoutTextHooks* hooks) {
  return gPrintTextHooks.Install(hooks);
}
TPrintLayoutTextHooks* PrintLayoutTextHooks() { return gPrintTextHooks; }

int32_t CurrentLoadContext() {
  if (TModelCallGate* gate = ModelCallGate()) return gate->LoadContext();
  return gLoadContextWithoutGate;
}

void SetCurrentLoadContext(int32_t context) {
  // Kept up to date even when a gate takes the value too, so that a reader after the gate is gone
  // still gets the context last set through here.
  gLoadContextWithoutGate = context;
  if (TModelCallGate* gate = ModelCallGate()) gate->SetLoadContext(context);
}

void TDllLoadParams::ClearModel() { Model = TDllFunction(); }

// Resets what belongs to the automatic compilation and leaves Model alone, just as ClearModel
// leaves these three fields alone.
void TDllLoadParams::ClearAutoComp() {
  CompilerModule = TDllFunction();
  ModelName.clear();
  AltText.clear();
}

/*
 * Leads the loaded compiler modules and their models through the copy, paste, load, calculation
 * and save of a scheme. The steps share the one AutoCompHolder, which passes notices to the
 * modules and compiles the models that need it. Begin and end of a paste belong together as a pair
 * around the paste itself. In the load and paste-end steps the notice goes out before the compile
 * check, so modules have heard of the change by then.
 */
#include "service_api/compiler_module_steps.h"

#include <vector>

#include "execution/engine_host.h"
#include "foundation/global_data_directory.h"
#include "scheme/block.h"
#include "scheme/block_auto_comp_params.h"
#include "scheme/load_parameters.h"
#include "scheme/macro_block.h"
#include "service_api/auto_comp_commands.h"
#include "service_api/auto_comp_holder.h"
#include "service_api/auto_comp_model.h"

namespace {

// Takes the block's own models first, then goes down into its children at any depth. The cast to
// TMacroBlock holds only because other kinds have already returned.
void CollectStepModels(TBlock* block, std::vector<TAutoCompModel*>& models) {
  block->CollectCompModels(models);
  if (block->GetKind() != bkSubsystem) return;
  for (TBlock* child = static_cast<TMacroBlock*>(block)->FirstChild; child; child = child->Next)
    CollectStepModels(child, models);
}

}  // namespace

int PrepareSelectionCopy(TMacroBlock* subsystem) {
  GlobalDataDirectory.Clear();
  if (!subsystem) return 0;
  std::vector<TAutoCompModel*> models;
  for (TBlock* child = subsystem->FirstChild; child; child = child->Next)
    if (child->Selected == 1) CollectStepModels(child, models);
  // Read once before the loop, so every model is asked with the same code.
  const int32_t action = CurrentLoadContext();
  TAutoCompHolder& holder = AutoCompHolder();
  int asked = 0;
  for (TAutoCompModel* model : models) {
    // A model whose module went away in the meantime is not asked.
    if (!holder.OwnsModel(model)) continue;
    model->SaveTempGlobal(action);
    ++asked;
  }
  return asked;
}

void BeginCompilerModulePaste() { AutoCompHolder().NotifyPaste(true); }

void EndCompilerModulePaste() {
  TAutoCompHolder& holder = AutoCompHolder();
  holder.NotifyPaste(false);
  if (holder.Modules().empty()) return;
  // An exception from compiling ends here and does not reach the code that pasted; the load and
  // calculation steps let theirs pass on.
  try {
    holder.CheckAndCompile(false);
  } catch (...) {
  }
}

void CompileNewBlockModel(TBlock* block) {
  // The model is reached through AutoComp, so this test has to come before the last line.
  if (!block || !block->UsesAutoCompModel()) return;
  TEngineHost* host = EngineHost();
  if (host->CalcIsRunning() || host->CalcMode()) return;
  CompileOneAutoCompModel(block->AutoComp->Model, false);
}

void CompilerModulesAfterLoad() {
  TAutoCompHolder& holder = AutoCompHolder();
  if (holder.Modules().empty()) return;
  holder.NotifyAfterLoad();
  holder.CheckAndCompile(false);
}

void CompileModelsForCalcMode() {
  TAutoCompHolder& holder = AutoCompHolder();
  if (holder.Modules().empty()) return;
  holder.CheckAndCompile(false);
}

void CompilerModulesSaveNotice(bool before, const std::string& newName,
                               const std::string& oldName) {
  TAutoCompHolder& holder = AutoCompHolder();
  if (holder.Modules().empty()) return;
  holder.NotifySave(before, newName, &oldName);
}

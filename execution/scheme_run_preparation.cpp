#include "execution/scheme_run_preparation.h"

#include "execution/calc_arrays.h"
#include "execution/dll_manager.h"
#include "scheme/block.h"
#include "scheme/macro_block.h"

namespace {

void AttachStoredModelsIn(TMacroBlock* subsystem, QStringList* errors, int32_t& attached) {
  for (TBlock* child = subsystem->FirstChild; child; child = child->Next) {
    if (child->GetKind() == bkSubsystem) {
      AttachStoredModelsIn(static_cast<TMacroBlock*>(child), errors, attached);
      continue;
    }
    // A block whose model refused its introduction keeps the library held
    // and stays without a model until it is attached anew: it is not asked
    // a second time.
    if (!child->ModelFunc && !child->Module && child->Model->IsDefined()) {
      // A copy: attaching replaces the block's own reference.
      const TDllFunction reference = child->Model;
      child->AttachDLLFunc(reference, true, errors, nullptr);
    }
    if (child->ModelFunc) ++attached;
  }
}

}  // namespace

int32_t AttachStoredModels(TMacroBlock* root, QStringList* errors) {
  int32_t attached = 0;
  // The blocks of one library resolve its name once.
  TModelAttachPass pass;
  if (root) AttachStoredModelsIn(root, errors, attached);
  return attached;
}

void PrepareSchemeRun(TMacroBlock* root) {
  if (!root) return;
  root->CompileAllLinksDeep();
  CalcArrays().Prepare(root, true);
}

// Detaching and attaching a block's model library around a compile.

#include "service_api/auto_comp_block_binding.h"

#include "scheme/auto_comp_hooks.h"
#include "scheme/block.h"
#include "scheme/block_auto_comp_params.h"

void DetachBlockModelForCompile(TBlock* block) {
  if (!block) return;
  if (block->ModelFunc) block->SaveModelDataForReattach();
  if (block->ModelFunc || block->Module) block->DetachDLLFunc(true);
}

void ReattachBlockModel(TBlock* block) {
  if (!block || block->ModelFunc) return;
  TDllFunction reference;
  if (block->UsesAutoCompModel()) {
    reference.Pair32 = AutoCompHooks()->ModelLibrary(block->AutoComp->Model);
  } else {
    reference = block->Model;
  }
  if (!reference.IsDefined()) return;
  block->AttachDLLFunc(reference, true, nullptr, nullptr);
  block->RestoreModelDataAfterReattach();
}

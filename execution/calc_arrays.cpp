#include "execution/calc_arrays.h"

#include "execution/calc_loop.h"
#include "execution/model_block.h"
#include "scheme/macro_block.h"

namespace {

// A block is calculated when it is a model block whose model is callable
// or that has no model function at all (a refused model is never called).
bool IsCalculatedBlock(TBlock* block) {
  return block->GetKind() == bkModel && (block->ModelFunc == nullptr || block->ModelState != 1);
}

}  // namespace

void TCalcArrays::Fill(TMacroBlock* subsystem) {
  TSubsystemCalcRanges ranges;
  ranges.Model.First = int32_t(Models.size());
  ranges.PreModel.First = int32_t(PreModels.size());
  for (TBlock* b = subsystem->FirstChild; b; b = b->Next) {
    if (b->GetKind() == bkSubsystem) {
      Fill(static_cast<TMacroBlock*>(b));
      continue;
    }
    if (!IsCalculatedBlock(b)) continue;
    auto* block = dynamic_cast<TDllBlock*>(b);
    if (!block) continue;
    block->BlockData.Flags &= ~uint32_t(0x2);
    Models.push_back(block);
    if (block->BlockData.Flags & kBlockWantsPreModel) PreModels.push_back(block);
  }
  ranges.Model.End = int32_t(Models.size());
  ranges.PreModel.End = int32_t(PreModels.size());
  Ranges[subsystem] = ranges;
}

void TCalcArrays::Build(TMacroBlock* root) {
  Models.clear();
  PreModels.clear();
  Ranges.clear();
  Fill(root);
  // Built once per layout: no room beyond the blocks is kept.
  Models.shrink_to_fit();
  PreModels.shrink_to_fit();
  Built = true;
  Rebuild.store(false);
}

void TCalcArrays::Free(TMacroBlock* root) {
  Models.clear();
  PreModels.clear();
  ModelSteps.Clear();
  Ranges.clear();
  Built = false;
  Rebuild.store(false);
  if (root) root->ClearBusLinksTree();
}

void TCalcArrays::Prepare(TMacroBlock* root, bool force) {
  if (!root) return;
  if (Rebuild.load() || force) Free(root);
  if (Built) return;
  Build(root);
  root->ClearBusLinksTree();
  root->BuildBusLinksTree();
  if (TCalcCycleWatchers* watchers = InstalledCalcCycleWatchers()) watchers->ArraysBuilt(root);
  for (TDllBlock* block : Models) block->BuildTransfers();
  // Last: compiling the transfers moves the layout generation.
  ModelSteps.Build(Models);
}

bool TCalcArrays::RangesOf(const TMacroBlock* subsystem, TSubsystemCalcRanges& ranges) const {
  auto it = Ranges.find(subsystem);
  if (it == Ranges.end()) return false;
  ranges = it->second;
  return true;
}

TCalcArrays& CalcArrays() {
  static TCalcArrays arrays;
  return arrays;
}

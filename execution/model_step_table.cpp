#include "execution/model_step_table.h"

#include "connections/data_transfer.h"
#include "execution/model_block.h"
#include "scheme/scheme_object_listeners.h"

namespace {

class TModelStepAreaWatch : public TSchemeObjectListener {
 public:
  TModelStepAreaWatch() {
    AddSchemeObjectListener(this);
    gBlockRunFieldWrites = &gModelStepAreaMoves;
  }
  ~TModelStepAreaWatch() override {
    RemoveSchemeObjectListener(this);
    gBlockRunFieldWrites = &gBlockRunFieldWritesUntilInstalled;
  }
  TModelStepAreaWatch(const TModelStepAreaWatch&) = delete;
  TModelStepAreaWatch& operator=(const TModelStepAreaWatch&) = delete;

  void BlockDestroying(TBlock*) override { Moved(); }
  void SubsystemDestroying(TMacroBlock*) override { Moved(); }
  void BlockVarLayoutChanging(TBlock*) override { Moved(); }

 private:
  static void Moved() { gModelStepAreaMoves.fetch_add(1, std::memory_order_relaxed); }
};

TModelStepAreaWatch gModelStepAreaWatch;

}  // namespace

namespace {

// The model function when the block's step is plain: callable, every
// cycle, not suspended, without hooks, on a value area.
void* PlainStepFunction(const TDllBlock& block) {
  if (!block.CanCallModel() || !block.StartsEveryCycle()) return nullptr;
  if ((block.Options & boCalcSuspended) || !block.Hooks.Empty()) return nullptr;
  if (!block.VarValues()) return nullptr;
  return block.ModelFunc;
}

}  // namespace

void TModelStepTable::Build(const std::vector<TDllBlock*>& models) {
  // The counts first: a move or a write while the records are filled
  // leaves the table stale rather than current with an old copy.
  generation_ = TransferLayoutGeneration();
  moves_ = ModelStepAreaMoves();
  steps_.clear();
  steps_.reserve(models.size());
  for (TDllBlock* block : models) {
    if (!block) {
      steps_.push_back(TModelPassStep{nullptr, nullptr, nullptr, nullptr});
      continue;
    }
    steps_.push_back(
        TModelPassStep{block, &block->BlockData, block->VarValues(), PlainStepFunction(*block)});
  }
  builtFor_ = steps_.size();
}

void TModelStepTable::Clear() {
  steps_.clear();
  steps_.shrink_to_fit();
  generation_ = 0;
  moves_ = 0;
  builtFor_ = 0;
}


#include "execution/model_step_table.h"

#include "connections/data_transfer.h"
#include "execution/model_block.h"
#include "scheme/scheme_object_listeners.h"

namespace {

class TModelStepAreaWatch : public TSchemeObjectListener {
 public:
  TModelStepAreaWatch() { AddSchemeObjectListener(this); }
  ~TModelStepAreaWatch() override { RemoveSchemeObjectListener(this); }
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

void TModelStepTable::Build(const std::vector<TDllBlock*>& models) {
  // The generation first: a move while the records are filled leaves the
  // table stale rather than current with an old area.
  generation_ = TransferLayoutGeneration();
  steps_.clear();
  steps_.reserve(models.size());
  for (TDllBlock* block : models)
    steps_.push_back(TModelPassStep{block, block ? &block->BlockData : nullptr,
                                    block ? block->VarValues() : nullptr});
  builtFor_ = steps_.size();
}

void TModelStepTable::Clear() {
  steps_.clear();
  steps_.shrink_to_fit();
  generation_ = 0;
  builtFor_ = 0;
}


/*
 * Supplies the block creation services with one object that makes blocks by kind, links them to a
 * parent and gives them their layer.
 */
#include "shell/program_block_creation.h"

#include "execution/model_block.h"
#include "foundation/block_creation.h"
#include "scheme/macro_block.h"

namespace {
class TProgramBlockCreation : public TBlockCreationServices {
 public:
  TBlock* NewBlockOfKind(int32_t kind, const std::string& name, bool loading) override {
    // The new block has no parent yet; SetParent links it.
    if (kind == bkSubsystem) return new TMacroBlock(nullptr, name, loading);
    return new TDllBlock(nullptr, name);
  }
  void SetParent(TBlock* block, TMacroBlock* parent, bool makeUnique) override {
    block->LinkToParent(parent, makeUnique);
  }
  void AssignDefaultLayer(TBlock* block, TMacroBlock* parent) override {
    block->LayerId = parent->DefaultLayerId();
  }
  void BusPortsChanged(TMacroBlock*) override {}
};
}  // namespace

// A factory installed earlier is kept. The object is static because its address is handed over.
void InstallProgramBlockCreation() {
  static TProgramBlockCreation creation;
  if (!BlockCreationServices()) InstallBlockCreationServices(&creation);
}

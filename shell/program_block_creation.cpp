#include "shell/program_block_creation.h"

#include "connections/bus_port_block.h"
#include "execution/model_block.h"
#include "foundation/block_creation.h"
#include "scheme/input_block.h"
#include "scheme/macro_block.h"
#include "scheme/output_block.h"

namespace {

class TProgramBlockCreation : public TBlockCreationServices {
 public:
  TBlock* NewBlockOfKind(int32_t kind, const std::string& name, bool loading) override {
    switch (kind) {
      case bkSubsystem:
        return new TMacroBlock(nullptr, name, loading);
      case bkModel:
        return new TDllBlock(nullptr, name);
      case bkInput:
        return new TInputBlock(nullptr, name);
      case bkOutput:
        return new TOutputBlock(nullptr, name);
      case bkBusPort:
        return new TBusPortBlock(nullptr, name);
      default:
        return new TBlock(nullptr, name);
    }
  }
  void SetParent(TBlock* block, TMacroBlock* parent, bool makeUnique) override {
    block->LinkToParent(parent, makeUnique);
  }
  void AssignDefaultLayer(TBlock* block, TMacroBlock* parent) override {
    block->LayerId = parent->DefaultLayerId();
  }
  void BusPortsChanged(TMacroBlock* parent) override { parent->BusPortsChanged(nullptr); }
};

}  // namespace

void InstallProgramBlockCreation() {
  static TProgramBlockCreation creation;
  InstallBlockCreationServices(&creation);
}

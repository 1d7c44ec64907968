#pragma once
// Small schemes for the service-function tests: model blocks with named
// variables and the test model, and a scope that makes a block the caller.

#include <string>
#include <utility>
#include <vector>

#include "connections/bus_port_block.h"
#include "execution/block_call_stack.h"
#include "execution/fp_state.h"
#include "foundation/block_creation.h"
#include "foundation/installed_slot.h"
#include "connections/plain_connection.h"
#include "scheme/input_block.h"
#include "scheme/output_block.h"
#include "scheme/block.h"
#include "scheme/macro_block.h"
#include "tests/common/test_block_creation.h"
#include "variables/builtin_var_kinds.h"
#include "variables/struct_var.h"
#include "variables/var.h"
#include "variables/var_factory.h"

// Services refuse bare blocks of kind 0.
class TServiceTestModelBlock : public TBlock {
 public:
  using TBlock::TBlock;
  int32_t GetKind() const override { return bkModel; }
};

inline TBlock* NewServiceTestBlock(TMacroBlock* parent, const std::string& name,
                                   const std::vector<std::pair<std::string, char>>& vars) {
  RegisterBuiltInVarKinds();
  auto* block = new TServiceTestModelBlock(parent, name);
  for (const auto& [varName, letter] : vars) {
    TVar* var = NewVarOfType(letter, "", nullptr, false);
    var->Name.SetUtf8(varName);
    block->AddVar(var);
  }
  return block;
}

// The number of blocks directly inside the subsystem.
inline int32_t ServiceTestChildCount(TMacroBlock* subsystem) {
  int32_t n = 0;
  for (TBlock* b = subsystem->FirstChild; b; b = b->Next) ++n;
  return n;
}

// The block is the one whose model is being called while the scope lives.
class TServiceCallerScope {
 public:
  explicit TServiceCallerScope(TBlock* block) { BFStack().Push(block, nullptr, fp_); }
  ~TServiceCallerScope() { BFStack().Pop(fp_); }
  TServiceCallerScope(const TServiceCallerScope&) = delete;
  TServiceCallerScope& operator=(const TServiceCallerScope&) = delete;

 private:
  TFPState fp_;
};

// A plain block answering the kind it was made as.
class TServiceTestKindBlock : public TBlock {
 public:
  TServiceTestKindBlock(const std::string& name, int32_t kind) : TBlock(nullptr, name), kind_(kind) {}
  int32_t GetKind() const override { return kind_; }

 private:
  int32_t kind_;
};

// Block creation with the scheme's real subsystems and port blocks.
class TServiceTestCreation : public TLinkingBlockCreation {
 public:
  TServiceTestCreation() {
    RegisterBuiltInVarKinds();
    InstallConnectionKinds();
  }
  TInstallScope<TBlockCreationServices*> blockCreationServicesInstalled_{
      InstallBlockCreationServices, this};
  TBlock* NewBlockOfKind(int32_t kind, const std::string& name, bool loading) override {
    if (TBlock* block = SchemeBlockOfKind(kind, name, loading)) return block;
    if (kind == bkBusPort) return new TBusPortBlock(nullptr, name);
    return new TServiceTestKindBlock(name, kind);
  }
};


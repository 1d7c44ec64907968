#pragma once
// Small schemes for the service-function tests: model blocks with named
// variables and the test model, and a scope that makes a block the caller.

#include <string>
#include <utility>
#include <vector>

#include "execution/block_call_stack.h"
#include "execution/fp_state.h"
#include "scheme/block.h"
#include "scheme/macro_block.h"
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

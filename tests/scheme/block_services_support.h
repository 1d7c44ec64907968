#pragma once
// Helpers for the tests of the block services for models: blocks with
// named variables, and a fake model that answers per block name.

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "recording_model_gate.h"
#include "scheme/block.h"
#include "variables/builtin_var_kinds.h"
#include "variables/struct_var.h"
#include "variables/var_factory.h"

// Adds variables (name, type letter) to the block, in order.
inline void AddNamedVars(TBlock& block, const std::vector<std::pair<std::string, char>>& vars) {
  RegisterBuiltInVarKinds();
  for (const auto& [name, letter] : vars) {
    TVar* var = NewVarOfType(letter, "", nullptr, false);
    var->Name.SetUtf8(name);
    block.AddVar(var);
  }
}

// Every model call of the test, as (block name, mode); the behaviour of a
// block is looked up by its name (0 when none).
struct TModelScript {
  using TAnswer = std::function<int32_t(int32_t mode, void* record)>;
  TModelScript() {
    FakeModelBehaviour() = [this](int32_t mode, ZPX_BLOCKDATA* data, void* record) -> int32_t {
      auto* block = static_cast<TBlock*>(data->Block);
      const std::string name = block->NameUtf8();
      Calls.emplace_back(name, mode);
      auto it = Answers.find(name);
      return it == Answers.end() ? 0 : it->second(mode, record);
    };
  }
  std::vector<int32_t> ModesOf(const std::string& name) const {
    std::vector<int32_t> modes;
    for (const auto& [n, m] : Calls)
      if (n == name) modes.push_back(m);
    return modes;
  }
  std::vector<std::pair<std::string, int32_t>> Calls;
  std::map<std::string, TAnswer> Answers;
};

#include "userfuncs/out_table_func_sets.h"

#include <algorithm>

#include "userfuncs/out_table_functions.h"

namespace wv3 {

TWv3OutTableSameArgFunctions* TWv3OutTableFuncSets::Find(const TWv3OutTableFunction& function,
                                                         int32_t* index) const {
  for (size_t i = 0; i < Sets.size(); ++i) {
    const TWv3OutTableSameArgFunctions& set = *Sets[i];
    if (set.TypeName != function.TypeName || set.TwoArgs != function.TwoArgs) continue;
    bool match;
    if (function.TwoArgs)
      match = set.Arg1Index == std::min(function.Arg1Index, function.Arg2Index) &&
              set.Arg2Index == std::max(function.Arg1Index, function.Arg2Index);
    else
      match = set.Arg1Index == function.Arg1Index;
    if (match) {
      if (index) *index = static_cast<int32_t>(i);
      return Sets[i].get();
    }
  }
  if (index) *index = -1;
  return nullptr;
}

int32_t TWv3OutTableFuncSets::Add(TWv3OutTableFunction& function, int32_t functionIndex) {
  int32_t index = -1;
  TWv3OutTableSameArgFunctions* set = Find(function, &index);
  if (!set) {
    auto added = std::make_unique<TWv3OutTableSameArgFunctions>();
    added->TypeName = function.TypeName;
    added->TwoArgs = function.TwoArgs;
    // The set keeps the argument order of the function that made it, the
    // order its table is written in. Find looks for the smaller index
    // first, so a set made as (5, 3) is joined by no later function: each
    // such function gets a set, and a table of its own, in its own order.
    added->Arg1Index = function.Arg1Index;
    added->Arg2Index = function.Arg2Index;
    Sets.push_back(std::move(added));
    set = Sets.back().get();
    index = Count() - 1;
  }
  for (int32_t i = 0; i < function.ResultIndices.Count; ++i) set->ResultIndices.AddUnique(function.ResultIndices.Items[i]);
  set->FunctionIndices.AddUnique(functionIndex);
  function.SetIndex = index;
  return index;
}

}  // namespace wv3

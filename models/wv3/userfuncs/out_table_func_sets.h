#pragma once
// Output table functions grouped by type and arguments, so that generated
// code runs one argument loop for several tables.

#include <memory>
#include <string>
#include <vector>

#include "int_array.h"

namespace wv3 {

struct TWv3OutTableFunction;

struct TWv3OutTableSameArgFunctions {
  std::string TypeName;
  bool TwoArgs = false;
  int32_t Arg1Index = -1, Arg2Index = -1;
  TIntArray ResultIndices;
  TIntArray FunctionIndices;
};

class TWv3OutTableFuncSets {
 public:
  int32_t Count() const { return static_cast<int32_t>(Sets.size()); }
  TWv3OutTableSameArgFunctions* At(int32_t i) const { return Sets[static_cast<size_t>(i)].get(); }

  void ClearRecordList() { Sets.clear(); }
  // The first set the function belongs to: same type and arguments (two
  // arguments as the smaller then the larger index).
  TWv3OutTableSameArgFunctions* Find(const TWv3OutTableFunction& function,
                                     int32_t* index = nullptr) const;
  // Puts the function at `functionIndex` into its set (a new one, with the
  // function's argument indices as they stand, when none matches) and
  // returns the set's position, also kept in its SetIndex.
  int32_t Add(TWv3OutTableFunction& function, int32_t functionIndex);

  std::vector<std::unique_ptr<TWv3OutTableSameArgFunctions>> Sets;
};

}  // namespace wv3

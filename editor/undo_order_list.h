#pragma once
// A drawing order of a subsystem: block names and connection ids, each in
// drawing order. Applying it puts the listed objects in that order at the
// start of the drawing order; objects it lacks keep their relative order
// behind them, names and ids the subsystem lacks are skipped.

#include <cstdint>
#include <string>
#include <vector>

class TMacroBlock;

class TUndoOrderList {
 public:
  void TakeAll(TMacroBlock* subsystem);
  void TakeSelected(TMacroBlock* subsystem);
  void Apply(TMacroBlock* subsystem) const;
  void Clear();

  std::vector<std::string> Names;
  int32_t Count = 0;
  std::vector<int32_t> Ids;

 private:
  void Take(TMacroBlock* subsystem, bool selectedOnly);
};

#pragma once
// The calculation arrays: every model block of the scheme tree in
// calculation order (depth first in each subsystem's block order, nested
// subsystems in place), the blocks of it that asked for a pre-model pass,
// and per subsystem the index ranges its blocks occupy in both arrays.
// A change that invalidates them (a block or connection added or deleted,
// a model switched) sets the rebuild flag; the calculating thread rebuilds
// them before its next cycle.

#include <atomic>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "execution/model_step_table.h"

class TDllBlock;
class TMacroBlock;

// First and end (one past the last) index.
struct TCalcRange {
  int32_t First = 0;
  int32_t End = 0;
};

struct TSubsystemCalcRanges {
  TCalcRange Model;
  TCalcRange PreModel;
};

// Bit of the block-data flags by which a model asks for the pre-model pass.
constexpr uint32_t kBlockWantsPreModel = 0x40;

class TCalcArrays {
 public:
  // Builds unless built; with the rebuild flag set or `force`, frees first.
  // The root's bus links, every block's transfer array and the step table
  // are rebuilt with a new build.
  void Prepare(TMacroBlock* root, bool force);
  void Free(TMacroBlock* root);
  bool Exists() const { return Built; }
  // Ranges of a subsystem of the last build; false when it had none.
  bool RangesOf(const TMacroBlock* subsystem, TSubsystemCalcRanges& ranges) const;

  void MarkForRebuild() { Rebuild.store(true); }
  bool RebuildMarked() const { return Rebuild.load(); }

  std::vector<TDllBlock*> Models;
  std::vector<TDllBlock*> PreModels;
  // The model pass's records of Models, built with them.
  TModelStepTable ModelSteps;

 private:
  void Build(TMacroBlock* root);
  void Fill(TMacroBlock* subsystem);

  bool Built = false;
  std::atomic<bool> Rebuild{false};
  std::unordered_map<const TMacroBlock*, TSubsystemCalcRanges> Ranges;
};

// The program's arrays.
TCalcArrays& CalcArrays();

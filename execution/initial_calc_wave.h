#pragma once
// The initial-calculation wave: outside a run, consistent initial values
// are computed by calculating a block once, carrying its ready outputs
// along its connections, calculating the receivers that take part in
// initial calculation in turn, and so on until the wave dies out. Each
// wave front calculates a block at most once.

#include <cstdint>
#include <vector>

class TBlock;
class TDllBlock;
class TInitialDataTransferHolder;

// One wave front.
class TInitialDataTransferAgent {
 public:
  TInitialDataTransferAgent() = default;
  ~TInitialDataTransferAgent() { MoveToList(nullptr); }
  TInitialDataTransferAgent(const TInitialDataTransferAgent&) = delete;
  TInitialDataTransferAgent& operator=(const TInitialDataTransferAgent&) = delete;

  // Unlinks from its holder; links as the newest of `holder` when given.
  void MoveToList(TInitialDataTransferHolder* holder);
  // Passes until the queue stays empty after a pass's transfer (one pass
  // at least).
  void Run();

  TInitialDataTransferAgent* Older = nullptr;
  TInitialDataTransferAgent* Newer = nullptr;
  TInitialDataTransferHolder* Holder = nullptr;
  std::vector<TDllBlock*> Processed;
  std::vector<TDllBlock*> Queue;
  std::vector<TDllBlock*> ToTransfer;
  // FirstInChain of the first pass's calls; nonzero also raises Start.
  int32_t FirstInChain = 0;
  // Clear: the first pass takes the blocks' current Ready state.
  bool Calculate = true;

 private:
  void CalculatePass();
  void TransferPass();
};

// Owns its agents.
class TInitialDataTransferHolder {
 public:
  TInitialDataTransferHolder() = default;
  ~TInitialDataTransferHolder() { Clear(); }
  TInitialDataTransferHolder(const TInitialDataTransferHolder&) = delete;
  TInitialDataTransferHolder& operator=(const TInitialDataTransferHolder&) = delete;

  // A new agent linked as the newest, its queue holding `start`.
  TInitialDataTransferAgent* AddAgent(TDllBlock* start, int32_t firstInChain, bool calculate);
  void Clear();
  // Every agent from the oldest to the newest, then Clear.
  void Run();
  bool Empty() const { return Oldest == nullptr; }

  TInitialDataTransferAgent* Oldest = nullptr;
  TInitialDataTransferAgent* Newest = nullptr;
};

// The main window's initial calculation: with `allBlocks` one agent for
// every block of the model array (but `excluded`) that asks for the wave
// for all blocks (flag 0x2000); then the holder runs; with `refresh` and no
// calculation running, the scheme's windows are redrawn.
void RunInitialCalculation(TInitialDataTransferHolder& holder, bool allBlocks, TBlock* excluded,
                           bool refresh);

// Nonzero while a wave runs, so that nested service calls leave the
// calculation arrays alone.
int32_t& InitialCalcInProgress();

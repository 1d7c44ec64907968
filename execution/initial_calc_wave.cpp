// The initial-calculation wave: agents, their passes and the run of a
// holder.

#include "execution/initial_calc_wave.h"

#include <algorithm>

#include "connections/data_transfer.h"
#include "execution/calc_arrays.h"
#include "execution/data_transfer_run.h"
#include "execution/engine_host.h"
#include "execution/model_block.h"
#include "execution/run_control_host.h"
#include "scheme/macro_block.h"

namespace {

// Linear search; VisitWaveTarget uses it to keep a block from entering one agent's wave twice.
bool WaveListHolds(const std::vector<TDllBlock*>& list, const TDllBlock* block) {
  return std::find(list.begin(), list.end(), block) != list.end();
}

struct TWaveTargetVisit {
  TInitialDataTransferAgent* Agent;
};

// Callback of ForEachTransferTarget; data points to the TWaveTargetVisit that TransferPass keeps
// on its stack for the length of that call.
void VisitWaveTarget(TBlock* block, void* data) {
  if (!block || block->GetKind() != bkModel) return;
  auto* agent = static_cast<TWaveTargetVisit*>(data)->Agent;
  auto* model = dynamic_cast<TDllBlock*>(block);
  if (model && model->InInitialCalc()) {
    // This test ends a wave that runs round a loop. With A feeding B and B feeding A, A is already
    // in Processed when B's outputs are carried, so it is not queued again and Run finds the queue
    // empty.
    if (!WaveListHolds(agent->Processed, model) && !WaveListHolds(agent->Queue, model))
      agent->Queue.push_back(model);
    return;
  }
  // A receiver outside the wave only learns that its inputs changed.
  block->BlockData.Flags |= mbfRedraw;
  if (block->Parent) block->Parent->MarkForRefresh();
}

}  // namespace

int32_t& InitialCalcInProgress() {
  static int32_t value = 0;
  return value;
}

void TInitialDataTransferAgent::MoveToList(TInitialDataTransferHolder* holder) {
  // Each neighbour, or the holder's end pointer where there is no neighbour, is joined past this
  // agent before its own links are cleared.
  if (Holder) {
    (Older ? Older->Newer : Holder->Oldest) = Newer;
    (Newer ? Newer->Older : Holder->Newest) = Older;
    Older = Newer = nullptr;
    Holder = nullptr;
  }
  if (!holder) return;
  Holder = holder;
  // The old newest agent must be read here, before holder->Newest is overwritten below.
  Older = holder->Newest;
  (Older ? Older->Newer : holder->Oldest) = this;
  holder->Newest = this;
}

void TInitialDataTransferAgent::CalculatePass() {
  for (TDllBlock* block : Queue) {
    const bool ready = Calculate ? block->InitialStep(FirstInChain) : block->ReadySignalSet();
    Processed.push_back(block);
    if (ready) ToTransfer.push_back(block);
  }
  // Both settings apply to the first pass alone. An agent added with calculate false only asks its
  // start block whether it is ready, while the receivers found later are calculated with
  // FirstInChain 0.
  FirstInChain = 0;
  Calculate = true;
  Queue.clear();
}

void TInitialDataTransferAgent::TransferPass() {
  // The receivers of a block are looked up in its array; the array can be
  // empty (nothing connected) and the block still counts as carried.
  std::vector<TDllBlock*> carried;
  // ToTransfer is left empty by the swap, so the next pass collects only its own ready blocks.
  carried.swap(ToTransfer);
  for (TDllBlock* block : carried) {
    block->TransferReady();
    TWaveTargetVisit visit{this};
    ForEachTransferTarget(block->Transfers, &VisitWaveTarget, &visit);
  }
}

void TInitialDataTransferAgent::Run() {
  do {
    CalculatePass();
    TransferPass();
  } while (!Queue.empty());
}

TInitialDataTransferAgent* TInitialDataTransferHolder::AddAgent(TDllBlock* start,
                                                                int32_t firstInChain,
                                                                bool calculate) {
  auto* agent = new TInitialDataTransferAgent;
  agent->FirstInChain = firstInChain;
  agent->Calculate = calculate;
  if (start) agent->Queue.push_back(start);
  agent->MoveToList(this);
  return agent;
}

void TInitialDataTransferHolder::Clear() {
  while (Oldest) delete Oldest;  // the destructor unlinks it
}

void TInitialDataTransferHolder::Run() {
  // Every agent has its own Processed list, so a block reached by two agents can be calculated
  // once in each.
  for (TInitialDataTransferAgent* agent = Oldest; agent; agent = agent->Newer) agent->Run();
  Clear();
}

void RunInitialCalculation(TInitialDataTransferHolder& holder, bool allBlocks, TBlock* excluded,
                           bool refresh) {
  if (allBlocks) {
    // Agents added earlier are deleted without running, so the new wave starts only from the
    // blocks chosen here.
    holder.Clear();
    for (TDllBlock* block : CalcArrays().Models)
      if (block && block != excluded && block->ModelFunc && block->ModelState == 2 &&
          (block->BlockData.Flags & mbfInitialCalc2))
        holder.AddAgent(block, 1, true);
  }
  // Without allBlocks this runs the agents the holder already has; an empty holder does nothing.
  holder.Run();
  if (refresh && !EngineHost()->CalcIsRunning())
    if (TMacroBlock* root = RunControlHost()->RootSubsystem())
      RunControlHost()->RepaintSubsystemWindow(root, true);
}

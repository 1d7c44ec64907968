#pragma once
// TDllBlock: the block whose behaviour comes from a model function in a
// model library. Its first two variables are the signals "Start" and
// "Ready". Every cycle the calculation runs its pre-model pass (for blocks
// that asked for one), its model step, and then carries its ready outputs
// along its compiled transfer array.

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "connections/data_transfer.h"
#include "execution/pass_attention.h"
#include "model_api/zpx_block_records.h"
#include "scheme/block.h"

class TMacroBlock;

// Bits of the block-data record's Flags that the model step uses.
enum : uint32_t {
  mbfRedraw = 0x1,           // set before each call; a model clears it when its look stayed
  mbfCalcSuspended = 0x80,   // set by a model that runs while its block is suspended
  mbfInitialCalc = 0x1000,   // takes part in the initial calculation
  mbfInitialCalc2 = 0x2000,
  mbfConnNotice = 0x80000,  // a notice for the connection watchers, cleared before each call
};

// The break flag of the calculation: set when a model failed during its
// step, which ends the passes of the cycle.
inline bool& ModelCalcBreak() { return gPassAttention.Break; }

// The record a model receives in the initial-calculation wave.
using TInitialCalcRecord = ZPX_INITIALCALCDATA;

class TDllBlock : public TBlock {
 public:
  // With the signals "Start" and "Ready" and the start mode every cycle.
  TDllBlock(TMacroBlock* parent, const std::string& name);
  ~TDllBlock() override;
  // Model blocks come from a pool, each on whole cache lines, in the order
  // they are made (a scheme being read: its calculation order), so that a
  // calculation pass finds the run fields of consecutive blocks in few
  // lines and pages instead of one page per block (model_block_pool.cpp).
  static void* operator new(std::size_t bytes);
  static void operator delete(void* block) noexcept;

  int32_t GetKind() const override { return bkModel; }
  // "Start" to 1 (nothing without a variable area).
  void SetStartSignal() override;
  bool ReadySignalSet() override;
  void ClearTransfers() override;
  // One transfer item per output end in the connection list.
  void BuildTransfers() override;

  // The model step; `data` is null in the calculation loop and the initial
  // record in the initial-calculation wave. True when the model was called.
  bool ModelStep(void* data);
  void PreModel();
  // Whether the block will be calculated in the next cycle; an every-cycle
  // block clears `mayWait`.
  bool WillRun(bool& mayWait);
  // The model step of the initial-calculation wave; the "Ready" signal when
  // the model was called.
  bool InitialStep(int32_t firstInChain);
  bool InInitialCalc();
  // Carries the ready outputs and clears "Ready"; false when not ready or
  // nothing is connected.
  bool TransferReady();
  // The initial carry of the outputs, whatever "Ready" says.
  void RunDataTransfer();
  // After a reset of the calculation.
  void ResetTransfer() { RunDataTransfer(); }

  // The checks and signals before a model step on the block's value area
  // `values`: true when the model is to be called ("Start" cleared and
  // "Ready" raised then). A model that refused the block's variables is
  // never called on them.
  bool BeginStepOn(uint8_t* values) {
    if (!CanCallModel()) return false;
    if (!StartsEveryCycle() && (!values || values[0] == 0)) return false;
    if (SuspendedWithoutLeave()) return false;
    if (values) {
      values[0] = 0;
      values[1] = 1;
    }
    BlockData.Flags &= ~uint32_t(mbfConnNotice);
    return true;
  }
  // BeginStepOn, the redraw mark and RefreshStepBlockData(values) of a
  // model pass's step in one: each block field is read once, and the value
  // area, which may alias anything for the compiler, is written last.
  bool BeginPassStepOn(uint8_t* values) {
    // The common step (a model that runs every cycle, not suspended, on a
    // value area whose record is current) falls straight through: the
    // others branch off the line.
    const uint32_t flags = BlockData.Flags;
    const uint32_t options = Options;
    if (!ModelFunc || ModelState == 1) [[unlikely]] return false;
    if (!(ModelFlags & bmCycle)) [[unlikely]] {
      if (!values || values[0] == 0) return false;
    }
    const bool suspended = (options & boCalcSuspended) != 0;
    if (suspended) [[unlikely]] {
      if (!(flags & mbfCalcSuspended)) return false;
    }
    // Bit 0x2 (the model refused its variables) is clear: such a model is
    // never called.
    // Stored only when they change: a step's stores outnumber its loads.
    if (BlockData.VarTreeData != values) [[unlikely]] BlockData.VarTreeData = values;
    const uint32_t stepFlags = (flags & ~uint32_t(mbfConnNotice | 0x2u | 0x100u)) | mbfRedraw |
                               (suspended ? 0x100u : 0u);
    if (stepFlags != flags) [[unlikely]] BlockData.Flags = stepFlags;
    if (values) [[likely]] {
      // The start byte cleared and the ready byte set, in one store.
      static_assert(std::endian::native == std::endian::little);
      const uint16_t startAndReady = 0x0100;
      std::memcpy(values, &startAndReady, sizeof startAndReady);
    }
    return true;
  }
  // Suspended, and its model did not ask to run while suspended.
  bool SuspendedWithoutLeave() const {
    return (Options & boCalcSuspended) && !(BlockData.Flags & mbfCalcSuspended);
  }

  bool StartsEveryCycle() const { return (ModelFlags & bmCycle) != 0; }
  // For a block text without a model section.
  void SetStartsEveryCycle(bool on) {
    ModelFlags = on ? (ModelFlags | bmCycle) : (ModelFlags & ~uint32_t(bmCycle));
  }

  TDataTransferArray Transfers;

 private:
  // The call of one pass through the gate, with the redraw mark after it.
  void CallPass(int32_t mode, void* data);
  bool BeginStep() { return BeginStepOn(VarValues()); }
};

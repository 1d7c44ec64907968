#pragma once
// The stack of model calls in progress. Each entry names the block whose
// model runs, the canvas that model may draw on and the pen that canvas had
// when the entry was pushed. The top entry is the calling block of the
// service functions and the canvas of the drawing functions; with no entry
// the base entry (the main window's canvas) is current.
//
// Push and pop also prepare and restore the floating-point unit of the
// call (TFPState). After every pop the pending delayed block-function calls
// run. The stack has no lock: the scheme lock keeps the model calls of
// different threads apart.

#include <atomic>
#include <cstdint>

#include "execution/delayed_calls_runner.h"

class QPainter;
class TBlock;
class TFPState;

// The block-data flag of a block whose model runs with all six
// floating-point exceptions masked.
constexpr uint32_t kBlockMasksFPExceptions = 0x01000000u;

// The pen of a canvas at the moment its entry was pushed.
struct TBFPen {
  uint32_t Color = 0;  // COLORREF
  int32_t Width = 1;
  uint8_t Style = 0;  // 0 solid, 1 dash, 2 dot, 3 dash-dot, 4 dash-dot-dot, 5 none
};

// The pen record of a canvas (black, width 1, solid for null).
TBFPen PenOfCanvas(QPainter* canvas);

class TBFStack {
 public:
  TBFStack();
  ~TBFStack();
  TBFStack(const TBFStack&) = delete;
  TBFStack& operator=(const TBFStack&) = delete;

  // n <= 0 frees the arrays (count and capacity 0); otherwise reallocates
  // to n entries keeping the first `count`. Never asked for less than count.
  void SetCapacity(int32_t n);
  // The entry that is current while the stack is empty; `canvas` not null.
  void SetBase(TBlock* block, QPainter* canvas);
  // Block and canvas may be null. Grows by count / 2 (10 to 500 entries)
  // when full.
  void Push(TBlock* block, QPainter* canvas, TFPState& fp);
  // Clears the current block's exception tag, restores the floating-point
  // unit, pops and runs the pending delayed calls. On an empty stack the
  // base entry becomes current and the count stays 0.
  void Pop(TFPState& fp);

  // The two halves of Push and Pop without the floating-point unit, for a
  // model pass that keeps the model's state across its calls: the entry
  // alone, and the pending delayed calls (whether any wait, and running them).
  void PushEntry(TBlock* block, QPainter* canvas) {
    if (count_ == capacity_) Grow();
    // The entry below takes its block back from the current one.
    if (count_ > 0) blocks_[count_ - 1] = CurrentBlock();
    blocks_[count_] = block;
    canvases_[count_] = canvas;
    pens_[count_] = canvas ? PenOfCanvas(canvas) : TBFPen();
    SetCurrentBlock(block);
    currentCanvas_ = canvas;
    currentPen_ = &pens_[count_];
    ++count_;
  }
  void PopEntry() {
    if (count_ > 0) --count_;
    SelectTopEntry();
  }
  // A pop followed by a push of `block` and `canvas`, on a stack with an
  // entry: the top entry filled again. A model pass calls its blocks one
  // after the other at one depth and keeps one entry for them.
  void RefillTopEntry(TBlock* block, QPainter* canvas) {
    SetCurrentBlock(block);
    // The current canvas and pen are the top entry's; a pass gives all its
    // steps one canvas. An entry without a canvas keeps the pen it was
    // given: only the drawing functions change it, and they draw on a
    // canvas. Without a canvas on either side (a calculation without a
    // window to draw in) nothing else is to do: one test for the two.
    if ((reinterpret_cast<uintptr_t>(currentCanvas_) | reinterpret_cast<uintptr_t>(canvas)) ==
        0) [[likely]]
      return;
    TBFPen& pen = *const_cast<TBFPen*>(currentPen_);
    if (currentCanvas_ != canvas) {
      canvases_[count_ - 1] = canvas;
      currentCanvas_ = canvas;
      pen = canvas ? PenOfCanvas(canvas) : TBFPen();
    } else if (canvas) [[unlikely]] {
      pen = PenOfCanvas(canvas);
    }
  }
  static bool DelayedCallsWaiting();
  // One load of a byte: false while no delayed call can be waiting, so the
  // pop path asks the queue only when this is true.
  static bool DelayedCallsHinted() {
    return gDelayedCallsHint.load(std::memory_order_relaxed) != 0;
  }
  static void RunDelayedCalls();

  // Drops the entries above `count` that a fault jumped over (their pops
  // never ran); the top becomes current.
  void Truncate(int32_t count);

  // Whether `block`, or a block inside it, is the block of an entry: such
  // a block must not be deleted now (its model, or a caller of it, runs).
  bool HoldsBlockOrChild(const TBlock* block) const;

  int32_t Count() const { return count_; }
  int32_t Capacity() const { return capacity_; }
  TBlock* CurrentBlock() const { return currentBlock_.load(std::memory_order_relaxed); }
  QPainter* CurrentCanvas() const { return currentCanvas_; }
  const TBFPen* CurrentPen() const { return currentPen_; }
  // The pen record the drawing functions keep with the canvas's pen.
  TBFPen* MutableCurrentPen() { return const_cast<TBFPen*>(currentPen_); }
  TBlock* BaseBlock() const { return baseBlock_; }
  QPainter* BaseCanvas() const { return baseCanvas_; }
  // The entry at `index` (0 = bottom).
  TBlock* BlockAt(int32_t index) const {
    return index == count_ - 1 ? CurrentBlock() : blocks_[index];
  }

 private:
  // The current block, canvas and pen follow the top entry (or the base).
  void SelectTopEntry() {
    if (count_ > 0) {
      SetCurrentBlock(blocks_[count_ - 1]);
      currentCanvas_ = canvases_[count_ - 1];
      currentPen_ = &pens_[count_ - 1];
    } else {
      SetCurrentBlock(baseBlock_);
      currentCanvas_ = baseCanvas_;
      currentPen_ = &basePen_;
    }
  }
  // Grows by count / 2 (10 to 500 entries).
  void Grow();
  // A plain store; atomic only so that a watchdog may read which block a
  // call that does not come back is in.
  void SetCurrentBlock(TBlock* block) { currentBlock_.store(block, std::memory_order_relaxed); }

  // The block of the top entry is the current block (a model pass fills
  // the top entry again for every step with one store): its slot here is
  // written only when an entry goes on top of it.
  TBlock** blocks_ = nullptr;
  QPainter** canvases_ = nullptr;
  TBFPen* pens_ = nullptr;
  int32_t count_ = 0;
  int32_t capacity_ = 0;
  TBlock* baseBlock_ = nullptr;
  QPainter* baseCanvas_ = nullptr;
  TBFPen basePen_;
  std::atomic<TBlock*> currentBlock_{nullptr};
  QPainter* currentCanvas_ = nullptr;
  const TBFPen* currentPen_ = &basePen_;
};

// The program's one stack.
TBFStack& BFStack();


// The block-call stack: three parallel arrays grown in steps, never shrunk.

#include "execution/block_call_stack.h"

#include <QPainter>
#include <QPen>

#include <algorithm>
#include <cstring>
#include <new>

#include "execution/delayed_calls_runner.h"
#include "execution/fp_state.h"
#include "foundation/color_refs.h"
#include "foundation/installed_slot.h"
#include "foundation/message_services.h"
#include "scheme/block.h"
#include "scheme/macro_block.h"

namespace {

// Growth by half the count is clamped to these bounds: 10 entries grow to 20, 30 to 45, and 2000
// to 2500 instead of 3000.
constexpr int32_t kBFStackMinStep = 10;
constexpr int32_t kBFStackMaxStep = 500;

TInstalledSlot<TDelayedCallsRunner*> gDelayedCallsRunner;

// Qt numbers NoPen 0 and SolidLine 1, while the pen record has solid as 0 and none as 5, so the
// styles are mapped one by one. A custom dash pattern falls to the default and is recorded as
// solid.
uint8_t PenStyleOrdinal(Qt::PenStyle style) {
  switch (style) {
    case Qt::SolidLine: return 0;
    case Qt::DashLine: return 1;
    case Qt::DotLine: return 2;
    case Qt::DashDotLine: return 3;
    case Qt::DashDotDotLine: return 4;
    case Qt::NoPen: return 5;
    default: return 0;
  }
}

}  // namespace

TDelayedCallsRunner::~TDelayedCallsRunner() = default;

TDelayedCallsRunner* InstallDelayedCallsRunner(TDelayedCallsRunner* runner) {
  TDelayedCallsRunner* previous = gDelayedCallsRunner.Install(runner);
  uint8_t hint = 0;
  // Bit 0x2 survives ClearDelayedCallsQueuedMark, which removes only 0x1. With such a runner the
  // hint stays true and pops go on asking Pending().
  if (runner && !runner->KeepsQueuedMark()) hint |= 0x2;
  if (runner && runner->Pending()) hint |= 0x1;
  gDelayedCallsHint.store(hint);
  return previous;
}

void MarkDelayedCallsQueued() { gDelayedCallsHint.fetch_or(0x1); }

void ClearDelayedCallsQueuedMark(const std::atomic<int32_t>& count) {
  // Both steps and the queue's count are sequentially consistent: a call
  // counted after the load below also sets the mark after it was cleared.
  gDelayedCallsHint.fetch_and(uint8_t(~0x1u));
  if (count.load() != 0) gDelayedCallsHint.fetch_or(0x1);
}
TDelayedCallsRunner* DelayedCallsRunner() { return gDelayedCallsRunner; }

TBFPen PenOfCanvas(QPainter* canvas) {
  TBFPen pen;
  if (!canvas) return pen;
  const QPen& qpen = canvas->pen();
  pen.Color = QColorToColorRef(qpen.color());
  pen.Width = qpen.width();
  pen.Style = PenStyleOrdinal(qpen.style());
  return pen;
}

TBFStack::TBFStack() { SetCapacity(kBFStackMinStep); }

TBFStack::~TBFStack() { SetCapacity(0); }

void TBFStack::SetCapacity(int32_t n) {
  if (n <= 0) {
    delete[] blocks_;
    delete[] canvases_;
    delete[] pens_;
    blocks_ = nullptr;
    canvases_ = nullptr;
    pens_ = nullptr;
    count_ = 0;
    capacity_ = 0;
    // The current pen may point into the array just freed.
    currentPen_ = &basePen_;
    return;
  }
  // A request below the count is raised to it, so entries in use are kept: with 12 entries, 5
  // becomes 12.
  n = std::max(n, count_);
  TBlock** blocks = new (std::nothrow) TBlock*[n];
  QPainter** canvases = new (std::nothrow) QPainter*[n];
  TBFPen* pens = new (std::nothrow) TBFPen[n];
  if (!blocks || !canvases || !pens) {
    delete[] blocks;
    delete[] canvases;
    delete[] pens;
    OutOfMemoryMsg(true);
    return;
  }
  if (count_ > 0) {
    std::memcpy(blocks, blocks_, sizeof(TBlock*) * size_t(count_));
    std::memcpy(canvases, canvases_, sizeof(QPainter*) * size_t(count_));
    std::copy(pens_, pens_ + count_, pens);
  }
  // Tested while the old array still exists; the pointer is then moved to the same index in the
  // new array, or it would dangle. A pen at basePen_ stays where it is.
  const bool penOnStack = count_ > 0 && currentPen_ == &pens_[count_ - 1];
  delete[] blocks_;
  delete[] canvases_;
  delete[] pens_;
  blocks_ = blocks;
  canvases_ = canvases;
  pens_ = pens;
  capacity_ = n;
  if (penOnStack) currentPen_ = &pens_[count_ - 1];
}

void TBFStack::SetBase(TBlock* block, QPainter* canvas) {
  baseBlock_ = block;
  baseCanvas_ = canvas;
  basePen_ = PenOfCanvas(canvas);
  // With entries on the stack the running model keeps its block, canvas and pen; the new base
  // becomes current once the last entry is popped.
  if (count_ == 0) {
    SetCurrentBlock(baseBlock_);
    currentCanvas_ = baseCanvas_;
    currentPen_ = &basePen_;
  }
}

void TBFStack::Grow() {
  const int32_t step = std::clamp(count_ / 2, kBFStackMinStep, kBFStackMaxStep);
  SetCapacity(count_ + step);
}

void TBFStack::Push(TBlock* block, QPainter* canvas, TFPState& fp) {
  PushEntry(block, canvas);
  // A null block asks for no masking. The matching Pop needs this same fp, as it restores from it.
  fp.Save(block && (block->BlockData.Flags & kBlockMasksFPExceptions));
}

bool TBFStack::DelayedCallsWaiting() {
  if (!DelayedCallsHinted()) return false;
  TDelayedCallsRunner* runner = gDelayedCallsRunner;
  // The Running() test keeps a pop made inside a delayed call from starting the queue again.
  return runner && runner->Pending() && !runner->Running();
}

void TBFStack::RunDelayedCalls() {
  if (TDelayedCallsRunner* runner = gDelayedCallsRunner) runner->Run();
}

// The order matters: the tag is cleared while the finished block is still current, and the delayed
// calls come last, so they run with the caller's floating-point state and entry. On an empty stack
// the tag cleared is the base block's.
void TBFStack::Pop(TFPState& fp) {
  if (TBlock* current = CurrentBlock()) current->BlockData.ExceptionTag = 0;
  fp.Restore();
  PopEntry();
  if (DelayedCallsHinted() && DelayedCallsWaiting()) RunDelayedCalls();
}

void TBFStack::Truncate(int32_t count) {
  if (count < 0 || count >= count_) return;
  count_ = count;
  // The slot read here is up to date, because PushEntry wrote it when the next entry went on top.
  SelectTopEntry();
}

bool TBFStack::HoldsBlockOrChild(const TBlock* block) const {
  if (!block) return false;
  for (int32_t i = 0; i < count_; ++i) {
    // BlockAt is needed because the top entry's slot in blocks_ may be stale. Walking up the
    // parents makes a subsystem count as held while a block at any depth inside it runs; a null
    // entry is passed over.
    for (const TBlock* b = BlockAt(i); b; b = b->Parent) {
      if (b == block) return true;
    }
  }
  return false;
}

TBFStack& BFStack() {
  static TBFStack stack;
  return stack;
}

// The block-call stack on its own: growth, the pen of pushed canvases, the
// base entry and pops past the bottom.

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QPen>

#include <cfenv>
#include <vector>

#include "execution/block_call_stack.h"
#include "execution/fp_state.h"
#include "scheme/block.h"
#include "scheme/macro_block.h"

TEST(BlockCallStackTest, CapacityGrowsByHalfTheCountBetweenTenAndFiveHundred) {
  TBFStack stack;
  std::vector<int32_t> capacities{stack.Capacity()};
  std::vector<TFPState> states(2200);
  for (int32_t i = 0; i < 2136; ++i) {
    stack.Push(nullptr, nullptr, states[size_t(i)]);
    if (stack.Capacity() != capacities.back()) capacities.push_back(stack.Capacity());
  }
  EXPECT_EQ(capacities, (std::vector<int32_t>{10, 20, 30, 45, 67, 100, 150, 225, 337, 505, 757,
                                              1135, 1635, 2135, 2635}));
  for (int32_t i = 2135; i >= 0; --i) stack.Pop(states[size_t(i)]);
  EXPECT_EQ(stack.Count(), 0);
  EXPECT_EQ(stack.Capacity(), 2635) << "the stack never shrinks";

  // After an explicit capacity the steps follow the count.
  TBFStack explicitStack;
  explicitStack.SetCapacity(40);
  for (int32_t i = 0; i < 41; ++i) explicitStack.Push(nullptr, nullptr, states[size_t(i)]);
  EXPECT_EQ(explicitStack.Capacity(), 60);
  explicitStack.SetCapacity(2000);
  for (int32_t i = 41; i < 2001; ++i) explicitStack.Push(nullptr, nullptr, states[size_t(i)]);
  EXPECT_EQ(explicitStack.Capacity(), 2500);
  for (int32_t i = 2000; i >= 0; --i) explicitStack.Pop(states[size_t(i)]);
}

TEST(BlockCallStackTest, EntriesKeepTheirCanvasPenAndTheBaseIsCurrentWhenEmpty) {
  QImage image(8, 8, QImage::Format_ARGB32);
  QPainter base(&image);
  base.setPen(QPen(QColor(1, 2, 3), 4, Qt::DashDotLine));
  QImage other(8, 8, QImage::Format_ARGB32);
  QPainter drawing(&other);
  drawing.setPen(QPen(QColor(10, 20, 30), 2, Qt::NoPen));

  TBFStack stack;
  stack.SetBase(nullptr, &base);
  EXPECT_EQ(stack.CurrentCanvas(), &base);
  EXPECT_EQ(stack.CurrentPen()->Color, 0x030201u);
  EXPECT_EQ(stack.CurrentPen()->Width, 4);
  EXPECT_EQ(stack.CurrentPen()->Style, 3);

  TBlock a(nullptr, "A");
  TBlock b(nullptr, "B");
  TFPState fa, fb;
  stack.Push(&a, nullptr, fa);
  EXPECT_EQ(stack.CurrentBlock(), &a);
  EXPECT_EQ(stack.CurrentCanvas(), nullptr);
  EXPECT_EQ(stack.CurrentPen()->Color, 0u);
  EXPECT_EQ(stack.CurrentPen()->Width, 1);
  EXPECT_EQ(stack.CurrentPen()->Style, 0);
  stack.Push(&b, &drawing, fb);
  EXPECT_EQ(stack.CurrentPen()->Color, 0x1E140Au);
  EXPECT_EQ(stack.CurrentPen()->Style, 5);

  b.BlockData.ExceptionTag = 11;
  stack.Pop(fb);
  EXPECT_EQ(b.BlockData.ExceptionTag, 0);
  EXPECT_EQ(stack.CurrentBlock(), &a);
  stack.Pop(fa);
  EXPECT_EQ(stack.CurrentBlock(), nullptr);
  EXPECT_EQ(stack.CurrentCanvas(), &base);

  TFPState spare;
  stack.Pop(spare);
  EXPECT_EQ(stack.Count(), 0);
  EXPECT_EQ(stack.CurrentCanvas(), &base);
  EXPECT_EQ(stack.CurrentPen()->Width, 4);
}

namespace {
volatile long double gStackTestLongZero = 0.0L;
}  // namespace

// Both units get the model's words (the x87 word 0x1332, the SSE word
// 0x1900: invalid operation, zero divide and overflow trap), or all six
// exceptions masked, and the caller's words back.
TEST(BlockCallStackTest, FloatingPointStateIsRestoredOnceAndByItsDestructor) {
  const TFPControlWords before = FPReadControlWords();
  {
    TFPState state;
    state.Save(true);
    EXPECT_EQ(FPSseTrappingExceptions(), 0);
    EXPECT_EQ(FPX87TrappingExceptions(), 0);
    EXPECT_EQ(FPReadControlWords().X87 & ~kFPX87ReservedBit,
              kFPModelX87Default | kFPAllExceptionMasks);
    state.Save(false);  // a second save changes nothing
    EXPECT_EQ(FPSseTrappingExceptions(), 0);
    EXPECT_EQ(FPX87TrappingExceptions(), 0);
    EXPECT_EQ(FPModelDefault() & kFPSseAllExceptionMasks, kFPSseAllExceptionMasks)
        << "nested model calls run masked too";
    EXPECT_EQ(FPModelX87Default() & kFPAllExceptionMasks, kFPAllExceptionMasks);
  }
  EXPECT_EQ(FPReadControlWords().X87, before.X87);
  EXPECT_EQ(FPReadControlWords().Sse & ~kFPSseExceptionFlags, before.Sse & ~kFPSseExceptionFlags);
  EXPECT_EQ(FPModelDefault(), kFPModelSseDefault);
  EXPECT_EQ(FPModelX87Default() & ~kFPX87ReservedBit, kFPModelX87Default);
  {
    // A zero divide flag the caller left (masked, in the x87 unit) would
    // trap the model's first long double operation: it is cleared.
    volatile long double inf = 1.0L / gStackTestLongZero;
    (void)inf;
    ASSERT_NE(fetestexcept(FE_DIVBYZERO), 0);
    TFPState state;
    state.Save(false);
    EXPECT_EQ(fetestexcept(FE_ALL_EXCEPT), 0);
    EXPECT_EQ(FPSseTrappingExceptions(), FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW);
    EXPECT_EQ(FPX87TrappingExceptions(), FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW);
    EXPECT_EQ(FPReadControlWords().X87 & ~kFPX87ReservedBit, kFPModelX87Default);
  }
  EXPECT_EQ(FPSseTrappingExceptions(), 0);
  EXPECT_EQ(FPX87TrappingExceptions(), 0);
  EXPECT_EQ(FPReadControlWords().X87, before.X87);
}

TEST(BlockCallStackTest, KnowsWhetherABlockOrOneInsideItIsBeingCalled) {
  TMacroBlock root(nullptr, "root", false);
  TMacroBlock* sub = new TMacroBlock(&root, "S", false);
  TBlock* inner = new TBlock(sub, "B");
  TBlock* other = new TBlock(&root, "C");
  TBFStack stack;
  TFPState outer, nested;
  stack.Push(other, nullptr, outer);
  stack.Push(inner, nullptr, nested);
  EXPECT_TRUE(stack.HoldsBlockOrChild(inner));
  EXPECT_TRUE(stack.HoldsBlockOrChild(sub));
  EXPECT_TRUE(stack.HoldsBlockOrChild(&root));
  EXPECT_TRUE(stack.HoldsBlockOrChild(other));
  stack.Pop(nested);
  EXPECT_FALSE(stack.HoldsBlockOrChild(sub));
  EXPECT_FALSE(stack.HoldsBlockOrChild(nullptr));
  stack.Pop(outer);
  EXPECT_FALSE(stack.HoldsBlockOrChild(other));
}

// A model pass fills its top entry again for every step: the entry answers
// by the block it was filled with last, also under nested calls, after
// they return or are dropped by a fault, and across growth.
TEST(BlockCallStackTest, AFilledTopEntryAnswersByItsLastBlock) {
  TMacroBlock root(nullptr, "root", false);
  TBlock* first = new TBlock(&root, "A");
  TBlock* second = new TBlock(&root, "B");
  TBlock* nested = new TBlock(&root, "C");
  for (const bool truncate : {false, true}) {
    SCOPED_TRACE(truncate ? "nested entries dropped" : "nested entries popped");
    TBFStack stack;
    stack.SetCapacity(1);
    stack.PushEntry(first, nullptr);
    stack.RefillTopEntry(second, nullptr);
    EXPECT_EQ(stack.CurrentBlock(), second);
    EXPECT_EQ(stack.BlockAt(0), second);
    EXPECT_FALSE(stack.HoldsBlockOrChild(first));
    EXPECT_TRUE(stack.HoldsBlockOrChild(second));
    // The nested pushes grow the stack past its one entry.
    stack.PushEntry(nested, nullptr);
    stack.PushEntry(nested, nullptr);
    EXPECT_EQ(stack.BlockAt(0), second);
    EXPECT_EQ(stack.BlockAt(1), nested);
    EXPECT_FALSE(stack.HoldsBlockOrChild(first));
    if (truncate) {
      stack.Truncate(1);
    } else {
      stack.PopEntry();
      stack.PopEntry();
    }
    EXPECT_EQ(stack.Count(), 1);
    EXPECT_EQ(stack.CurrentBlock(), second);
    EXPECT_EQ(stack.BlockAt(0), second);
    EXPECT_FALSE(stack.HoldsBlockOrChild(first));
    EXPECT_FALSE(stack.HoldsBlockOrChild(nested));
    stack.PopEntry();
    EXPECT_FALSE(stack.HoldsBlockOrChild(second));
  }
}

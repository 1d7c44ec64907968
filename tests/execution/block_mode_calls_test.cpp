// A block's calls to its model by occasion: mouse, hit test, resize.

#include <gtest/gtest.h>

#include "engine_test_support.h"
#include "execution/block_mode_calls.h"
#include "model_api/zpx_block_records.h"
#include "model_api/zpx_call_modes.h"
#include "model_api/zpx_event_records.h"
#include "scheme/macro_block.h"

// Blocks deleted at the end of a test get their cleanup call.
constexpr int32_t kCleanupMode = 1;

// The model's answer decides who gets the event: 0 takes it, 1 lets it go, and 2 takes it with a
// popup only for a right press. The model is reached only with bmMouse set, and a move with no
// button held also needs bmPass.
TEST(BlockModeCallsTest, MouseEventAnswers) {
  struct TCase {
    const char* Name;
    uint32_t Options;
    int32_t Event;
    int32_t Button;
    int32_t Shift;
    // What the test model returns; it has no effect in rows where the model is not called.
    int32_t Answer;
    bool Called;
    bool Taken;
    bool Popup;
  };
  const TCase cases[] = {
      {"right press answered 2", bmMouse, 100, 2, 0x2, 2, true, true, true},
      {"left press answered 2", bmMouse, 100, 1, 0x1, 2, true, false, false},
      {"right release answered 2", bmMouse, 101, 2, 0, 2, true, false, false},
      {"press answered 0", bmMouse, 100, 1, 0x1, 0, true, true, false},
      {"press answered 1", bmMouse, 100, 1, 0x1, 1, true, false, false},
      {"move without buttons", bmMouse, 102, 0, 0, 0, false, false, false},
      {"move without buttons, pass", bmMouse | bmPass, 102, 0, 0, 0, true, true, false},
      {"drag with a button", bmMouse, 102, 0, 0x1, 0, true, true, false},
      {"no mouse option", 0, 100, 1, 0x1, 0, false, false, false},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TEngineTestScope scope;
    TMacroBlock root(nullptr, "root", false);
    // The record carries the zoom in percent, so 1.5 must arrive as 150.
    root.Zoom = 1.5;
    TBlock* block = new TBlock(&root, "B");
    AttachTestModel(*block);
    block->ModelFlags = c.Options;
    bool called = false;
    ZPX_MOUSEDATA seen{};
    TestModelBehaviour() = [&](int32_t mode, ZPX_BLOCKDATA*, void* record) -> int32_t {
      // root is destroyed after called and seen, so the cleanup call has to return before it
      // touches these captured references.
      if (mode == kCleanupMode) return 0;
      called = true;
      EXPECT_EQ(mode, c.Event);
      // Copied by value, because the checks read it after the call has returned.
      seen = *static_cast<ZPX_MOUSEDATA*>(record);
      return c.Answer;
    };
    TMouseEventArgs args;
    args.X = 10;
    args.Y = 20;
    args.Event = c.Event;
    args.Button = c.Button;
    args.Shift = c.Shift;
    const TMouseEventResult result = BlockMouseEvent(block, args);
    EXPECT_EQ(called, c.Called);
    EXPECT_EQ(result.Taken, c.Taken);
    EXPECT_EQ(result.Popup, c.Popup);
    if (called) {
      EXPECT_EQ(seen.IntZoom, 150);
      EXPECT_EQ(seen.x, 10);
      EXPECT_EQ(seen.MouseEvent, c.Event);
      EXPECT_EQ(seen.Width, -1);
    }
  }
}

// For a move the button comes from the Shift bits, as args.Button is not set here. 0x6 holds 0x2
// and 0x4; the lower one, 0x2, belongs to button 2.
TEST(BlockModeCallsTest, MoveReportsTheLowestPressedButton) {
  TEngineTestScope scope;
  TMacroBlock root(nullptr, "root", false);
  TBlock* block = new TBlock(&root, "B");
  AttachTestModel(*block);
  block->ModelFlags = bmMouse;
  int32_t button = -1;
  TestModelBehaviour() = [&](int32_t mode, ZPX_BLOCKDATA* data, void* record) -> int32_t {
    if (mode == kCleanupMode) return 0;
    button = static_cast<ZPX_MOUSEDATA*>(record)->Button;
    // The model asks for capture through the block data, not through its return value, and the
    // result reports it as Captured.
    data->Flags |= 0x4;  // keeps the mouse
    return 0;
  };
  TMouseEventArgs args;
  args.Event = 102;
  args.Shift = 0x6;
  const TMouseEventResult result = BlockMouseEvent(block, args);
  EXPECT_EQ(button, 2);
  EXPECT_TRUE(result.Captured);
}

TEST(BlockModeCallsTest, MouseSelect) {
  TEngineTestScope scope;
  TMacroBlock root(nullptr, "root", false);
  TBlock* block = new TBlock(&root, "B");
  // Without a model the whole rectangle counts.
  EXPECT_TRUE(BlockCallMouseSelect(block, 1, 1, 0, 0, 1.0));
  AttachTestModel(*block);
  // In this state the rectangle still counts as hit, before any test behaviour is set; only state
  // 2 below lets the model decide.
  block->ModelState = 1;
  EXPECT_TRUE(BlockCallMouseSelect(block, 1, 1, 0, 0, 1.0));
  block->ModelState = 2;
  int32_t answer = 1;
  TestModelBehaviour() = [&](int32_t mode, ZPX_BLOCKDATA*, void* record) -> int32_t {
    if (mode == kCleanupMode) return 0;
    EXPECT_EQ(mode, ZPX_BFM_MOUSESELECT);
    EXPECT_EQ(static_cast<ZPX_MOUSEDATA*>(record)->Button, 1);
    return answer;
  };
  // The answer is inverted: 1 from the model means the point misses its shape, 0 means it hits.
  EXPECT_FALSE(BlockCallMouseSelect(block, 1, 1, 0, 0, 1.0));
  // The lambda holds answer by reference, so the next call sees the new value without setting the
  // behaviour again.
  answer = 0;
  EXPECT_TRUE(BlockCallMouseSelect(block, 1, 1, 0, 0, 1.0));
}

// The scheme's hit test reaches the model through the installed gate.
TEST(BlockModeCallsTest, TheHitTestAsksTheModelWhetherThePointIsOnItsShape) {
  TEngineTestScope scope;
  TMacroBlock root(nullptr, "root", false);
  TBlock* block = new TBlock(&root, "B");
  AttachTestModel(*block);
  block->ModelState = 2;
  // Taken with the same offsets and zoom as the hit tests below, so that the computed middle lies
  // inside the rectangle they use.
  const TERect r = block->GetDrawRect(0, 0, 1.0, false, false, false);
  ASSERT_FALSE(r.IsEmpty());
  const int32_t x = r.Left + r.Width / 2;
  const int32_t y = r.Top + r.Height / 2;
  int32_t answer = 1;
  int32_t asked = 0;
  TestModelBehaviour() = [&](int32_t mode, ZPX_BLOCKDATA*, void*) -> int32_t {
    // Other modes, the cleanup call among them, must not raise the count.
    if (mode != ZPX_BFM_MOUSESELECT) return 0;
    ++asked;
    return answer;
  };
  bool nameHit = false;
  EXPECT_FALSE(block->HitTest(x, y, 0, 0, 1.0, false, true, nameHit));
  answer = 0;
  EXPECT_TRUE(block->HitTest(x, y, 0, 0, 1.0, false, true, nameHit));
  EXPECT_EQ(asked, 2);
  // Outside the rectangle the model is not asked.
  EXPECT_FALSE(block->HitTest(r.Left + r.Width + 5, y, 0, 0, 1.0, false, true, nameHit));
  EXPECT_EQ(asked, 2);
}

// The model's size is applied first, then the position is corrected so that the opposite edge
// stays. With the left handle, 40 shrinks to 20 and Left becomes 100 + 40 - 20 = 120; with a top
// handle, Top becomes 50 + 20 - 10 = 60. HorzResize and VertResize only tell the model which
// directions are offered: even where both are 0, its halved sizes are taken over.
TEST(BlockModeCallsTest, ResizeKeepsTheEdgeOppositeTheHandle) {
  struct TCase {
    int32_t Handle;
    bool WidthLocked;
    int32_t Horz, Vert;
    TERect Expected;
  };
  // The model halves both proposed sizes of the rectangle (100, 50, 40, 20).
  const TCase cases[] = {
      {9, false, 1, 0, {120, 50, 20, 10}},   // left: the right edge stays
      {5, false, 1, 0, {100, 50, 20, 10}},   // right: the left edge stays
      {2, false, 1, 1, {120, 60, 20, 10}},   // top-left: right and bottom stay
      {3, false, 0, 1, {100, 60, 20, 10}},   // top
      {5, true, 0, 0, {100, 50, 20, 10}},    // locked width: nothing offered
      {1, false, 0, 0, {100, 50, 20, 10}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Handle);
    TEngineTestScope scope;
    TMacroBlock root(nullptr, "root", false);
    TBlock* block = new TBlock(&root, "B");
    AttachTestModel(*block);
    ZPX_RESIZEDATA seen{};
    TestModelBehaviour() = [&](int32_t mode, ZPX_BLOCKDATA*, void* record) -> int32_t {
      if (mode == kCleanupMode) return 0;
      EXPECT_EQ(mode, ZPX_BFM_RESIZE);
      auto* r = static_cast<ZPX_RESIZEDATA*>(record);
      // Copied before the sizes are halved, so seen holds what the model was offered.
      seen = *r;
      r->newWidth /= 2;
      r->newHeight /= 2;
      return 0;
    };
    // Serves as input and output: the call replaces the proposal with the adjusted rectangle.
    TERect rect(100, 50, 40, 20);
    EXPECT_TRUE(BlockCallResizeRect(block, rect, c.Handle, c.WidthLocked, false));
    EXPECT_EQ(seen.HorzResize, c.Horz);
    EXPECT_EQ(seen.VertResize, c.Vert);
    EXPECT_EQ(rect.Left, c.Expected.Left);
    EXPECT_EQ(rect.Top, c.Expected.Top);
    EXPECT_EQ(rect.Width, c.Expected.Width);
    EXPECT_EQ(rect.Height, c.Expected.Height);
  }
}

TEST(BlockModeCallsTest, ResizeRefusedOrFailedKeepsTheSize) {
  TEngineTestScope scope;
  TMacroBlock root(nullptr, "root", false);
  TBlock* block = new TBlock(&root, "B");
  AttachTestModel(*block);
  // Differs from the corner (0, 0) of the refused rectangle, so an unwanted move would show.
  block->X = 5;
  block->Y = 6;
  // Writes a new width and then refuses with 1, which shows that a refused size is dropped. It
  // writes to the record in every mode, so it must be replaced before root is destroyed and the
  // cleanup call arrives.
  TestModelBehaviour() = [](int32_t, ZPX_BLOCKDATA*, void* record) -> int32_t {
    static_cast<ZPX_RESIZEDATA*>(record)->newWidth = 1;
    return 1;
  };
  EXPECT_FALSE(BlockCallResize(block, TERect(0, 0, 80, 80), 6, false, false));
  EXPECT_EQ(block->X, 5);
  EXPECT_EQ(block->BlockData.Width, 30);
  TestModelBehaviour() = [](int32_t, ZPX_BLOCKDATA*, void*) -> int32_t { return 0; };
  // With the answer 0 and the sizes left alone, the block takes over the position and size of the
  // proposed rectangle.
  EXPECT_TRUE(BlockCallResize(block, TERect(10, 12, 80, 70), 6, false, false));
  EXPECT_EQ(block->X, 10);
  EXPECT_EQ(block->Y, 12);
  EXPECT_EQ(block->BlockData.Width, 80);
  EXPECT_EQ(block->BlockData.Height, 70);
}

// Subsystem-wide calls through the engine: mouse from a subsystem window
// reaches the models with the engine's records, and notices take the real
// scheme lock while the calculation runs.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine_test_support.h"
#include "execution/scheme_lock.h"
#include "model_api/zpx_block_records.h"
#include "model_api/zpx_call_modes.h"
#include "model_api/zpx_event_records.h"
#include "scheme/macro_block.h"

namespace {

constexpr int32_t kHooksCleanupMode = 1;

}  // namespace

TEST(EngineSchemeHooksTest, WindowMouseReachesTheSubsystemModelWithItsRecord) {
  TEngineTestScope scope;
  TMacroBlock root(nullptr, "root", false);
  root.Zoom = 1.25;
  root.EditorFlags |= 0x4000;
  AttachTestModel(root);
  int32_t modeSeen = 0;
  ZPX_MOUSEDATA seen{};
  TestModelBehaviour() = [&](int32_t mode, ZPX_BLOCKDATA* data, void* record) -> int32_t {
    // The model is also called for cleanup, and that call must return before the record is read as
    // mouse data.
    if (mode == kHooksCleanupMode) return 0;
    modeSeen = mode;
    // Copied by value, so the checks after the dispatch do not depend on how long the engine keeps
    // its record.
    seen = *static_cast<ZPX_MOUSEDATA*>(record);
    data->Flags |= 0x04 | 0x01;  // keeps the mouse, asks for a redraw
    return 0;
  };
  bool capture = false;
  TBlock* target = nullptr;
  // Event 102 from the window reaches the model as 202, both as the call mode and in the record.
  // The button argument is 0 here; the 2 seen by the model comes from the 0x2 state.
  EXPECT_TRUE(root.DispatchMouse(12, 34, 102, 0, 0x2, &capture, &target, 3));
  EXPECT_EQ(modeSeen, 202);
  EXPECT_EQ(seen.MouseEvent, 202);
  EXPECT_EQ(seen.x, 12);
  EXPECT_EQ(seen.y, 34);
  EXPECT_EQ(seen.Button, 2);  // the pressed button of a move
  // The zoom as a whole percentage: 1.25 becomes 125.
  EXPECT_EQ(seen.IntZoom, 125);
  EXPECT_DOUBLE_EQ(seen.DoubleZoom, 1.25);
  EXPECT_EQ(seen.Width, 0);   // no block rectangle in a window event
  EXPECT_EQ(seen.Viewport, 3);
  // Capture and target answer the flag with which the model kept the mouse; PaintState below
  // answers its redraw request.
  EXPECT_TRUE(capture);
  EXPECT_EQ(target, &root);
  EXPECT_EQ(root.PaintState, 1);
}

TEST(EngineSchemeHooksTest, ChildrenGetTheExternalMouseModes) {
  TEngineTestScope scope;
  TMacroBlock root(nullptr, "root", false);
  TBlock* child = new TBlock(&root, "C");
  AttachTestModel(*child);
  child->ModelFlags = bmMouse;
  child->BlockData.Flags |= 0x200000;
  std::vector<std::string> seen;
  TestModelBehaviour() = [&](int32_t mode, ZPX_BLOCKDATA*, void* record) -> int32_t {
    if (mode == kHooksCleanupMode) return 0;
    const auto* r = static_cast<ZPX_MOUSEDATA*>(record);
    // Mode and record event are noted together because they differ for a child, unlike in the
    // window test above.
    seen.push_back(std::to_string(mode) + "/" + std::to_string(r->MouseEvent));
    return 0;
  };
  bool capture = false;
  TBlock* target = nullptr;
  EXPECT_TRUE(root.DispatchMouse(1, 2, 100, 1, 0x1, &capture, &target, 0));
  EXPECT_TRUE(root.DispatchMouse(1, 2, 103, 1, 0, &capture, &target, 0));
  // The mode is the event plus 5 (100 gives 105, 103 gives 108), while the record keeps the event
  // as it was sent.
  EXPECT_EQ(seen, (std::vector<std::string>{"105/100", "108/103"}));
}

TEST(EngineSchemeHooksTest, NoticesHoldTheSchemeLockOnlyWhileRunning) {
  TEngineTestScope scope;
  SB_Create();
  TMacroBlock root(nullptr, "root", false);
  AttachTestModel(root);
  std::vector<int32_t> counts;
  TestModelBehaviour() = [&](int32_t mode, ZPX_BLOCKDATA*, void*) -> int32_t {
    // Other calls, such as initialisation or cleanup, are left out so that the list holds one
    // count for each notice.
    if (mode == ZPX_BFM_LAYERCONFIGCHANGE || mode == ZPX_BFM_SYSWORKSIZECHANGE)
      counts.push_back(SB_LockCount());
    return 0;
  };
  root.NotifyLayerConfigChange(true);
  root.NotifyWorkspaceSize(1, 1);
  // The same two notices are repeated with only this switch changed, so a different count can come
  // from nothing else.
  scope.Host.Running = true;
  root.NotifyLayerConfigChange(true);
  root.NotifyWorkspaceSize(1, 1);
  scope.Host.Running = false;
  // The first pair runs without the lock; each notice of the second pair sees it held once, not
  // nested.
  EXPECT_EQ(counts, (std::vector<int32_t>{0, 0, 1, 1}));
  // Each notice has released what it took, so the lock is free before it is destroyed.
  EXPECT_EQ(SB_LockCount(), 0);
  SB_Destroy();
}

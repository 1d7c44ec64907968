// The calling block's picture objects as models find them: by id (with the
// zoom and measuring flags passed on) and by a point or a mouse position.

#include <gtest/gtest.h>

#include <cstddef>
#include <optional>

#include "execution/block_call_stack.h"
#include "execution/fp_state.h"
#include "foundation/installed_slot.h"
#include "scheme/block.h"
#include "scheme/macro_block.h"
#include "scheme/picture_object_hooks.h"
#include "service_api/zpx_model_api.h"

namespace {

class TPictureModelBlock : public TBlock {
 public:
  using TBlock::TBlock;
  int32_t GetKind() const override { return bkModel; }
};

// A picture whose object 7 lies at (3, 4) with size 10 x 20 times the zoom;
// the hit test answers x * 100 + y.
class TFakePictureObjects : public TPictureObjectHooks {
 public:
  // The arguments are recorded before the id is checked, so a failed lookup still shows what was
  // passed. Only the size follows the zoom: at 2.0 the object is 20 x 40 and still lies at (3, 4).
  bool ObjectRect(TGraphContainer* picture, int32_t id, double zoom, int32_t measureFlags,
                  TERect& rect) override {
    Picture = picture;
    Zoom = zoom;
    MeasureFlags = measureFlags;
    if (id != 7) return false;
    rect = TERect(3, 4, static_cast<int32_t>(10 * zoom), static_cast<int32_t>(20 * zoom));
    return true;
  }
  // Any point other than one with x * 100 + y = 0 gives a nonzero id, so a 0 in the tests below
  // means the service never took an answer from here.
  int32_t ObjectIdAt(TGraphContainer* picture, int32_t x, int32_t y, int32_t flag) override {
    Picture = picture;
    HitFlag = flag;
    return x * 100 + y;
  }
  TGraphContainer* Picture = nullptr;
  double Zoom = 0;
  // Starts at -1 so that a passed 0 can be told from no call at all.
  int32_t MeasureFlags = -1;
  int32_t HitFlag = -1;
};

class PictureObjectServices : public ::testing::Test {
 protected:
  // Makes `block` the calling block by pushing it on the call stack; the services take no block
  // argument and find the picture through it.
  void SetUp() override {
    pictureObjectHooksInstalled_.emplace(InstallPictureObjectHooks, &hooks);
    sub = new TMacroBlock(&root, "S", false);
    // Differs from 1.0 so the tests can see whether the subsystem's zoom was used.
    sub->Zoom = 2.0;
    block = new TPictureModelBlock(sub, "B");
    block->Picture = picture;
    BFStack().Push(block, nullptr, fp);
  }
  // Undoes SetUp in an order that matters: the pop matches the push, and Picture is cleared before
  // the blocks go, because it points at a plain int and not at a picture.
  void TearDown() override {
    BFStack().Pop(fp);
    block->Picture = nullptr;
    pictureObjectHooksInstalled_.reset();
  }
  TFakePictureObjects hooks;
  TFPState fp;
  TMacroBlock root{nullptr, "", false};
  TMacroBlock* sub = nullptr;
  TBlock* block = nullptr;
  int pictureStandIn = 0;
  TGraphContainer* picture = reinterpret_cast<TGraphContainer*>(&pictureStandIn);
  // Optional, so that installing waits for SetUp and removal happens in TearDown, while `hooks` is
  // still alive.
  std::optional<TInstallScope<TPictureObjectHooks*>> pictureObjectHooksInstalled_;
};

// Bit 1 of the flags swaps zoom 1.0 for the subsystem's 2.0, and bit 2 is handed on as the
// measuring flag. With flags 3 the hook gets zoom 2.0 and measure 2, giving width 20 and height
// 40.
TEST_F(PictureObjectServices, DimensionsByIdWithTheChosenZoom) {
  struct TCase {
    int32_t flags;
    double zoom;
    int32_t measure;
    int32_t width;
  };
  const TCase cases[] = {{0, 1.0, 0, 10}, {1, 2.0, 0, 20}, {2, 1.0, 2, 10}, {3, 2.0, 2, 20}};
  for (const TCase& c : cases) {
    ZPX_BLOCKDIMENSIONS d{};
    d.servSize = sizeof d;
    EXPECT_EQ(zpxPictureObjectDimensions(7, c.flags, &d), 1);
    EXPECT_EQ(hooks.Picture, picture);
    EXPECT_EQ(hooks.Zoom, c.zoom);
    EXPECT_EQ(hooks.MeasureFlags, c.measure);
    EXPECT_EQ(d.BlockX, 3);
    EXPECT_EQ(d.Left, 3);
    EXPECT_EQ(d.BlockY, 4);
    EXPECT_EQ(d.Top, 4);
    EXPECT_EQ(d.Width, c.width);
    EXPECT_EQ(d.Height, 2 * c.width);
  }
  // Without a structure the call still tells whether the object exists.
  EXPECT_EQ(zpxPictureObjectDimensions(7, 0, nullptr), 1);
  EXPECT_EQ(zpxPictureObjectDimensions(8, 0, nullptr), 0);

  ZPX_BLOCKDIMENSIONS small{};
  // The stated size ends just before Height, so the structure counts as too small: the call fails
  // and writes nothing, as the kept -9 shows.
  small.servSize = offsetof(ZPX_BLOCKDIMENSIONS, Height);
  small.Width = -9;
  EXPECT_EQ(zpxPictureObjectDimensions(7, 0, &small), 0);
  EXPECT_EQ(small.Width, -9);
}

TEST_F(PictureObjectServices, PointAndMousePosition) {
  EXPECT_EQ(zpxGetPictureObjectId(5, 6, 0), 506);
  EXPECT_EQ(hooks.HitFlag, 0);

  // The fake turns the resulting point (15, 6) into 15 * 100 + 6 = 1506; cutting 5.5 down to 5
  // would give 1505.
  ZPX_MOUSEDATA mouse{};
  mouse.x = 130;
  mouse.y = 61;
  mouse.BlockX = 100;
  mouse.BlockY = 50;
  mouse.DoubleZoom = 2.0;
  // (30 / 2, 11 / 2 = 5.5 rounded away from zero), the flag set.
  EXPECT_EQ(zpxGetMouseObjectId(&mouse), 1506);
  EXPECT_EQ(hooks.HitFlag, 1);
  // A zero zoom cannot be divided by, so the answer is 0, as for a null pointer.
  mouse.DoubleZoom = 0;
  EXPECT_EQ(zpxGetMouseObjectId(&mouse), 0);
  EXPECT_EQ(zpxGetMouseObjectId(nullptr), 0);
}

TEST_F(PictureObjectServices, NothingWithoutPictureOrCaller) {
  block->Picture = nullptr;
  EXPECT_EQ(zpxPictureObjectDimensions(7, 0, nullptr), 0);
  EXPECT_EQ(zpxGetPictureObjectId(1, 1, 0), 0);
  // Each missing part is put back before the next is taken away, so every 0 has a single cause.
  block->Picture = picture;
  InstallPictureObjectHooks(nullptr);
  EXPECT_EQ(zpxGetPictureObjectId(1, 1, 0), 0);
  const TInstallScope pictureObjectHooksInstalled(InstallPictureObjectHooks, &hooks);
  BFStack().Pop(fp);
  EXPECT_EQ(zpxGetPictureObjectId(1, 1, 0), 0);
  // TearDown pops once more, so the stack needs its entry back.
  BFStack().Push(block, nullptr, fp);
}

}  // namespace

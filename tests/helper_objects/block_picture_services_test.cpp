// The creation of block picture objects through the service function: the
// block named, the calling block for none, nothing for what is no block.

#include <gtest/gtest.h>

#include "api_scheme_fixture.h"
#include "execution/block_call_stack.h"
#include "execution/fp_state.h"
#include "helper_objects/block_picture_helper.h"
#include "helper_objects/helper_objects_set.h"
#include "scheme/block.h"
#include "service_api/zpx_model_api.h"

namespace {

TEST(BlockPictureServicesTest, PicturesOfBlocksOnly) {
  TApiSchemeFixture scheme;
  const struct {
    void* Block;
    bool Made;
  } cases[] = {
      {scheme.Block("A"), true},
      {scheme.Block("Sub"), true},
      {scheme.Block("In1"), true},
      {scheme.Bus(), false},
      {scheme.Connection(), false},
      {nullptr, false},  // no model is being called
  };
  for (const auto& c : cases) {
    auto* picture = HelperObjectAs<TBlockPictureHelper>(zpxPICCreate(c.Block), hocBlockPicture);
    EXPECT_EQ(picture != nullptr, c.Made);
    if (picture) { EXPECT_EQ(picture->Block(), c.Block); }
  }
  // Inside a model call a null handle is the calling block.
  auto* caller = static_cast<TBlock*>(scheme.Block("B"));
  TFPState fp;
  BFStack().Push(caller, nullptr, fp);
  auto* own = HelperObjectAs<TBlockPictureHelper>(zpxPICCreate(nullptr), hocBlockPicture);
  BFStack().Pop(fp);
  ASSERT_NE(own, nullptr);
  EXPECT_EQ(own->Block(), caller);
  HelperObjects().DeleteAll();
}

}  // namespace

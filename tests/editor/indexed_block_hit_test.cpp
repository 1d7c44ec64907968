// A press tries only the blocks the window's index finds at the point and
// finds what a walk over every block finds: blocks with their names shown,
// overlapping blocks (the later one on top), a selected block whose name
// is a handle, a hidden block, one with its name hidden, a block moved
// after the index was built, at two zooms.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor/scheme_spatial_index.h"
#include "editor_test_scheme.h"
#include "scheme/scheme_object_notices.h"

namespace {

TEST(IndexedBlockHitTest, APressTriesTheBlocksAtItAndFindsWhatAWalkFinds) {
  TMacroBlock root(nullptr, "root", false);
  SetEditorTestWorkspace(&root, 2000, 2000);
  root.EditorFlags |= efBlockNames;
  for (int32_t row = 0; row < 6; ++row)
    for (int32_t col = 0; col < 6; ++col)
      AddEditorTestBlock(&root, "B" + std::to_string(row * 6 + col), col * 70, row * 70);
  TBlock* over = AddEditorTestBlock(&root, "Over", 85, 85);  // on top of B7
  root.FindBlockByName("B14")->SetSelected(1);
  root.FindBlockByName("B20")->Options |= boHidden;
  root.FindBlockByName("B21")->Options |= boNameHidden;
  TSchemeSpatialIndex index;
  for (const double zoom : {1.0, 1.5}) {
    SCOPED_TRACE(zoom);
    root.Zoom = zoom;
    index.Update(&root, zoom, false);
    // Moved behind the built index: the notice brings it up to date.
    over->X += 7;
    NoteBlockChanged(over);
    int32_t tried = 0, total = 0, hits = 0;
    for (int32_t y = -10; y < int32_t(450 * zoom); y += 3)
      for (int32_t x = -10; x < int32_t(450 * zoom); x += 3) {
        TDrawSubset under;
        index.Query(&root, zoom, false, TERect(x, y, 1, 1), under);
        tried += static_cast<int32_t>(under.Blocks.size());
        ++total;
        const TSchemeHit walked = root.HitTest(x, y, 0, 0, false, true);
        const TSchemeHit found = root.HitTest(x, y, 0, 0, false, true, nullptr, &under.Blocks);
        ASSERT_TRUE(walked.Block == found.Block && walked.Handle == found.Handle) << x << "," << y;
        if (walked.Block) ++hits;
      }
    EXPECT_GT(hits, total / 10);
    // A few tries at a point, not every block.
    EXPECT_LT(tried, total * 3);
  }
}

}  // namespace

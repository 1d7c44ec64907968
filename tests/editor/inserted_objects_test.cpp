// New objects in a subsystem: drag rules and pictures, the row of inserted
// blocks, and their placement inside the workspace.

#include "editor/inserted_objects.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor_test_scheme.h"

namespace {

// Kind 1 comes with no source block here, while kind 2 carries the block it was dragged from, and
// that block must differ from the window's own. Both accepted rows need an editable target, and a
// library drag must not be a folder.
TEST(InsertedObjects, WhichDragsAWindowTakes) {
  TMacroBlock own(nullptr, "own", false);
  TMacroBlock other(nullptr, "other", false);
  struct Case {
    const char* what;
    int32_t kind;
    bool folder;
    const TMacroBlock* source;
    bool editable;
    bool accepted;
  };
  const std::vector<Case> cases = {
      {"library blocks", 1, false, nullptr, true, true},
      {"library folder", 1, true, nullptr, true, false},
      {"another window", 2, false, &other, true, true},
      {"the same window", 2, false, &own, true, false},
      {"not editable", 1, false, nullptr, false, false},
      {"unknown source", 3, false, &other, true, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(TInsertedObjects::DropAccepted(c.kind, c.folder, c.source, &own, c.editable),
              c.accepted)
        << c.what;
}

// Image 1 stands for a single plain block, 2 for a single subsystem, 3 for several blocks or none.
// A line selected along with a single block does not change its image.
TEST(InsertedObjects, TheDragPictureFollowsTheSelectedBlocks) {
  TMacroBlock root(nullptr, "root", false);
  TBlock* plain = AddEditorTestBlock(&root, "A", 0, 0);
  auto* sub = new TMacroBlock(&root, "S", false);
  TBlock* other = AddEditorTestBlock(&root, "B", 100, 0);
  TConnection* line = AddEditorTestLine(&root, {{0, 100}, {50, 100}});
  struct Case {
    std::vector<TBlock*> blocks;
    bool withLine;
    int32_t image;
  };
  const std::vector<Case> cases = {
      {{sub}, false, 2}, {{plain}, false, 1}, {{plain}, true, 1},
      {{plain, other}, false, 3}, {{}, true, 3},
  };
  for (const Case& c : cases) {
    // The selection lives in root and outlasts a case: without this, the second case would still
    // have the subsystem selected beside the plain block.
    root.DeselectAll();
    for (TBlock* b : c.blocks) b->SetSelected(1);
    if (c.withLine) line->SetSelected(1);
    EXPECT_EQ(TInsertedObjects::DragImageIndex(&root), c.image);
  }
}

TEST(InsertedObjects, TheNextBlockOfARowLeavesAGridStepAndAHalf) {
  // 100 + 30 + 1.5 * 10 = 145. Below, a width of 60 at zoom 2 counts as 30 scheme units and gives
  // the same 145, so the width is taken in zoomed pixels but the position and grid are not.
  EXPECT_EQ(TInsertedObjects::NextInsertX(100, 30, 1.0, 10), 145);
  EXPECT_EQ(TInsertedObjects::NextInsertX(100, 60, 2.0, 10), 145);
  EXPECT_EQ(TInsertedObjects::NextInsertX(0, 31, 1.0, 5), 38);  // 38.5 truncated
}

// GoogleTest builds a new fixture for each test, so block positions and the repeat state start
// afresh there, but carry over between Place calls within one test.
class InsertedPlacement : public ::testing::Test {
 protected:
  InsertedPlacement() {
    SetEditorTestWorkspace(&root, 400, 300);
    root.GridX = root.GridY = 10;
    a = AddEditorTestBlock(&root, "A", 50, 40);
    b = AddEditorTestBlock(&root, "B", 120, 40);
  }
  // "own" is passed as the window's own key, so a step with that key stands for pasting what was
  // copied here.
  void Place(int32_t x, int32_t y, const std::string& key, bool repeats) {
    TInsertedObjects::Place(&root, x, y, key, "own", repeats, state, enlarged, oldW, oldH, dx, dy);
  }
  TMacroBlock root{nullptr, "root", false};
  TBlock* a;
  TBlock* b;
  TPasteRepeatState state;
  bool enlarged = false;
  int32_t oldW = 0, oldH = 0, dx = 0, dy = 0;
};

TEST_F(InsertedPlacement, RepeatedPastesOfOneSourceStepAwayByGridSteps) {
  a->SetSelected(1);
  struct Step {
    const char* key;
    int32_t x, y;
  };
  // The first paste of a source stays, each repeat goes one more step.
  for (const Step& s : std::vector<Step>{{"k1", 50, 40}, {"k1", 60, 50}, {"k1", 80, 70},
                                         {"k2", 80, 70}, {"own", 90, 80}}) {
    // Offsets add up because the block is not put back: k1 moves it by 0, 10 and 20, k2 by 0. The
    // own key already moves it by 10 on its first paste.
    Place(-1, -1, s.key, true);
    EXPECT_EQ(a->X, s.x) << s.key;
    EXPECT_EQ(a->Y, s.y) << s.key;
  }
  EXPECT_EQ(b->X, 120);  // only the selection moves
}

TEST_F(InsertedPlacement, AGivenPointTakesTheSingleBlocksAnchorAndStaysInTheWorkspace) {
  a->SetSelected(1);
  Place(200, 100, "0", false);
  EXPECT_EQ(a->X, 200);
  EXPECT_EQ(a->Y, 100);
  Place(390, 290, "0", false);  // would leave the workspace: pushed back in
  // The drawn rectangle is compared, not X and Y, because its far edges must meet the 400 by 300
  // limits.
  const TERect r = a->GetDrawRect(0, 0, 1.0, false, false, false);
  EXPECT_EQ(r.Right(), 400);
  EXPECT_EQ(r.Bottom(), 300);
  EXPECT_FALSE(enlarged);
}

TEST_F(InsertedPlacement, AGroupWiderThanTheWorkspaceEnlargesItAndEndsAtItsRightEdge) {
  root.FieldWidth = 80;  // the two blocks span 100
  a->SetSelected(1); b->SetSelected(1);
  Place(-1, -1, "0", false);
  EXPECT_TRUE(enlarged);
  EXPECT_EQ(oldW, 80);
  // Measured after Place, at zoom 1, so the bounds compare directly with FieldWidth.
  const TERect bounds = TInsertedObjects::SelectedBounds(&root, 1.0);
  EXPECT_EQ(root.FieldWidth, bounds.Width);
  EXPECT_EQ(bounds.Right(), root.FieldWidth);
  EXPECT_EQ(bounds.Left, 0);
}

}  // namespace

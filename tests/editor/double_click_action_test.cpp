// What a double click opens for the selection, in an editable window and
// in one that is not.

#include <gtest/gtest.h>

#include <vector>

#include "editor/double_click_action.h"
#include "editor_test_scheme.h"
#include "scheme/block.h"
#include "scheme/macro_block.h"

namespace {

// Only both flags together make a double click call the setup; either one alone leaves a plain
// block at Properties. The setup also wins over opening a subsystem's window. When the window is
// not editable, Properties turns into Nothing and ModelSetup into BlockSetup, while OpenWindow
// stays as it is.
TEST(DoubleClickAction, TheBlocksKindAndSetupOptionsDecide) {
  using A = TDoubleClickAction;
  constexpr uint32_t kSetupOnDoubleClick = bmSetup | bmAuto;
  struct Case {
    const char* what;
    bool subsystem;
    uint32_t modelFlags;
    bool editable;
    A action;
  };
  const std::vector<Case> cases = {
      {"plain block", false, 0, true, A::Properties},
      {"setup on double click", false, kSetupOnDoubleClick, true, A::ModelSetup},
      {"a setup not called on double click", false, bmSetup, true, A::Properties},
      {"double click without a setup function", false, bmAuto, true, A::Properties},
      {"subsystem", true, 0, true, A::OpenWindow},
      {"subsystem calling its setup", true, kSetupOnDoubleClick, true, A::ModelSetup},
      {"plain block, not editable", false, 0, false, A::Nothing},
      {"setup, not editable", false, kSetupOnDoubleClick, false, A::BlockSetup},
      {"subsystem, not editable", true, 0, false, A::OpenWindow},
      {"subsystem calling its setup, not editable", true, kSetupOnDoubleClick, false,
       A::BlockSetup},
  };
  // Each case builds its own root, so the block just made is the only object that can be selected.
  for (const Case& k : cases) {
    TMacroBlock root(nullptr, "root", false);
    TBlock* block = k.subsystem ? new TMacroBlock(&root, "S", false) : new TBlock(&root, "B");
    block->ModelFlags = k.modelFlags;
    block->SetSelected(1);
    const TDoubleClickChoice choice = ChooseDoubleClickAction(&root, k.editable);
    EXPECT_EQ(choice.Action, k.action) << k.what;
    // The block is reported even when the action is Nothing, so a caller has to look at Action and
    // not at whether Block is set.
    EXPECT_EQ(choice.Block, block) << k.what;
  }
}

TEST(DoubleClickAction, SeveralObjectsOpenTheirPropertiesOnlyWhenEditable) {
  TMacroBlock root(nullptr, "root", false);
  TBlock* a = AddEditorTestBlock(&root, "A", 0, 0);
  TBlock* b = AddEditorTestBlock(&root, "B", 100, 0);
  TPlainConnection* line = AddEditorTestLine(&root, {{0, 200}, {100, 200}});
  // Nothing is selected yet, and an editable window still answers Properties.
  EXPECT_EQ(ChooseDoubleClickAction(&root, true).Action, TDoubleClickAction::Properties);
  // Two selected blocks have no single setup or window to open, so only the editable flag matters:
  // Properties with it, Nothing without it.
  a->SetSelected(1); b->SetSelected(1);
  EXPECT_EQ(ChooseDoubleClickAction(&root, true).Action, TDoubleClickAction::Properties);
  EXPECT_EQ(ChooseDoubleClickAction(&root, false).Action, TDoubleClickAction::Nothing);
  // A single connection whose ends offer no setup: its properties.
  root.DeselectAll();
  // The blocks were deselected first; otherwise this would be a selection of three objects and not
  // the single connection case.
  line->SetSelected(1);
  const TDoubleClickChoice choice = ChooseDoubleClickAction(&root, true);
  EXPECT_EQ(choice.Action, TDoubleClickAction::Properties);
  // Connection stays null although a line is selected, so it cannot be used to find out which line
  // was clicked.
  EXPECT_EQ(choice.Connection, nullptr);
  EXPECT_EQ(ChooseDoubleClickAction(&root, false).Action, TDoubleClickAction::Nothing);
}

}  // namespace

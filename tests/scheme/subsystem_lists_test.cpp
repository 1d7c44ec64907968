// Lists a subsystem keeps for others and tree-wide window questions.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "foundation/installed_slot.h"
#include "scheme/block_mode_call_hook.h"
#include "scheme/block_state.h"
#include "scheme/macro_block.h"
#include "scheme/model_call_gate.h"
#include "scheme/subsystem_panels_menus.h"
#include "scheme/subsystem_window_hooks.h"
#include "scheme_test_support.h"
#include "tests/common/fake_model_call_gate.h"
#include "tests/common/fake_subsystem_windows.h"

namespace {

// The sequence orders panels that belong to the same block, and the block may be null.
class TTestPanel : public TBlockPanel {
 public:
  TTestPanel(TBlock* block, int32_t sequence) : block_(block) { Sequence = sequence; }
  TBlock* PanelBlock() const override { return block_; }

 private:
  TBlock* block_;
};

class TRecordingModeHook : public TBlockModeCallHook {
 public:
  // Keeps this hook installed for as long as the object lives, so a test controls the hook by
  // where it declares the object.
  TInstallScope<TBlockModeCallHook*> installed_{InstallBlockModeCallHook, this};
  void EditMode(TBlock* block, bool edit) override { Sent.push_back({block, edit}); }
  std::vector<std::pair<TBlock*, bool>> Sent;
};

// Names of the saved snapshots in the order they were taken (the list
// keeps the newest first).
std::vector<std::string> SavedNames(const TBlockSnapShots& list) {
  std::vector<std::string> names;
  for (TBlockSnapShot* s = list.First; s; s = s->Next) names.insert(names.begin(), s->Block->NameUtf8());
  return names;
}

// Clearing the flag ends the walk, while the return value of 1 still lets the block be saved. This
// is why "B" itself appears in the expected names.
int32_t StopAtSecond(void* block, int32_t* continueFlag) {
  if (static_cast<TBlock*>(block)->NameUtf8() == "B") *continueFlag = 0;
  return 1;
}

// The result is a number in pointer form and must never be dereferenced. It works only with window
// hooks that do nothing but compare it or read its value.
TSysWinForm* FakeWindow(intptr_t n) { return reinterpret_cast<TSysWinForm*>(n); }

}  // namespace

// An entry is the pair of block and number. The repeated (a, 7) is dropped, while (b, 7) counts as
// new because its block differs, which leaves three entries.
TEST(SubsystemListsTest, WaitingProvidersAreListedOnceAndFoundByNumber) {
  TMacroBlock root{nullptr, "root", false};
  auto* a = new TBlock(&root, "A");
  auto* b = new TBlock(&root, "B");
  root.AddFuncProvider(a, 7);
  root.AddFuncProvider(b, 9);
  root.AddFuncProvider(a, 7);
  root.AddFuncProvider(b, 7);
  ASSERT_EQ(root.WaitingFuncProviders.size(), 3u);
  EXPECT_TRUE(root.FindFuncProvider(b, 7));
  EXPECT_FALSE(root.FindFuncProvider(a, 9));
  int32_t index = 0;
  EXPECT_TRUE(root.FindFuncProvider(9, &index));
  EXPECT_EQ(index, 1);
  // A failed search overwrites the index with -1 and does not leave the earlier 1 in place.
  EXPECT_FALSE(root.FindFuncProvider(11, &index));
  EXPECT_EQ(index, -1);
  root.WaitingFuncProviders.clear();  // the blocks hold no waiting items here
}

TEST(SubsystemListsTest, PanelsTakeFreeSlotsAndDropTrailingOnes) {
  TMacroBlock root{nullptr, "root", false};
  TTestPanel p1(nullptr, 1), p2(nullptr, 2), p3(nullptr, 3);
  root.AddBlockPanel(&p1);
  root.AddBlockPanel(&p2);
  // A panel already in the list is not added again.
  root.AddBlockPanel(&p1);
  EXPECT_EQ(root.PanelHelpers.Count, 2);
  root.RemoveBlockPanel(&p1);
  EXPECT_EQ(root.PanelHelpers.Count, 2);  // a hole in the middle stays
  // The new panel fills the hole at slot 0, so slots do not tell the order in which panels were
  // added.
  root.AddBlockPanel(&p3);
  EXPECT_EQ(root.PanelHelpers.GetItem(0), &p3);
  // Slot 1 is now the last one, so the count shrinks, unlike with the hole before.
  root.RemoveBlockPanel(&p2);
  EXPECT_EQ(root.PanelHelpers.Count, 1);
  root.RemoveBlockPanel(&p3);
  EXPECT_EQ(root.PanelHelpers.Count, 0);
}

TEST(SubsystemListsTest, PanelsFollowTheLayerOrderBottomLayerFirst) {
  TMacroBlock root{nullptr, "root", false};
  // The layer the subsystem was created with.
  const int32_t bottom = root.DefaultLayerId();
  const int32_t top = root.AddLayer("Top", false, 0);
  ASSERT_FALSE(root.LayerConfigs.empty());
  // Position 0 is the topmost layer.
  root.LayerConfigs[0]->Order = {top, bottom};
  root.CurrentConfig = 0;
  auto* onTop = new TBlock(&root, "OnTop");
  auto* low1 = new TBlock(&root, "Low1");
  auto* low2 = new TBlock(&root, "Low2");
  onTop->LayerId = top;
  low1->LayerId = bottom;
  low2->LayerId = bottom;
  // The sequences are mixed on purpose: panels go by the draw index of their block first and by
  // sequence second. So second, with 0, still comes after lowLate, with 5.
  TTestPanel topPanel(onTop, 1), lowLate(low1, 5), lowEarly(low1, 2), second(low2, 0),
      loose(nullptr, 9);
  for (TTestPanel* p : {&topPanel, &lowLate, &lowEarly, &second}) root.AddBlockPanel(p);
  root.SortBlockPanels();
  // The bottom layer is numbered first, with its blocks in child order, and the numbers run on
  // into the next layer up.
  EXPECT_EQ(low1->DrawIndex, 0);
  EXPECT_EQ(low2->DrawIndex, 1);
  EXPECT_EQ(onTop->DrawIndex, 2);
  std::vector<void*> order(root.PanelHelpers.Items, root.PanelHelpers.Items + 4);
  EXPECT_EQ(order, (std::vector<void*>{&lowEarly, &lowLate, &second, &topPanel}));

  // An out-of-range current index falls back to the first configuration.
  root.CurrentConfig = 42;
  root.LayerConfigs[0]->Order = {bottom, top};
  // Renumbers the blocks without sorting the panels. The reversed order puts the layer of OnTop at
  // the bottom, so its block now gets 0.
  root.AssignLayerOrder();
  EXPECT_EQ(onTop->DrawIndex, 0);
  EXPECT_EQ(low1->DrawIndex, 1);
  // The panels are locals, so they are taken out of the list before they go out of scope.
  for (TTestPanel* p : {&topPanel, &lowLate, &lowEarly, &second}) root.RemoveBlockPanel(p);
}

TEST(SubsystemListsTest, DraggingAndCaptionsCoverTheWholeTree) {
  // Windows are stand-in pointers; their captions come from their values.
  TFakeSubsystemWindows hooks;
  hooks.CaptionOf = [](TSysWinForm* window) {
    return "win" + std::to_string(reinterpret_cast<intptr_t>(window));
  };
  TMacroBlock root{nullptr, "root", false};
  auto* a = new TMacroBlock(&root, "A", false);
  // Its parent "A" gets no window, so the walks must pass through a subsystem without one to reach
  // this one.
  auto* nested = new TMacroBlock(a, "N", false);
  new TMacroBlock(&root, "Closed", false);
  root.Window = FakeWindow(1);
  nested->Window = FakeWindow(2);

  struct TCase {
    int32_t state;
    bool dragging;
  };
  for (const TCase& c : {TCase{0, false}, TCase{1, false}, TCase{3, true}, TCase{7, true},
                         TCase{8, true}, TCase{9, false}, TCase{10, true}}) {
    // Only the nested window is ever the dragging one, so a true result for the root comes from
    // the whole tree.
    hooks.DraggingWindow = nested->Window;
    hooks.DragState = c.state;
    EXPECT_EQ(root.AnyWindowDragging(), c.dragging) << c.state;
  }

  std::vector<std::pair<std::string, TSysWinForm*>> captions;
  root.ListWindowCaptions(captions);
  // "Closed" and "A" have no window and add no caption.
  ASSERT_EQ(captions.size(), 2u);
  EXPECT_EQ(captions[0].first, "win1");
  EXPECT_EQ(captions[1].second, nested->Window);
  root.Window = nullptr;
  nested->Window = nullptr;
}

TEST(SubsystemListsTest, ContextMenuItemsKeepWhatTheModelGave) {
  // Made with new so that the test can delete it at the end with a menu item still in the list.
  auto* root = new TMacroBlock(nullptr, "root", false);
  auto* b = new TBlock(root, "B");
  // An empty caption turns into "-", and a check state of 0 means the item has no check mark.
  // State 2 below gives one that is set.
  root->AddContextMenuItem("", true, 0, false, 1, nullptr, nullptr, b);
  TContextMenuConnRef ref;
  ref.BlockName = "B";
  ref.ConnId = 12;
  ref.PointIndex = 3;
  ref.VarName = "x";
  int32_t data = 0;
  TSubsystemMenuItem* item =
      root->AddContextMenuItem("Probe", false, 2, true, 44, &data, &ref, b);
  ASSERT_NE(root->ContextMenuItems, nullptr);
  ASSERT_EQ(root->ContextMenuItems->size(), 2u);
  EXPECT_EQ((*root->ContextMenuItems)[0]->Caption, "-");
  EXPECT_FALSE((*root->ContextMenuItems)[0]->HasCheck);
  EXPECT_EQ(item->Caption, "Probe");
  EXPECT_FALSE(item->Enabled);
  EXPECT_TRUE(item->HasCheck && item->Checked && item->Default);
  EXPECT_EQ(item->ItemId, 44);
  EXPECT_EQ(item->Data, &data);
  EXPECT_TRUE(item->ForConnection);
  EXPECT_EQ(item->Connection.ConnId, 12);
  EXPECT_EQ(item->Connection.VarName, "x");
  root->ClearContextMenuItems();
  // Clearing drops the list itself, so the pointer is null and not an empty list.
  EXPECT_EQ(root->ContextMenuItems, nullptr);
  // Items left over go with the subsystem (checked by the leak checker).
  root->AddContextMenuItem("Left", true, 1, false, 2, nullptr, nullptr, nullptr);
  delete root;
}

TEST(SubsystemListsTest, ResendEditModeSendsThePresentModeThroughTheEngineWalk) {
  TMacroBlock root{nullptr, "root", false};
  TFakeModelCallGate gate;
  gate.Succeeds = false;
  {
    root.ResendEditMode();  // no hook: nothing to reach, no crash
  }
  TRecordingModeHook hook;
  root.ResendEditMode();
  // The mode sent is the reverse of calculating: true for editing before this line, false after
  // it.
  gate.InCalcMode = true;
  root.ResendEditMode();
  // Two entries for three calls, because the first call came before the hook was installed.
  EXPECT_EQ(hook.Sent, (std::vector<std::pair<TBlock*, bool>>{{&root, true}, {&root, false}}));
}

TEST(SubsystemListsTest, SavingStateDescendsOnlyWhenAskedAndStopsWhenTold) {
  TFakeModelCallGate gate;
  gate.Succeeds = false;
  TMacroBlock root{nullptr, "root", false};
  auto* s = new TMacroBlock(&root, "S", false);
  new TBlock(s, "A");
  new TBlock(s, "B");
  new TBlock(s, "C");
  new TBlock(&root, "D");

  struct TCase {
    bool nested;
    TSnapShotFilter filter;
    std::vector<std::string> saved;
  };
  const TCase cases[] = {
      {false, nullptr, {"root"}},
      {true, nullptr, {"root", "S", "A", "B", "C", "D"}},
      {true, &StopAtSecond, {"root", "S", "A", "B"}},
  };
  for (const TCase& c : cases) {
    // Each case starts with an empty list, since saving adds to the one in the context.
    TBlockSnapShots list;
    TSnapShotSaveAux context;
    context.List = &list;
    context.Nested = c.nested;
    context.Filter = c.filter;
    root.CallSaveState(context);
    EXPECT_EQ(SavedNames(list), c.saved);
  }
}

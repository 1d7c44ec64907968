// Undo records that rearrange a subsystem: drawing order, selection groups,
// group edits and layers.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "editor/undo_arrangement_records.h"
#include "editor/undo_group_edit.h"
#include "editor/undo_layer_records.h"
#include "scheme/load_parameters.h"
#include "undo_test_scheme.h"

namespace {

class UndoArrangement : public ::testing::Test, public TUndoTestScheme {
 protected:
  UndoArrangement() {
    a = AddBlock("A", 10, 10);
    b = AddBlock("B", 100, 10);
    c = AddBlock("C", 200, 10);
    d = AddBlock("D", 300, 10);
    ab = Connect("A", "B", 50);
    cd = Connect("C", "D", 250);
    sub->CompileAllLinks();
  }
  // Expects a record with both images saved and the scheme still in its changed state. The first
  // assertion rejects a change that leaves no trace in the text, since undoing it would prove
  // nothing. It ends with the step undone, so a caller that needs the changed state must call
  // Redo.
  void Steps(std::unique_ptr<TUndoOperation> record, const std::string& before) {
    const std::string after = Text();
    ASSERT_NE(before, after);
    store.Add(std::move(record));
    store.Undo();
    EXPECT_EQ(before, Text());
    store.Redo();
    EXPECT_EQ(after, Text());
    store.Undo();
    EXPECT_EQ(before, Text());
  }
  TBlock* a;
  TBlock* b;
  TBlock* c;
  TBlock* d;
  TPlainConnection* ab;
  TPlainConnection* cd;
};

}  // namespace

TEST_F(UndoArrangement, DrawingOrderCommandsAreUndone) {
  struct Case {
    const char* name;
    bool toBack;
    const char* order;
  };
  for (const Case& k : {Case{"send to back", true, "B D A C "}, Case{"bring to front", false, "A C B D "}}) {
    SCOPED_TRACE(k.name);
    sub->DeselectAll();
    b->SetSelected(1); d->SetSelected(1);
    auto record = std::make_unique<TUndoSetOrder>(sub);
    // Saved before the selection marks are swapped below, while the order is still A B C D.
    record->SaveBefore(sub);
    // The listed objects go first: the selection to send back, the rest to
    // bring the selection to the front.
    TUndoOrderList list;
    if (k.toBack) {
      list.TakeSelected(sub);
    } else {
      // Swaps the marks 1 and 2, because TakeSelected gathers the objects marked 1. With B and D
      // selected the list becomes A, C, and putting those first leaves B and D at the end: A C B
      // D.
      for (TBlock* x = sub->FirstChild; x; x = x->Next) x->SetSelected(x->Selected == 1 ? 2 : 1);
      list.TakeSelected(sub);
    }
    list.Apply(sub);
    EXPECT_EQ(k.order, BlockOrder());
    record->SaveAfter(sub);
    store.Add(std::move(record));
    store.Undo();
    EXPECT_EQ("A B C D ", BlockOrder());
    store.Redo();
    EXPECT_EQ(k.order, BlockOrder());
    // Returns to A B C D, the order the next case starts from.
    store.Undo();
  }
}

// Listed objects come first in list order and the others follow in their old order: D and B are
// pulled ahead of A and C, while the unknown name X is passed over. Connections are matched by id
// in the same way, so cd gets ahead of ab and 999 matches nothing.
TEST_F(UndoArrangement, OrderListSkipsWhatIsGoneAndKeepsTheRestBehind) {
  TUndoOrderList list;
  list.Names = {"D", "X", "B"};
  list.Ids = {int32_t(cd->RuntimeId), 999};
  list.Count = 2;
  list.Apply(sub);
  EXPECT_EQ("D B A C ", BlockOrder());
  EXPECT_EQ(cd, sub->FirstConn);
}

TEST_F(UndoArrangement, GroupingIsUndoneWithoutRepaint) {
  a->SetSelected(1); b->SetSelected(1);
  auto record = std::make_unique<TUndoSelGroupChange>(sub);
  record->SaveBefore(sub);
  sub->SelectionGroups()->GroupSelection(sub);
  record->SaveAfter(sub);
  ASSERT_EQ(1, sub->SelectionGroups()->Count());
  store.Add(std::move(record));
  // Cleared here so that only updates caused by Undo and Redo are counted.
  host.WindowUpdates = 0;
  store.Undo();
  EXPECT_EQ(0, sub->SelectionGroups()->Count());
  store.Redo();
  EXPECT_EQ(1, sub->SelectionGroups()->Count());
  EXPECT_EQ(0, host.WindowUpdates);
}

TEST_F(UndoArrangement, GroupEditIsUndoneWithTheSelection) {
  a->SetSelected(1); cd->SetSelected(1);
  const std::string before = Text();
  auto record = std::make_unique<TUndoGroupEdit>(sub, false);
  record->SaveBefore(sub);
  a->X = 40;
  a->Options |= boNameHidden;
  ShiftUndoTestPoint(cd, 1, 20, 0);
  // This line is not selected, yet its shape has to come back too, as Steps compares the text of
  // the whole subsystem.
  ShiftUndoTestPoint(ab, 1, 0, 10);  // touches the selected A
  record->SaveAfter(sub);
  Steps(std::move(record), before);
  // Steps left the edit undone, so it is applied again before the selection is changed. The
  // following Undo must then bring back the recorded selection, not keep the current one.
  store.Redo();
  sub->DeselectAll();
  b->SetSelected(1);
  store.Undo();
  EXPECT_EQ(1, a->Selected);
  EXPECT_EQ(1, cd->Selected);
  EXPECT_NE(1, b->Selected);
}

TEST_F(UndoArrangement, GroupEditWithAMissingBlockStopsAtIt) {
  a->SetSelected(1); b->SetSelected(1);
  auto record = std::make_unique<TUndoGroupEdit>(sub, false);
  record->SaveBefore(sub);
  a->X = 41;
  b->X = 141;
  record->SaveAfter(sub);
  // Blocks are found by name, so the renamed B is missing for the record. A comes before it and
  // returns to 10, while B keeps 141 and a notice is raised.
  b->SetName("B2");
  record->Undo(true);
  EXPECT_EQ(10, a->X);
  EXPECT_EQ(141, b->X);
  EXPECT_NE(0u, sub->EditorFlags & efNotices);
  // The load context must be back at 0 even when the undo ends early.
  EXPECT_EQ(0, CurrentLoadContext());
}

// Each record reports its own code once for Undo and once for Redo, even where the images before
// and after are equal or were not saved at all.
TEST_F(UndoArrangement, RecordsSendTheirContentChangeCodes) {
  AddListener();
  auto order = std::make_unique<TUndoSetOrder>(sub);
  auto groups = std::make_unique<TUndoSelGroupChange>(sub);
  a->SetSelected(1);
  auto edit = std::make_unique<TUndoGroupEdit>(sub, false);
  edit->SaveBefore(sub);
  edit->SaveAfter(sub);
  auto layerIds = std::make_unique<TUndoSetLayerId>(sub, 1);
  auto layers = std::make_unique<TUndoChangeLayerData>(sub);
  layers->SaveBefore(sub);
  layers->SaveAfter(sub);
  struct Case {
    const char* name;
    TUndoOperation* record;
    int32_t code;
  };
  const Case cases[] = {{"order", order.get(), 3},      {"groups", groups.get(), 0},
                        {"group edit", edit.get(), 8},  {"layer ids", layerIds.get(), 3},
                        {"layer data", layers.get(), 4}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    gate.Codes.clear();
    k.record->Undo(true);
    k.record->Redo(true);
    EXPECT_EQ((std::vector<int32_t>{k.code, k.code}), gate.Codes);
  }
}

TEST_F(UndoArrangement, MergedLayersComeBackInOneStep) {
  const int32_t second = sub->AddLayer("L2", false, 0);
  const int32_t third = sub->AddLayer("L3", false, 0);
  const int32_t first = sub->Layers.front()->Id;
  b->LayerId = second;
  c->LayerId = third;
  cd->LayerId = third;
  const std::string before = Text();
  const int32_t merged[] = {second, third};
  // Built before the objects change layers, because the constructor itself collects those lying on
  // the merged layers: blocks B and C and the line cd, hence the counts 2 and 1.
  auto record = std::make_unique<TUndoCompressLayers>(sub, first, merged, 2);
  EXPECT_EQ(2, record->LayerIds->BlockCount);
  EXPECT_EQ(1, record->LayerIds->ConnCount);
  EXPECT_NE(1, b->Selected);  // the selection it used is gone again
  // The objects leave the two layers before these are deleted, and the after image is taken once
  // both steps are done.
  b->LayerId = c->LayerId = cd->LayerId = first;
  sub->DeleteLayer(second);
  sub->DeleteLayer(third);
  record->SaveAfter(sub);
  Steps(std::move(record), before);
  // Steps ended with an undo, so C is on its old layer under the same id and both deleted layers
  // exist again beside the first.
  EXPECT_EQ(third, c->LayerId);
  EXPECT_EQ(3u, sub->Layers.size());
}

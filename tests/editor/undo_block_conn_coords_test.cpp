// The undo step of moved blocks and connections: restoring positions and
// move permissions, merging arrow-key moves of one selection, finding the
// subsystem again, and the size of its images.

#include "editor/undo_block_conn_coords.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "editor/sys_undo_holder.h"
#include "editor/undo_operation_set.h"
#include "foundation/binary_values.h"
#include "scheme/block.h"
#include "scheme/connection.h"
#include "scheme/load_parameters.h"
#include "scheme/macro_block.h"
#include "undo_test_records.h"

namespace {

// A connection whose whole geometry is one number.
class TGeometryConnection : public TConnection {
 public:
  explicit TGeometryConnection(TMacroBlock* parent) : TConnection(parent) {}
  int32_t PointCount() const override { return 2; }
  bool SaveBin(TBaseIO* s, int32_t) override { return IOWriteInt(s, Geometry); }
  bool LoadBin(TBaseIO* s, int32_t, void*, TLoadParameters&) override {
    return IOReadInt(s, Geometry);
  }
  int32_t Geometry = 0;
};

class UndoCoords : public ::testing::Test {
 protected:
  UndoCoords() {
    host.Root = &root;
    sub = new TMacroBlock(&root, "Sub", false);
    a = new TBlock(sub, "A");
    b = new TBlock(sub, "B");
    c = new TBlock(sub, "C");
    conn = new TGeometryConnection(sub);
    store.SetSize(10);
  }
  // Moves the selected blocks and connections and records it.
  void Move(int32_t dx, int32_t dy, bool arrowKeys) {
    auto record = std::make_unique<TUndoChangeBlockConnCoords>(sub, arrowKeys);
    record->SaveBefore(sub);
    for (TBlock* block = sub->FirstChild; block; block = block->Next)
      if (block->Selected == 1) block->Moved(dx, dy, arrowKeys ? 2 : 1, 0);
    if (conn->Selected == 1) conn->Geometry += dx;
    record->SaveAfter(sub);
    store.Add(std::move(record));
  }
  std::string Positions() {
    std::string text;
    for (TBlock* block : {a, b, c})
      text += std::to_string(block->X) + "," + std::to_string(block->Y) + " ";
    return text + std::to_string(conn->Geometry);
  }
  TFakeUndoStoreHost host;
  TMacroBlock root{nullptr, std::string(), false};
  TMacroBlock* sub;
  TBlock* a;
  TBlock* b;
  TBlock* c;
  TGeometryConnection* conn;
  TSysUndoHolder store;
};

}  // namespace

TEST_F(UndoCoords, UndoAndRedoPutPositionsAndPermissionsBack) {
  a->SetSelected(1); b->SetSelected(1); conn->SetSelected(1);
  a->Options |= boPositionFixed;
  conn->Flags |= 0x08;
  auto record = std::make_unique<TUndoChangeBlockConnCoords>(sub, false);
  record->SaveBefore(sub);
  // Unlocked and moved in one step.
  a->Options &= ~boPositionFixed;
  conn->Flags &= ~0x08u;
  a->Moved(10, 5, 1, 0);
  b->Moved(10, 5, 1, 0);
  conn->Geometry = 7;
  record->SaveAfter(sub);
  store.Add(std::move(record));
  EXPECT_EQ(Positions(), "10,5 10,5 0,0 7");

  store.Undo();
  EXPECT_EQ(Positions(), "0,0 0,0 0,0 0");
  EXPECT_NE(a->Options & boPositionFixed, 0u);
  EXPECT_NE(conn->Flags & 0x08, 0u);
  EXPECT_EQ(host.WindowUpdates, 1);
  store.Redo();
  EXPECT_EQ(Positions(), "10,5 10,5 0,0 7");
  EXPECT_EQ(a->Options & boPositionFixed, 0u);
  EXPECT_EQ(conn->Flags & 0x08, 0u);
}

TEST_F(UndoCoords, ArrowKeyMovesOfOneSelectionBecomeOneStep) {
  a->SetSelected(1); b->SetSelected(1);
  Move(1, 0, true);
  Move(1, 0, true);
  Move(0, 1, true);
  ASSERT_EQ(store.Top, 1);
  ASSERT_NE(store.Items[0]->AsSet(), nullptr);
  EXPECT_EQ(store.Items[0]->AsSet()->Count(), 3);

  Move(5, 5, false);  // a mouse move: a step of its own
  EXPECT_EQ(store.Top, 2);
  Move(1, 0, true);  // arrow keys again, after a mouse step
  Move(1, 0, true);
  EXPECT_EQ(store.Top, 3);
  c->SetSelected(1);  // another selection
  Move(1, 0, true);
  EXPECT_EQ(store.Top, 4);
  EXPECT_EQ(Positions(), "10,6 10,6 1,0 0");

  store.Undo();
  store.Undo();
  store.Undo();
  EXPECT_EQ(Positions(), "2,1 2,1 0,0 0");
  store.Undo();  // the three merged moves at once
  EXPECT_EQ(Positions(), "0,0 0,0 0,0 0");
}

TEST_F(UndoCoords, ARecordWhoseSubsystemIsGoneOrNoSubsystemDoesNothing) {
  a->SetSelected(1);
  Move(3, 3, false);
  sub->SetName("Other");
  store.Undo();
  EXPECT_EQ(a->X, 3);  // no subsystem under the recorded name
  sub->SetName("Sub");
  store.Redo();
  store.Undo();
  EXPECT_EQ(a->X, 0);

  // A full name that leads to a block that is no subsystem.
  TUndoChangeBlockConnCoords onPlain(sub, false);
  onPlain.SaveBefore(sub);
  a->Moved(9, 0, 1, 0);
  onPlain.Path = a->GetFullName();
  onPlain.Undo(true);
  EXPECT_EQ(a->X, 9);
  onPlain.Path = sub->GetFullName();
  onPlain.Undo(true);
  EXPECT_EQ(a->X, 0);

  // Without a loaded scheme nothing is found.
  host.Root = nullptr;
  store.Redo();
  EXPECT_EQ(a->X, 0);
}

TEST_F(UndoCoords, AStepWithoutAnImageChangesNothing) {
  a->SetSelected(1);
  auto record = std::make_unique<TUndoChangeBlockConnCoords>(sub, false);
  record->SaveBefore(sub);
  a->Moved(4, 0, 1, 0);
  record->SaveAfter(sub);
  record->HasBefore = false;
  record->ImageBefore.clear();
  record->Undo(true);
  EXPECT_EQ(a->X, 4);
  EXPECT_FALSE(record->CanMergeWith(*record));
}

TEST_F(UndoCoords, AConnectionThatIsGoneEndsTheApply) {
  a->SetSelected(1); conn->SetSelected(1);
  Move(2, 0, false);
  delete conn;
  conn = new TGeometryConnection(sub);  // another id
  store.Undo();
  EXPECT_EQ(a->X, 0);  // blocks come first and stay restored
  EXPECT_EQ(conn->Geometry, 0);
}

TEST_F(UndoCoords, ImagesGrowWithTheSelectionNotWithTheSubsystem) {
  a->SetSelected(1);
  TUndoChangeBlockConnCoords small(sub, true);
  small.SaveBefore(sub);
  for (int i = 0; i < 500; ++i) new TBlock(sub, "X" + std::to_string(i));
  TUndoChangeBlockConnCoords large(sub, true);
  large.SaveBefore(sub);
  EXPECT_EQ(small.ImageBefore.size(), large.ImageBefore.size());
  EXPECT_TRUE(small.CanMergeWith(large));
  b->SetSelected(1);
  TUndoChangeBlockConnCoords two(sub, true);
  two.SaveBefore(sub);
  EXPECT_GT(two.ImageBefore.size(), small.ImageBefore.size());
  EXPECT_FALSE(small.CanMergeWith(two));
  TUndoChangeBlockConnCoords notMergeable(sub, false);
  notMergeable.SaveBefore(sub);
  EXPECT_EQ(notMergeable.Kind(), 0);
  EXPECT_FALSE(two.CanMergeWith(notMergeable));
}

TEST_F(UndoCoords, ConnectionsAttachedToTheSelectionComeBackWithIt) {
  // The point method reshapes a connection that is not selected when one
  // of its ends lies on a moved block.
  a->SetSelected(1);
  a->AddConnListEntry(conn, false, nullptr);
  auto record = std::make_unique<TUndoChangeBlockConnCoords>(sub, false);
  record->SaveBefore(sub);
  a->Moved(5, 0, 1, 0);
  conn->Geometry = 7;
  record->SaveAfter(sub);
  store.Add(std::move(record));
  store.Undo();
  EXPECT_EQ(Positions(), "0,0 0,0 0,0 0");
  store.Redo();
  EXPECT_EQ(Positions(), "5,0 0,0 0,0 7");
  // Without the link the connection is no part of the step; with it, it is
  // kept but is no part of the selection arrow-key steps merge by.
  a->ClearConnList();
  TUndoChangeBlockConnCoords unlinked(sub, true);
  unlinked.SaveBefore(sub);
  TUndoChangeBlockConnCoords linked(sub, true);
  a->AddConnListEntry(conn, false, nullptr);
  linked.SaveBefore(sub);
  EXPECT_GT(linked.ImageBefore.size(), unlinked.ImageBefore.size());
  EXPECT_TRUE(unlinked.CanMergeWith(linked));
}

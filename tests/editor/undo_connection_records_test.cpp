// Undo records of connections and buses: edits, changes of all connections,
// additions and deletions are undone and redone, compared through the
// scheme's text form, and the drawing order and ids come back as they were.

#include "editor/undo_connection_records.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "editor/undo_block_conn_coords.h"
#include "editor/undo_del_objects.h"
#include "undo_test_scheme.h"

namespace {

class UndoConnectionRecords : public ::testing::Test, public TUndoTestScheme {
 protected:
  UndoConnectionRecords() {
    AddBlock("A", 10, 10);
    AddBlock("B", 100, 10);
    AddBlock("C", 200, 10);
    ab = Connect("A", "B", 50);
    bc = Connect("B", "C", 150);
    bus = AddBus(0, 300, 200);
    onBus = ConnectToBus("C", bus, 220, 200);
    sub->CompileAllLinks();
  }
  // Adds the record, then checks undo, redo and undo again.
  void CheckSteps(std::unique_ptr<TUndoOperation> record, const std::string& before) {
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
  TPlainConnection* ab;
  TPlainConnection* bc;
  TBus* bus;
  TPlainConnection* onBus;
};

}  // namespace

TEST_F(UndoConnectionRecords, EditOfAConnectionIsUndoneAndRedone) {
  const std::string before = Text();
  auto record = std::make_unique<TUndoEditConnection>(sub, bc->RuntimeId);
  record->SaveBefore(bc);
  ShiftUndoTestPoint(bc, 1, 30, 0);
  bc->Flags |= cfOff;
  record->SaveAfter(bc);
  CheckSteps(std::move(record), before);
}

TEST_F(UndoConnectionRecords, BusEditAlsoRestoresTheConnectionsAttachedToIt) {
  const std::string before = Text();
  auto record = std::make_unique<TUndoEditConnection>(sub, bus->RuntimeId);
  record->SaveBefore(bus);
  bus->SetBusName("Other");
  // The connection on the bus follows the bus edit.
  ShiftUndoTestPoint(onBus, 0, 40, 0);
  ShiftUndoTestPoint(onBus, 1, 40, 0);
  record->SaveAfter(bus);
  CheckSteps(std::move(record), before);
}

TEST_F(UndoConnectionRecords, MovingABusTakesTheConnectionsOnItIntoTheStep) {
  const std::string before = Text();
  bus->SetSelected(1);
  auto record = std::make_unique<TUndoChangeBlockConnCoords>(sub, false);
  record->SaveBefore(sub);
  ShiftUndoTestPoint(bus, 0, 0, 30);
  ShiftUndoTestPoint(bus, 1, 0, 30);
  // The end on the bus goes along; the connection itself is not selected.
  ShiftUndoTestPoint(onBus, 1, 0, 30);
  record->SaveAfter(sub);
  bus->SetSelected(0);
  CheckSteps(std::move(record), before);
}

TEST_F(UndoConnectionRecords, ChangeOfAllConnectionsRemovesAndRecreatesThem) {
  const std::string before = Text();
  auto record = std::make_unique<TUndoChangeConnData>(sub);
  record->SaveBefore(sub);
  delete ab;
  Connect("C", "A", 90);
  record->SaveAfter(sub);
  CheckSteps(std::move(record), before);
}

// A record whose image could not be written leaves the connections alone
// instead of wiping them.
TEST_F(UndoConnectionRecords, RecordsWithoutAnImageTouchNothing) {
  auto change = std::make_unique<TUndoChangeConnData>(sub);
  change->SaveAfter(sub);  // no image before
  auto edit = std::make_unique<TUndoEditConnection>(sub, ab->RuntimeId);
  auto del = std::make_unique<TUndoDelConnection>(sub, ab);
  del->HasImage = false;
  del->Image.clear();
  const std::string text = Text();
  change->Undo(true);
  edit->Undo(true);
  edit->Redo(true);
  del->Undo(true);
  EXPECT_EQ(text, Text());
}

TEST_F(UndoConnectionRecords, DeletedConnectionComesBackAtItsPlace) {
  struct Case {
    const char* name;
    int index;  // of the deleted connection in the drawing order
  };
  for (const Case& k : {Case{"first", 0}, Case{"middle", 1}, Case{"last", 3}}) {
    SCOPED_TRACE(k.name);
    TConnection* victim = sub->FirstConn;
    for (int i = 0; i < k.index; ++i) victim = victim->Next;
    const std::string order = ConnOrder();
    const std::string before = Text();
    auto record = std::make_unique<TUndoDelConnection>(sub, victim);
    EXPECT_EQ(k.index == 0, record->PrevId == record->Id);
    delete victim;
    CheckSteps(std::move(record), before);
    EXPECT_EQ(order, ConnOrder());
  }
}

TEST_F(UndoConnectionRecords, RecreatedConnectionTakesTheNextFreeIdWhenItsOwnIsTaken) {
  const int32_t id = ab->RuntimeId;
  auto record = std::make_unique<TUndoDelConnection>(sub, ab);
  delete ab;
  TPlainConnection* other = Connect("A", "C", 70);
  other->RuntimeId = id;
  store.Add(std::move(record));
  store.Undo();
  // It was first in the drawing order and comes back first.
  TConnection* back = sub->FirstConn;
  ASSERT_NE(other, back);
  EXPECT_NE(id, int32_t(back->RuntimeId));
  EXPECT_EQ(other, sub->FindConnById(id));
  // Redo deletes the connection that came back, not the one with the old id.
  const int32_t backId = back->RuntimeId;
  store.Redo();
  EXPECT_EQ(other, sub->FindConnById(id));
  EXPECT_EQ(nullptr, sub->FindConnById(backId));
}

TEST_F(UndoConnectionRecords, RedoneAdditionIsAppendedAtTheEnd) {
  const std::string before = Text();
  TPlainConnection* added = Connect("C", "A", 120);
  CheckSteps(std::make_unique<TUndoAddConnection>(sub, added), before);
  TPlainConnection* later = Connect("A", "C", 80);
  store.Redo();
  EXPECT_EQ(later, sub->LastConn->Prev);
  EXPECT_EQ(1, sub->LastConn->GetKind());
}

TEST_F(UndoConnectionRecords, RecordsSendTheirContentChangeCodes) {
  AddListener();
  auto edit = std::make_unique<TUndoEditConnection>(sub, ab->RuntimeId);
  edit->SaveBefore(ab);
  edit->SaveAfter(ab);
  auto change = std::make_unique<TUndoChangeConnData>(sub);
  change->SaveBefore(sub);
  change->SaveAfter(sub);
  struct Case {
    const char* name;
    TUndoOperation* record;
    std::vector<int32_t> codes;  // undo, then redo
  };
  auto add = std::make_unique<TUndoAddConnection>(sub, bc);
  auto del = std::make_unique<TUndoDelConnection>(sub, onBus);
  const Case cases[] = {
      {"edit", edit.get(), {5, 5}},
      {"all connections", change.get(), {5, 5}},
      {"addition", add.get(), {7, 6}},
      {"deletion", del.get(), {6, 7}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    gate.Codes.clear();
    k.record->Undo(true);
    k.record->Redo(true);
    EXPECT_EQ(k.codes, gate.Codes);
  }
}

// Deleting, undoing and redoing in mixed orders: every record finds its
// objects by name and id, never by a pointer kept from before.
TEST_F(UndoConnectionRecords, MixedDeletionsUndosAndRedosLeaveNoDanglingReference) {
  // Deletes the object the way the window does: selected, then removed.
  auto deleteOne = [&](TBlock* block, TConnection* conn) {
    sub->DeselectAll();
    if (block) block->SetSelected(1);
    if (conn) conn->SetSelected(1);
    sub->DeleteSelectedFast();
    sub->CompileAllLinks();
  };
  const std::string s0 = Text();
  store.Add(std::make_unique<TUndoDelConnection>(sub, bc));
  deleteOne(nullptr, bc);
  const std::string s1 = Text();
  TBlock* b = sub->FindBlockByName("B");
  store.Add(std::make_unique<TUndoDelObjects>(nullptr, b, nullptr));
  deleteOne(b, nullptr);
  const std::string s2 = Text();
  store.Add(std::make_unique<TUndoDelObjects>(nullptr, nullptr, bus));
  deleteOne(nullptr, bus);
  const std::string s3 = Text();
  store.Undo();
  store.Undo();
  EXPECT_EQ(s1, Text());
  store.Redo();
  EXPECT_EQ(s2, Text());
  store.Undo();
  store.Undo();
  EXPECT_EQ(s0, Text());
  store.Redo();
  store.Redo();
  store.Redo();
  EXPECT_EQ(s3, Text());
  store.Undo();
  store.Undo();
  store.Undo();
  EXPECT_EQ(s0, Text());
  // A new deletion after undoing drops the redo part with its images.
  TBlock* a = sub->FindBlockByName("A");
  store.Add(std::make_unique<TUndoDelObjects>(nullptr, a, nullptr));
  deleteOne(a, nullptr);
  EXPECT_FALSE(store.CanRedo());
  store.Undo();
  EXPECT_EQ(s0, Text());
}

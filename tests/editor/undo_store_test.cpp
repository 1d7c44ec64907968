// The program's undo store: pushing, the bounded history, merging by kind
// and on request, the flags and the pending list, and the composite records.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "editor/sys_undo_holder.h"
#include "editor/undo_double_operation.h"
#include "editor/undo_operation_set.h"
#include "undo_test_records.h"

namespace {

// Drives a store of its own with records that write to a shared log, then compares the log and the
// layout of the store with what is expected. In the log "undo A +" is an undo with redraw, "undo A
// -" one without, and "~A" the destruction of the record, which shows when the store let go of it.
// The fake host counts window updates, refreshes and model compiles. The last tests use the
// composite records directly, without the store.
class UndoStore : public ::testing::Test {
 protected:
  void SetUp() override { store.SetSize(10); }
  // With the default kind 0 a record never merges by kind, so plain records take a place each
  // unless one of the join flags is set.
  std::unique_ptr<TLoggedUndoRecord> Record(const std::string& name, int32_t kind = 0,
                                            bool mergeable = false) {
    auto r = std::make_unique<TLoggedUndoRecord>(log, name, kind);
    r->Mergeable = mergeable;
    return r;
  }
  // The number of records stored at each place up to Top.
  std::vector<int32_t> Shape() const {
    std::vector<int32_t> shape;
    for (int32_t i = 0; i < store.Top; ++i) {
      TUndoOperation* item = store.Items[static_cast<size_t>(i)].get();
      shape.push_back(item->AsSet() ? item->AsSet()->Count() : 1);
    }
    return shape;
  }
  // Declared before the store and so destroyed after it: records still held by the store write
  // their "~" lines here when they go.
  std::vector<std::string> log;
  TFakeUndoStoreHost host;
  TSysUndoHolder store;
};

}  // namespace

// With room for three, adding D pushes out A. The fourth undo finds nothing and leaves no line in
// the log.
TEST_F(UndoStore, AFullHistoryDropsItsOldestRecord) {
  store.SetSize(3);
  for (const char* name : {"A", "B", "C", "D"}) store.Add(Record(name));
  EXPECT_EQ(log, std::vector<std::string>{"~A"});
  EXPECT_EQ(store.Top, 3);
  log.clear();
  store.Undo();
  store.Undo();
  store.Undo();
  store.Undo();  // nothing left
  EXPECT_EQ(log, (std::vector<std::string>{"undo D +", "undo C +", "undo B +"}));
  EXPECT_FALSE(store.CanUndo());
}

// Two undos leave only A below Top. Adding D destroys B and C before it takes the place after A,
// so Top ends at 2.
TEST_F(UndoStore, AddingDropsTheRedoPart) {
  for (const char* name : {"A", "B", "C"}) store.Add(Record(name));
  store.Undo();
  store.Undo();
  EXPECT_TRUE(store.CanRedo());
  log.clear();
  store.Add(Record("D"));
  EXPECT_EQ(log, (std::vector<std::string>{"~B", "~C"}));
  EXPECT_FALSE(store.CanRedo());
  EXPECT_EQ(store.Top, 2);
  log.clear();
  store.Redo();  // nothing to redo
  EXPECT_TRUE(log.empty());
  store.Undo();
  store.Redo();
  EXPECT_EQ(log, (std::vector<std::string>{"undo D +", "redo D +"}));
  EXPECT_EQ(store.Top, 2);
}

// Kind 0 matches nothing, not even another 0. Kind -1 matches every kind but 0, and the rest match
// only their equals.
TEST(UndoKinds, MatchTable) {
  struct TCase {
    int32_t A, B;
    bool Match;
  };
  const TCase cases[] = {{0, 0, false}, {0, 1, false}, {0, -1, false}, {-1, 0, false},
                         {1, 1, true},  {-1, 2, true}, {2, -1, true},  {-1, -1, true},
                         {1, 2, false}, {7, 7, true}};
  for (const TCase& c : cases)
    EXPECT_EQ(TSysUndoHolder::UndoKindsMatch(c.A, c.B), c.Match) << c.A << "," << c.B;
}

TEST_F(UndoStore, MergeDecisions) {
  struct TCase {
    const char* Name;
    int32_t TopKind;
    bool TopMergeable;
    bool TopKeepOpen;
    int32_t NewKind;
    bool NewJoinPrevious;
    bool MergeEnabled;
    bool Merged;
  };
  // A merge by kind needs matching kinds and the consent of the record on top; the new one is left
  // unmergeable in all rows and still merges. Either join flag forces a merge whatever the kinds
  // are, but with merging switched off even that has no effect.
  const TCase cases[] = {
      {"same kind, mergeable", 1, true, false, 1, false, true, true},
      {"same kind, refused", 1, false, false, 1, false, true, false},
      {"kind 0 never by kind", 0, true, false, 0, false, true, false},
      {"any kind with -1", -1, true, false, 3, false, true, true},
      {"other kinds", 1, true, false, 2, false, true, false},
      {"top keeps open", 0, false, true, 0, false, true, true},
      {"new joins previous", 0, false, false, 0, true, true, true},
      {"merging off, by kind", 1, true, false, 1, false, false, false},
      {"merging off, even forced", 0, false, true, 0, true, false, false},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    // Also empties the store, so each case starts without the records of the one before.
    store.SetSize(10);
    store.MergeEnabled = c.MergeEnabled;
    auto top = Record("T", c.TopKind, c.TopMergeable);
    top->KeepOpenFlag = c.TopKeepOpen;
    store.Add(std::move(top));
    auto next = Record("R", c.NewKind);
    next->JoinPreviousFlag = c.NewJoinPrevious;
    store.Add(std::move(next));
    // A merge leaves one place holding a set of two, no merge leaves two places of one record.
    const std::vector<int32_t> expected =
        c.Merged ? std::vector<int32_t>{2} : std::vector<int32_t>{1, 1};
    EXPECT_EQ(Shape(), expected);
  }
}

TEST_F(UndoStore, RecordsOfOneKindMergeIntoOneStepUndoneTogether) {
  store.Add(Record("X"));
  store.Add(Record("A", 1, true));
  store.Add(Record("B", 1, true));
  store.Add(Record("C", 1, true));
  ASSERT_EQ(Shape(), (std::vector<int32_t>{1, 3}));
  // The set made by the store answers with the kind of its first member, here 1, which is how C
  // could still join after A and B had been merged.
  TUndoOperationSet* set = store.Items[1]->AsSet();
  EXPECT_TRUE(set->MergeAsFirst);
  EXPECT_EQ(set->Kind(), 1);
  log.clear();
  store.Undo();
  EXPECT_EQ(log, (std::vector<std::string>{"undo C +", "undo B +", "undo A +"}));
  EXPECT_EQ(store.Top, 1);
  log.clear();
  store.Redo();
  EXPECT_EQ(log, (std::vector<std::string>{"redo A +", "redo B +", "redo C +"}));
}

TEST_F(UndoStore, TheSetLimitBoundsOnlyMergesByKind) {
  store.Add(Record("first", 1, true));
  // Starts at 1 because the first record is already stored, so the set ends up exactly at the
  // limit.
  for (int i = 1; i < TSysUndoHolder::kMaxKindMergedRecords; ++i) store.Add(Record("m", 1, true));
  ASSERT_EQ(Shape(), std::vector<int32_t>{TSysUndoHolder::kMaxKindMergedRecords});
  store.Add(Record("by kind", 1, true));
  EXPECT_EQ(Shape(), (std::vector<int32_t>{500, 1}));

  store.Clear();
  store.Add(Record("first", 1, true));
  for (int i = 1; i < 500; ++i) store.Add(Record("m", 1, true));
  auto forced = Record("forced", 1, true);
  forced->JoinPreviousFlag = true;
  store.Add(std::move(forced));
  // A forced join ignores the limit: the 501st record goes into the full set, where one joining by
  // kind alone had to start a new place.
  EXPECT_EQ(Shape(), std::vector<int32_t>{501});
}

// The set takes over the wish of the record added last. A lets B in, B lets C in, and C asks for
// nothing, so D gets a place of its own.
TEST_F(UndoStore, AMergedSetStaysOpenOnlyWhileItsNewestRecordAsks) {
  auto a = Record("A");
  a->KeepOpenFlag = true;
  store.Add(std::move(a));
  auto b = Record("B");
  b->KeepOpenFlag = true;
  store.Add(std::move(b));  // forced, and B asks for the next one as well
  store.Add(Record("C"));   // forced by the open set; C closes it
  store.Add(Record("D"));
  EXPECT_EQ(Shape(), (std::vector<int32_t>{3, 1}));
}

TEST_F(UndoStore, ARecordRefusingSuccessorsDropsNewRecords) {
  auto a = Record("A");
  a->Refuses = true;
  store.Add(std::move(a));
  store.Add(Record("B"));
  EXPECT_EQ(Shape(), std::vector<int32_t>{1});
  EXPECT_EQ(log, std::vector<std::string>{"~B"});
}

TEST_F(UndoStore, DiscardNextDropsExactlyOneRecord) {
  store.DiscardNext = true;
  store.Add(Record("A"));
  EXPECT_FALSE(store.DiscardNext);
  store.Add(Record("B"));
  EXPECT_EQ(log, std::vector<std::string>{"~A"});
  EXPECT_EQ(store.Top, 1);
}

// Suspending affects only what is offered meanwhile: A and B are destroyed at once, while P waits
// and is stored after the flag is cleared.
TEST_F(UndoStore, SuspendAllDropsRecordsAndKeepsThePendingList) {
  store.AddPending(Record("P"));
  store.SuspendAll = true;
  store.Add(Record("A"));
  store.Add(Record("B"));
  EXPECT_EQ(log, (std::vector<std::string>{"~A", "~B"}));
  EXPECT_EQ(store.Top, 0);
  EXPECT_EQ(store.Pending.size(), 1u);
  store.SuspendAll = false;
  store.Add(nullptr);  // a null record flushes the pending list alone
  EXPECT_EQ(store.Top, 1);
  EXPECT_TRUE(store.Pending.empty());
}

// A is stored first and the pending records after it, in the order they were added. Undo runs from
// the newest, so P2 comes first and A last.
TEST_F(UndoStore, PendingRecordsFollowTheFlushingRecordInOrder) {
  store.AddPending(Record("P1"));
  store.AddPending(Record("P2"));
  EXPECT_EQ(store.Top, 0);
  store.Add(Record("A"));
  ASSERT_EQ(store.Top, 3);
  log.clear();
  store.Undo();
  store.Undo();
  store.Undo();
  EXPECT_EQ(log, (std::vector<std::string>{"undo P2 +", "undo P1 +", "undo A +"}));
}

// Clear drops the stored records but keeps the capacity and the pending P, which is why P is
// stored after B later on. A size of 0 drops everything, the pending list included, and switches
// the store off.
TEST_F(UndoStore, SizeAndClear) {
  store.Add(Record("A"));
  store.AddPending(Record("P"));
  store.Clear();
  EXPECT_EQ(log, std::vector<std::string>{"~A"});
  EXPECT_TRUE(store.Enabled());
  EXPECT_EQ(store.Capacity, 10);
  EXPECT_EQ(store.Top, 0);

  store.Add(Record("B"));  // stores B, then the pending P
  log.clear();
  store.SetSize(0);
  EXPECT_EQ(log, (std::vector<std::string>{"~B", "~P"}));
  EXPECT_FALSE(store.Enabled());
  EXPECT_FALSE(store.CanUndo());
  EXPECT_FALSE(store.CanRedo());
  // Switched off, a record offered anyway is not kept.
  log.clear();
  store.Add(Record("C"));
  EXPECT_EQ(log, std::vector<std::string>{"~C"});
  store.SetSize(2);
  EXPECT_TRUE(store.Enabled());
  EXPECT_EQ(store.Top, 0);
}

TEST_F(UndoStore, TheMainWindowFollowsEveryChange) {
  store.Add(Record("A"));
  store.Add(Record("B", 1, true));
  store.Add(Record("C", 1, true));  // merged
  store.Undo();
  store.Redo();
  // Three adds, one undo and one redo; the add that merged C into B counts like the others.
  EXPECT_EQ(host.Updates, 5);
}

TEST_F(UndoStore, ARecordOfferedWhileAnotherIsUndoneIsDropped) {
  // A model answering the undo's notices with a record of its own: it must
  // not land on the place of the record being undone.
  class TReentrantRecord : public TLoggedUndoRecord {
   public:
    TReentrantRecord(std::vector<std::string>& log, TSysUndoHolder& store)
        : TLoggedUndoRecord(log, "R"), store_(store), log_(log) {}
    void Undo(bool redraw) override {
      // Runs while the store is in the middle of its own Undo. The record offered here is
      // destroyed before R writes its line, hence the order in the log.
      store_.Add(std::make_unique<TLoggedUndoRecord>(log_, "inner"));
      TLoggedUndoRecord::Undo(redraw);
    }

   private:
    TSysUndoHolder& store_;
    std::vector<std::string>& log_;
  };
  store.Add(std::make_unique<TReentrantRecord>(log, store));
  store.Undo();
  EXPECT_EQ(log, (std::vector<std::string>{"~inner", "undo R +"}));
  // R is still in its place and can be redone, so the refused record did not cut off the redo
  // part.
  EXPECT_TRUE(store.CanRedo());
  store.Add(Record("next"));  // usable again afterwards
  EXPECT_EQ(store.Top, 1);
}

// ---------------------------------------------------------------- composites

TEST_F(UndoStore, ADoubleRecordRunsItsHalvesInReverseAndRedrawsOnlyTheLast) {
  TUndoDoubleOperation pair(Record("First"), Record("Second"));
  pair.Undo(true);
  pair.Redo(true);
  pair.Undo(false);
  EXPECT_EQ(log, (std::vector<std::string>{"undo Second -", "undo First +", "redo First -",
                                           "redo Second +", "undo Second -", "undo First -"}));
  // With a single half that half is also the last to run, so it receives the redraw request
  // itself.
  TUndoDoubleOperation half(Record("Only"), nullptr);
  half.Undo(true);
  EXPECT_EQ(log.back(), "undo Only +");
  EXPECT_EQ(pair.Kind(), 0);
}

TEST_F(UndoStore, ASetThatRefreshesOnceRunsItsMembersWithoutRedraw) {
  struct TCase {
    bool RefreshOnce;
    bool Redraw;
    const char* MemberMark;
    int Refreshes;
  };
  // With RefreshOnce the members always run without redraw, and the set makes one refresh of its
  // own if redraw was asked for. Without it the request is passed on to the members unchanged.
  const TCase cases[] = {{true, true, " -", 1},
                         {true, false, " -", 0},
                         {false, true, " +", 0},
                         {false, false, " -", 0}};
  for (const TCase& c : cases) {
    // Gives two digits, for example "10" for RefreshOnce set and Redraw not set.
    SCOPED_TRACE(std::to_string(c.RefreshOnce) + std::to_string(c.Redraw));
    log.clear();
    host.Refreshes = 0;
    TUndoOperationSet set(0, false);
    set.Add(Record("A"));
    set.Add(Record("B"));
    set.RefreshOnce = c.RefreshOnce;
    set.Undo(c.Redraw);
    EXPECT_EQ(log[0], std::string("undo B") + c.MemberMark);
    EXPECT_EQ(log[1], std::string("undo A") + c.MemberMark);
    EXPECT_EQ(host.Refreshes, c.Refreshes);
  }
}

TEST_F(UndoStore, SetsAnswerTheirKindThroughTheFirstMemberOnlyWhenMergedByTheStore) {
  // The second argument says whether the set answers through its first member. Here it is false,
  // so the set has kind 0 and refuses to merge, although its member has kind 1 and is mergeable.
  TUndoOperationSet editorSet(2, false);
  editorSet.Add(Record("A", 1, true));
  EXPECT_EQ(editorSet.Kind(), 0);
  EXPECT_FALSE(editorSet.CanMergeWith(*Record("B", 1)));

  // Without a first member there is nobody to ask, so the answers are kind 0 and no merge.
  TUndoOperationSet empty(2, true);
  EXPECT_EQ(empty.Kind(), 0);
  EXPECT_FALSE(empty.CanMergeWith(*Record("B", 1)));

  TUndoOperationSet merged(2, true);
  merged.Add(Record("A", 1, true));
  merged.AddFirst(Record("Z", 2));
  EXPECT_EQ(merged.Kind(), 2);  // the new first member answers
}

// The set has no members, so the count comes from the set itself. Redo compiles nothing while no
// compilers are loaded; once they are, undo compiles once even without redraw.
TEST_F(UndoStore, ASetCompilesModelsOnlyWhenCompilersAreLoaded) {
  TUndoOperationSet set(0, false);
  set.CompileModels = true;
  set.Redo(true);
  EXPECT_EQ(host.Compiles, 0);
  host.CompilersLoaded = true;
  set.Undo(false);
  EXPECT_EQ(host.Compiles, 1);
}

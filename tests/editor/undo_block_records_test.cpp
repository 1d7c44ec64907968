// Undo records of blocks: deleting, adding, pasting and editing blocks are
// undone and redone, the scheme's text form compared before and after.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "editor/undo_add_block.h"
#include "editor/undo_del_objects.h"
#include "editor/undo_edit_block.h"
#include "editor/undo_merge.h"
#include "editor/undo_record_support.h"
#include "foundation/local_mem_io.h"
#include "scheme/class_filters_list.h"
#include "scheme/macro_block.h"
#include "scheme/load_parameters.h"
#include "scheme_files/subsystem_binary_reader.h"
#include "scheme_files/subsystem_binary_writer.h"
#include "tests/common/fake_scheme_program_services.h"
#include "tests/common/link_snapshot.h"
#include "tests/scheme/filter_state_ids.h"
#include "undo_test_scheme.h"
#include "variables/struct_var.h"
#include "variables/var_factory.h"

namespace {

// Small scheme the tests start from: blocks A, B and C in a row, connections A-B and B-C, and a
// connection from C to a bus. A therefore has one connection, B has two, and C is tied to both a
// block and the bus. Links are compiled at the end of the constructor, so a test can take its
// "before" text at once.
class TBlockUndoScene : public TUndoTestScheme {
 public:
  TBlockUndoScene() {
    a = AddBlock("A", 10, 10);
    b = AddBlock("B", 100, 10);
    c = AddBlock("C", 200, 10);
    ab = Connect("A", "B", 50);
    bc = Connect("B", "C", 150);
    bus = AddBus(0, 300, 200);
    onBus = ConnectToBus("C", bus, 220, 200);
    sub->CompileAllLinks();
  }
  // Records with `make`, edits with `edit`, then checks that undo, redo
  // and undo again give the texts before and after.
  void CheckUndoRedo(const std::function<std::unique_ptr<TUndoOperation>()>& make,
                     const std::function<void()>& edit) {
    const std::string before = Text();
    // The record is made before the edit runs, because a deletion has to be recorded while its
    // objects still exist.
    std::unique_ptr<TUndoOperation> record = make();
    edit();
    sub->CompileAllLinks();
    const std::string after = Text();
    // Guards the comparisons below: if the edit changed nothing, both texts would be equal and
    // every later check would pass without proving anything.
    ASSERT_NE(before, after);
    store.Add(std::move(record));
    store.Undo();
    EXPECT_EQ(before, Text());
    store.Redo();
    EXPECT_EQ(after, Text());
    // The second undo works on what the first undo and the redo left behind, so a record that held
    // on to objects of the original scene would fail here.
    store.Undo();
    EXPECT_EQ(before, Text());
  }
  // These pointers hold only until a test deletes the object. What an undo or redo brings back has
  // to be looked up again by name, as the tests do with FindBlockByName.
  TBlock* a;
  TBlock* b;
  TBlock* c;
  TPlainConnection* ab;
  TPlainConnection* bc;
  TBus* bus;
  TPlainConnection* onBus;
};

// The scene is a base class of its own, so that table tests can build a new one for each case as a
// local variable. Those tests use other suite names, since googletest does not let TEST and TEST_F
// share one.
class UndoBlockRecords : public ::testing::Test, public TBlockUndoScene {};

}  // namespace

// Each deletion mode: the objects come back at their places in the drawing
// order, with the connections the deletion changed.
TEST(UndoBlockRecordsTable, DeletionsAreUndoneAndRedone) {
  // The mode picks which constructor argument of TUndoDelObjects is filled: one block, one
  // connection (a bus counts as one), or the subsystem, whose selected objects are then taken.
  enum TMode { kSingleBlock, kSingleConn, kSelection };
  struct Case {
    const char* name;
    // Selection is used in the single modes too, because the deletion itself is done by
    // DeleteSelectedFast. The record and the deletion thus cover the same objects.
    std::function<void(TBlockUndoScene&)> select;  // marks what goes
    TMode mode;
  };
  const Case cases[] = {
      {"middle block alone", [](TBlockUndoScene& t) { t.b->SetSelected(1); }, kSingleBlock},
      {"first block alone", [](TBlockUndoScene& t) { t.a->SetSelected(1); }, kSingleBlock},
      {"one connection", [](TBlockUndoScene& t) { t.ab->SetSelected(1); }, kSingleConn},
      {"the bus", [](TBlockUndoScene& t) { t.bus->SetSelected(1); }, kSingleConn},
      {"blocks and a connection",
       [](TBlockUndoScene& t) { t.a->SetSelected(1); t.c->SetSelected(1); t.bc->SetSelected(1); }, kSelection},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    TBlockUndoScene t;
    k.select(t);
    // In the single modes exactly one object is selected, so the loops find the one meant. For
    // kSelection they stop at the last match, and the result is not used.
    TBlock* block = nullptr;
    TConnection* conn = nullptr;
    for (TBlock* x = t.sub->FirstChild; x; x = x->Next)
      if (x->Selected == 1) block = x;
    for (TConnection* x = t.sub->FirstConn; x; x = x->Next)
      if (x->Selected == 1) conn = x;
    // Both lambdas capture locals by reference, which holds because CheckUndoRedo calls them
    // before it returns. The record's lambda runs first, while block and conn still point to
    // living objects.
    t.CheckUndoRedo(
        [&]() -> std::unique_ptr<TUndoOperation> {
          if (k.mode == kSingleBlock) return std::make_unique<TUndoDelObjects>(nullptr, block, nullptr);
          if (k.mode == kSingleConn) return std::make_unique<TUndoDelObjects>(nullptr, nullptr, conn);
          return std::make_unique<TUndoDelObjects>(t.sub, nullptr, nullptr);
        },
        [&] { t.sub->DeleteSelectedFast(); });
  }
}

TEST_F(UndoBlockRecords, DeletedFirstBlockComesBackFirst) {
  // A is the head of the block list, so there is no predecessor to put it behind; the undo has to
  // make it the head again instead of appending it.
  auto record = std::make_unique<TUndoDelObjects>(nullptr, a, nullptr);
  a->SetSelected(1);
  sub->DeleteSelectedFast();
  store.Add(std::move(record));
  store.Undo();
  EXPECT_EQ("A B C ", BlockOrder());
}

TEST_F(UndoBlockRecords, DeletionKeepsOnlyWhatChanges) {
  // Only the connections at the deleted block are kept beside it.
  TUndoDelObjects record(nullptr, a, nullptr);
  EXPECT_EQ(std::vector<std::string>{"A"}, record.Names);
  // A has a single connection, A-B, which is not deleted in its own right. It therefore counts
  // under OtherCount, giving 1, while ConnCount stays 0. B-C and the bus connection do not touch A
  // and are not kept.
  EXPECT_EQ(1, record.OtherCount);
  EXPECT_EQ(0, record.ConnCount);
  TUndoDelObjects busRecord(nullptr, nullptr, bus);
  EXPECT_EQ(1, busRecord.OtherCount);  // the connection ending on the bus
}

TEST_F(UndoBlockRecords, UndoneDeletionOfPortBlocksRestoresTheSubsystemVariables) {
  // An input block is a port block, which makes the record take the subsystem's variables along.
  // It is selected here because the record below is built from the selection.
  auto* in = new TInputBlock(sub, "In");
  in->SetSelected(1);
  TVar* var = NewVarOfType('D', "", nullptr, false);
  var->Name.SetUtf8("x");
  sub->AddVar(var);
  const std::string before = Text();
  ASSERT_NE(nullptr, sub->VarStruct);
  // The count is compared, not the pointer, so the undo is free to build a new variable structure.
  const int32_t fields = sub->VarStruct->FieldCount();
  auto record = std::make_unique<TUndoDelObjects>(sub, nullptr, nullptr);
  EXPECT_TRUE(record->HadPortBlocks);
  ASSERT_NE(nullptr, record->VarsList);
  sub->DeleteSelectedFast();
  // The variable is removed separately from the block, so the undo cannot get it back from the
  // block's image; it has to come from the record's VarsList.
  sub->DeleteVar("x");
  store.Add(std::move(record));
  store.Undo();
  ASSERT_NE(nullptr, sub->VarStruct);
  EXPECT_EQ(fields, sub->VarStruct->FieldCount());
  EXPECT_EQ(before, Text());
}

TEST_F(UndoBlockRecords, RedoneDeletionTellsTheModelWithoutChangingTheHistory) {
  // A model that records an undo step while it hears of its deletion.
  class TRecordingModelBlock : public TBlock {
   public:
    using TBlock::TBlock;
    // Runs inside the deletion and tries to add a step of its own at that moment, which is what
    // the redo must keep out of the history.
    void CallManualDelete(bool single, bool) override {
      Single = single;
      SysUndoHolder().Add(std::make_unique<TUndoAddBlock>(Parent, this, nullptr));
    }
    bool Single = false;
  };
  new TRecordingModelBlock(sub, "M");
  TBlock* m = sub->FindBlockByName("M");
  auto record = std::make_unique<TUndoDelObjects>(nullptr, m, nullptr);
  // Deleted directly, after the record was made and without the selection; the record already
  // holds what the undo needs.
  delete m;
  store.Add(std::move(record));
  store.Undo();
  const int32_t top = store.Top;
  store.Redo();
  EXPECT_EQ(nullptr, sub->FindBlockByName("M"));
  // The redo moves Top by its own step alone and leaves nothing further to redo. SuspendAll must
  // be off again once it returns.
  EXPECT_EQ(top + 1, store.Top);
  EXPECT_FALSE(store.CanRedo());
  EXPECT_FALSE(store.SuspendAll);
}

TEST_F(UndoBlockRecords, AddedBlockIsRemovedAndCreatedAgain) {
  const std::string before = Text();
  TBlock* d = CreateBlockOfKind(bkPlain, sub, "D", true, false);
  d->X = 40;
  // X is set before the record is made, so the text after the redo must show the block at 40 and
  // not at its starting position.
  auto record = std::make_unique<TUndoAddBlock>(sub, d, nullptr);
  const std::string after = Text();
  store.Add(std::move(record));
  store.Undo();
  EXPECT_EQ(before, Text());
  store.Redo();
  EXPECT_EQ(after, Text());
}

TEST_F(UndoBlockRecords, PastedObjectsAreRemovedAndInsertedAgain) {
  const std::string before = Text();
  TBlock* d = AddBlock("D", 400, 10);
  TPlainConnection* cd = Connect("C", "D", 300);
  // The paste record takes whatever is selected as the pasted objects, so older selections are
  // cleared before D and its connection are marked. C, where that connection starts, is not
  // selected and must stay.
  sub->DeselectAll();
  d->SetSelected(1); cd->SetSelected(1);
  sub->CompileAllLinks();
  auto record = std::make_unique<TUndoMerge>(sub, nullptr);
  EXPECT_EQ(std::vector<std::string>{"D"}, record->Names);
  EXPECT_EQ(1, record->ConnCount);
  const std::string after = Text();
  store.Add(std::move(record));
  store.Undo();
  EXPECT_EQ(before, Text());
  store.Redo();
  EXPECT_EQ(after, Text());
}

// A subsystem's class filter states, and those of the subsystems inside
// it, come back with it: after an undone deletion, a redone addition and
// a redone paste.
TEST_F(UndoBlockRecords, SubsystemsComeBackWithTheirFilterStates) {
  // Builds a subsystem with another one inside. The outer gets an active filter state with one
  // option, the inner an inactive state with none, so both lists and both levels are covered.
  auto makeSubsystem = [this](const char* name) {
    auto* outer = static_cast<TMacroBlock*>(CreateBlockOfKind(bkSubsystem, sub, name, true, false));
    auto* inner = static_cast<TMacroBlock*>(CreateBlockOfKind(bkSubsystem, outer, "In", true, false));
    TClassFilterState& on = outer->FilterStates.Active.States.emplace_back();
    on.FilterId = 3;
    on.EnsureOption(5);
    inner->FilterStates.Inactive.States.emplace_back().FilterId = 8;
    return outer;
  };
  // Turns the filter states into text, one part for each subsystem closed by a semicolon, with the
  // filter id and its option count. A missing subsystem gives "gone" instead of a crash. That
  // return is spelled as std::string because all returns of the lambda must have the same type.
  auto statesOf = [this](const char* name) {
    std::string text;
    auto* outer = dynamic_cast<TMacroBlock*>(sub->FindBlockByName(name));
    if (!outer) return std::string("gone");
    for (TMacroBlock* s : {outer, dynamic_cast<TMacroBlock*>(outer->FindBlockByName("In"))}) {
      if (!s) return text + " no inner";
      for (const TClassFilterState& state : s->FilterStates.Active.States)
        text += " on " + std::to_string(state.FilterId) + "/" + std::to_string(state.Count());
      for (const TClassFilterState& state : s->FilterStates.Inactive.States)
        text += " off " + std::to_string(state.FilterId) + "/" + std::to_string(state.Count());
      text += ";";
    }
    return text;
  };
  // Filter 3 with its one option gives " on 3/1;" for the outer subsystem, filter 8 without
  // options gives " off 8/0;" for the inner one.
  const std::string expected = " on 3/1; off 8/0;";

  makeSubsystem("S1");
  ASSERT_EQ(statesOf("S1"), expected);
  auto del = std::make_unique<TUndoDelObjects>(nullptr, sub->FindBlockByName("S1"), nullptr);
  DestroyUndoBlock(sub, sub->FindBlockByName("S1"));
  store.Add(std::move(del));
  ASSERT_EQ(statesOf("S1"), "gone");
  store.Undo();
  EXPECT_EQ(statesOf("S1"), expected);

  // Each part uses a new name, since S1 is back in the subsystem by now and the lookups go by
  // name.
  TMacroBlock* added = makeSubsystem("S2");
  store.Add(std::make_unique<TUndoAddBlock>(sub, added, nullptr));
  store.Undo();
  // Without this check a failed undo would leave the old S2 in place, and the check after the redo
  // would pass on it.
  ASSERT_EQ(statesOf("S2"), "gone");
  store.Redo();
  EXPECT_EQ(statesOf("S2"), expected);

  sub->DeselectAll();
  makeSubsystem("S3")->SetSelected(1);
  store.Add(std::make_unique<TUndoMerge>(sub, nullptr));
  store.Undo();
  ASSERT_EQ(statesOf("S3"), "gone");
  store.Redo();
  EXPECT_EQ(statesOf("S3"), expected);
}

TEST_F(UndoBlockRecords, RenamedBlockIsFoundUnderEitherName) {
  const std::string before = Text();
  // The record is made under the old name. SaveBefore and SaveAfter bracket the edit, so each has
  // to see the block in the matching state.
  auto record = std::make_unique<TUndoEditBlock>(3, sub, "B", 0, 0);
  record->SaveBefore(b);
  b->SetName("B2");
  b->X = 120;
  // Called after SetName, so the old name is passed in beside the block, which already carries the
  // new one.
  sub->NotifyChildRenamed("B", b, nullptr, nullptr);
  record->SaveAfter(b);
  // The undo has to find the block as B2 and the redo as B, so the record needs both names. The
  // lookups below also show that the same object is changed in place, not replaced.
  EXPECT_EQ("B2", record->NameAfter);
  const std::string after = Text();
  ASSERT_NE(before, after);
  store.Add(std::move(record));
  store.Undo();
  EXPECT_EQ(before, Text());
  EXPECT_EQ(b, sub->FindBlockByName("B"));
  store.Redo();
  EXPECT_EQ(after, Text());
  EXPECT_EQ(b, sub->FindBlockByName("B2"));
}

TEST_F(UndoBlockRecords, EditRecordsSendTheirContentChangeCodes) {
  AddListener();
  struct Case {
    const char* name;
    std::function<std::unique_ptr<TUndoOperation>(TBlockUndoScene&)> make;
    std::vector<int32_t> codes;  // undo, then redo
  };
  // Addition and deletion mirror each other: undoing a deletion sends 6, as redoing an addition
  // does, and the opposite steps send 7. An edit sends 1 both ways.
  const Case cases[] = {
      {"block edit",
       [](TBlockUndoScene& t) {
         auto r = std::make_unique<TUndoEditBlock>(3, t.sub, "A", 0, 0);
         r->SaveBefore(t.a);
         r->SaveAfter(t.a);
         return r;
       },
       {1, 1}},
      {"root edit sends nothing",
       [](TBlockUndoScene& t) {
         // A null subsystem makes this a record of the root itself, for which neither step may
         // send a code.
         auto r = std::make_unique<TUndoEditBlock>(3, nullptr, "", 0, 0);
         r->SaveBefore(t.root.get());
         r->SaveAfter(t.root.get());
         return r;
       },
       {}},
      {"deletion",
       [](TBlockUndoScene& t) { return std::make_unique<TUndoDelObjects>(nullptr, t.a, nullptr); },
       {6, 7}},
      {"addition",
       [](TBlockUndoScene& t) { return std::make_unique<TUndoAddBlock>(t.sub, t.c, nullptr); },
       {7, 6}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    std::unique_ptr<TUndoOperation> record = k.make(*this);
    // Cleared after the record is made, so only codes sent by the two calls below are compared.
    // The steps are called directly on the record, without the store.
    gate.Codes.clear();
    record->Undo(true);
    record->Redo(true);
    EXPECT_EQ(k.codes, gate.Codes);
  }
}

TEST_F(UndoBlockRecords, RecordsOfAGoneSubsystemDoNothing) {
  auto edit = std::make_unique<TUndoEditBlock>(3, sub, "A", 0, 0);
  edit->SaveBefore(a);
  edit->SaveAfter(a);
  auto del = std::make_unique<TUndoDelObjects>(nullptr, b, nullptr);
  auto add = std::make_unique<TUndoAddBlock>(sub, c, nullptr);
  // Renamed: the full name no longer leads to it.
  sub->SetName("Other");
  // Taken after the renaming, so the comparison shows only what the records do and not the new
  // name.
  const std::string text = Text();
  for (TUndoOperation* record : {static_cast<TUndoOperation*>(edit.get()),
                                 static_cast<TUndoOperation*>(del.get()),
                                 static_cast<TUndoOperation*>(add.get())}) {
    record->Undo(true);
    record->Redo(true);
  }
  EXPECT_EQ(text, Text());
}

// A damaged image ends the reading early; the subsystem's notices, the
// load context and the edit code are put back all the same.
TEST_F(UndoBlockRecords, ReadingStoppedEarlyRestoresTheGlobalState) {
  auto edit = std::make_unique<TUndoEditBlock>(3, sub, "A", 0, 0);
  edit->SaveBefore(a);
  edit->SaveAfter(a);
  // Only the image before the edit is cut, because only Undo is called below. Half of it is
  // missing here, while the deletion's image lacks just its last three bytes, so reading stops at
  // different depths.
  edit->ImageBefore.resize(edit->ImageBefore.size() / 2);
  auto del = std::make_unique<TUndoDelObjects>(nullptr, a, nullptr);
  del->Image.resize(del->Image.size() - 3);
  // The flag is set beforehand; otherwise the check below could not tell a restored flag from one
  // that was never on.
  sub->EditorFlags |= efNotices;
  for (TUndoOperation* record :
       {static_cast<TUndoOperation*>(edit.get()), static_cast<TUndoOperation*>(del.get())}) {
    record->Undo(true);
    // Checked after each record, so state left behind by the first one cannot be blamed on the
    // second.
    EXPECT_NE(0u, sub->EditorFlags & efNotices);
    EXPECT_EQ(0, CurrentLoadContext());
    EXPECT_EQ(0, UndoEditCode());
  }
}

// Without buses, the undo of a paste leaves the links of what stays as they
// were instead of compiling them again: the lists it leaves are those a
// whole compilation gives, whether a pasted connection ended at a block that
// stays or not.
TEST(UndoPastedObjects, ListsOfWhatStaysAreThoseOfAWholeCompilation) {
  for (const bool toStaying : {false, true}) {
    SCOPED_TRACE(toStaying ? "a pasted connection ends at a block that stays" : "pasted alone");
    // Uses the plain test scheme, because TBlockUndoScene has a bus and this case is about a
    // scheme without one.
    TUndoTestScheme scene;
    TMacroBlock* sub = scene.sub;
    scene.AddBlock("A", 10, 10);
    scene.AddBlock("B", 100, 10);
    scene.Connect("A", "B", 50);
    sub->CompileAllLinks();
    const TLinkSnapshot lists = TakeLinkSnapshot(sub);
    // Two empty snapshots would be equal, so the scheme must have links before the comparison
    // means anything.
    ASSERT_GT(lists.LinkCount(), 0u);
    const std::string text = scene.Text();
    TBlock* d = scene.AddBlock("D", 300, 10);
    TBlock* e = scene.AddBlock("E", 400, 10);
    // In the first round D-E lies wholly among the pasted blocks. In the second B-E ends at B,
    // which stays, so the undo has to take that link out of B's lists.
    TPlainConnection* pasted = scene.Connect(toStaying ? "B" : "D", "E", 350);
    sub->DeselectAll();
    d->SetSelected(1); e->SetSelected(1); pasted->SetSelected(1);
    sub->CompileAllLinks();
    scene.store.Add(std::make_unique<TUndoMerge>(sub, nullptr));
    scene.store.Undo();
    EXPECT_EQ(scene.Text(), text);
    // Taken before the next compilation, which would rebuild the lists and hide an error of the
    // undo.
    const TLinkSnapshot undone = TakeLinkSnapshot(sub);
    EXPECT_EQ(undone, lists) << DescribeDifference(undone, lists);
    sub->CompileAllLinks();
    const TLinkSnapshot whole = TakeLinkSnapshot(sub);
    EXPECT_EQ(whole, lists) << DescribeDifference(whole, lists);
  }
}

// A paste compiles the links of the pasted connections alone: the lists it
// leaves are those a whole compilation gives, whether a pasted connection
// ends at a block that was there before or not; its undo gives the lists
// back as they were.
TEST(UndoPastedObjects, PasteLeavesTheListsOfAWholeCompilation) {
  for (const bool withA : {true, false}) {
    SCOPED_TRACE(withA ? "both ends pasted" : "one end at a block that was there");
    TUndoTestScheme scene;
    TMacroBlock* sub = scene.sub;
    TBlock* a = scene.AddBlock("A", 10, 10);
    TBlock* b = scene.AddBlock("B", 100, 10);
    TPlainConnection* ab = scene.Connect("A", "B", 50);
    sub->CompileAllLinks();
    const TLinkSnapshot lists = TakeLinkSnapshot(sub);
    sub->DeselectAll();
    a->SetSelected(withA ? 1 : 0);
    b->SetSelected(1); ab->SetSelected(1);
    TLocalMemIO out;
    out.Create(0, 0);
    ASSERT_TRUE(SaveSelectionToMem(*sub, &out, 0, 0, -1, 0, false, false, true, false));
    // The bytes are copied out up to the write position and outlive the reader attached to them.
    std::string bytes(out.Buffer() ? out.Buffer() : "", size_t(out.GetPosition()));
    TLocalMemIO in;
    in.Attach(bytes.data(), int32_t(bytes.size()));
    ASSERT_TRUE(PasteFromMem(*sub, &in, 0, false, nullptr, false, nullptr));
    // With A selected, two blocks are copied and 2 + 2 gives 4. Without it only B is copied, which
    // gives 3, and the pasted connection ends at the A that was there.
    ASSERT_EQ(sub->BlockCount(), withA ? 4 : 3);
    const TLinkSnapshot pasted = TakeLinkSnapshot(sub);
    sub->CompileAllLinks();
    const TLinkSnapshot whole = TakeLinkSnapshot(sub);
    EXPECT_EQ(whole, pasted) << DescribeDifference(whole, pasted);
    EXPECT_NE(pasted, lists);
    // Nothing is selected here by hand: the record relies on the paste leaving the pasted objects
    // selected.
    scene.store.Add(std::make_unique<TUndoMerge>(sub, nullptr));
    scene.store.Undo();
    const TLinkSnapshot undone = TakeLinkSnapshot(sub);
    EXPECT_EQ(undone, lists) << DescribeDifference(undone, lists);
  }
}

// Under a class filter whose marks are up to date, the blocks an undo or
// redo brings back take the filter's mark afresh, whatever mark their
// image holds: an undone deletion, a redone addition, a redone paste.
TEST(UndoBlockRecordsFiltered, BroughtBackBlocksPassTheActiveFilter) {
  TFakeSchemeProgramServices services{{.FiltersOn = true}};
  // The filter lets through only objects of class 0.
  TClassFilter& filter = SchemeClassFilters().Filters.emplace_back();
  filter.Id = 1;
  TClassFilterOption& option = filter.Options.emplace_back();
  option.Id = 1;
  option.Condition.Kind = TClassFilterOperation::okClass;
  option.Condition.Class = 0;
  // The filter list is shared by the whole program. A destructor clears it even when a failed
  // ASSERT leaves the test early, so later tests do not see this filter.
  struct TFiltersCleared {
    ~TFiltersCleared() { SchemeClassFilters().Clear(); }
  } cleared;
  enum TKind { kDeletion, kAddition, kPaste };
  const struct {
    const char* what;
    TKind kind;
  } cases[] = {{"undone deletion", kDeletion}, {"redone addition", kAddition},
               {"redone paste", kPaste}};
  for (const auto& c : cases) {
    TBlockUndoScene scene;
    TMacroBlock* sub = scene.sub;
    // Filter id 1 and option id 1 are those set up above; the state has to name both for the
    // condition to apply.
    sub->FilterStates.Active = StatesOfFilterIds({1});
    sub->FilterStates.Active.States[0].EnsureOption(1);
    TBlock* d = scene.AddBlock("D", 400, 10);
    d->Classes.Add(0);
    // Its stored mark dates from before the filter's pass.
    d->Options &= ~uint32_t(boFilterVisible);
    std::unique_ptr<TUndoOperation> record;
    if (c.kind == kDeletion) {
      record = std::make_unique<TUndoDelObjects>(nullptr, d, nullptr);
      DestroyUndoBlock(sub, d);
    } else if (c.kind == kAddition) {
      record = std::make_unique<TUndoAddBlock>(sub, d, nullptr);
    } else {
      sub->DeselectAll();
      d->SetSelected(1);
      record = std::make_unique<TUndoMerge>(sub, nullptr);
    }
    // Brings the marks up to date after the record is made and before any undo, so the block
    // returns to a subsystem whose filter pass is already done.
    sub->ApplyVisibility();
    scene.store.Add(std::move(record));
    // A deletion brings the block back by the undo. For an addition or paste the undo removes it,
    // which is checked, and the redo brings it back.
    if (c.kind != kDeletion) {
      scene.store.Undo();
      ASSERT_EQ(sub->FindBlockByName("D"), nullptr) << c.what;
      scene.store.Redo();
    } else {
      scene.store.Undo();
    }
    TBlock* back = sub->FindBlockByName("D");
    ASSERT_NE(back, nullptr) << c.what;
    sub->ApplyVisibility();
    // D has class 0, the class the filter lets through, so it must be shown.
    EXPECT_TRUE(sub->BlockShownByConfig(sub->CurrentLayerConfig(), back)) << c.what;
  }
}

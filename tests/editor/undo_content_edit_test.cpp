// Content edits of models and translations as undo steps: objects created
// or deleted during the edit, repeated saves, the subsystem's variables,
// and a translation collected into one step.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "editor/translation_data_undo.h"
#include "editor/undo_layer_records.h"
#include "editor/undo_operation_set.h"
#include "scheme/translation_table.h"
#include "editor/undo_sys_content_edit.h"
#include "undo_test_scheme.h"
#include "variables/var_factory.h"

namespace {

// A block that counts the user's deletions its model hears of.
class TDeleteCountingBlock : public TBlock {
 public:
  using TBlock::TBlock;
  void CallManualDelete(bool single, bool withSys) override { ++Deletes; }
  // Static, because the block is destroyed by the very undo whose notices are counted. Tests set
  // it back to 0 before the step they look at.
  static inline int Deletes = 0;
};

class UndoContentEdit : public ::testing::Test, public TUndoTestScheme {
 protected:
  UndoContentEdit() {
    a = AddBlock("A", 10, 10);
    b = AddBlock("B", 100, 10);
    c = AddBlock("C", 200, 10);
    ab = Connect("A", "B", 50);
    sub->CompileAllLinks();
    // Ids are given up front, so every record starts from objects that already have one.
    for (TBlock* x : {a, b, c}) x->EnsureId();
    ab->EnsureId();
  }
  // Finishes a record: the variables after the edit have to be saved before the store takes
  // ownership. The edit must be complete by then.
  void Commit(std::unique_ptr<TUndoSysContentEdit> record) {
    record->SaveAfterVars();
    store.Add(std::move(record));
  }
  TBlock* a;
  TBlock* b;
  TBlock* c;
  TPlainConnection* ab;
};

// Every text of kind -4 (layer names) becomes "Top".
class TLayerNamesTable : public TTranslTextList {
 public:
  void CollectText(bool, const std::string&, const TLongUID*, int32_t, const std::string&) override {}
  // Any kind other than a layer name returns false with row set to -2 and the translation
  // untouched. For a layer name the row is left as the caller passed it.
  bool TranslateText(bool, const std::string&, const TLongUID*, int32_t kind, const std::string&,
                     std::string& translation, int32_t& row) override {
    if (kind != tkLayerName) {
      row = -2;
      return false;
    }
    translation = "Top";
    return true;
  }
};

}  // namespace

TEST_F(UndoContentEdit, BlockCreatedDuringTheEditIsDeletedAndCreatedAgain) {
  const std::string before = Text();
  auto record = std::make_unique<TUndoSysContentEdit>(sub);
  auto* d = new TDeleteCountingBlock(sub, "D");
  d->EnsureId();
  const uint32_t id = d->Id;
  TPlainConnection* cd = Connect("C", "D", 250);
  // The last argument tells whether this is the state before the edit. D and its connection are
  // saved only with false, so they count as created: undo deletes them and redo creates them.
  record->SaveBlock(d, false, false);
  record->SaveConnection(cd, false);
  Commit(std::move(record));
  const std::string after = Text();
  TDeleteCountingBlock::Deletes = 0;
  store.Undo();
  EXPECT_EQ(1, TDeleteCountingBlock::Deletes);
  EXPECT_EQ(before, Text());
  store.Redo();
  // Looked up by id, since the undo destroyed the block d pointed to; the new one must carry the
  // same id.
  TBlock* again = sub->FindBlockById(id, false);
  ASSERT_NE(nullptr, again);
  EXPECT_EQ("D", again->NameUtf8());
  EXPECT_EQ(after, Text());
}

TEST_F(UndoContentEdit, BlockDeletedDuringTheEditComesBackBehindItsPredecessor) {
  const std::string before = Text();
  auto record = std::make_unique<TUndoSysContentEdit>(sub);
  // Saved only as a state before the edit, and while the objects still exist, so the record treats
  // them as deleted and the undo creates them again. B must return between A and C, not at the
  // end.
  record->SaveBlock(b, false, true);
  record->SaveConnection(ab, true);
  delete ab;
  delete b;
  Commit(std::move(record));
  const std::string after = Text();
  store.Undo();
  EXPECT_EQ("A B C ", BlockOrder());
  EXPECT_EQ(before, Text());
  store.Redo();
  EXPECT_EQ(after, Text());
}

TEST_F(UndoContentEdit, OfTwoSavesBeforeTheEditTheSecondWins) {
  auto record = std::make_unique<TUndoSysContentEdit>(sub);
  record->SaveBlock(a, true, true);
  a->X = 55;
  record->SaveBlock(a, true, true);
  a->X = 99;
  record->SaveBlock(a, true, false);
  // Three saves of one block share one item. The second save replaces the X of 10 with 55 and the
  // last one stores 99 as the state after, so undo gives 55 and redo 99.
  EXPECT_EQ(1u, record->Items.size());
  Commit(std::move(record));
  store.Undo();
  EXPECT_EQ(55, a->X);
  store.Redo();
  EXPECT_EQ(99, a->X);
}

TEST_F(UndoContentEdit, PortChangesRestoreTheSubsystemVariables) {
  TVar* var = NewVarOfType('D', "", nullptr, false);
  var->Name.SetUtf8("x");
  sub->AddVar(var);
  const int32_t fields = sub->VarStruct->FieldCount();
  auto record = std::make_unique<TUndoSysContentEdit>(sub);
  auto* in = new TInputBlock(sub, "In");
  // Saving a port block is what makes the record restore variables as well. With only x the count
  // is the value in fields; y is added after the record was made, so redo must give one more.
  record->SaveBlock(in, false, false);
  TVar* more = NewVarOfType('D', "", nullptr, false);
  more->Name.SetUtf8("y");
  sub->AddVar(more);
  EXPECT_TRUE(record->HadPortBlocks);
  Commit(std::move(record));
  store.Undo();
  EXPECT_EQ(fields, sub->VarStruct->FieldCount());
  store.Redo();
  EXPECT_EQ(fields + 1, sub->VarStruct->FieldCount());
}

TEST_F(UndoContentEdit, ContentEditSendsItsCode) {
  AddListener();
  auto record = std::make_unique<TUndoSysContentEdit>(sub);
  // Both saves hold the same state; the code 9 is expected from undo and redo even so.
  record->SaveBlock(a, false, true);
  record->SaveBlock(a, false, false);
  gate.Codes.clear();
  record->Undo(true);
  record->Redo(true);
  EXPECT_EQ((std::vector<int32_t>{9, 9}), gate.Codes);
}

TEST_F(UndoContentEdit, TranslationIsOneStepAndNothingWhenNothingChanged) {
  {
    // Begin and end pairs around objects that stay the same must leave Commit with nothing to add
    // to the store.
    TTranslationDataUndo unchanged;
    unchanged.BeginBlock(a);
    unchanged.EndBlock(a);
    unchanged.BeginConnection(ab);
    unchanged.EndConnection(ab);
    unchanged.Commit();
  }
  EXPECT_FALSE(store.CanUndo());
  const std::string before = Text();
  host.CompilersLoaded = true;
  {
    TTranslationDataUndo translation;
    for (TBlock* x : {a, b, c}) {
      translation.BeginBlock(x);
      x->Y += 3;  // stands for a translated text
      translation.EndBlock(x);
    }
    translation.BeginConnection(ab);
    ShiftUndoTestPoint(ab, 1, 0, 27);
    translation.EndConnection(ab);
    translation.Commit();
  }
  const std::string after = Text();
  ASSERT_NE(before, after);
  EXPECT_EQ(1, store.Top);
  // Reset so that only the undo is counted: three blocks and a connection change back, but the
  // subsystem is compiled once.
  host.Compiles = 0;
  store.Undo();
  EXPECT_EQ(before, Text());
  EXPECT_EQ(1, host.Compiles);
  store.Redo();
  EXPECT_EQ(after, Text());
}

// A translation that renames a subsystem's layer records the subsystem's
// layers in its step, and undoing the step gives the layer its name back.
TEST_F(UndoContentEdit, TranslatedLayerNamesAreOneStepWithTheLayersRecord) {
  sub->Layers[0]->TransId = 7;
  const std::string before = sub->Layers[0]->Name.GetUtf8();
  // If the layer were already called "Top", the translation would change nothing and the test
  // would prove nothing.
  ASSERT_NE(before, "Top");
  TLayerNamesTable table;
  {
    TTranslationDataUndo translation;
    TBlockTranslation record;
    record.Undo = &translation;
    bool changed = false;
    sub->TranslateTexts(&table, false, &record, changed);
    EXPECT_TRUE(changed);
    // Checked before Commit, while the translation still holds its set. The set may contain other
    // records too, so only those of the layer type are counted.
    ASSERT_TRUE(translation.Set);
    int layerRecords = 0;
    for (const auto& item : translation.Set->Items)
      if (dynamic_cast<TUndoChangeLayerData*>(item.get())) ++layerRecords;
    EXPECT_EQ(layerRecords, 1);
    translation.Commit();
  }
  EXPECT_EQ(sub->Layers[0]->Name.GetUtf8(), "Top");
  EXPECT_EQ(1, store.Top);
  store.Undo();
  EXPECT_EQ(sub->Layers[0]->Name.GetUtf8(), before);
  store.Redo();
  EXPECT_EQ(sub->Layers[0]->Name.GetUtf8(), "Top");
}

// The records that model libraries make through their undo objects are the
// editor's own record classes: each edit a model reports becomes a step
// that undo and redo put back.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "editor/undo_store_hosts.h"
#include "foundation/installed_slot.h"
#include "helper_objects/model_undo_history.h"
#include "undo_test_scheme.h"

namespace {

// Runs a table of model edits, each on a fresh scheme of two blocks and one connection. A case
// makes its record around the edit, the record goes into the store, and one undo and one redo
// follow. The scheme's text, taken before and after the edit, is the measure: undo has to give
// back the first text and redo the second.
class TModelUndoScene : public TUndoTestScheme {
 public:
  TModelUndoScene() {
    a = AddBlock("A", 10, 10);
    b = AddBlock("B", 100, 10);
    ab = Connect("A", "B", 50);
    sub->CompileAllLinks();
  }
  // Initialised before the constructor body runs, so the hosts are in place by the time the blocks
  // are added.
  const TInstallScope<bool> hosts_{InstallUndoStoreHosts, true};
  TBlock* a;
  TBlock* b;
  TPlainConnection* ab;
};

}  // namespace

TEST(UndoModelRecords, EveryReportedEditBecomesAStep) {
  struct Case {
    const char* name;
    // Makes the record around the edit; returns it finished.
    std::function<std::unique_ptr<TModelUndoRecord>(TModelUndoScene&, TModelUndoHistory&)> edit;
  };
  const Case cases[] = {
      {"block edit",
       [](TModelUndoScene& t, TModelUndoHistory& h) {
         auto r = h.BeginBlockEdit(t.a);
         t.a->X = 77;
         r->SaveAfter();
         return r;
       }},
      {"connection edit",
       [](TModelUndoScene& t, TModelUndoHistory& h) {
         auto r = h.BeginConnEdit(t.ab);
         ShiftUndoTestPoint(t.ab, 1, 0, 40);
         r->SaveAfter();
         return r;
       }},
      {"block added",
       [](TModelUndoScene& t, TModelUndoHistory& h) {
         // The argument is evaluated first, so the block is already in the scheme when its record
         // is made. The deletions go the other way round: their record is made while the object
         // still exists.
         return h.BlockAdded(t.AddBlock("New", 300, 10));
       }},
      {"block deleted",
       [](TModelUndoScene& t, TModelUndoHistory& h) {
         auto r = h.BlockDeleting(t.b);
         t.b->SetSelected(1);
         t.sub->DeleteSelectedFast();
         return r;
       }},
      {"connection added",
       [](TModelUndoScene& t, TModelUndoHistory& h) {
         return h.ConnAdded(t.Connect("B", "A", 70));
       }},
      {"connection deleted",
       [](TModelUndoScene& t, TModelUndoHistory& h) {
         auto r = h.ConnDeleting(t.ab);
         delete t.ab;
         return r;
       }},
      {"content edit",
       [](TModelUndoScene& t, TModelUndoHistory& h) {
         auto r = h.BeginContentEdit(t.sub);
         // The last argument tells the two snapshots apart: true before Y changes, false after it.
         r->SaveBlock(t.a, false, true);
         t.a->Y = 66;
         r->SaveBlock(t.a, false, false);
         return r;
       }},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    TModelUndoScene t;
    TModelUndoHistory* history = RecordingModelUndoHistory();
    ASSERT_NE(nullptr, history);
    const std::string before = t.Text();
    std::unique_ptr<TModelUndoRecord> record = k.edit(t, *history);
    ASSERT_NE(nullptr, record);
    t.sub->CompileAllLinks();
    const std::string after = t.Text();
    // An edit that changed nothing would let the undo check below pass without any undo.
    ASSERT_NE(before, after);
    history->Add(std::move(record), false);
    ASSERT_TRUE(t.store.CanUndo());
    t.store.Undo();
    EXPECT_EQ(before, t.Text());
    t.store.Redo();
    EXPECT_EQ(after, t.Text());
  }
}

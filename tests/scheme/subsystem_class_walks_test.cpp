// The class editor's edits over a subsystem tree, and the walks that count,
// mark and renumber the classes in use.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "scheme/class_edits.h"
#include "scheme/class_use_holder.h"
#include "scheme/macro_block.h"
#include "scheme_test_support.h"
#include "tests/scheme/filter_state_ids.h"

namespace {

// Numbers are joined without a separator, so classes 1 and 2 read "12", just like a single class
// 12. The tests keep to one-digit classes, or to one class per list, so that the text stays clear.
std::string ClassListText(const TObjectClassList& list) {
  std::string text;
  for (int32_t i = 0; i < list.Count(); ++i) text += std::to_string(list.At(i));
  return text;
}

// Every non-empty class list a walk reaches, in order, and a renumbering
// that adds 10.
class TRecordingHolder : public TClassUseHolder {
 public:
  void CountUses(const TObjectClassList& list) override { Note("c", list); }
  void MarkUsed(const TObjectClassList& list) override { Note("m", list); }
  // The old numbers are noted before the change. The new list is built aside and assigned at the
  // end, so the loop doesn't read a list it is altering; class 5 becomes 15.
  void Renumber(TObjectClassList& list) override {
    Note("r", list);
    TObjectClassList out;
    for (int32_t i = 0; i < list.Count(); ++i) out.Add(list.At(i) + 10);
    list.Assign(&out);
  }
  // Empty lists leave no entry, so Seen tells which lists with classes were reached, not how many
  // calls were made.
  void Note(const char* op, const TObjectClassList& list) {
    if (!list.IsEmpty()) Seen.push_back(op + ClassListText(list));
  }
  std::vector<std::string> Seen;
};

// root (class 1) holds block B (2), connection (3) and subsystem S (4)
// with block C (5); root's configuration shows classes 6 and gives 7.
struct TClassTree {
  // Each list gets a different class number, so an entry such as "c4" names the one place it came
  // from. The blocks get a null log, as drawing and connection notices don't matter here.
  TClassTree() {
    root.Classes.Add(1);
    b = new TRecordingBlock(&root, "B", nullptr);
    b->Classes.Add(2);
    conn = new TRecordingConnection(&root);
    conn->Classes.Add(3);
    sub = new TMacroBlock(&root, "S", false);
    sub->Classes.Add(4);
    c = new TRecordingBlock(sub, "C", nullptr);
    c->Classes.Add(5);
    TConfig* config = root.LayerConfigs[0];
    // Both flags are cleared because a configuration that shows all classes or gives none has its
    // lists passed over by the marking walk; 6 and 7 would then not be seen.
    config->AllClasses = false;
    config->ShownClasses.Add(6);
    config->AllCurrent = false;
    config->CurrentClasses.Add(7);
  }
  TMacroBlock root{nullptr, "root", false};
  TRecordingBlock* b;
  TRecordingConnection* conn;
  TMacroBlock* sub;
  TRecordingBlock* c;
};

TEST(ClassWalks, CountingSkipsConfigurationsMarkingAndRenumberingReachThem) {
  TClassTree t;
  TRecordingHolder count;
  t.root.CountClassUses(count);
  // The walk takes the subsystem's own list, then its blocks, going into S before moving on, and
  // connections last. So 3 comes after 4 and 5, although the connection was created before S.
  // Classes 6 and 7 are absent, since configurations are not counted.
  EXPECT_EQ(count.Seen, (std::vector<std::string>{"c1", "c2", "c4", "c5", "c3"}));

  TRecordingHolder mark;
  t.root.MarkUsedClasses(mark);
  // The live state and the sub's configuration show all classes: nothing.
  EXPECT_EQ(mark.Seen, (std::vector<std::string>{"m1", "m2", "m4", "m5", "m3", "m6", "m7"}));

  TRecordingHolder renumber;
  t.root.RenumberClasses(renumber);
  // The same seven lists as in marking, each visited once; a second visit would have added 10
  // twice.
  EXPECT_EQ(renumber.Seen.size(), 7u);
  EXPECT_EQ(ClassListText(t.c->Classes), "15");
  EXPECT_EQ(ClassListText(t.conn->Classes), "13");
  EXPECT_EQ(ClassListText(t.root.LayerConfigs[0]->ShownClasses), "16");
  EXPECT_EQ(ClassListText(t.root.LayerConfigs[0]->CurrentClasses), "17");
}

TEST(ClassWalks, SelectionMarksOnlySelectedObjectsAndDescendsIntoSelectedSubsystems) {
  TClassTree t;
  // Only S and the connection are selected. C is still marked through S without being selected
  // itself, while the root's own class 1 and block B's class 2 stay out.
  t.sub->SetSelected(1);
  t.conn->SetSelected(1);
  TRecordingHolder mark;
  t.root.MarkUsedClassesOfSelection(mark);
  EXPECT_EQ(mark.Seen, (std::vector<std::string>{"m4", "m5", "m3"}));
}

// Drops class 1 from every list it is in.
class TDropClassOne : public TClassEditApplier {
 public:
  // The answer tells the caller whether the list changed, and only changed lists are expected in
  // the undo record.
  bool ApplyClassEdits(TObjectClassList& list) override {
    if (!list.Contains(1)) return false;
    list.Remove(1);
    return true;
  }
  // Notes the active and inactive counts side by side: two active and one inactive state give
  // "prepare21".
  void PrepareFilterStates(TClassFilterStates& states) override {
    Calls.push_back("prepare" + std::to_string(states.Active.Count()) +
                    std::to_string(states.Inactive.Count()));
  }
  void ApplyFilterEdits(TClassFilterStates& states) override {
    Calls.push_back("apply" + std::to_string(states.Active.Count()) +
                    std::to_string(states.Inactive.Count()));
  }
  std::vector<std::string> Calls;
};

// Turns each undo notice into a text with the classes before and after around ">", so "12>2" means
// class 1 was dropped and "1>" that the list was emptied.
class TEditRecorder : public TClassEditUndo {
 public:
  void RecordBlock(TBlock* block, const TObjectClassList& before,
                   const TObjectClassList& after) override {
    Records.push_back("block " + block->NameUtf8() + " " + ClassListText(before) + ">" +
                      ClassListText(after));
  }
  void RecordFilters(TMacroBlock* sub, bool after) override {
    Records.push_back("filters " + sub->NameUtf8() + (after ? " after" : " before"));
  }
  void RecordConfigClasses(TMacroBlock* sub, int32_t index, int32_t kind,
                           const TObjectClassList& before, const TObjectClassList& after) override {
    Records.push_back("config " + sub->NameUtf8() + " " + std::to_string(index) + " kind " +
                      std::to_string(kind) + " " + ClassListText(before) + ">" + ClassListText(after));
  }
  void RecordConnection(TConnection*, const TObjectClassList& before,
                        const TObjectClassList& after) override {
    Records.push_back("conn " + ClassListText(before) + ">" + ClassListText(after));
  }
  std::vector<std::string> Records;
};

TEST(ClassEditsOfSubsystems, EveryListIsUpdatedAndChangesAreRecorded) {
  TMacroBlock root(nullptr, "root", false);
  root.FilterStates.Active = StatesOfFilterIds({3, 4});
  root.FilterStates.Inactive = StatesOfFilterIds({5});
  TConfig* shown = root.LayerConfigs[0];
  shown->AllClasses = false;
  shown->ShownClasses.Add(1);
  shown->ShownClasses.Add(2);
  shown->AllCurrent = false;
  // Has no class 1, so this list stays as it is and no record for it is expected.
  shown->CurrentClasses.Add(2);
  // A configuration showing all classes and giving none keeps empty lists.
  TConfig* all = root.AddLayerConfig("All", -1);
  // With both flags set the two lists carry no meaning, so the edit empties them. The expected
  // records below hold nothing for this configuration.
  all->AllClasses = true;
  all->ShownClasses.Add(1);
  all->AllCurrent = true;
  all->CurrentClasses.Add(1);
  // The live state of a fixed configuration comes first (index -1).
  root.LiveValid = true;
  root.LiveLayers.AllClasses = false;
  root.LiveLayers.ShownClasses.Add(1);
  root.LiveLayers.AllCurrent = true;
  auto* conn = new TRecordingConnection(&root);
  conn->Classes.Add(1);
  // A second connection without class 1 shows that an untouched list leaves no "conn" record.
  auto* unchanged = new TRecordingConnection(&root);
  unchanged->Classes.Add(2);

  TDropClassOne edits;
  TEditRecorder undo;
  root.ObjectClasses(edits, &undo);

  EXPECT_TRUE(all->ShownClasses.IsEmpty());
  EXPECT_TRUE(all->CurrentClasses.IsEmpty());
  EXPECT_EQ(ClassListText(shown->ShownClasses), "2");
  EXPECT_EQ(ClassListText(conn->Classes), "");
  // The filter states are handed over once before and once after the edits, with the same counts
  // as this applier leaves them alone.
  EXPECT_EQ(edits.Calls, (std::vector<std::string>{"prepare21", "apply21"}));
  // The order matters: the filter records come first, then the live state at index -1, then
  // configuration 0, then the connection. Both configuration records have kind 1, which stands for
  // the shown classes here.
  EXPECT_EQ(undo.Records,
            (std::vector<std::string>{"filters root before", "filters root after",
                                      "config root -1 kind 1 1>", "config root 0 kind 1 12>2",
                                      "conn 1>"}));

  // Without an undo record the lists are still brought up to date.
  shown->ShownClasses.Add(1);
  // With a null undo the edit runs again on the list that just got class 1 back.
  root.ObjectClasses(edits, nullptr);
  EXPECT_EQ(ClassListText(shown->ShownClasses), "2");
}

}  // namespace

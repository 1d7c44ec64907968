// Undo of edits of the scheme's object classes and class filters, and of
// the names a translation gave them.

#include "editor/undo_object_class_records.h"

#include <gtest/gtest.h>

#include "undo_test_scheme.h"
#include "tests/scheme/filter_state_ids.h"

namespace {

// Changes class lists, filter states and names, both in the shared holders and on a small scheme,
// and checks what the records put back. A record takes the old state before the change and the new
// one after it, so the order of the steps in each test matters. Its items name scheme objects by
// id, and undo looks the objects up again through the host's root. SchemeClasses() and
// SchemeClassFilters() outlive a single test, so the fixture empties them on both sides of each
// one.
std::vector<int32_t> ListOf(const TObjectClassList& list) {
  std::vector<int32_t> out;
  for (int32_t i = 0; i < list.Count(); ++i) out.push_back(list.At(i));
  return out;
}

void SetList(TObjectClassList& list, std::initializer_list<int32_t> entries) {
  list.Clear();
  for (int32_t e : entries) list.Add(e);
}

std::vector<std::string> ClassNames() {
  std::vector<std::string> out;
  for (int32_t i = 0; i < SchemeClasses().Count(); ++i) out.push_back(SchemeClasses().NameAt(i));
  return out;
}

void AddClasses(TObjectClassHolder& holder, std::initializer_list<const char*> names) {
  for (const char* name : names) holder.AddClass(nullptr, true)->Name.SetUtf8(name);
}

// The class editor's result: class 1 is deleted, class 2 moves to 1.
class TDeleteMiddleClass : public TClassEditApplier {
 public:
  // Builds the edited list aside and replaces the given one only if they differ; false means the
  // list was left alone. For example {1, 2} becomes {1}, because 1 is dropped and 2 is renumbered,
  // while {0} stays as it is and gives false.
  bool ApplyClassEdits(TObjectClassList& list) override {
    TObjectClassList edited;
    for (int32_t i = 0; i < list.Count(); ++i)
      if (list.At(i) != 1) edited.Add(list.At(i) == 2 ? 1 : list.At(i));
    if (edited.Equals(list)) return false;
    list.Assign(&edited);
    return true;
  }
  // The only filter is deleted with the class.
  void ApplyFilterEdits(TClassFilterStates& states) override { states.Clear(); }
};

class UndoObjectClassRecords : public ::testing::Test {
 protected:
  void SetUp() override {
    SchemeClasses().Clear();
    SchemeClassFilters().Clear();
  }
  void TearDown() override {
    SchemeClasses().Clear();
    SchemeClassFilters().Clear();
  }
  TUndoTestScheme scheme;
};

}  // namespace

TEST_F(UndoObjectClassRecords, ClassEditIsUndoneAndRedoneForEveryKindOfClassList) {
  AddClasses(SchemeClasses(), {"Pumps", "Valves", "Sensors"});
  TClassFilter filter;
  filter.Name.SetUtf8("Only valves");
  filter.Id = 1;
  SchemeClassFilters().Filters.push_back(filter);
  SchemeClassFilters().NextId = 2;

  TMacroBlock& root = *scheme.root;
  TMacroBlock& sub = *scheme.sub;
  // Filter 1 is active in the root and inactive in the sub-scheme, so both state lists are put to
  // the test, on two levels of the scheme.
  root.FilterStates.Active = StatesOfFilterIds({1});
  TConfig& config = *root.LayerConfigs[0];
  config.AllClasses = false;
  SetList(config.ShownClasses, {0, 1});
  config.AllCurrent = false;
  SetList(config.CurrentClasses, {1});
  sub.FilterStates.Inactive = StatesOfFilterIds({1});
  SetList(sub.Classes, {1, 2});
  TBlock* pump = scheme.AddBlock("P", 10, 10);
  TBlock* sensor = scheme.AddBlock("S", 100, 10);
  SetList(pump->Classes, {0, 1});
  SetList(sensor->Classes, {0});  // not touched by the edit
  TPlainConnection* line = scheme.Connect("P", "S", 50);
  SetList(line->Classes, {1});

  TObjectClassHolder edited;
  AddClasses(edited, {"Pumps", "Sensors"});
  // Has to be built while SchemeClasses() and the filters still hold the old state, as it takes
  // the before side from them. The filters of the after side are filled in below, once the filters
  // are cleared.
  TUndoObjClassesEdit record(SchemeClasses(), edited, SchemeClassFilters());
  TDeleteMiddleClass edits;
  // One call on the root also reaches the nested sub-scheme, its blocks and its connection,
  // handing their lists to the applier and the changes to the record.
  root.ObjectClasses(edits, &record);
  SchemeClasses().Assign(edited);
  SchemeClassFilters().Clear();
  record.FiltersAfter.Assign(SchemeClassFilters());

  struct TState {
    std::vector<std::string> classes;
    size_t filters;
    std::vector<int32_t> pump, sensor, line, sub, shown, current, rootOn, subOff;
  };
  // Captures by reference, so every call reads the live objects and not a copy from the time of
  // the edit.
  auto state = [&] {
    return TState{ClassNames(),
                  SchemeClassFilters().Filters.size(),
                  ListOf(pump->Classes),
                  ListOf(sensor->Classes),
                  ListOf(line->Classes),
                  ListOf(sub.Classes),
                  ListOf(config.ShownClasses),
                  ListOf(config.CurrentClasses),
                  FilterIdsOfStates(root.FilterStates.Active),
                  FilterIdsOfStates(sub.FilterStates.Inactive)};
  };
  auto expectState = [&](const TState& want) {
    const TState got = state();
    EXPECT_EQ(want.classes, got.classes);
    EXPECT_EQ(want.filters, got.filters);
    EXPECT_EQ(want.pump, got.pump);
    EXPECT_EQ(want.sensor, got.sensor);
    EXPECT_EQ(want.line, got.line);
    EXPECT_EQ(want.sub, got.sub);
    EXPECT_EQ(want.shown, got.shown);
    EXPECT_EQ(want.current, got.current);
    EXPECT_EQ(want.rootOn, got.rootOn);
    EXPECT_EQ(want.subOff, got.subOff);
  };
  const TState before{{"Pumps", "Valves", "Sensors"}, 1, {0, 1}, {0}, {1}, {1, 2}, {0, 1}, {1},
                      {1}, {1}};
  // Class 1 vanishes and class 2 becomes 1: the pump's {0, 1} turns into {0}, the line's {1} into
  // an empty list and the sub-scheme's {1, 2} into {1}.
  const TState after{{"Pumps", "Sensors"}, 0, {0}, {0}, {}, {1}, {0}, {}, {}, {}};
  // Checks the edit itself first, so that a wrong starting point is not taken for a failure of
  // undo or redo.
  expectState(after);

  record.Undo(true);
  expectState(before);
  EXPECT_EQ("Only valves", SchemeClassFilters().Filters[0].Name.GetUtf8());
  // The id counter comes back together with the filters, not only the filters themselves.
  EXPECT_EQ(2, SchemeClassFilters().NextId);
  EXPECT_EQ(1, scheme.host.Refreshes);

  record.Redo(false);
  expectState(after);
  // Still 1 from the undo above: a redo called with false restores the data without a refresh.
  EXPECT_EQ(1, scheme.host.Refreshes);
  record.Undo(false);
  expectState(before);
}

// Three items are added in the order block, configuration, filter states. As each goes in front of
// the others, following Next from the head meets them in reverse.
TEST_F(UndoObjectClassRecords, ItemsGoToTheHeadOfTheirListAndGiveObjectsAnId) {
  TBlock* block = new TBlock(scheme.sub, "Fresh");
  // A block made directly has id 0, which could not tell it from others. AddBlockItem gives it a
  // real id, since the item refers to its object by ExtId.
  ASSERT_EQ(0u, block->Id);
  TObjectClassList classes;
  SetList(classes, {2, 0});
  TUndoObjClassesItemList list;
  TUndoObjClassesEdit::AddBlockItem(list, block, classes);
  TUndoObjClassesEdit::AddConfigItem(list, scheme.sub, 3, false, classes);
  TClassFilterStates states;
  states.Active = StatesOfFilterIds({4});
  states.Inactive = StatesOfFilterIds({5, 6});
  TUndoObjClassesEdit::AddFilterItem(list, scheme.sub, states);

  ASSERT_NE(0u, block->Id);
  const TUndoObjClassesEditItem* filters = list.get();
  ASSERT_TRUE(filters && filters->IsFilterPair);
  EXPECT_EQ(static_cast<int32_t>(scheme.sub->Id), filters->ExtId);
  EXPECT_EQ((std::vector<int32_t>{4}), FilterIdsOfStates(filters->FilterStates.Active));
  EXPECT_EQ((std::vector<int32_t>{5, 6}), FilterIdsOfStates(filters->FilterStates.Inactive));
  const TUndoObjClassesEditItem* config = filters->Next.get();
  ASSERT_TRUE(config && !config->IsFilterPair);
  EXPECT_EQ(3, config->ConfigIndex);
  EXPECT_FALSE(config->FirstList);
  const TUndoObjClassesEditItem* own = config->Next.get();
  ASSERT_TRUE(own);
  EXPECT_EQ(static_cast<int32_t>(block->Id), own->ExtId);
  // The index separates two uses of an item: this constant marks the object's own class list,
  // while the 3 above picks one of the configurations.
  EXPECT_EQ(kOwnClassListIndex, own->ConfigIndex);
  EXPECT_EQ((std::vector<int32_t>{2, 0}), ListOf(own->Classes));
  EXPECT_EQ(nullptr, own->Next);
}

TEST_F(UndoObjectClassRecords, WithoutSchemeOnlyTheClassesAndFiltersComeBack) {
  AddClasses(SchemeClasses(), {"Pumps"});
  TBlock* pump = scheme.AddBlock("P", 10, 10);
  SetList(pump->Classes, {0});
  // The empty temporary holder is the after side: the recorded edit removes the only class.
  TUndoObjClassesEdit record(SchemeClasses(), TObjectClassHolder(), SchemeClassFilters());
  TObjectClassList none;
  record.RecordBlock(pump, pump->Classes, none);
  SchemeClasses().Clear();
  pump->Classes.Clear();
  // An item whose object is gone is skipped as well.
  TObjectClassList gone;
  gone.Add(0);
  TBlock* removed = new TBlock(nullptr, "Gone");
  // No object in the scheme has id 999, so the item made from this block finds nothing when it is
  // undone, and the block can be deleted right after the item is made.
  removed->Id = 999;
  TUndoObjClassesEdit::AddBlockItem(record.ItemsBefore, removed, gone);
  delete removed;

  // Without a root there are no objects to look up. The shared holders are still restored, but the
  // pump's list stays empty and no refresh is made, although redraw is asked for.
  scheme.host.Root = nullptr;
  record.Undo(true);
  EXPECT_EQ((std::vector<std::string>{"Pumps"}), ClassNames());
  EXPECT_TRUE(pump->Classes.IsEmpty());
  EXPECT_EQ(0, scheme.host.Refreshes);

  // The same record is undone once more. With the root back the pump gets its list {0} again, and
  // the item for id 999 is passed over.
  scheme.host.Root = scheme.root.get();
  record.Undo(false);
  EXPECT_EQ((std::vector<int32_t>{0}), ListOf(pump->Classes));
}

// Each id gives four bytes, lowest first, and each byte two capital hex digits, the filter before
// the option. 0x12345678 is written 78563412 and 0x0A is written 0A000000, which makes a key of 16
// characters.
TEST(ClassFilterNameKeys, AreTheHexTextOfBothIdsInLittleEndianOrder) {
  struct TCase {
    int32_t filter, option;
    const char* key;
  };
  for (const TCase& c : {TCase{1, 0, "0100000000000000"},
                         TCase{0x12345678, 0x0A, "785634120A000000"},
                         TCase{-1, 0x1FF, "FFFFFFFFFF010000"}})
    EXPECT_EQ(c.key, ClassFilterNameKey(c.filter, c.option)) << c.filter << " " << c.option;
}

// The before side knows two classes and the after side three. Undo therefore leaves the third name
// as it finds it, while redo writes all three.
TEST_F(UndoObjectClassRecords, ClassRenameRestoresNamesOfTheClassesItKept) {
  AddClasses(SchemeClasses(), {"Pumps", "Valves"});
  TUndoObjClassesRename record;
  record.SaveBefore(SchemeClasses());
  SchemeClasses().At(0)->Name.SetUtf8("Насосы");
  SchemeClasses().At(1)->Name.SetUtf8("Клапаны");
  AddClasses(SchemeClasses(), {"Added later"});
  record.SaveAfter(SchemeClasses());
  // Changed after SaveAfter, so the third name shows whether undo left it alone and whether redo
  // overwrote it.
  SchemeClasses().At(2)->Name.SetUtf8("Датчики");

  record.Undo(true);
  EXPECT_EQ((std::vector<std::string>{"Pumps", "Valves", "Датчики"}), ClassNames());
  EXPECT_EQ(1, scheme.host.Refreshes);
  record.Redo(true);
  EXPECT_EQ((std::vector<std::string>{"Насосы", "Клапаны", "Added later"}), ClassNames());
}

TEST_F(UndoObjectClassRecords, FilterRenameKeepsThePresentNameWhereTheSavedTextIsEmpty) {
  auto filterNames = [] {
    std::vector<std::string> out;
    for (TClassFilter& f : SchemeClassFilters().Filters) {
      out.push_back(f.Name.GetUtf8());
      for (TClassFilterOption& o : f.Options) out.push_back(o.Name.GetUtf8());
    }
    return out;
  };
  // Visits filters and options in the same order as filterNames, so a list read by one can be
  // written by the other. The index is not checked: names needs an entry for every filter and
  // option.
  auto setNames = [](const std::vector<std::string>& names) {
    size_t i = 0;
    for (TClassFilter& f : SchemeClassFilters().Filters) {
      f.Name.SetUtf8(names[i++]);
      for (TClassFilterOption& o : f.Options) o.Name.SetUtf8(names[i++]);
    }
  };
  struct TCase {
    const char* what;
    // Option 0 stands for the filter's own name, and -1 means that no saved name is emptied.
    int32_t filterId, optionId;  // the saved name made empty
    std::vector<std::string> afterUndo;
  };
  const std::vector<std::string> original{"Kind", "Pump", "Valve", "State"};
  const std::vector<std::string> translated{"Вид", "Насос", "Клапан", "Состояние"};
  for (const TCase& c : {
           TCase{"nothing empty", 0, -1, original},
           TCase{"filter name empty", 1, 0, {"Вид", "Pump", "Valve", "State"}},
           TCase{"option name empty", 1, 20, {"Kind", "Pump", "Клапан", "State"}},
       }) {
    SCOPED_TRACE(c.what);
    TClassFiltersList& filters = SchemeClassFilters();
    filters.Clear();
    filters.Filters.resize(2);
    filters.Filters[0].Id = 1;
    filters.Filters[0].Options.resize(2);
    filters.Filters[0].Options[0].Id = 10;
    filters.Filters[0].Options[1].Id = 20;
    filters.Filters[1].Id = 2;
    setNames(original);

    TUndoClassFiltersRename record;
    TUndoClassFiltersRename::SaveNames(record.NamesBefore);
    // Two filters and the two options of the first one; the second filter has no options.
    EXPECT_EQ(4u, record.NamesBefore.size());
    // The entry stays in the map with an empty text. For key (1, 20) undo then finds nothing to
    // write for the second option, which keeps its translated name while the other three go back.
    if (c.optionId >= 0) record.NamesBefore[ClassFilterNameKey(c.filterId, c.optionId)].clear();
    setNames(translated);
    TUndoClassFiltersRename::SaveNames(record.NamesAfter);

    record.Undo(false);
    EXPECT_EQ(c.afterUndo, filterNames());
    record.Redo(false);
    EXPECT_EQ(translated, filterNames());
  }
}

// The module setup form's working lists: order changes, names, and what is
// written back on OK (hidden entries after the visible ones, in their order).

#include "service_api/module_setup_list.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Checks the working list behind the module setup form: lines are selected, moved and changed in
// the list, and the source vector changes when Apply is called. Hidden entries stay out of Visible
// but must return to the source on Apply. The helpers build entries with a 64-bit library and
// function, and reduce a list to its titles so that order can be compared.
TModuleSetupEntry SetupEntry(const char* title, bool hidden = false, bool usable = true) {
  TModuleSetupEntry entry;
  entry.Title = title;
  entry.Hidden = hidden;
  entry.Usable = usable;
  entry.Function.Pair64.File.SetUtf8(std::string(title) + ".so");
  entry.Function.Pair64.Func.SetUtf8("f");
  return entry;
}

std::vector<std::string> SetupTitles(const std::vector<TModuleSetupEntry>& entries) {
  std::vector<std::string> titles;
  for (const TModuleSetupEntry& e : entries) titles.push_back(e.Title);
  return titles;
}

}  // namespace

TEST(ModuleSetupList, OkPutsHiddenEntriesAfterTheVisibleInTheirOrder) {
  std::vector<TModuleSetupEntry> source = {SetupEntry("h1", true), SetupEntry("a"),
                                           SetupEntry("h2", true), SetupEntry("b"),
                                           SetupEntry("c")};
  TModuleSetupList list(source, mskToolModules, true);
  EXPECT_EQ(SetupTitles(list.Visible), (std::vector<std::string>{"a", "b", "c"}));
  // Indexes count visible lines, so 2 is "c". The selection follows the moved entry to index 1,
  // and the disabling below therefore hits "c" and not "b".
  list.Select(2);
  EXPECT_TRUE(list.MoveUp());
  list.SetSelectedEnabled(false);
  // Nothing reaches the source before OK.
  EXPECT_EQ(SetupTitles(source), (std::vector<std::string>{"h1", "a", "h2", "b", "c"}));
  list.Apply();
  EXPECT_EQ(SetupTitles(source), (std::vector<std::string>{"a", "c", "b", "h1", "h2"}));
  EXPECT_FALSE(source[1].Enabled);
}

TEST(ModuleSetupList, MovesKeepTheEntrySelectedAndStopAtTheEnds) {
  struct {
    const char* what;
    int32_t selected;
    int32_t op;  // 0 up, 1 down, 2 drop on `target`
    // The index the entry has after the move, so dropping "a" on 2 gives b c a d. -1 means below
    // the last line, which is index 3 here. Up and down ignore it.
    int32_t target;
    bool moved;
    std::vector<std::string> order;
    int32_t selectedAfter;
  } const cases[] = {
      {"up at the first", 0, 0, 0, false, {"a", "b", "c", "d"}, 0},
      {"down at the last", 3, 1, 0, false, {"a", "b", "c", "d"}, 3},
      {"down", 1, 1, 0, true, {"a", "c", "b", "d"}, 2},
      {"drop further down", 0, 2, 2, true, {"b", "c", "a", "d"}, 2},
      {"drop below the lines", 1, 2, -1, true, {"a", "c", "d", "b"}, 3},
      {"drop on itself", 2, 2, 2, false, {"a", "b", "c", "d"}, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // A new source for each case, so that one move does not affect the next.
    std::vector<TModuleSetupEntry> source = {SetupEntry("a"), SetupEntry("b"), SetupEntry("c"),
                                             SetupEntry("d")};
    TModuleSetupList list(source, mskCompilerModules, false);
    list.Select(c.selected);
    const bool moved = c.op == 0   ? list.MoveUp()
                       : c.op == 1 ? list.MoveDown()
                                   : list.MoveSelectedTo(c.target);
    EXPECT_EQ(moved, c.moved);
    EXPECT_EQ(SetupTitles(list.Visible), c.order);
    EXPECT_EQ(list.Selected(), c.selectedAfter);
  }
}

TEST(ModuleSetupList, DisplayNameFallsBackToTitleThenFunctionAndLibrary) {
  // The name sources are filled from the weakest to the strongest, so each check shows the newly
  // set one taking over.
  TModuleSetupEntry entry = SetupEntry("");
  EXPECT_EQ(entry.DisplayName(), "f @ .so");
  entry.Title = "T";
  EXPECT_EQ(entry.DisplayName(), "T");
  entry.OtherName = "Other";
  EXPECT_EQ(entry.DisplayName(), "Other");
}

TEST(ModuleSetupList, PropertiesNeedAUsableEntryAndACallback) {
  std::vector<TModuleSetupEntry> source = {SetupEntry("a"), SetupEntry("b", false, false)};
  TModuleSetupList with(source, mskToolModules, true);
  // Nothing has been selected yet, and the answer already concerns the first line. The last
  // constructor argument says whether a callback for properties exists.
  EXPECT_TRUE(with.CanShowProperties());
  with.Select(1);
  EXPECT_FALSE(with.CanShowProperties());
  TModuleSetupList without(source, mskToolModules, false);
  EXPECT_FALSE(without.CanShowProperties());

  // A module with just a 32-bit pair cannot be used here, whereas the 64-bit pair made by
  // SetupEntry can.
  TDllFunction only32;
  only32.Pair32.File.SetUtf8("x.dll");
  only32.Pair32.Func.SetUtf8("f");
  EXPECT_FALSE(ModuleUsableHere(only32));
  EXPECT_TRUE(ModuleUsableHere(SetupEntry("a").Function));
}

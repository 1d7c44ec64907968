// Window configurations (translation ids, saving under a name, undo) and
// the window-button bar's layout.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shell/win_button_layout.h"
#include "shell/window_configs.h"

namespace {

TWindowConfigEntry WindowConfigTestEntry(const char* name) {
  TWindowConfigEntry entry;
  entry.Kind = 1;
  entry.Name = name;
  return entry;
}

TEST(WindowConfigs, NextTranslationIdSkipsIdsInUse) {
  TWindowConfigList list;
  list.Items = {TWindowConfig{"a", 8, {}}, TWindowConfig{"b", 9, {}}};
  list.TranslIdCounter = 7;
  EXPECT_EQ(NextTranslationId(list), 10u);
  EXPECT_EQ(list.TranslIdCounter, 10u);
  list.TranslIdCounter = 0xFFFFFFFFu;  // -1 as stored
  EXPECT_EQ(NextTranslationId(list), 1u);
}

TEST(WindowConfigs, SavingUnderAnExistingNameInOtherCaseReplacesInPlaceAndUndoes) {
  TWindowConfigList list;
  StoreWindowConfig(list, "Beta", {WindowConfigTestEntry("Sys1\\Old")});
  StoreWindowConfig(list, "Alpha", {});
  StoreWindowConfig(list, "Gamma", {});
  ASSERT_EQ(WindowConfigNames(list), "Alpha\nBeta\nGamma");

  TWindowConfigEdit edit(list);
  StoreWindowConfig(list, "BETA", {WindowConfigTestEntry("Sys1\\New")});
  edit.Finish(list);
  EXPECT_EQ(WindowConfigNames(list), "Alpha\nBeta\nGamma");
  EXPECT_EQ(list.Items[1].Entries.at(0).Name, "Sys1\\New");

  edit.Undo(list);
  EXPECT_EQ(list.Items[1].Entries.at(0).Name, "Sys1\\Old");
  edit.Redo(list);
  EXPECT_EQ(list.Items[1].Entries.at(0).Name, "Sys1\\New");

  EXPECT_FALSE(DeleteWindowConfig(list, "Delta"));
  EXPECT_TRUE(DeleteWindowConfig(list, "gamma"));
  EXPECT_EQ(WindowConfigNames(list), "Alpha\nBeta");
}

TEST(WinButtonLayout, ButtonsShrinkToFillTheBar) {
  struct Case {
    int32_t count, width, gap;
    int32_t buttonWidth, columns, rows, height;
  };
  const Case cases[] = {
      {12, 400, 1, 99, 4, 3, 80},   // k = 4 < 12: width 400/4 - 1
      {2, 400, 1, 180, 2, 1, 26},   // both fit at the normal width
      {4, 400, 1, 99, 4, 1, 26},    // k = 4 >= 4: 400/4 - 1
      {3, 50, 3, 80, 1, 3, 88},     // not even one at the minimum
  };
  for (const Case& c : cases) {
    const TWinButtonLayout layout = LayOutWinButtons(c.count, c.width, 180, 80, c.gap);
    EXPECT_EQ(layout.ButtonWidth, c.buttonWidth) << c.count << " " << c.width;
    EXPECT_EQ(layout.Columns, c.columns);
    EXPECT_EQ(layout.Rows, c.rows);
    EXPECT_EQ(WinButtonBarHeight(layout, c.gap == 1 ? 1 : 5), c.height);
  }
  int32_t left = 0, top = 0;
  WinButtonPosition(LayOutWinButtons(12, 400, 180, 80, 1), 5, 1, 1, &left, &top);
  EXPECT_EQ(left, 100);
  EXPECT_EQ(top, 27);
}

TEST(WinButtonLayout, CaptionsFitWithAnEllipsis) {
  auto width = [](const QString& s) { return static_cast<int32_t>(s.size()) * 10; };
  EXPECT_EQ(FitWinButtonCaption("Short", 100, width), "Short");
  // 50 - 30 for "..." leaves 20: "ab" is the first prefix that wide.
  EXPECT_EQ(FitWinButtonCaption("abcdefgh", 50, width), "a...");
  EXPECT_EQ(FitWinButtonCaption("abcdefgh", 25, width), "");
  EXPECT_EQ(FitWinButtonCaption("abcdefgh", 40, width), "");  // only "a" would fit
}

// A table that knows "Alpha" -> "Omega" and "Beta" unchanged, has a row
// without a translation for "Gamma", and nothing for any other name.
bool WindowConfigTestLookup(const std::string& name, uint32_t, std::string& translation,
                            int32_t& position) {
  position = -1;
  if (name == "Alpha") translation = "Omega";
  else if (name == "Beta") translation = "Beta";
  else if (name == "Gamma") position = 4;
  else return false;
  return position == -1;
}

TEST(WindowConfigs, TranslationHandsOutIdsRenamesInNameOrderAndUndoesAsOneStep) {
  TWindowConfigList list;
  list.Items = {TWindowConfig{"Alpha", 0, {}}, TWindowConfig{"Beta", 3, {}},
                TWindowConfig{"Gamma", 0, {}}, TWindowConfig{"Zeta", 0, {}}};
  list.TranslIdCounter = 2;
  TWindowConfigTranslation result =
      TranslateWindowConfigNames(list, WindowConfigTestLookup, true);
  EXPECT_TRUE(result.Changed);
  EXPECT_EQ(WindowConfigNames(list), "Beta\nGamma\nOmega\nZeta");
  // 3 is taken by "Beta": "Alpha" gets 4, "Gamma" 5, "Zeta" 6.
  EXPECT_EQ(list.Items[2].TransId, 4u);
  EXPECT_EQ(list.Items[1].TransId, 5u);
  EXPECT_EQ(list.Items[3].TransId, 6u);
  EXPECT_EQ(result.Untranslated, std::vector<std::string>{"Gamma"});
  ASSERT_TRUE(result.Edit.has_value());
  result.Edit->Undo(list);
  EXPECT_EQ(WindowConfigNames(list), "Alpha\nBeta\nGamma\nZeta");
  result.Edit->Redo(list);
  EXPECT_EQ(WindowConfigNames(list), "Beta\nGamma\nOmega\nZeta");

  // A second run finds every id given and nothing to rename.
  result = TranslateWindowConfigNames(list, WindowConfigTestLookup, true);
  EXPECT_FALSE(result.Changed);
  EXPECT_FALSE(result.Edit.has_value());
  EXPECT_FALSE(TranslateWindowConfigNames(list, nullptr, true).Changed);
}

}  // namespace

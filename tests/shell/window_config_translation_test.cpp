// The window configurations in a translation of the scheme's texts: the
// save pass hands the names to the table under their ids, the apply pass
// renames them as one undo step and reports names without a translation.

#include <gtest/gtest.h>

#include <QStringList>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "editor/translation_data_undo.h"
#include "editor/undo_operation_set.h"
#include "editor/undo_scheme_wide_records.h"
#include "interface_texts/translation_problems.h"
#include "scheme/translation_table.h"
#include "shell/window_config_translation.h"

namespace {

// Stands in for the translation table. The save pass leaves its names in Collected, and the apply
// pass is answered from Texts, so each test can see or set one side alone.
class TWinConfigTestTable : public TTranslTextList {
 public:
  void CollectText(bool, const std::string& text, const TLongUID* owner, int32_t,
                   const std::string& ownerData) override {
    // Joins text and key as "Alpha@WindowConfigs:1"; a non-null owner would add "+owner" and break
    // the comparison, so the expected strings also prove that none is passed.
    Collected.push_back(text + "@" + ownerData + (owner ? "+owner" : ""));
  }
  bool TranslateText(bool, const std::string& text, const TLongUID*, int32_t,
                     const std::string& ownerData, std::string& translation,
                     int32_t& row) override {
    const auto found = Texts.find(ownerData);
    if (found == Texts.end()) {
      // A miss sets the row and returns false, which is how "Alpha" comes to be reported in the
      // apply test; a hit leaves the row alone.
      row = -2;
      return false;
    }
    translation = found->second;
    return true;
  }
  std::vector<std::string> Collected;
  std::map<std::string, std::string> Texts;  // by key
};

std::vector<std::string> WinConfigTestNames(const TWindowConfigList& list) {
  std::vector<std::string> names;
  for (const TWindowConfig& config : list.Items) names.push_back(config.Name);
  return names;
}

TEST(WindowConfigTranslation, TheSavePassHandsEveryNameToTheTableUnderItsId) {
  TWindowConfigList list;
  // Id 0 means none given yet: "Alpha" receives 1, "Beta" keeps its 5, and the entry with an empty
  // name is never handed over.
  list.Items = {{"Alpha", 0, {}}, {"Beta", 5, {}}, {"", 0, {}}};
  TWinConfigTestTable table;
  EXPECT_TRUE(TranslateSchemeWindowConfigs(list, &table, true, nullptr, nullptr));
  EXPECT_EQ(table.Collected,
            (std::vector<std::string>{"Alpha@WindowConfigs:1", "Beta@WindowConfigs:5"}));
  ASSERT_NE(list.Find("Alpha"), nullptr);
  EXPECT_EQ(list.Find("Alpha")->TransId, 1u);
  // Every name has its id now: a second pass changes nothing.
  table.Collected.clear();
  // The result tells whether the list changed, not whether names were handed over: both are
  // collected again, yet it is false.
  EXPECT_FALSE(TranslateSchemeWindowConfigs(list, &table, true, nullptr, nullptr));
  EXPECT_EQ(table.Collected.size(), 2u);
  EXPECT_FALSE(TranslateSchemeWindowConfigs(list, nullptr, true, nullptr, nullptr));
}

TEST(WindowConfigTranslation, TheApplyPassRenamesAsOneUndoStepAndReportsTheRest) {
  TWindowConfigList list;
  list.Items = {{"Alpha", 1, {}}, {"Beta", 2, {}}};
  list.TranslIdCounter = 2;
  TWinConfigTestTable table;
  // Just id 2, "Beta", has a text, so one pass covers both a rename and a missing translation.
  table.Texts[WindowConfigTranslationKey(2)] = "Aardvark";
  TTranslationDataUndo undo;
  undo.Set = std::make_unique<TUndoOperationSet>(0, false);
  QStringList problems;
  TStringListLines errors(problems);
  EXPECT_TRUE(TranslateSchemeWindowConfigs(list, &table, false, &undo, &errors));
  // The list is in name order again after the rename: "Beta" was second, but as "Aardvark" it
  // comes before "Alpha".
  EXPECT_EQ(WinConfigTestNames(list), (std::vector<std::string>{"Aardvark", "Alpha"}));
  ASSERT_EQ(undo.Set->Count(), 1);
  auto* step = dynamic_cast<TUndoWinConfigListEdit*>(undo.Set->Items[0].get());
  ASSERT_NE(step, nullptr);
  // The step holds the whole list before and after, so undoing needs no table.
  EXPECT_EQ(WinConfigTestNames(step->ListBefore), (std::vector<std::string>{"Alpha", "Beta"}));
  EXPECT_EQ(WinConfigTestNames(step->ListAfter), WinConfigTestNames(list));
  const QString report = problems.join(u'\n');
  EXPECT_TRUE(report.contains(QStringLiteral("Alpha"))) << report.toStdString();
  EXPECT_TRUE(report.contains(QStringLiteral("Конфигурации окон"))) << report.toStdString();
  EXPECT_FALSE(report.contains(QStringLiteral("Beta")));

  // Nothing to rename: no undo step.
  TTranslationDataUndo unchanged;
  unchanged.Set = std::make_unique<TUndoOperationSet>(0, false);
  // With no texts left both lookups miss; the null error list shows that reporting is optional.
  table.Texts.clear();
  EXPECT_FALSE(TranslateSchemeWindowConfigs(list, &table, false, &unchanged, nullptr));
  EXPECT_EQ(unchanged.Set->Count(), 0);
}

}  // namespace

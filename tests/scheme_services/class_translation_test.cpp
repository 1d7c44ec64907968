/*
 * Runs object class names and class filter names through a translation table in both directions. A
 * collecting pass (flag true) fills the table with a row per text and marks its owner by list,
 * type and key; a translating pass (flag false) finds the rows again by these owners and renames
 * the scheme's objects. Collecting has to come first, because it hands out the ids that the owners
 * of class names rely on. The scheme classes, the filters and the undo holder are shared, so the
 * fixture clears them around each test.
 */
#include <gtest/gtest.h>

#include <QStringList>

#include "editor/sys_undo_holder.h"
#include "editor/translation_data_undo.h"
#include "editor/undo_operation_set.h"
#include "interface_texts/translation_problems.h"
#include "scheme/class_filters_list.h"
#include "scheme/object_class_holder.h"
#include "scheme_services/class_translation.h"
#include "scheme_services/transl_text_table.h"

namespace {

class ClassTranslationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SchemeClasses().Clear();
    // Set back so that the first id handed out is 1, as the test below expects.
    SchemeClasses().LastTranslId = 0;
    SchemeClassFilters().Clear();
    // The second name reads as a number, and such a name gets neither an id nor a row.
    for (const char* name : {"Насосы", "12.5e3"}) SchemeClasses().AddClass(nullptr, true)->Name.SetUtf8(name);
    TClassFilter filter;
    filter.Id = 5;
    filter.Name.SetUtf8("Вид");
    TClassFilterOption option;
    option.Id = 2;
    option.Name.SetUtf8("Все");
    filter.Options = {option};
    SchemeClassFilters().Filters = {filter};
    table_.Languages = {"RU", "EN"};
    table_.SourceLanguage = 0;
    table_.TargetLanguage = 1;
  }
  void TearDown() override {
    SchemeClasses().Clear();
    SchemeClassFilters().Clear();
    SysUndoHolder().SetSize(0);
  }
  TTranslTextTable table_;
};

}  // namespace

TEST_F(ClassTranslationTest, CollectingKeysNamesByTheirListsAndIds) {
  // The result tells whether the scheme itself was changed: the first class got an id here. The
  // filters return false, as their ids 5 and 2 are already set.
  EXPECT_TRUE(TranslateSchemeObjectClasses(&table_, true, nullptr, nullptr));
  EXPECT_FALSE(TranslateSchemeClassFilters(&table_, true, nullptr, nullptr));
  EXPECT_EQ(SchemeClasses().At(0)->TranslId, 1u);
  EXPECT_EQ(SchemeClasses().At(1)->TranslId, 0u);  // a number is not translated
  // The rows are the class name, the filter name and the option name, in this order.
  ASSERT_EQ(table_.RowCount(), 3);
  const TTranslTextOwner& classOwner = *table_.Row(0)->Owners[0];
  EXPECT_EQ(classOwner.Id, "Classes");
  EXPECT_EQ(classOwner.Type, 1);
  const TTranslTextOwner& optionOwner = *table_.Row(2)->Owners[0];
  EXPECT_EQ(optionOwner.Id, "ClassFilters");
  EXPECT_EQ(optionOwner.Description, ClassFilterNameKey(5, 2));
  // A second pass hands out no ids.
  EXPECT_FALSE(TranslateSchemeObjectClasses(&table_, true, nullptr, nullptr));
}

TEST_F(ClassTranslationTest, TranslatingRenamesAsOneUndoRecordAndReportsMissingTexts) {
  TranslateSchemeObjectClasses(&table_, true, nullptr, nullptr);
  TranslateSchemeClassFilters(&table_, true, nullptr, nullptr);
  TTranslTextTable loaded;
  loaded.Languages = table_.Languages;
  loaded.SourceLanguage = 0;
  loaded.TargetLanguage = 1;
  // Builds a second table with the same texts and owners, so that the translating pass has to find
  // its rows by owner and not by identity with the collected table.
  for (int32_t i = 0; i < table_.RowCount(); ++i) {
    TTranslTextItem* row = loaded.AddItem();
    row->CopyTexts(*table_.Row(i));
    row->RowId = i + 2;
    for (const auto& owner : table_.Row(i)->Owners) {
      TTranslTextOwner* copy = row->AddNewOwner();
      copy->Id = owner->Id;
      copy->Type = owner->Type;
      copy->Description = owner->Description;
    }
  }
  // Column 1 is the target language. Row 2, the option name, is left without a translation on
  // purpose.
  loaded.Row(0)->SetText(1, "Pumps");
  loaded.Row(1)->SetText(1, "View");

  SysUndoHolder().SetSize(5);
  TTranslationDataUndo undo;
  QStringList problems;
  TStringListLines lines(problems);
  // Both calls add to the same undo object, which becomes one record when it is committed. That is
  // why a single Undo below restores the class and the filter together.
  EXPECT_TRUE(TranslateSchemeObjectClasses(&loaded, false, &undo, &lines));
  EXPECT_TRUE(TranslateSchemeClassFilters(&loaded, false, &undo, &lines));
  EXPECT_EQ(SchemeClasses().NameAt(0), "Pumps");
  EXPECT_EQ(SchemeClassFilters().Filters[0].Name.GetUtf8(), "View");
  // Only the option's empty translation is reported.
  EXPECT_TRUE(problems.join(QLatin1Char('\n')).contains(QStringLiteral("Все")));
  EXPECT_FALSE(problems.join(QLatin1Char('\n')).contains(QStringLiteral("Насосы")));
  ASSERT_NE(undo.Set, nullptr);
  undo.Commit();
  ASSERT_TRUE(SysUndoHolder().CanUndo());
  SysUndoHolder().Undo();
  EXPECT_EQ(SchemeClasses().NameAt(0), "Насосы");
  EXPECT_EQ(SchemeClassFilters().Filters[0].Name.GetUtf8(), "Вид");
}

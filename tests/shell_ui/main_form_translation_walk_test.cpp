// The main window's walk over the scheme's texts with the program's own
// translation table: line-style names, the structure types' field texts and
// the window configuration names are collected under their owners, a loaded
// translation renames them, undo brings the old texts back, and texts
// without a translation are reported.

#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>
#include <QStringList>

#include <map>
#include <memory>
#include <string>

#include "connections/line_styles.h"
#include "editor/sys_undo_holder.h"
#include "interface_texts/translation_problems.h"
#include "scheme/macro_block.h"
#include "scheme_services/transl_text_table.h"
#include "shell/ui/main_form.h"
#include "shell/ui/main_form_scheme.h"
#include "shell/window_configs.h"
#include "variables/struct_holder.h"
#include "variables/struct_var.h"
#include "variables/var_factory.h"
#include "variables/var_translation.h"

namespace {

// Runs one collection routine of the main window in both directions: from the scheme into a table,
// and from a table with translations back into the scheme. SetUp saves the program-wide line
// styles, structure types and undo size, then fills the styles, the types and the form's window
// configurations with known texts; TearDown puts the saved state back. A test calls Collected
// first, which also hands out ids, and may pass the result to Loaded, which builds the table a
// translation file would give. Loaded copies the owners along with the texts, so the second pass
// meets the same owner ids and types as the first one wrote. Names are then read from the live
// holders, not from the table.
class SchemeTextsTranslationWalk : public ::testing::Test {
 protected:
  // The program-wide holders are copied before the form is built and a new scheme is made, so
  // nothing those two steps do to the holders ends up in the saved state.
  void SetUp() override {
    savedStyles_.Assign(SchemeLineStyles());
    savedTypes_.CopyFrom(&SchemeStructTypes);
    savedUndoSize_ = SysUndoHolder().Capacity;
    form_ = std::make_unique<TMainForm>();
    form_->FileCommands().NewScheme(false, 0);
    ASSERT_NE(form_->State().SchemeRoot, nullptr);
    SchemeLineStyles().Clear();
    // The id counter is set back by hand beside the Clear, so the ids given in a test do not
    // depend on styles that earlier tests numbered.
    SchemeLineStyles().LastId = 0;
    SchemeLineStyles().AddStyle("Толстая линия", nullptr);
    SchemeLineStyles().AddStyle("12.5", nullptr);  // a number is not a text
    TStructVar point(std::string(), "Точка", 0);
    TVar* x = NewVarOfType('D', std::string(), nullptr, false);
    ASSERT_NE(x, nullptr);
    x->Name.SetUtf8("x");
    x->SetRem("абсцисса");
    point.AppendField(x);
    SchemeStructTypes.Clear();
    // The holder needs its own copy, since point is a local that is destroyed when SetUp returns.
    SchemeStructTypes.AddCopy(&point);
    StoreWindowConfig(form_->Scheme().WindowConfigs, "Обзор", {});
    SysUndoHolder().SetSize(10);
  }
  // The undo steps are dropped first, while the form and the renamed objects still exist; the form
  // goes next and the shared holders are restored last.
  void TearDown() override {
    SysUndoHolder().Clear();
    SysUndoHolder().SetSize(savedUndoSize_);
    form_.reset();
    SchemeLineStyles().Assign(savedStyles_);
    SchemeStructTypes.CopyFrom(&savedTypes_);
  }

  static std::string StyleName() { return SchemeLineStyles().Item(0)->Name; }
  static std::string FieldRemark() { return SchemeStructTypes.TypeAt(0)->GetField(0)->GetRem(); }
  std::string ConfigName() const { return form_->Scheme().WindowConfigs.Items[0].Name; }

  // The texts collected from the scheme, with an empty target language.
  std::unique_ptr<TTranslTextTable> Collected() {
    // Language 0 is the source and 1 the target, so Text(0) of a row is Russian and Text(1)
    // English throughout these tests.
    auto table = std::make_unique<TTranslTextTable>();
    table->Languages = {"RU", "EN"};
    table->SourceLanguage = 0;
    table->TargetLanguage = 1;
    bool changed = false;
    // True selects the collecting direction; the null last argument means that no problem list is
    // wanted.
    form_->TranslationCommands().CollectSchemeTranslations(table.get(), true, &changed, nullptr);
    // Ids were handed out to the style and the configuration.
    EXPECT_TRUE(changed);
    return table;
  }
  // The collected table as a translation file gives it back (rows numbered
  // from the line after the header), with `english` for each source text.
  static std::unique_ptr<TTranslTextTable> Loaded(
      const TTranslTextTable& collected, const std::map<std::string, std::string>& english) {
    auto loaded = std::make_unique<TTranslTextTable>();
    loaded->Languages = collected.Languages;
    loaded->SourceLanguage = 0;
    loaded->TargetLanguage = 1;
    for (int32_t i = 0; i < collected.RowCount(); ++i) {
      TTranslTextItem* row = loaded->AddItem();
      row->CopyTexts(*collected.Row(i));
      row->RowId = i + 2;
      const auto found = english.find(row->Text(0));
      // A source text missing from the map keeps the target text copied from the collected row. An
      // empty map therefore gives a table with no translation at all.
      if (found != english.end()) row->SetText(1, found->second);
      for (const auto& owner : collected.Row(i)->Owners) {
        TTranslTextOwner* copy = row->AddNewOwner();
        copy->Id = owner->Id;
        copy->Type = owner->Type;
        copy->Description = owner->Description;
      }
    }
    return loaded;
  }
  // Returns the first owner of the first matching row that has one; a matching row without owners
  // is passed over. The pointer belongs to the table and lasts no longer than it.
  static const TTranslTextOwner* OwnerOf(const TTranslTextTable& table, const std::string& text) {
    for (int32_t i = 0; i < table.RowCount(); ++i)
      if (table.Row(i)->Text(0) == text && !table.Row(i)->Owners.empty())
        return table.Row(i)->Owners.front().get();
    return nullptr;
  }

  std::unique_ptr<TMainForm> form_;
  TLineStyleHolder savedStyles_;
  TStructHolder savedTypes_;
  int32_t savedUndoSize_ = 0;
};

TEST_F(SchemeTextsTranslationWalk, TheSavePassCollectsStylesTypesAndConfigurationsUnderTheirOwners) {
  const std::unique_ptr<TTranslTextTable> table = Collected();
  const TLineStyleItem* style = SchemeLineStyles().Item(0);
  // Id 0 means that no id was given. The named style must have one, while the style called 12.5
  // stays at 0.
  ASSERT_NE(style->Id, 0u);
  EXPECT_EQ(SchemeLineStyles().Item(1)->Id, 0u);
  EXPECT_EQ(OwnerOf(*table, "12.5"), nullptr);

  const TTranslTextOwner* styleOwner = OwnerOf(*table, "Толстая линия");
  ASSERT_NE(styleOwner, nullptr);
  EXPECT_EQ(styleOwner->Id, "LineStyles");
  // For a line style the owner's Type carries the style's id; for the structure field below it
  // carries the kind of text.
  EXPECT_EQ(styleOwner->Type, static_cast<int32_t>(style->Id));

  const TTranslTextOwner* fieldOwner = OwnerOf(*table, "абсцисса");
  ASSERT_NE(fieldOwner, nullptr);
  EXPECT_EQ(fieldOwner->Id, "Struct");
  EXPECT_EQ(fieldOwner->Description, "Точка.x");
  EXPECT_EQ(fieldOwner->Type, VarRemarkTextKind);

  EXPECT_NE(OwnerOf(*table, "Обзор"), nullptr);
  EXPECT_NE(form_->Scheme().WindowConfigs.Items[0].TransId, 0u);

  // Every id is given now: a second pass changes nothing.
  TTranslTextTable again;
  again.Languages = table->Languages;
  again.SourceLanguage = 0;
  bool changed = false;
  form_->TranslationCommands().CollectSchemeTranslations(&again, true, &changed, nullptr);
  EXPECT_FALSE(changed);
}

TEST_F(SchemeTextsTranslationWalk, ALoadedTranslationRenamesThemAndOneUndoBringsThemBack) {
  const std::unique_ptr<TTranslTextTable> collected = Collected();
  const std::unique_ptr<TTranslTextTable> loaded = Loaded(
      *collected,
      {{"Толстая линия", "Thick line"}, {"абсцисса", "abscissa"}, {"Обзор", "Overview"}});
  // Drops the steps made so far, so that CanUndo below speaks of the translation alone.
  SysUndoHolder().Clear();

  QStringList problems;
  TStringListLines errors(problems);
  // False selects the applying direction: the table's target texts are written into the scheme,
  // and problems go through errors into the string list.
  form_->TranslationCommands().CollectSchemeTranslations(loaded.get(), false, nullptr, &errors);
  EXPECT_EQ(StyleName(), "Thick line");
  EXPECT_EQ(FieldRemark(), "abscissa");
  EXPECT_EQ(ConfigName(), "Overview");
  // The root's own texts have no translation here; these three had one.
  for (const char* text : {"Толстая линия", "абсцисса", "Обзор"})
    EXPECT_FALSE(problems.join(u'\n').contains(QString::fromUtf8(text))) << text;
  // The configuration menu shows the new name.
  QStringList menu;
  // Only actions with a Tag property are taken, which leaves the menu's other items out of the
  // comparison.
  for (QAction* item : form_->Menu("M_WinConfigs")->actions())
    if (item->property("Tag").isValid()) menu << item->text();
  EXPECT_EQ(menu, QStringList{QStringLiteral("Overview")});

  ASSERT_TRUE(SysUndoHolder().CanUndo());
  SysUndoHolder().Undo();
  EXPECT_FALSE(SysUndoHolder().CanUndo());  // the whole translation was one step
  EXPECT_EQ(StyleName(), "Толстая линия");
  EXPECT_EQ(FieldRemark(), "абсцисса");
  EXPECT_EQ(ConfigName(), "Обзор");
  SysUndoHolder().Redo();
  EXPECT_EQ(StyleName(), "Thick line");
  EXPECT_EQ(FieldRemark(), "abscissa");
}

TEST_F(SchemeTextsTranslationWalk, TextsWithAnEmptyTranslationAreReportedWithTheirOwner) {
  const std::unique_ptr<TTranslTextTable> collected = Collected();
  // With no English texts the target column stays empty, so the old names must survive and each
  // text must be reported.
  const std::unique_ptr<TTranslTextTable> loaded = Loaded(*collected, {});
  QStringList problems;
  TStringListLines errors(problems);
  form_->TranslationCommands().CollectSchemeTranslations(loaded.get(), false, nullptr, &errors);
  EXPECT_EQ(StyleName(), "Толстая линия");
  EXPECT_EQ(FieldRemark(), "абсцисса");
  const QString report = problems.join(u'\n');
  struct TReported {
    const char* Text;
    const char* Owner;
  };
  for (const TReported& expected : {TReported{"Толстая линия", "Стили связей и шин"},
                                    TReported{"абсцисса", "Тип структуры: \"Точка.x\""},
                                    TReported{"Обзор", "Конфигурации окон"}}) {
    EXPECT_TRUE(report.contains(QString::fromUtf8(expected.Text))) << expected.Text;
    EXPECT_TRUE(report.contains(QString::fromUtf8(expected.Owner))) << expected.Owner;
  }
}

}  // namespace

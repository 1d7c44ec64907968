// The global parameter dialogs, driven offscreen: controls and their
// states, the edit dialog's refusals, and the list dialog's add, edit,
// delete, cancel and OK.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>

#include <string>
#include <vector>

#include "foundation/installed_slot.h"
#include "interface_texts/message_boxes.h"
#include "platform/message_box_flags.h"
#include "scheme/block_mode_call_hook.h"
#include "scheme/global_scheme_params.h"
#include "scheme/registered_name_tables.h"
#include "scheme/ui/global_scheme_param_edit_form.h"
#include "scheme/ui/global_scheme_params_form.h"

namespace {

// One message box as the dialogs asked for it. Tests compare all three parts, which tells one
// refusal from another and shows which dialog spoke.
struct TShownBox {
  QString Text;
  QString Caption;
  int Flags;
};
// Held at file scope because the presenter is a plain function with no object to write to. Boxes
// add up within a test, so a second refusal is found at index 1.
std::vector<TShownBox> gShownBoxes;

// Takes the place of a real box that would wait for a user. It stores the request and answers OK
// at once.
int RecordingPresenter(const QString& text, const QString& caption, int flags) {
  gShownBoxes.push_back({text, caption, flags});
  return kIdOk;
}

// Counts the notices about changed global parameters, so a test can tell an edit of the dialog's
// copy from a change that reached the live holder.
class TCountingNotices : public TBlockModeCallHook {
 public:
  TInstallScope<TBlockModeCallHook*> installed_{InstallBlockModeCallHook, this};
  void EditMode(TBlock*, bool) override {}
  void GlobalParamChange(ZPX_SGPDATA*) override { ++Count; }
  int Count = 0;
};

class GlobalParamForms : public ::testing::Test {
 protected:
  // The parameter holder, the presenter and the box list outlive a single test, so each starts
  // from a known state here.
  void SetUp() override {
    SchemeGlobalParams().Clear();
    gShownBoxes.clear();
    SetMessageBoxPresenter(RecordingPresenter);
  }
  void TearDown() override {
    SetMessageBoxPresenter(nullptr);
    SchemeGlobalParams().Clear();
  }
  // Puts a parameter straight into the live holder, past the dialogs. The id comes from the
  // registration table, the same table through which the OK test later looks up "added".
  TGlobalSchemeParam* Live(const char* name) {
    return SchemeGlobalParams().GetOrAdd(SchemeGlobalParamRegTable().RegisterName(name), name);
  }
  TCountingNotices notices_;
};

// Fills an edit dialog as a user would and presses its OK.
struct TEditAnswer {
  QString Name;
  // Row of ComboBox4: 0 is int, 1 is double, 2 is text and 3 is hexadecimal bytes.
  int Item;
  QString Memo;
  bool Translate;
};
// Returns kIdOk if the dialog accepted the input, or 0 if it refused and stayed open, as a QDialog
// that was not closed keeps result 0. The handler is called directly, so the enabled state of
// Button2 plays no part.
int Answer(TGlobalSchemeParamEditForm& form, const TEditAnswer& answer) {
  form.Edit4->setText(answer.Name);
  form.ComboBox4->setCurrentIndex(answer.Item);
  form.Memo1->setPlainText(answer.Memo);
  form.CB_TextNeedsTranslation->setChecked(answer.Translate);
  form.Button2Click();
  return form.result();
}

// The names matter because findChild looks widgets up by objectName, not by the C++ member.
TEST_F(GlobalParamForms, ComponentsKeepTheirNames) {
  TGlobalSchemeParamsForm list(nullptr);
  for (const char* name : {"GB_Classes", "ListBox1", "B_Add", "B_Edit", "B_Delete", "Button2",
                           "Button3"})
    EXPECT_NE(list.findChild<QWidget*>(QString::fromLatin1(name)), nullptr) << name;
  EXPECT_EQ(list.windowTitle(), QStringLiteral("Глобальные параметры схемы"));
  TGlobalSchemeParamEditForm edit(&list, nullptr, list.WorkingList(), nullptr);
  for (const char* name : {"L_Name", "L_Type", "L_Value", "Edit4", "ComboBox4", "Memo1",
                           "CB_TextNeedsTranslation", "Button2", "Button1"})
    EXPECT_NE(edit.findChild<QWidget*>(QString::fromLatin1(name)), nullptr) << name;
  EXPECT_EQ(edit.windowTitle(), QStringLiteral("Новый глобальный параметр"));
  EXPECT_EQ(edit.ComboBox4->count(), 4);
}

// A name of blanks counts as empty and keeps OK disabled. The translation box is open for the text
// row 2 and closed again for row 3.
TEST_F(GlobalParamForms, EditControlsFollowTheInput) {
  TGlobalSchemeParamAuxHolder list;
  TGlobalSchemeParamEditForm edit(nullptr, nullptr, list, nullptr);
  EXPECT_EQ(edit.ComboBox4->currentIndex(), 0);
  EXPECT_FALSE(edit.Button2->isEnabled());
  EXPECT_FALSE(edit.CB_TextNeedsTranslation->isEnabled());
  edit.Edit4->setText(QStringLiteral("  "));
  EXPECT_FALSE(edit.Button2->isEnabled());
  edit.Edit4->setText(QStringLiteral("p"));
  EXPECT_TRUE(edit.Button2->isEnabled());
  edit.ComboBox4->setCurrentIndex(2);
  EXPECT_TRUE(edit.CB_TextNeedsTranslation->isEnabled());
  edit.ComboBox4->setCurrentIndex(3);
  EXPECT_FALSE(edit.CB_TextNeedsTranslation->isEnabled());
}

TEST_F(GlobalParamForms, EditDialogShowsAnEntry) {
  TGlobalSchemeParamAuxHolder list;
  TGlobalSchemeParamAux* entry = list.AddBlank();
  entry->Name = "greeting";
  entry->Type = 'A';
  entry->Translate = true;
  entry->ValueText = "one\r\ntwo";
  TGlobalSchemeParamEditForm edit(nullptr, nullptr, list, entry);
  EXPECT_EQ(edit.windowTitle(), QStringLiteral("Глобальный параметр"));
  EXPECT_EQ(edit.Edit4->text(), QStringLiteral("greeting"));
  EXPECT_EQ(edit.ComboBox4->currentIndex(), 2);
  EXPECT_TRUE(edit.CB_TextNeedsTranslation->isChecked());
  // The stored CR LF shows as a bare LF in the editor. Confirming must not take that difference
  // for a change, or the entry would be marked and its line ends rewritten.
  EXPECT_EQ(edit.Memo1->toPlainText(), QStringLiteral("one\ntwo"));
  // Confirmed unchanged, nothing is marked.
  edit.Button2Click();
  EXPECT_EQ(edit.result(), kIdOk);
  EXPECT_FALSE(entry->Pending);
  EXPECT_EQ(entry->ValueText, "one\r\ntwo");
}

// A refusal leaves the dialog open with result 0, shows one warning and adds nothing to the list.
TEST_F(GlobalParamForms, EditDialogRefusesClashesAndBadDigits) {
  TGlobalSchemeParamAuxHolder list;
  list.AddBlank()->Name = "taken";
  {
    TGlobalSchemeParamEditForm edit(nullptr, nullptr, list, nullptr);
    EXPECT_EQ(Answer(edit, {QStringLiteral("taken"), 0, QStringLiteral("1"), false}), 0);
    ASSERT_EQ(gShownBoxes.size(), 1u);
    EXPECT_EQ(gShownBoxes[0].Text, QStringLiteral("Глобальный параметр \"taken\" уже есть в наборе"));
    EXPECT_EQ(gShownBoxes[0].Caption, QStringLiteral("Новый глобальный параметр"));
    EXPECT_EQ(gShownBoxes[0].Flags, kMbIconWarning);
  }
  {
    TGlobalSchemeParamEditForm edit(nullptr, nullptr, list, nullptr);
    // A blank between the digits is refused, while the line break in the second attempt is
    // accepted and dropped: "0a\n0b" is stored as "0a0b".
    EXPECT_EQ(Answer(edit, {QStringLiteral("bytes"), 3, QStringLiteral("0a 0b"), false}), 0);
    ASSERT_EQ(gShownBoxes.size(), 2u);
    EXPECT_EQ(gShownBoxes[1].Text, QStringLiteral("Введены недопустимые шестнадцатеричные данные"));
    EXPECT_EQ(list.Count(), 1);
    std::string name;
    // The string passed here receives the accepted name, already trimmed: " bytes " comes back as
    // "bytes".
    TGlobalSchemeParamEditForm again(nullptr, &name, list, nullptr);
    EXPECT_EQ(Answer(again, {QStringLiteral(" bytes "), 3, QStringLiteral("0a\n0b"), false}),
              kIdOk);
    EXPECT_EQ(name, "bytes");
    ASSERT_NE(list.FindByName("bytes"), nullptr);
    EXPECT_EQ(list.FindByName("bytes")->ValueText, "0a0b");
  }
}

// Rows are ordered by name, not by creation: "b.second" is made first, yet "a.first" stands in row
// 0.
TEST_F(GlobalParamForms, ListDialogAddsEditsAndDeletesInItsCopy) {
  Live("b.second")->SetInt(2);
  Live("a.first")->SetDouble(1.5);
  TGlobalSchemeParamsForm form(nullptr);
  ASSERT_EQ(form.ListBox1->count(), 2);
  EXPECT_EQ(form.ListBox1->item(0)->text(), QStringLiteral("a.first (double) = 1.5"));
  EXPECT_EQ(form.ListBox1->currentRow(), 0);
  EXPECT_TRUE(form.B_Edit->isEnabled());

  // RunEditForm replaces the modal run of the edit dialog, so the test answers it in code and
  // nothing blocks.
  form.RunEditForm = [](TGlobalSchemeParamEditForm& edit) {
    return Answer(edit, {QStringLiteral("c.third"), 2, QStringLiteral("hi"), true});
  };
  form.B_AddClick();
  ASSERT_EQ(form.ListBox1->count(), 3);
  EXPECT_EQ(form.ListBox1->currentRow(), 2);
  EXPECT_EQ(form.ListBox1->item(2)->text(), QStringLiteral("* c.third (строка) = \"hi\""));

  form.ListBox1->setCurrentRow(1);
  form.RunEditForm = [](TGlobalSchemeParamEditForm& edit) {
    EXPECT_EQ(edit.Edit4->text(), QStringLiteral("b.second"));
    return Answer(edit, {QStringLiteral("0.renamed"), 0, QStringLiteral("7"), false});
  };
  // The new name sorts before "a.first", so the entry moves from row 1 to row 0 and the selection
  // must move with it.
  form.B_EditClick();
  EXPECT_EQ(form.ListBox1->currentRow(), 0);
  EXPECT_EQ(form.ListBox1->item(0)->text(), QStringLiteral("0.renamed (int) = 7"));

  // A cancelled edit changes nothing.
  form.RunEditForm = [](TGlobalSchemeParamEditForm&) { return kIdCancel; };
  form.B_EditClick();
  EXPECT_EQ(form.ListBox1->count(), 3);

  // Deleting the last line selects the new last line; the live holder
  // stays as it was until OK.
  form.ListBox1->setCurrentRow(2);
  form.B_DeleteClick();
  EXPECT_EQ(form.ListBox1->count(), 2);
  EXPECT_EQ(form.ListBox1->currentRow(), 1);
  form.B_DeleteClick();
  // From two rows with row 1 selected, the two deletions pass through row 0 to an empty list,
  // where the current row is -1 and nothing is left to edit or delete.
  form.B_DeleteClick();
  EXPECT_EQ(form.ListBox1->count(), 0);
  EXPECT_EQ(form.ListBox1->currentRow(), -1);
  EXPECT_FALSE(form.B_Edit->isEnabled());
  EXPECT_FALSE(form.B_Delete->isEnabled());
  EXPECT_EQ(SchemeGlobalParams().Count(), 2);
  EXPECT_EQ(notices_.Count, 0);
}

// The untouched "keep" must cause no notice on OK, so the count covers just the real differences
// between the copy and the live holder.
TEST_F(GlobalParamForms, ListDialogOkAppliesAndCancelDiscards) {
  Live("keep")->SetInt(1);
  Live("drop")->SetInt(2);
  {
    TGlobalSchemeParamsForm form(nullptr);
    form.ListBox1->setCurrentRow(0);  // "drop"
    form.B_DeleteClick();
    form.Button3->click();
    EXPECT_EQ(form.result(), kIdCancel);
  }
  EXPECT_EQ(SchemeGlobalParams().Count(), 2);

  TGlobalSchemeParamsForm form(nullptr);
  form.ListBox1->setCurrentRow(0);
  form.B_DeleteClick();
  form.RunEditForm = [](TGlobalSchemeParamEditForm& edit) {
    // Blanks around the number and a decimal comma are accepted for a double.
    return Answer(edit, {QStringLiteral("added"), 1, QStringLiteral(" 2,5 "), false});
  };
  form.B_AddClick();
  form.Button2->click();
  EXPECT_EQ(form.result(), kIdOk);
  // One deleted and one added leaves 2, the same count as before, so the lookup of "added" below
  // is what proves that the copy was applied.
  ASSERT_EQ(SchemeGlobalParams().Count(), 2);
  TGlobalSchemeParam* added =
      SchemeGlobalParams().Find(SchemeGlobalParamRegTable().IdOfName("added"));
  ASSERT_NE(added, nullptr);
  EXPECT_EQ(added->Type, 'D');
  EXPECT_EQ(notices_.Count, 2);  // "drop" deleted, "added" added
}

}  // namespace

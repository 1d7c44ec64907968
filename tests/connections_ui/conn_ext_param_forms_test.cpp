/*
 * Tests the dialog for one extra connection parameter and the frame that lists such parameters.
 * The dialog tests fill the fields and call Button2Click themselves; the frame opens its dialog
 * through a replaceable runner, which hands the form to a scripted user instead of showing it.
 * Edits gather in the frame's own list and reach the connection's parameter set when StoreParams
 * is called.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QToolButton>

#include <functional>
#include <string>
#include <vector>

#include "connections/conn_ext_param_editing.h"
#include "connections/conn_external_params.h"
#include "connections/ui/conn_ext_param_form.h"
#include "connections/ui/conn_ext_param_frame.h"
#include "interface_texts/message_boxes.h"
#include "platform/message_box_flags.h"

namespace {

std::vector<QString> gExtParamBoxes;
std::vector<QString> gExtParamCaptions;
int ExtParamRecordBox(const QString& text, const QString& caption, int) {
  gExtParamBoxes.push_back(text);
  gExtParamCaptions.push_back(caption);
  return kIdOk;
}

// What the fake user does in the shown dialog.
std::function<void(TConnExtParamForm&)> gExtParamUser;
// Replaces the modal run: the script fills and closes the form, and its result is what the frame
// sees.
int ExtParamRunForm(TConnExtParamForm& form) {
  if (gExtParamUser) gExtParamUser(form);
  return form.result();
}

class ExtParamForms : public ::testing::Test {
 protected:
  void SetUp() override {
    gExtParamBoxes.clear();
    gExtParamCaptions.clear();
    SetMessageBoxPresenter(ExtParamRecordBox);
    SetConnExtParamFormRunner(ExtParamRunForm);
  }
  void TearDown() override {
    SetMessageBoxPresenter(nullptr);
    SetConnExtParamFormRunner(nullptr);
    // A script left behind would act in the next test's dialog.
    gExtParamUser = nullptr;
  }
};

// Item 0 is the integer type, 1 the floating one stored as 'D', 2 the text stored as 'A'.
void ExtParamType(TConnExtParamForm& f, const char* name, int item, const char* value) {
  f.Edit4->setText(QString::fromUtf8(name));
  f.ComboBox4->setCurrentIndex(item);
  f.Memo1->setPlainText(QString::fromUtf8(value));
}

}  // namespace

TEST_F(ExtParamForms, DialogRefusesBadNamesAndStaysOpen) {
  TConnPropExternalParams list;
  TConnPropExternalParam taken;
  taken.Name = "Gain";
  list.Add(taken);
  TConnPropExternalParam rec;
  TConnExtParamForm form(nullptr, true, list, rec, -1);
  EXPECT_EQ(form.windowTitle(), QStringLiteral("Новый дополнительный параметр"));
  EXPECT_EQ(form.ComboBox4->count(), 3);

  // Blanks alone count as an empty name.
  ExtParamType(form, "  ", 0, "1");
  form.Button2Click();
  ASSERT_EQ(gExtParamBoxes.size(), 1u);
  EXPECT_EQ(gExtParamBoxes[0], QStringLiteral("Имя параметра не может быть пустым"));
  EXPECT_NE(form.result(), kIdOk);

  ExtParamType(form, "Gain", 0, "1");
  form.Button2Click();
  ASSERT_EQ(gExtParamBoxes.size(), 2u);
  EXPECT_EQ(gExtParamBoxes[1], QStringLiteral("Параметр с именем \"Gain\" уже есть в связи"));
  // A refusal must not write to the caller's record.
  EXPECT_TRUE(rec.Name.empty());
  // Both refusals are the dialog's own: they carry its caption.
  ASSERT_EQ(gExtParamCaptions.size(), 2u);
  for (const QString& caption : gExtParamCaptions) EXPECT_EQ(caption, form.windowTitle());

  // Names differ by case: "gain" passes beside "Gain". The value is rewritten in plain form, 1e3
  // as 1000.
  ExtParamType(form, "gain", 1, "1e3");
  form.Button2Click();
  EXPECT_EQ(form.result(), kIdOk);
  EXPECT_EQ(rec.Name, "gain");
  EXPECT_EQ(rec.Type, 'D');
  EXPECT_EQ(rec.Value, "1000");
}

TEST_F(ExtParamForms, TranslationBoxOnlyForNonTemporaryText) {
  TConnPropExternalParams list;
  TConnPropExternalParam rec;
  rec.Type = 'A';
  // The flag is the inverse of the check box: 0 opens it ticked.
  rec.NoTranslation = 0;
  TConnExtParamForm form(nullptr, false, list, rec, -1);
  EXPECT_EQ(form.windowTitle(), QStringLiteral("Дополнительный параметр"));
  EXPECT_EQ(form.ComboBox4->currentIndex(), 2);
  EXPECT_TRUE(form.CB_TextNeedsTranslation->isChecked());
  EXPECT_TRUE(form.CB_TextNeedsTranslation->isEnabled());
  form.CB_TempParameter->click();
  EXPECT_FALSE(form.CB_TextNeedsTranslation->isEnabled());
  form.Edit4->setText(QStringLiteral("t"));
  form.Button2Click();
  EXPECT_EQ(rec.Temporary, 1);
  EXPECT_EQ(rec.NoTranslation, 1);
  // Clears the temporary mark again, so that the number type alone now keeps the translation box
  // disabled.
  form.CB_TempParameter->click();
  form.ComboBox4->setCurrentIndex(0);
  EXPECT_FALSE(form.CB_TextNeedsTranslation->isEnabled());
}

TEST_F(ExtParamForms, FrameAddsEditsMovesAndStoresOnlyWhenChanged) {
  TConnectionExternalParams set;
  TConnExtParamFrame frame(nullptr);
  frame.LoadParams(set);
  EXPECT_TRUE(frame.ListBox1->isHidden());
  EXPECT_FALSE(frame.L_None->isHidden());
  EXPECT_TRUE(frame.B_Add->isEnabled());
  EXPECT_FALSE(frame.B_Properties->isEnabled());

  // A cancelled dialog must leave neither a row nor a changed mark.
  gExtParamUser = [](TConnExtParamForm& f) { f.done(kIdCancel); };
  frame.B_AddClick();
  EXPECT_EQ(frame.ListBox1->count(), 0);
  EXPECT_FALSE(frame.List().Modified);

  gExtParamUser = [](TConnExtParamForm& f) {
    // An integer drops its fraction: 12.7 is listed as 12.
    ExtParamType(f, "first", 0, "12.7");
    f.Button2Click();
  };
  frame.B_AddClick();
  gExtParamUser = [](TConnExtParamForm& f) {
    ExtParamType(f, "second", 2, "a\"b");
    f.CB_PopupHint->setChecked(true);
    f.Button2Click();
  };
  frame.B_AddClick();
  ASSERT_EQ(frame.ListBox1->count(), 2);
  EXPECT_EQ(frame.ListBox1->item(0)->text(), QStringLiteral("int first = 12"));
  EXPECT_EQ(frame.ListBox1->item(1)->text(), QStringLiteral("Строка second = \"a\\\"b\""));
  // The row just added becomes current; as the last of two it can go up but not down.
  EXPECT_EQ(frame.ListBox1->currentRow(), 1);
  EXPECT_FALSE(frame.ListBox1->isHidden());
  EXPECT_TRUE(frame.B_Up->isEnabled());
  EXPECT_FALSE(frame.B_Down->isEnabled());

  frame.B_UpClick();
  // The selection follows the moved row, so the properties call below edits "second".
  EXPECT_EQ(frame.ListBox1->currentRow(), 0);
  EXPECT_EQ(frame.ListBox1->item(0)->text().left(6), QStringLiteral("Строка"));

  gExtParamUser = [](TConnExtParamForm& f) {
    // Only the value is touched; name, type and hint mark have to survive, as the stored Flags
    // show.
    f.Memo1->setPlainText(QStringLiteral("changed"));
    f.Button2Click();
  };
  frame.B_PropertiesClick();
  EXPECT_EQ(frame.ListBox1->item(0)->text(), QStringLiteral("Строка second = \"changed\""));

  frame.StoreParams(set, true);
  ASSERT_EQ(set.Items.size(), 2u);
  EXPECT_EQ(set.Items[0].Text, "changed");
  EXPECT_EQ(set.Items[0].Flags, cepHint);  // a new text needs translation
  EXPECT_EQ(set.Items[1].IntValue, 12);

  frame.LoadParams(set);
  EXPECT_FALSE(frame.List().Modified);
  frame.ListBox1->setCurrentRow(1);
  // Deleting the last row selects the one before it, so the next delete needs no new selection.
  frame.B_DeleteClick();
  EXPECT_EQ(frame.ListBox1->count(), 1);
  EXPECT_EQ(frame.ListBox1->currentRow(), 0);
  frame.B_DeleteClick();
  EXPECT_TRUE(frame.ListBox1->isHidden());
  EXPECT_FALSE(frame.B_Delete->isEnabled());
  // An emptied list is stored too, not mistaken for nothing to do.
  frame.StoreParams(set, true);
  EXPECT_TRUE(set.Items.empty());
}

// The dialog opens at its own client size: its rows fit in it, the value's
// memo keeping room for a few lines.
TEST_F(ExtParamForms, DialogOpensAtItsOwnSize) {
  TConnPropExternalParams list;
  TConnPropExternalParam rec;
  TConnExtParamForm form(nullptr, true, list, rec, -1);
  form.show();
  // Lets the layout settle before sizes are read.
  QApplication::processEvents();
  EXPECT_NEAR(form.width(), 383, 3);
  EXPECT_NEAR(form.height(), 196, 3);
  EXPECT_GE(form.Memo1->height(), 36);
  // mapTo gives dialog coordinates even for a control nested in another widget, whose own position
  // would be relative to that parent.
  for (QWidget* w : std::initializer_list<QWidget*>{form.Edit4, form.CB_TempParameter,
                                                     form.Button1, form.CB_PopupHint})
    EXPECT_TRUE(form.rect().contains(QRect(w->mapTo(&form, QPoint()), w->size())))
        << w->objectName().toStdString();
}

// The structure clash question and the list of renamed structure types.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTimer>

#include "foundation/font_options.h"
#include "variables/struct_rename_questions.h"
#include "variables/ui/struct_rename_forms.h"

namespace {

// Runs `answer` on the modal question once it is shown.
template <class F>
void WhenAskShown(F answer) {
  // Has to be set up before the call that opens the question. That call blocks, and the timer
  // fires in the event loop it runs.
  QTimer::singleShot(0, [answer] {
    auto* form = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(form, nullptr);
    // The cast checks nothing beyond QDialog, so this helper may only be used around calls that
    // open the rename question.
    answer(static_cast<TStructRenameAskForm*>(form));
  });
}

}  // namespace

// An empty answer stands for renaming; any other text is the existing type to use. Row 0 is chosen
// from the start, so switching to the list answers "A" at once, and a list without a selection
// falls back to the empty answer.
TEST(StructRenameAskForm, StartsWithRenameChosen) {
  TStructRenameAskForm form(nullptr, "T", {"A", "B"});
  EXPECT_EQ(form.Edit1->text(), "T");
  EXPECT_TRUE(form.Edit1->isReadOnly());
  EXPECT_TRUE(form.RB_RenameStruct->isChecked());
  EXPECT_FALSE(form.ListBox1->isEnabled());
  EXPECT_FALSE(form.L_UseExistingComment->isEnabled());
  EXPECT_EQ(form.ListBox1->currentRow(), 0);
  EXPECT_EQ(form.Answer(), "");

  form.RB_UseExistingStruct->click();
  EXPECT_TRUE(form.ListBox1->isEnabled());
  EXPECT_EQ(form.Answer(), "A");
  form.ListBox1->setCurrentRow(1);
  EXPECT_EQ(form.Answer(), "B");
  form.ListBox1->setCurrentRow(-1);
  EXPECT_EQ(form.Answer(), "");
  form.RB_RenameStruct->click();
  EXPECT_FALSE(form.ListBox1->isEnabled());
  EXPECT_EQ(form.findChild<QPushButton*>("Button1"), form.Button1);
}

// With no list or an empty one there is nothing to choose from, so the answer is empty and no
// dialog opens.
TEST(StructRenameAskForm, AskStructRename) {
  EXPECT_EQ(AskStructRename("T", nullptr), "");
  const QStringList none;
  EXPECT_EQ(AskStructRename("T", &none), "");

  const QStringList candidates{"Same", "Other"};
  WhenAskShown([](TStructRenameAskForm* form) {
    form->RB_UseExistingStruct->click();
    form->ListBox1->setCurrentRow(1);
    form->Button1->click();
  });
  EXPECT_EQ(AskStructRename("T", &candidates), "Other");

  // Closing the question without OK gives the same empty answer as choosing to rename.
  WhenAskShown([](TStructRenameAskForm* form) { form->reject(); });
  EXPECT_EQ(AskStructRename("T", &candidates), "");

  // Through the merge's questions.
  InstallStructRenameDialogs();
  ASSERT_NE(StructRenameQuestions(), nullptr);
  WhenAskShown([](TStructRenameAskForm* form) {
    form->RB_UseExistingStruct->click();
    form->Button1->click();
  });
  // No row is picked this time, so the preselected first candidate is the answer.
  EXPECT_EQ(StructRenameQuestions()->AskStructRename("T", candidates), "Same");
  // Takes the installed questions out again, as they would stay for the tests that follow.
  InstallStructRenameQuestions(nullptr);
}

// The new names come first in the arguments, the old ones second, while the table shows the old
// ones on the left. The row count follows the old names: V has no partner, so its second cell has
// no item at all.
TEST(StructRenameForm, ListsOldAndNewNames) {
  TStructRenameForm form(nullptr, {"T1", "U2"}, {"T", "U", "V"});
  QTableWidget* grid = form.StringGrid1;
  ASSERT_EQ(grid->columnCount(), 2);
  EXPECT_EQ(grid->horizontalHeaderItem(0)->text(), "Старое имя");
  EXPECT_EQ(grid->horizontalHeaderItem(1)->text(), "Новое имя");
  ASSERT_EQ(grid->rowCount(), 3);
  EXPECT_EQ(grid->item(0, 0)->text(), "T");
  EXPECT_EQ(grid->item(0, 1)->text(), "T1");
  EXPECT_EQ(grid->item(1, 1)->text(), "U2");
  EXPECT_EQ(grid->item(2, 0)->text(), "V");
  EXPECT_EQ(grid->item(2, 1), nullptr);  // the new-name list was shorter
  EXPECT_EQ(form.windowTitle(), "Конфликт структур");
}

// Both forms take the stored form fonts (here the font quality).
TEST(StructRenameForm, BothFormsTakeTheStoredFonts) {
  // Both values have to be set before the forms are built, and they are reset at the end because
  // they are global.
  GlobalFontQualityOn = true;
  GlobalFontQuality = fqNonAntialiased;
  TStructRenameForm list(nullptr, {"T1"}, {"T"});
  TStructRenameAskForm ask(nullptr, "T", {"Same"});
  // The style strategy is a set of flags, so the one bit is tested instead of the whole value.
  EXPECT_TRUE(list.Button1->font().styleStrategy() & QFont::NoAntialias);
  EXPECT_TRUE(ask.Button1->font().styleStrategy() & QFont::NoAntialias);
  GlobalFontQualityOn = false;
  GlobalFontQuality = fqDefault;
}

// The interface language dialog.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>

#include "foundation/shell_services.h"
#include "interface_texts/language_choice.h"
#include "interface_texts/ui/initial_language_select_form.h"
#include "tests/interface_texts/language_fixture.h"

namespace {

// Fixture whose idea of an installed language is just a folder: Install makes the directory and
// nothing else, so a test that needs texts writes a language file into it as well.
class LanguageDialog : public TLanguageFixture {
 protected:
  void Install(const char* language) {
    // mkpath also succeeds when the folder is already there, so installing the same language twice
    // does no harm.
    ASSERT_TRUE(QDir().mkpath(ProgramFolder() + QStringLiteral("Interface/Language/") +
                              QString::fromUtf8(language)));
  }
  // Gives the row texts in list order, so comparing the result checks the order along with the
  // content.
  static QStringList Items(const TInitialLanguageSelectForm& form) {
    QStringList items;
    for (int i = 0; i < form.ListBox1->count(); ++i) items << form.ListBox1->item(i)->text();
    return items;
  }
};

TEST_F(LanguageDialog, FirstStartHasNoCancelAndACentredOk) {
  Install("English");
  TInitialLanguageSelectForm form(nullptr, true);
  EXPECT_TRUE(form.CancelButton->isHidden());
  // Both sides are whole pixels, so the half is truncated: a form 301 wide with a button 76 wide
  // puts it at 225 / 2 = 112.
  EXPECT_EQ(form.OKButton->x(), (form.width() - form.OKButton->width()) / 2);
  EXPECT_EQ(form.windowTitle(), QStringLiteral("ZPX"));

  TInitialLanguageSelectForm menu(nullptr, false);
  EXPECT_FALSE(menu.CancelButton->isHidden());
}

TEST_F(LanguageDialog, ListsTheDefaultEntryThenTheInstalledLanguages) {
  // German is installed first, yet English is expected first: the rows below the default entry are
  // sorted by name.
  Install("German");
  Install("English");
  TInitialLanguageSelectForm form(nullptr, true);
  EXPECT_EQ(form.HasChoice, 1);
  EXPECT_EQ(Items(form), (QStringList{QStringLiteral("По умолчанию (русский)"),
                                      QStringLiteral("English"), QStringLiteral("German")}));
  EXPECT_EQ(form.ListBox1->currentRow(), 0);
  EXPECT_EQ(form.SelectMessage, "Выбранный язык будет установлен при следующем запуске ZPX");

  // The handler is called directly and the dialog is never executed; the answer is read from
  // ChosenLanguage and result(). The default entry answers with an empty string, not with its
  // visible text.
  form.OKButtonClick();
  EXPECT_EQ(form.ChosenLanguage, "");
  EXPECT_EQ(form.result(), 1);

  form.ListBox1->setCurrentRow(2);
  form.OKButtonClick();
  EXPECT_EQ(form.ChosenLanguage, "German");
}

TEST_F(LanguageDialog, SelectsTheCurrentLanguageOrNothing) {
  Install("English");
  Install("German");
  // The stored name differs from the folder "German" only in case and must still select it, at row
  // 2 behind the default entry and English.
  UseLanguage("german");
  TInitialLanguageSelectForm current(nullptr, false);
  EXPECT_EQ(current.ListBox1->currentRow(), 2);

  UseLanguage("Klingon");  // stored, but its folder is gone
  TInitialLanguageSelectForm missing(nullptr, false);
  EXPECT_EQ(missing.ListBox1->currentRow(), -1);
  // OK with no row selected must not read an item; it answers like the default entry, with an
  // empty string.
  missing.OKButtonClick();
  EXPECT_EQ(missing.ChosenLanguage, "");
}

TEST_F(LanguageDialog, TextsComeFromTheFormsOwnGroup) {
  Install("English");
  WriteLanguageFile(ProgramFolder(), "English",
                    {{"TInitialLanguageSelectForm", "TInitialLanguageSelectForm", 1, "Language"},
                     {"TInitialLanguageSelectForm", "CancelButton", 1, "Cancel"},
                     {"TInitialLanguageSelectForm", "_DefaultLanguageName", 6, "Default (Russian)"},
                     {"TInitialLanguageSelectForm", "_SelectMsg", 6, "After a restart"}});
  UseLanguage("English");
  TInitialLanguageSelectForm menu(nullptr, false);
  EXPECT_EQ(menu.windowTitle(), QStringLiteral("Language"));
  EXPECT_EQ(menu.CancelButton->text(), QStringLiteral("Cancel"));
  EXPECT_EQ(menu.ListBox1->item(0)->text(), QStringLiteral("Default (Russian)"));
  EXPECT_EQ(menu.SelectMessage, "After a restart");
  // The same language is in use, but a first-start form keeps the program name as its title and
  // does not take the one from the file.
  TInitialLanguageSelectForm first(nullptr, true);
  EXPECT_EQ(first.windowTitle(), QStringLiteral("ZPX"));
}

TEST_F(LanguageDialog, NothingToChooseShowsNothing) {
  TInitialLanguageSelectForm form(nullptr, true);
  EXPECT_EQ(form.HasChoice, 0);
}

// The first start's chooser: with nothing installed it answers at once
// (no dialog waits for an answer that never comes), with a language it
// puts the dialog before the user and gives the choice.
TEST_F(LanguageDialog, ChooserAsksOnlyWhenThereIsAChoice) {
  struct TCase {
    const char* installed;  // nullptr: nothing
    // Expected both as the return value of Choose and as the sign that a dialog really appeared.
    bool answered;
    std::string chosen;
  };
  // The order matters: folders stay for the whole test, so the case with nothing installed has to
  // run before English is added.
  for (const TCase& c : {TCase{nullptr, false, ""}, TCase{"English", true, "English"}}) {
    SCOPED_TRACE(c.installed ? c.installed : "nothing installed");
    if (c.installed) Install(c.installed);
    bool dialogShown = false;
    QTimer answer;
    answer.setInterval(10);
    // Choose blocks while its dialog is open, so the answer has to come from a timer that the
    // dialog's own event loop serves. Ticks before the dialog is the active modal widget find null
    // and wait for the next one.
    QObject::connect(&answer, &QTimer::timeout, [&] {
      auto* form = dynamic_cast<TInitialLanguageSelectForm*>(QApplication::activeModalWidget());
      if (!form) return;
      dialogShown = true;
      // Row 0 is the default entry, so row 1 is English.
      form->ListBox1->setCurrentRow(1);
      form->OKButtonClick();
    });
    answer.start();
    TLanguageDialogChooser chooser(nullptr);
    std::string chosen;
    EXPECT_EQ(chooser.Choose(chosen), c.answered);
    EXPECT_EQ(dialogShown, c.answered);
    EXPECT_EQ(chosen, c.chosen);
  }
}

TEST_F(LanguageDialog, FirstStartWithoutADisplayDoesNotWaitForTheDialog) {
  Install("English");
  TLanguageDialogChooser chooser(nullptr);
  // No timer answers here, so a dialog that did open would hang the test. The missing ini file
  // shows that a choice nobody made is not stored.
  EXPECT_EQ(StartUpInterfaceLanguage(chooser), "");
  EXPECT_FALSE(QFile::exists(LanguageIniPath()));
}

}  // namespace

namespace {

TEST_F(LanguageDialog, AltArrowsMoveTheDialogEvenFromTheList) {
  Install("English");
  Install("German");
  TInitialLanguageSelectForm form(nullptr, true);
  form.move(100, 100);
  const QPoint start = form.pos();
  // With three rows, starting on the middle one leaves room below: a Down key that reached the
  // list would show as row 2.
  form.ListBox1->setCurrentRow(1);
  QKeyEvent altDown(QEvent::KeyPress, Qt::Key_Down, Qt::AltModifier);
  // sendEvent delivers straight to the list, without focus or a shown window, so the form has to
  // catch the key ahead of the list.
  QApplication::sendEvent(form.ListBox1, &altDown);
  EXPECT_EQ(form.pos() - start, QPoint(0, 10));
  EXPECT_EQ(form.ListBox1->currentRow(), 1);  // the list did not take the key
  QKeyEvent plainDown(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
  QApplication::sendEvent(form.ListBox1, &plainDown);
  EXPECT_EQ(form.pos() - start, QPoint(0, 10));
  EXPECT_EQ(form.ListBox1->currentRow(), 2);
}

}  // namespace

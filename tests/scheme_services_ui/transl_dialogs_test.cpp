/*
 * Drives the dialogs that edit a scheme's languages and that load and save its translation files,
 * offscreen and in a temporary folder. The tests share one language list, a fake host holding two
 * scheme texts, and a recorder that takes the place of message boxes. A test first queues the
 * answers a dialog will need, then clicks through it, and finally checks the controls, the
 * language list, the host and the files on disk. Input a click asks for must be set beforehand,
 * because the question is answered within that click.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdlib>
#include <cstring>
#include <optional>

#include "foundation/input_string_dialog.h"
#include "foundation/installed_slot.h"
#include "scheme_files/scheme_languages.h"
#include "scheme_services/scheme_translation_files.h"
#include "scheme_services/transl_text_table.h"
#include "scheme_services/ui/transl_languages_form.h"
#include "scheme_services/ui/transl_load_form.h"
#include "scheme_services/ui/transl_save_form.h"
#include "tests/scheme_services/fake_translation_host.h"
#include "tests/scheme_services_ui/dialog_input.h"

namespace {

// The text the next input dialog will return; null makes it return null. TearDown clears it so
// that an answer does not carry over to the next test.
const char* g_translDialogInput = nullptr;
char* AnswerTranslDialogInput(const char*, const char*, const char*, int32_t) {
  if (!g_translDialogInput) return nullptr;
  // One byte more than the text for the closing zero, so DE takes 3 bytes. The result is a malloc
  // copy that is not freed here, so the caller gets memory of its own and not the literal.
  const size_t size = std::strlen(g_translDialogInput) + 1;
  char* copy = static_cast<char*>(std::malloc(size));
  std::memcpy(copy, g_translDialogInput, size);
  return copy;
}

void ClickTranslItem(QListWidget* list, int row) {
  QListWidgetItem* item = list->item(row);
  // The ASSERT leaves only this helper: a missing row is reported, no click is made, and the
  // calling test goes on.
  ASSERT_NE(item, nullptr);
  const QRect rect = list->visualItemRect(item);
  ClickWidgetAt(list->viewport(), rect.center());
}

// The language list is RU and EN with RU current, and both texts start without a translation. The
// dialogs work on languages_ and host_ directly, so the tests read the outcome from these members
// after a dialog closes.
class TranslDialogs : public ::testing::Test {
 protected:
  void SetUp() override {
    TTranslBoxRecorder::Install();
    inputStringDialogInstalled_.emplace(InstallInputStringDialog, &AnswerTranslDialogInput);
    languages_.Names = {"RU", "EN"};
    languages_.Current = 0;
    // The scheme file itself is never created. Its path supplies the folder and the base name from
    // which the dialogs propose scheme.csv.
    host_.File = QDir(dir_.path()).filePath(QStringLiteral("scheme.zpx"));
    host_.Texts = {{"Пуск", "", false}, {"Стоп", "", false}};
  }
  void TearDown() override {
    g_translDialogInput = nullptr;
    // Ends the installation made in SetUp, before the box recorder is removed, in the reverse of
    // the order in which they were set up.
    inputStringDialogInstalled_.reset();
    TTranslBoxRecorder::Remove();
  }
  QString FileNamed(const char* name) const {
    return QDir(dir_.path()).filePath(QLatin1String(name));
  }
  // A translation file of the scheme's texts with English translations.
  void WriteTranslatedFile(const QString& path) {
    TTranslTextTable table;
    // One language more than languages_ has, so that loading this file can be seen to add DE.
    table.Languages = {"RU", "EN", "DE"};
    table.SourceLanguage = 0;
    host_.ProcessSchemeTexts(&table, true, nullptr, nullptr);
    // Column 1 is EN. Only the first text gets a translation; the second stays empty on purpose
    // and is the problem the load command test expects to be shown.
    table.Row(0)->SetText(1, "Start");
    int32_t error = 0;
    ASSERT_TRUE(WriteSchemeTranslationCsv(table, path, QString(), false, &error));
  }

  QTemporaryDir dir_;
  TTranslLanguages languages_;
  TFakeTranslationHost host_;
  std::optional<TInstallScope<TInputStringDialog>> inputStringDialogInstalled_;
};

}  // namespace

TEST_F(TranslDialogs, LanguagesDialogAddsAndChoosesTheCurrentLanguage) {
  TTranslLanguagesForm form(nullptr, languages_, &host_);
  form.show();
  // The box has one entry more than there are languages: entry 0 means that no current language is
  // set. Its index is therefore Current + 1, here 1 for RU.
  EXPECT_EQ(form.ComboBox1->count(), 3);
  EXPECT_EQ(form.ComboBox1->currentIndex(), 1);
  EXPECT_FALSE(form.B_Up->isEnabled());  // the first language is selected
  g_translDialogInput = "DE";
  ClickWidget(form.B_Add);
  ASSERT_EQ(form.ListBox1->count(), 3);
  // The added language is selected at the end of the list, so it can move up but not down.
  EXPECT_EQ(form.ListBox1->currentRow(), 2);
  EXPECT_FALSE(form.B_Down->isEnabled());
  ClickWidget(form.B_Up);
  EXPECT_EQ(form.ListBox1->item(1)->text(), QStringLiteral("DE"));
  EXPECT_EQ(form.ComboBox1->count(), 4);
  // Moving DE above EN changes positions only; the chosen current language stays RU.
  EXPECT_EQ(form.ComboBox1->currentText(), QStringLiteral("RU"));
  // Queued before the key press, because changing the current language asks for confirmation in
  // one box. Down goes from RU to DE, which now comes second.
  TTranslBoxRecorder::Answers() = {6};
  form.ComboBox1->setFocus();
  PressWidgetKey(form.ComboBox1, Qt::Key_Down);
  EXPECT_EQ(form.ComboBox1->currentText(), QStringLiteral("DE"));
  EXPECT_EQ(TTranslBoxRecorder::Texts().size(), 1);
  ClickWidget(form.Button2);
  EXPECT_EQ(form.result(), 1);
  EXPECT_EQ(languages_.Names, (std::vector<std::string>{"RU", "DE", "EN"}));
  EXPECT_EQ(languages_.Current, 1);
  // Adding, moving and choosing a new current language are reported to the host once, when the
  // dialog is accepted.
  EXPECT_EQ(host_.ModifiedCalls, 1);
}

TEST_F(TranslDialogs, LanguagesDialogDeletesTheCurrentLanguage) {
  TTranslLanguagesForm form(nullptr, languages_, &host_);
  form.show();
  ClickTranslItem(form.ListBox1, 0);
  // Queued in advance because deleting the current language asks first.
  TTranslBoxRecorder::Answers() = {6};
  ClickWidget(form.B_Delete);
  EXPECT_EQ(form.ListBox1->count(), 1);
  EXPECT_EQ(form.ComboBox1->currentIndex(), 0);  // not set
  ClickWidget(form.Button2);
  EXPECT_EQ(languages_.Names, std::vector<std::string>{"EN"});
  // With RU gone no other language takes its place as current: entry 0 of the box becomes -1 in
  // the list.
  EXPECT_EQ(languages_.Current, -1);
}

TEST_F(TranslDialogs, LanguagesDialogWithoutChangesChangesNothing) {
  TTranslLanguagesForm form(nullptr, languages_, &host_);
  form.show();
  // Selecting another line is not a change, so accepting afterwards must not report the scheme as
  // modified.
  ClickTranslItem(form.ListBox1, 1);
  EXPECT_TRUE(form.B_Up->isEnabled());
  ClickWidget(form.Button2);
  EXPECT_EQ(host_.ModifiedCalls, 0);
  EXPECT_EQ(languages_.Names, (std::vector<std::string>{"RU", "EN"}));
}

TEST_F(TranslDialogs, LoadDialogOffersTheFilesLanguages) {
  const QString file = FileNamed("scheme.csv");
  WriteTranslatedFile(file);
  TTranslLoadForm form(nullptr, file, languages_, host_);
  form.show();
  ASSERT_TRUE(form.CanShow);
  EXPECT_EQ(form.Label1->text(), QStringLiteral("scheme.csv"));
  EXPECT_EQ(form.Label3->text(), QStringLiteral("RU"));
  ASSERT_EQ(form.ListBox1->count(), 3);
  EXPECT_EQ(form.ListBox1->currentRow(), 1);  // the first other than the current
  // The current language cannot be loaded over itself, so on its line the load button is off.
  ClickTranslItem(form.ListBox1, 0);
  EXPECT_FALSE(form.B_Load->isEnabled());
  // The box starts ticked, so this click turns it off and with it the option that only matters
  // when errors are shown.
  ClickWidget(form.CB_ShowErrors);
  EXPECT_FALSE(form.CB_EmptyTranslationIsError->isEnabled());
  ClickTranslItem(form.ListBox1, 1);
  ASSERT_TRUE(form.B_Load->isEnabled());
  ClickWidget(form.B_Load);
  EXPECT_EQ(form.result(), 1);
  EXPECT_EQ(host_.Texts[0].Text, "Start");
  EXPECT_TRUE(form.Problems.isEmpty());  // errors were not asked for
  EXPECT_EQ(languages_.Names, (std::vector<std::string>{"RU", "EN", "DE"}));
  // The loaded language becomes the current one: EN, index 1, while DE is only added to the list.
  EXPECT_EQ(languages_.Current, 1);
}

TEST_F(TranslDialogs, LoadDialogIsNotShownForAnUnreadableFile) {
  TTranslLoadForm form(nullptr, FileNamed("none.csv"), languages_, host_);
  form.show();
  EXPECT_FALSE(form.CanShow);
  ASSERT_EQ(TTranslBoxRecorder::Texts().size(), 1);
  EXPECT_TRUE(TTranslBoxRecorder::Texts()[0].startsWith(QStringLiteral("Ошибка чтения файла")));
  // Without a current language the dialog gives up before it tries the file, so the number of
  // boxes stays at one.
  languages_.Current = -1;
  TTranslLoadForm noCurrent(nullptr, FileNamed("none.csv"), languages_, host_);
  noCurrent.show();
  EXPECT_FALSE(noCurrent.CanShow);
  EXPECT_EQ(TTranslBoxRecorder::Texts().size(), 1);  // nothing more was read
}

TEST_F(TranslDialogs, LoadCommandShowsTheProblemsAfterLoading) {
  const QString file = FileNamed("scheme.csv");
  WriteTranslatedFile(file);
  QString proposed;
  // Called in place of running the file dialog: it notes the proposed name and returns the file
  // written above.
  const TTranslationFileChooser chooser = [&](QFileDialog* dialog) {
    proposed = dialog->selectedFiles().value(0);
    return file;
  };
  // Queued before the command, which blocks while its dialog is open. B_Load is pressed with the
  // starting choices, so EN is loaded and errors are shown.
  QTimer::singleShot(0, [] {
    auto* form = dynamic_cast<TTranslLoadForm*>(QApplication::activeModalWidget());
    ASSERT_NE(form, nullptr);
    ClickWidget(form->B_Load);
  });
  EXPECT_TRUE(LoadTranslationCommand(nullptr, languages_, host_, chooser));
  EXPECT_TRUE(proposed.endsWith(QStringLiteral("scheme.csv")));
  EXPECT_EQ(host_.ShownProblems, QStringList{QStringLiteral("Стоп")});
}

TEST_F(TranslDialogs, LoadCommandAsksForLanguagesFirst) {
  languages_.Names.clear();
  languages_.Current = -1;
  int32_t asked = 0;
  // Returning false means that no languages were set up, so the command has to stop there, before
  // the chooser is ever called.
  host_.OnEditLanguages = [&] {
    ++asked;
    return false;
  };
  EXPECT_FALSE(LoadTranslationCommand(nullptr, languages_, host_, [](QFileDialog*) {
    ADD_FAILURE() << "no file is asked for";
    return QString();
  }));
  EXPECT_EQ(asked, 1);
  ASSERT_EQ(TTranslBoxRecorder::Texts().size(), 1);
  EXPECT_TRUE(TTranslBoxRecorder::Texts()[0].startsWith(QStringLiteral("Для загрузки файла")));
}

TEST_F(TranslDialogs, SaveDialogWritesANewFileAndThenSynchronises) {
  languages_.Delimiter = ';';
  {
    TTranslSaveForm form(nullptr, languages_, host_);
    form.show();
    EXPECT_EQ(form.Edit1->text(), QStringLiteral("scheme.csv"));
    EXPECT_EQ(form.Edit2->text(), QStringLiteral(";"));
    EXPECT_TRUE(form.RB_CreateNewFile->isChecked());
    EXPECT_FALSE(form.Edit3->isEnabled());
    ClickWidget(form.CB_UseServFile);
    // The extension field follows its tick box, which is why the tick comes before the name of the
    // second file can be edited.
    EXPECT_TRUE(form.Edit3->isEnabled());
    form.Edit2->clear();  // an empty separator saves with a blank
    ClickWidget(form.B_Save);
    EXPECT_EQ(form.result(), 1);
  }
  const QString file = FileNamed("scheme.csv");
  QFile written(file);
  ASSERT_TRUE(written.open(QIODevice::ReadOnly));
  // The file opens with the UTF-8 byte order mark, followed by the service line with quoted
  // fields.
  EXPECT_TRUE(written.readLine().startsWith("\xEF\xBB\xBF\"ZPXTRANSLATESERV\" \"CODING"));
  // The service file gets the same base name with the extension from Edit3, csvd.
  EXPECT_TRUE(QFile::exists(FileNamed("scheme.csvd")));
  EXPECT_EQ(languages_.Delimiter, ' ');
  // The name is stored without its folder, relative to the scheme.
  EXPECT_EQ(languages_.File, QStringLiteral("scheme.csv"));

  // The file now exists: the dialog synchronises and takes its format.
  TTranslSaveForm again(nullptr, languages_, host_);
  again.show();
  EXPECT_TRUE(again.RB_SyncFile->isChecked());
  EXPECT_TRUE(again.CB_UseServFile->isChecked());
  EXPECT_EQ(again.Edit3->text(), QStringLiteral("csvd"));
  EXPECT_EQ(again.Separator(), ' ');
}

TEST_F(TranslDialogs, SaveDialogRefusesABadExtensionAndStaysOpen) {
  TTranslSaveForm form(nullptr, languages_, host_);
  form.show();
  ClickWidget(form.CB_UseServFile);
  // An asterisk is not accepted in the extension. The text is set directly, so it is the save
  // button that has to catch it.
  form.Edit3->setText(QStringLiteral("a*b"));
  ClickWidget(form.B_Save);
  EXPECT_EQ(form.result(), 0);
  EXPECT_EQ(form.focusWidget(), form.Edit3);
  // The refusal comes before the scheme's texts are processed, so neither the host nor the disk is
  // touched.
  EXPECT_EQ(host_.Passes, 0);
  EXPECT_FALSE(QFile::exists(FileNamed("scheme.csv")));
}

TEST_F(TranslDialogs, SaveDialogBrowsesRelativeToTheScheme) {
  TTranslSaveForm form(nullptr, languages_, host_);
  form.show();
  // Replaces the run of the file dialog and answers with a file in a folder below the scheme.
  form.RunFileDialog = [&](QFileDialog*) { return FileNamed("sub/other.csv"); };
  QDir(dir_.path()).mkdir(QStringLiteral("sub"));
  ClickWidget(form.B_Browse);
  EXPECT_FALSE(form.Edit1->text().startsWith(dir_.path()));  // kept relative to the scheme
  // The stored name is relative and may use the platform's separators, so both sides are brought
  // to one form before they are compared.
  EXPECT_EQ(QDir::cleanPath(QDir::fromNativeSeparators(form.ResolvedFileName())),
            QDir::cleanPath(FileNamed("sub/other.csv")));
}

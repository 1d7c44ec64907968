/*
 * Loads one language of a translation file into the scheme, in two stages. LoadTranslationCommand
 * first gets the scheme to have a current language and obtains a file name, then creates the form,
 * whose constructor reads only the file's header and sets CanShow if there is something to choose
 * from. B_LoadClick runs the real pass through LoadSchemeTranslation and closes the form with OK
 * only when the pass is done. The problems collected on the way stay in the form's Problems list,
 * which the command reads after the dialog has closed and before the form is destroyed.
 */
#include "scheme_services/ui/transl_load_form.h"

#include <QApplication>
#include <QCheckBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include <memory>
#include <optional>

#include "foundation/path_macros.h"
#include "foundation/ui/form_fonts.h"
#include "interface_texts/interface_group_holder.h"
#include "interface_texts/message_boxes.h"
#include "interface_texts/translation_problems.h"
#include "interface_texts/ui/form_translation.h"
#include "interface_texts/ui/modal_dialogs.h"
#include "platform/file_dialog_filters.h"
#include "platform/message_box_flags.h"
#include "platform/ui/form_conventions.h"
#include "platform/ui/native_file_dialog.h"
#include "scheme_files/scheme_languages.h"
#include "scheme_services/scheme_translation_files.h"
#include "scheme_services/scheme_translation_host.h"
#include "scheme_services/scheme_translation_passes.h"
#include "scheme_services/transl_text_table.h"
#include "scheme_services/ui/transl_progress.h"
#include "platform/file_system.h"

namespace {

// Pairs of description and mask separated by bars; StoredFilterToNameFilters turns them into the
// list that QFileDialog takes.
const char16_t kTranslLoadFilter[] = u"Файлы переводов (*.csv)|*.csv|Все файлы|*.*";

// Gives an empty string when Current is not a valid index, for example -1, or 2 with two names.
// The range is checked before the cast to size_t, which would turn -1 into a huge index.
QString CurrentSchemeLanguage(const TTranslLanguages& languages) {
  if (languages.Current < 0 || languages.Current >= static_cast<int32_t>(languages.Names.size()))
    return QString();
  return QString::fromStdString(languages.Names[static_cast<size_t>(languages.Current)]);
}

// Empty when the scheme has no file name; the command then leaves the dialog's directory alone
// unless the proposed file supplies one.
QString TranslSchemeFolder(TSchemeTranslationHost& host) {
  const QString scheme = host.SchemeFileName();
  return scheme.isEmpty() ? QString() : QFileInfo(scheme).absolutePath();
}

}  // namespace

// Leaves CanShow false on each early return, so a caller must test it before showing the form.
// Label3 has to be set before EnableControls runs, because the name of the current language is
// compared from there.
TTranslLoadForm::TTranslLoadForm(QWidget* owner, const QString& fileName,
                                 TTranslLanguages& languages, TSchemeTranslationHost& host)
    : QDialog(owner), FileName(fileName), languages_(languages), host_(host) {
  setWindowTitle(QStringLiteral("Загрузка перевода"));
  GB_File = Named(new QGroupBox(QStringLiteral("Файл"), this), "GB_File");
  Label1 = Named(new QLabel(GB_File), "Label1");
  Label1->setMinimumWidth(320);
  (new QVBoxLayout(GB_File))->addWidget(Label1);
  GB_LanguageSelect = Named(new QGroupBox(QStringLiteral("Выбор языка для загрузки"), this),
                            "GB_LanguageSelect");
  L_CurLanguage = Named(new QLabel(QStringLiteral("Текущий язык схемы:"), GB_LanguageSelect),
                        "L_CurLanguage");
  Label3 = Named(new QLabel(GB_LanguageSelect), "Label3");
  L_LoadTranlationForLanguage =
      Named(new QLabel(QStringLiteral("Загрузить перевод для языка:"), GB_LanguageSelect),
            "L_LoadTranlationForLanguage");
  ListBox1 = Named(new QListWidget(GB_LanguageSelect), "ListBox1");
  auto* select = new QGridLayout(GB_LanguageSelect);
  select->addWidget(L_CurLanguage, 0, 0);
  select->addWidget(Label3, 0, 1);
  select->addWidget(L_LoadTranlationForLanguage, 1, 0, 1, 2);
  select->addWidget(ListBox1, 2, 0, 1, 2);
  CB_ShowErrors = Named(new QCheckBox(QStringLiteral("Показать ошибки"), this), "CB_ShowErrors");
  CB_ShowErrors->setChecked(true);
  CB_EmptyTranslationIsError =
      Named(new QCheckBox(QStringLiteral("Считать пустой перевод ошибкой"), this),
            "CB_EmptyTranslationIsError");
  CB_EmptyTranslationIsError->setChecked(true);
  B_Load = Named(new QPushButton(QStringLiteral("Загрузить"), this), "B_Load");
  Button2 = Named(new QPushButton(QStringLiteral("Отмена"), this), "Button2");
  ProgressBar1 = Named(new QProgressBar(this), "ProgressBar1");
  ProgressBar1->setTextVisible(false);
  ProgressBar1->hide();
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(B_Load);
  buttons->addWidget(Button2);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(GB_File);
  layout->addWidget(GB_LanguageSelect, 1);
  layout->addWidget(CB_ShowErrors);
  layout->addWidget(CB_EmptyTranslationIsError);
  layout->addWidget(ProgressBar1);
  layout->addLayout(buttons);

  connect(ListBox1, &QListWidget::currentRowChanged, this, [this] { EnableControls(); });
  connect(ListBox1, &QListWidget::itemDoubleClicked, this, [this] { ListBox1DblClick(); });
  connect(CB_ShowErrors, &QCheckBox::clicked, this, [this] { EnableControls(); });
  connect(B_Load, &QPushButton::clicked, this, [this] { B_LoadClick(); });
  connect(Button2, &QPushButton::clicked, this, [this] { done(kIdCancel); });

  TInterfaceGroupHolder holder;
  TranslateForm(holder, this, nullptr, nullptr, Button2);
  ApplyFormFonts(this, true);
  const QString notSet = QString::fromStdString(
      InterfaceText(holder, QStringLiteral("LanguageNotSet"), kTextMessage, u"(не установлен)"));

  const QString current = CurrentSchemeLanguage(languages_);
  // No message here: CanShow simply stays false, and the command returns false.
  if (host_.CalcModeOn() || current.isEmpty()) return;
  Label3->setText(current.isEmpty() ? notSet : current);
  TTranslTextTable header;
  QString serviceExtension;
  int32_t error = kTranslOk;
  bool read = false;
  {
    // The inner block ends the wait cursor before the error message can appear, so the user does
    // not meet the message box with an hourglass.
    TTranslWaitCursor wait;
    read = ReadSchemeTranslationCsv(header, FileName, &serviceExtension, kTranslReadHeader, &error);
  }
  if (!read) {
    ShowMessageBoxUStr(TranslationErrorMessage(error, FileName, serviceExtension),
                       windowTitle().toStdU16String().c_str(), kMbIconError);
    return;
  }
  Label1->setText(QFileInfo(FileName).fileName());
  Label1->setToolTip(FileName);
  int32_t first = -1;
  for (const std::string& language : header.Languages) {
    const QString name = QString::fromStdString(language);
    ListBox1->addItem(name);
    // Preselects the first language that differs from the current one, ignoring case: with
    // "English" current and a file holding "english" and "German", row 1 is chosen. If there is no
    // such language, first stays -1 and nothing is selected.
    if (first < 0 && name.compare(current, Qt::CaseInsensitive) != 0)
      first = ListBox1->count() - 1;
  }
  ListBox1->setCurrentRow(first);
  CanShow = true;
  // Called directly because setting row -1 on a list with no current row sends no signal, and the
  // Load button would keep its initial enabled state.
  EnableControls();
}

// Load needs a selected language other than the scheme's current one, so a text cannot be loaded
// as a translation into its own language. The empty-translation option is greyed out when problems
// are not collected.
void TTranslLoadForm::EnableControls() {
  QListWidgetItem* item = ListBox1->currentItem();
  B_Load->setEnabled(item && item->text().compare(Label3->text(), Qt::CaseInsensitive) != 0);
  CB_EmptyTranslationIsError->setEnabled(CB_ShowErrors->isChecked());
}

// The button's enabled state serves as the rule, so a double click on the current language does
// nothing.
void TTranslLoadForm::ListBox1DblClick() {
  if (B_Load->isEnabled() && ListBox1->currentItem()) B_LoadClick();
}

// Counts each step but redraws at most about once a second. B_LoadClick invalidates the timer, so
// the first step always draws: with steps at 0, 400 and 1200 ms, the bar is set to 1, skips 2 and
// is set to 3. repaint draws at once instead of waiting for the event loop.
void TTranslLoadForm::ProgressStep() {
  ++ProgressCount;
  if (lastProgress_.isValid() && lastProgress_.elapsed() <= 1000) return;
  ProgressBar1->setValue(ProgressCount);
  lastProgress_.start();
  repaint();
}

void TTranslLoadForm::B_LoadClick() {
  // Emptied on each attempt, since the dialog stays open after an unfinished pass and old problems
  // would otherwise mix with new ones.
  Problems.clear();
  QListWidgetItem* item = ListBox1->currentItem();
  if (!item) return;
  TStringListLines problems(Problems);
  TTranslationLoadInput input;
  input.FileName = FileName;
  input.Language = item->text().toStdString();
  input.EmptyIsError = CB_EmptyTranslationIsError->isChecked();
  // A null pointer turns the collecting off. The adapter is a local built over Problems, and the
  // results outlive it in that member.
  input.Problems = CB_ShowErrors->isChecked() ? &problems : nullptr;
  input.Progress = [this] { ProgressStep(); };
  input.Caption = windowTitle().toStdU16String();
  ProgressCount = 0;
  lastProgress_.invalidate();
  ProgressBar1->setRange(0, host_.TranslationStepCount());
  ProgressBar1->setValue(0);
  // The bar and the wait cursor come once the checks are over.
  std::optional<TTranslWaitCursor> wait;
  input.PassStarts = [this, &wait] {
    ProgressBar1->show();
    wait.emplace();
  };
  const int32_t result = LoadSchemeTranslation(host_, languages_, input);
  // The cursor is restored on any result, including those where PassStarts was never called and
  // wait is still empty. Unless the pass is done, the dialog stays open for another try.
  wait.reset();
  ProgressBar1->hide();
  if (result == kTranslPassDone) done(kIdOk);
}

bool LoadTranslationCommand(QWidget* owner, TTranslLanguages& languages,
                            TSchemeTranslationHost& host, const TTranslationFileChooser& chooser) {
  // A stored file name wins, with its macros expanded against the scheme's folder. Otherwise the
  // scheme's own name is used with another extension, so "line.abc" proposes "line.csv".
  const QString folder = TranslSchemeFolder(host);
  QString proposed;
  if (!languages.File.isEmpty())
    proposed = ExpandPathMacros(languages.File, folder, true, nullptr, nullptr, true);
  else if (!host.SchemeFileName().isEmpty())
    proposed = ReplaceFileExtension(host.SchemeFileName(), QStringLiteral("csv"));
  if (languages.Empty()) {
    MessageBoxByKey("Language_Load_MustHaveLanguages",
                    u"Для загрузки файла перевода необходимо добавить в схему хотя бы один язык и "
                    u"установить его в качестве текущего",
                    nullptr, kMbIconWarning);
    // The list is tested again after the editor returns, because closing it with OK does not prove
    // that a language was added.
    if (!host.EditSchemeLanguages() || languages.Empty()) return false;
  }
  // Checked apart from the empty list: a user who has just added languages may still have chosen
  // none as current, and then gets this message and the editor once more.
  if (languages.Current < 0) {
    MessageBoxByKey("Language_Load_MustHaveCurrent",
                    u"Для загрузки файла перевода необходимо установить текущий язык схемы",
                    nullptr, kMbIconWarning);
    if (!host.EditSchemeLanguages() || languages.Current < 0) return false;
  }
  TFileDialog dialog(owner);
  dialog.setObjectName(QStringLiteral("OpenDialog"));
  dialog.setOption(QFileDialog::DontUseNativeDialog, true);
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  dialog.setFileMode(QFileDialog::ExistingFile);
  dialog.setNameFilters(StoredFilterToNameFilters(QString::fromUtf16(kTranslLoadFilter)));
  dialog.setDefaultSuffix(QStringLiteral("csv"));
  dialog.setWindowTitle(QString::fromStdString(LoadInterfaceText(
      "TTranslLoadForm", "OpenDialog", kTextTitle, "Загрузка файла перевода")));
  QString start = proposed.isEmpty() ? QString() : QFileInfo(proposed).absolutePath();
  // A folder that no longer exists is replaced by the scheme's, but the proposed file name is
  // still filled in below.
  if (start.isEmpty() || !IsFolderPath(start)) start = folder;
  if (!start.isEmpty()) dialog.setDirectory(start);
  if (!proposed.isEmpty()) dialog.selectFile(QFileInfo(proposed).fileName());
  QString file;
  // A supplied chooser receives the fully prepared dialog and takes over showing it; an empty
  // string from either way ends the command.
  if (chooser) {
    file = chooser(&dialog);
  } else if (ExecuteCommonDialog(&dialog) && !ChosenFileNames(dialog).isEmpty()) {
    file = ChosenFileName(dialog);
  }
  if (file.isEmpty()) return false;
  auto form = std::make_unique<TTranslLoadForm>(owner, file, languages, host);
  if (!form->CanShow) return false;
  if (ShowModalForm(form.get()) != kIdOk) return false;
  // With the box unchecked nothing was collected, so an empty list would prove nothing and no
  // message is shown.
  if (form->CB_ShowErrors->isChecked()) {
    if (!form->Problems.isEmpty())
      host.ShowTranslationProblems(form->Problems, form->windowTitle());
    else
      MessageBoxByKey("Language_Load_OK", u"Перевод загружен без ошибок", nullptr,
                      kMbIconInformation);
  }
  return true;
}

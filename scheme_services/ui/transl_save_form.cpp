/*
 * Writes the scheme's translation file, either as a new one or by synchronizing an existing one.
 * The constructor proposes a file name and separator, then probes that file through
 * UpdateFromExistingFile to preset the mode and the service-file fields. B_SaveClick gathers the
 * widgets into a TTranslationSaveInput and leaves the work to SaveSchemeTranslation, which reports
 * back through callbacks and a result code. Edit1 keeps the name in its stored form with macros,
 * and ResolvedFileName expands it whenever a real path is needed. The dialog closes with OK only
 * after a finished pass.
 */
#include "scheme_services/ui/transl_save_form.h"

#include <QCheckBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <optional>

#include "foundation/path_macros.h"
#include "foundation/ui/form_fonts.h"
#include "interface_texts/interface_group_holder.h"
#include "interface_texts/message_boxes.h"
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
#include "platform/native_file_names.h"

namespace {

const char16_t kTranslSaveFilter[] = u"Файлы переводов (*.csv)|*.csv|Все файлы|*.*";

// Returns true only for Yes. With "csvd" in the loaded file and "srv" in the dialog, %EXT becomes
// "csvd" and %EXT1 becomes "srv".
bool AskTranslChangeExtension(const QString& fileExtension, const QString& dialogExtension,
                              const QString& caption) {
  // These strings must live until the message call returns, because the list below holds bare
  // pointers into them.
  const std::string ext = fileExtension.toStdString();
  const std::string ext1 = dialogExtension.toStdString();
  // Key and value pairs ended by a null pointer. "%EXT" is also the beginning of "%EXT1", so the
  // longer key stands first; replacing the short one first would leave the extension followed by a
  // stray 1.
  const char* list[] = {"%EXT1", ext1.c_str(), "%EXT", ext.c_str(), nullptr};
  const std::u16string title = caption.toStdU16String();
  return MessageBoxByKeyFmtCaption(
             kMbYesNo | kMbIconQuestion, "Language_Save_ChangeExt",
             u"Служебная информация в загруженном файле записана в дополнительный файл с "
             u"расширением \"%EXT\". В настройках записи указано другое расширение "
             u"дополнительного файла: \"%EXT1\". Нужно ли изменить расширение на новое "
             u"(\"%EXT1\") при записи?",
             title.c_str(), list) == kIdYes;
}

}  // namespace

// The order at the end matters: Edit1 and Edit2 are filled before UpdateFromExistingFile, which
// reads both, and EnableControls comes last, since setting a check box from code does not send the
// clicked signal it is connected to.
TTranslSaveForm::TTranslSaveForm(QWidget* owner, TTranslLanguages& languages,
                                 TSchemeTranslationHost& host)
    : QDialog(owner), languages_(languages), host_(host) {
  setWindowTitle(QStringLiteral("Сохранение файла перевода"));
  GB_File = Named(new QGroupBox(QStringLiteral("Файл"), this), "GB_File");
  L_Filename = Named(new QLabel(QStringLiteral("Имя файла:"), GB_File), "L_Filename");
  Edit1 = Named(new QLineEdit(GB_File), "Edit1");
  Edit1->setReadOnly(true);
  Edit1->setMinimumWidth(300);
  B_Browse = Named(new QPushButton(QStringLiteral("Обзор..."), GB_File), "B_Browse");
  RB_CreateNewFile =
      Named(new QRadioButton(QStringLiteral("Создать новый файл перевода"), GB_File),
            "RB_CreateNewFile");
  RB_SyncFile = Named(
      new QRadioButton(QStringLiteral("Синхронизировать существующий файл перевода со схемой"),
                       GB_File),
      "RB_SyncFile");
  L_CurrentLanguage =
      Named(new QLabel(QStringLiteral("Текущий язык схемы:"), GB_File), "L_CurrentLanguage");
  Label3 = Named(new QLabel(GB_File), "Label3");
  auto* file = new QGridLayout(GB_File);
  file->addWidget(L_Filename, 0, 0);
  file->addWidget(Edit1, 0, 1);
  file->addWidget(B_Browse, 0, 2);
  file->addWidget(RB_CreateNewFile, 1, 0, 1, 3);
  file->addWidget(RB_SyncFile, 2, 0, 1, 3);
  file->addWidget(L_CurrentLanguage, 3, 0);
  file->addWidget(Label3, 3, 1, 1, 2);

  GB_Format = Named(new QGroupBox(QStringLiteral("Формат файла"), this), "GB_Format");
  L_Divider = Named(new QLabel(QStringLiteral("Символ-разделитель:"), GB_Format), "L_Divider");
  Edit2 = Named(new QLineEdit(GB_Format), "Edit2");
  // One character at most, but the box can also be empty or hold a character unfit for a
  // separator; Separator deals with both.
  Edit2->setMaxLength(1);
  Edit2->setMaximumWidth(40);
  CB_UseServFile = Named(
      new QCheckBox(QStringLiteral("Записывать служебную информацию в отдельный файл"), GB_Format),
      "CB_UseServFile");
  L_ServFileExt = Named(
      new QLabel(QStringLiteral("Расширение файла служебной информации:"), GB_Format),
      "L_ServFileExt");
  Edit3 = Named(new QLineEdit(GB_Format), "Edit3");
  auto* format = new QGridLayout(GB_Format);
  format->addWidget(L_Divider, 0, 0);
  format->addWidget(Edit2, 0, 1);
  format->addWidget(CB_UseServFile, 1, 0, 1, 2);
  format->addWidget(L_ServFileExt, 2, 0);
  format->addWidget(Edit3, 2, 1);

  B_Save = Named(new QPushButton(QStringLiteral("Сохранить"), this), "B_Save");
  B_Save->setDefault(true);
  Button3 = Named(new QPushButton(QStringLiteral("Отмена"), this), "Button3");
  ProgressBar1 = Named(new QProgressBar(this), "ProgressBar1");
  ProgressBar1->setTextVisible(false);
  ProgressBar1->hide();
  SaveDialog1 = Named(new TFileDialog(this), "SaveDialog1");
  SaveDialog1->setOption(QFileDialog::DontUseNativeDialog, true);
  SaveDialog1->setAcceptMode(QFileDialog::AcceptSave);
  SaveDialog1->setDefaultSuffix(QStringLiteral("csv"));
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(B_Save);
  buttons->addWidget(Button3);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(GB_File);
  layout->addWidget(GB_Format);
  layout->addWidget(ProgressBar1);
  layout->addLayout(buttons);

  connect(RB_CreateNewFile, &QRadioButton::clicked, this, [this] { EnableControls(); });
  connect(RB_SyncFile, &QRadioButton::clicked, this, [this] { EnableControls(); });
  connect(CB_UseServFile, &QCheckBox::clicked, this, [this] { EnableControls(); });
  connect(B_Browse, &QPushButton::clicked, this, [this] { B_BrowseClick(); });
  connect(B_Save, &QPushButton::clicked, this, [this] { B_SaveClick(); });
  connect(Button3, &QPushButton::clicked, this, [this] { done(kIdCancel); });

  // Default behaviour kept in a function member, so the way a file is picked can be replaced; an
  // empty string stands for a cancelled dialog.
  RunFileDialog = [](QFileDialog* dialog) {
    if (!ExecuteCommonDialog(dialog) || ChosenFileNames(*dialog).isEmpty()) return QString();
    return ChosenFileName(*dialog);
  };
  // The title is read when the question is asked, so it is the translated one although this is set
  // before TranslateForm.
  AskChangeExtension = [this](const QString& fileExtension, const QString& dialogExtension) {
    return AskTranslChangeExtension(fileExtension, dialogExtension, windowTitle());
  };

  TInterfaceGroupHolder holder;
  TranslateForm(holder, this, B_Save, nullptr, Button3);
  ApplyFormFonts(this, true);
  // A new QFileDialog has no more than a single all-files filter, so a longer list means that
  // filters were already set, and they are kept.
  if (SaveDialog1->nameFilters().size() <= 1)
    SaveDialog1->setNameFilters(StoredFilterToNameFilters(QString::fromUtf16(kTranslSaveFilter)));
  const QString notSet = QString::fromStdString(
      InterfaceText(holder, QStringLiteral("LanguageNotSet"), kTextMessage, u"(не установлен)"));

  QString stored = languages_.File;
  // Only the bare name is proposed, without a folder: a scheme "D:/plant/line.abc" gives
  // "line.csv". ResolvedFileName later expands it against the scheme's folder.
  if (stored.isEmpty() && !host_.SchemeFileName().isEmpty())
    stored = ReplaceFileExtension(QFileInfo(host_.SchemeFileName()).fileName(),
                                  QStringLiteral("csv"));
  Edit1->setText(stored);
  // The cast to unsigned char keeps a delimiter above 0x7F from becoming a negative number and
  // then a wrong character.
  Edit2->setText(QString(QChar(static_cast<unsigned char>(languages_.Delimiter))));
  CB_UseServFile->setChecked(false);
  // A starting value that UpdateFromExistingFile replaces when the existing file names its own
  // extension.
  Edit3->setText(QStringLiteral("csvd"));
  // A file whose header can be read is taken as one to synchronize; a missing or unreadable one
  // preselects creating a new file.
  if (UpdateFromExistingFile())
    RB_SyncFile->setChecked(true);
  else
    RB_CreateNewFile->setChecked(true);
  const bool hasCurrent =
      languages_.Current >= 0 && languages_.Current < static_cast<int32_t>(languages_.Names.size());
  Label3->setText(hasCurrent ? QString::fromStdString(
                                   languages_.Names[static_cast<size_t>(languages_.Current)])
                             : notSet);
  EnableControls();
}

QString TTranslSaveForm::SchemeFolder() const {
  const QString scheme = host_.SchemeFileName();
  return scheme.isEmpty() ? QString() : QFileInfo(scheme).absolutePath();
}

// An empty box gives an empty name, which B_BrowseClick and UpdateFromExistingFile both treat as
// no file.
QString TTranslSaveForm::ResolvedFileName() const {
  if (Edit1->text().isEmpty()) return QString();
  return ExpandPathMacrosForWriting(Edit1->text(), SchemeFolder(), true, nullptr, nullptr, true);
}

// An empty box means a space. A character outside ASCII, or one that IsCsvDelimiterKept refuses,
// gives way to the delimiter of a default TTranslLanguages.
char TTranslSaveForm::Separator() const {
  const QString text = Edit2->text();
  if (text.isEmpty()) return ' ';
  const char16_t c = text.at(0).unicode();
  // The range test must come before the cast: the Cyrillic letter with code 0x436 would be cut to
  // 0x36, the digit 6, and judged as that.
  return c < 0x80 && IsCsvDelimiterKept(static_cast<char>(c)) ? static_cast<char>(c)
                                                              : TTranslLanguages().Delimiter;
}

// Presets the format fields from the header of the file now named in Edit1. On false the widgets
// are left as they were.
bool TTranslSaveForm::UpdateFromExistingFile() {
  const QString name = ResolvedFileName();
  if (name.isEmpty() || !IsRegularFilePath(name)) return false;
  TTranslTextTable header;
  // The reader starts from the separator shown in the dialog; after the call the field is read
  // back, as the header may have brought another one.
  header.Separator = Separator();
  QString extension;
  // The null error pointer makes a failed read silent: here it only means that there is nothing to
  // synchronize with.
  if (!ReadSchemeTranslationCsv(header, name, &extension, kTranslReadHeader, nullptr))
    return false;
  // A non-empty extension shows that the service information lies in a separate file. Only then
  // are the extension and separator boxes overwritten; otherwise they keep their values.
  if (!extension.isEmpty()) {
    CB_UseServFile->setChecked(true);
    Edit3->setText(extension.trimmed());
    Edit2->setText(QString(QChar(static_cast<unsigned char>(header.Separator))));
  } else {
    CB_UseServFile->setChecked(false);
  }
  return true;
}

void TTranslSaveForm::EnableControls() {
  L_ServFileExt->setEnabled(CB_UseServFile->isChecked());
  Edit3->setEnabled(CB_UseServFile->isChecked());
}

// Opens at the folder of the current name, or at the scheme's folder if that one is missing.
void TTranslSaveForm::B_BrowseClick() {
  const QString resolved = ResolvedFileName();
  QString folder = resolved.isEmpty() ? QString() : QFileInfo(resolved).absolutePath();
  if (folder.isEmpty() || !IsFolderPath(folder)) folder = SchemeFolder();
  if (!folder.isEmpty()) SaveDialog1->setDirectory(folder);
  if (!resolved.isEmpty()) SaveDialog1->selectFile(QFileInfo(resolved).fileName());
  // An unset RunFileDialog acts like a cancelled dialog, and the name in Edit1 stays.
  const QString chosen = RunFileDialog ? RunFileDialog(SaveDialog1) : QString();
  if (chosen.isEmpty()) return;
  // The chosen full path is folded back into macro form, the reverse of ResolvedFileName, so the
  // box goes on holding a name fit for storing.
  Edit1->setText(CollapsePathMacros(chosen, true, SchemeFolder(), false));
}

// The count goes up on each call, but the bar moves only on the first step after B_SaveClick
// invalidates the timer and then when more than 1000 ms have passed, so that drawing does not slow
// the pass.
void TTranslSaveForm::ProgressStep() {
  ++ProgressCount;
  if (lastProgress_.isValid() && lastProgress_.elapsed() <= 1000) return;
  ProgressBar1->setValue(ProgressCount);
  lastProgress_.start();
  repaint();
}

void TTranslSaveForm::B_SaveClick() {
  TTranslationSaveInput input;
  // Both forms of the name are passed: this one as it stands in the box, and FileName with the
  // macros expanded.
  input.StoredFileName = Edit1->text();
  input.FileName = ResolvedFileName();
  input.Sync = RB_SyncFile->isChecked();
  input.UseServiceFile = CB_UseServFile->isChecked();
  input.ServiceExtension = Edit3->text();
  input.Separator = Separator();
  input.KeepDialogExtension = AskChangeExtension;
  input.Progress = [this] { ProgressStep(); };
  input.Caption = windowTitle().toStdU16String();
  ProgressCount = 0;
  lastProgress_.invalidate();
  ProgressBar1->setRange(0, host_.TranslationStepCount());
  ProgressBar1->setValue(0);
  QString extension;
  // The bar and the wait cursor come once the checks and questions are over.
  std::optional<TTranslWaitCursor> wait;
  // Creating the cursor object here keeps the hourglass away from the questions asked earlier. The
  // optional is captured by reference so that it can be emptied after the call.
  input.PassStarts = [this, &wait] {
    ProgressBar1->show();
    wait.emplace();
  };
  const int32_t result = SaveSchemeTranslation(host_, languages_, input, &extension);
  wait.reset();
  ProgressBar1->hide();
  // Done before the result is examined, so if the dialog stays open the box shows the extension
  // that the call reported.
  if (input.UseServiceFile && !extension.isEmpty()) Edit3->setText(extension);
  // A refused extension leaves the dialog open with the cursor in the field to be corrected. Other
  // unfinished results also keep it open, without moving the focus.
  if (result == kTranslPassBadExtension) Edit3->setFocus();
  if (result == kTranslPassDone) done(kIdOk);
}

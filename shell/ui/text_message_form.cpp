/*
 * Shows a message in a modal dialog, as plain text or as an unwrapped text that can be copied and
 * saved. Both show functions build the same form on the stack, choose which of its two editors and
 * buttons are visible, and run it through TextMessageShowRunner. Nothing is built while messages
 * are suppressed. Copying and saving take their text from whichever editor is shown.
 */
#include "shell/ui/text_message_form.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include "foundation/message_services.h"
#include "foundation/shell_services.h"
#include "foundation/ui/form_fonts.h"
#include "foundation/ui/form_helpers.h"
#include "interface_texts/general_words.h"
#include "interface_texts/interface_group_holder.h"
#include "interface_texts/ui/form_translation.h"
#include "interface_texts/modal_windows.h"
#include "interface_texts/ui/modal_dialogs.h"
#include "platform/file_dialog_filters.h"
#include "platform/file_system.h"
#include "platform/ui/form_conventions.h"
#include "platform/ui/native_file_dialog.h"
#include "shell/program_globals.h"
#include "shell/program_settings.h"

namespace {

// One of the three is enough. The show functions then return at once, leaving the caller's noMore
// value as it was.
bool TextMessagesSuppressed() { return NoMessageBoxes != 0 || UnattendedRun != 0 || SilentMode; }

}  // namespace

// Returns a reference to one shared runner, so assigning to it changes how every later message is
// shown, for instance to answer the form without a user.
std::function<int(QDialog*)>& TextMessageShowRunner() {
  static std::function<int(QDialog*)> runner = [](QDialog* form) { return ShowModalForm(form); };
  return runner;
}

TTextMessageForm::TTextMessageForm(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("TTextMessageForm"));
  CentreOnScreenWhenShown(this);
  resize(516, 273);
  auto* layout = new QVBoxLayout(this);
  auto* body = new QHBoxLayout;
  InfoImage = Named(new QLabel(this), "InfoImage");
  InfoImage->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(32, 32));
  WarningImage = Named(new QLabel(this), "WarningImage");
  WarningImage->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(32, 32));
  WarningImage->hide();
  auto* pictures = new QVBoxLayout;
  pictures->addWidget(InfoImage);
  pictures->addWidget(WarningImage);
  pictures->addStretch();
  body->addLayout(pictures);
  auto* texts = new QVBoxLayout;
  Label1 = Named(new QLabel(this), "Label1");
  Memo1 = Named(new QPlainTextEdit(this), "Memo1");
  Memo1->setReadOnly(true);
  RichEdit1 = Named(new QPlainTextEdit(this), "RichEdit1");
  RichEdit1->setReadOnly(true);
  // Long lines keep their shape and scroll sideways instead of wrapping.
  RichEdit1->setLineWrapMode(QPlainTextEdit::NoWrap);
  // Starts as the plain form: Memo1 visible, RichEdit1 hidden. VisibleText relies on exactly one
  // of them being shown.
  RichEdit1->hide();
  texts->addWidget(Label1);
  texts->addWidget(Memo1);
  texts->addWidget(RichEdit1);
  body->addLayout(texts, 1);
  layout->addLayout(body, 1);
  auto* buttons = new QHBoxLayout;
  CB_ShowNoMore = Named(
      new QCheckBox(QStringLiteral("Не выводить больше это сообщение"), this), "CB_ShowNoMore");
  B_Copy = Named(new QPushButton(QStringLiteral("Копировать"), this), "B_Copy");
  B_Save = Named(new QPushButton(QStringLiteral("Сохранить..."), this), "B_Save");
  OkButton = Named(new QPushButton(GeneralWord(gwOKButton), this), "OkButton");
  CancelButton = Named(new QPushButton(GeneralWord(gwCancelButton), this), "CancelButton");
  B_Copy->hide();
  B_Save->hide();
  OkButton->setDefault(true);
  buttons->addWidget(CB_ShowNoMore);
  buttons->addWidget(B_Copy);
  buttons->addWidget(B_Save);
  buttons->addStretch();
  buttons->addWidget(OkButton);
  buttons->addWidget(CancelButton);
  layout->addLayout(buttons);
  connect(OkButton, &QPushButton::clicked, this, &QDialog::accept);
  connect(CancelButton, &QPushButton::clicked, this, &QDialog::reject);
  connect(B_Copy, &QPushButton::clicked, this, [this] { B_CopyClick(); });
  connect(B_Save, &QPushButton::clicked, this, [this] { B_SaveClick(); });
  SaveDialog1 = Named(new TFileDialog(this), "SaveDialog1");
  SaveDialog1->setAcceptMode(QFileDialog::AcceptSave);
  SaveDialog1->setDefaultSuffix(QStringLiteral("txt"));
  SaveDialog1->setOption(QFileDialog::DontUseNativeDialog, true);

  TInterfaceGroupHolder holder;
  TranslateForm(holder, this, OkButton, nullptr, CancelButton);
  ApplyFormFonts(this, false);
  // Names and patterns alternate between bars, giving two filters here: text files with *.txt, and
  // all files with *.*.
  SaveDialog1->setNameFilters(StoredFilterToNameFilters(
      GeneralWord(gwTextFiles) + QStringLiteral(" (*.txt)|*.txt|") + GeneralWord(gwAllFiles) +
      QStringLiteral("|*.*")));
}

// isVisibleTo asks whether the editor would show along with the form, so the answer is right even
// before the dialog is on screen, where isVisible would be false.
QString TTextMessageForm::VisibleText() const {
  return RichEdit1->isVisibleTo(this) ? RichEdit1->toPlainText() : Memo1->toPlainText();
}

void TTextMessageForm::B_CopyClick() { QApplication::clipboard()->setText(VisibleText()); }

void TTextMessageForm::B_SaveClick() {
  // Beside the current scheme, else in the last folder the user chose.
  QString folder = SchemeFilePath.Folder.GetUnicode();
  // The scheme's folder may be empty while its file name is known; the folder is then taken from
  // that name.
  if (folder.isEmpty() && !SchemeFilePath.FileName.GetUnicode().isEmpty())
    folder = QFileInfo(SchemeFilePath.FileName.GetUnicode()).absolutePath();
  // The remembered folder may have been removed since, so it counts only if it still exists.
  if (folder.isEmpty() && !ProgramSettings.LastPath.isEmpty() &&
      QDir(ProgramSettings.LastPath).exists())
    folder = ProgramSettings.LastPath;
  // With no folder found, the dialog keeps its own directory.
  if (!folder.isEmpty()) SaveDialog1->setDirectory(folder);
  SaveDialog1->selectFile(QStringLiteral("message.txt"));
  // Cancel and an accepted dialog without a name both end here, so a path is certain below.
  if (!ExecuteCommonDialog(SaveDialog1) || ChosenFileNames(*SaveDialog1).isEmpty()) return;
  const QString path = ChosenFileName(*SaveDialog1);
  if (!SaveVisibleText(path)) FileWriteErrorMsg(path);
}

// Writes UTF-8 after a three-byte byte order mark: "Да" becomes EF BB BF D0 94 D0 B0, seven bytes.
// False means the write failed, which B_SaveClick reports.
bool TTextMessageForm::SaveVisibleText(const QString& path) const {
  return ReplaceWholeFile(path, QByteArray("\xEF\xBB\xBF") + VisibleText().toUtf8());
}

// A null noMore means the message can't be switched off, and the check box is hidden. A nonzero
// value skips the message altogether.
void ShowTextMessage(const QString& caption, const QString& text, int32_t* noMore) {
  if ((noMore && *noMore != 0) || TextMessagesSuppressed()) return;
  TTextMessageForm form;
  form.setWindowTitle(caption);
  form.Memo1->setPlainText(text);
  form.CancelButton->hide();
  form.CB_ShowNoMore->setVisible(noMore != nullptr);
  TextMessageShowRunner()(&form);
  // The runner's result is not looked at, so a ticked box counts however the dialog was closed. An
  // unticked one leaves the value alone.
  if (noMore && form.CB_ShowNoMore->isChecked()) *noMore = 1;
}

// `text` wins over `lines`; with both null the editor stays empty. The lines "a" and "b" are shown
// as two lines with no break after the last.
void ShowRichTextMessage(bool warning, const QString& caption, const QString* text,
                         const QStringList* lines) {
  if (TextMessagesSuppressed()) return;
  TTextMessageForm form;
  form.setWindowTitle(caption);
  form.Memo1->hide();
  form.RichEdit1->show();
  form.RichEdit1->setFont(form.Memo1->font());
  if (text)
    form.RichEdit1->setPlainText(*text);
  else if (lines)
    form.RichEdit1->setPlainText(lines->join(u'\n'));
  form.WarningImage->setVisible(warning);
  form.InfoImage->setVisible(!warning);
  form.CB_ShowNoMore->hide();
  form.CancelButton->hide();
  form.B_Copy->show();
  form.B_Save->show();
  TextMessageShowRunner()(&form);
}

// Either sign is enough: the program's own count of modal windows, or a modal widget that Qt
// reports as active.
bool ModalWindowOpen() {
  return ModalWindowCount > 0 || QApplication::activeModalWidget() != nullptr;
}

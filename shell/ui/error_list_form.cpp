/*
 * Shows a list of error lines in a modal dialog and lets the user copy it to the clipboard or save
 * it as a text file. The constructor builds the widgets, connects the buttons and fills the list
 * box. Copying and saving both read the lines back from that list box through ListText, so they
 * give what the window shows. ShowErrorListWindow is the entry point that creates the form and
 * runs it.
 */
#include "shell/ui/error_list_form.h"

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include "foundation/key_state.h"
#include "foundation/shell_services.h"
#include "foundation/ui/form_fonts.h"
#include "foundation/ui/form_helpers.h"
#include "interface_texts/general_words.h"
#include "interface_texts/interface_group_holder.h"
#include "interface_texts/ui/form_translation.h"
#include "interface_texts/ui/modal_dialogs.h"
#include "library/lib_forms_list.h"
#include "platform/dialog_start_folder.h"
#include "platform/file_dialog_filters.h"
#include "platform/file_system.h"
#include "platform/message_box_flags.h"
#include "platform/ui/form_conventions.h"
#include "platform/ui/native_file_dialog.h"
#include "platform/virtual_keys.h"

TErrorListForm::TErrorListForm(QWidget* owner, const QStringList& lines) : QDialog(owner) {
  setObjectName(QStringLiteral("TErrorListForm"));
  setWindowTitle(QStringLiteral("Ошибки"));
  CentreOnScreenWhenShown(this);
  // Replaces the whole set of window flags: the title bar gets a system menu and a close button,
  // but no minimise or maximise button is asked for.
  setWindowFlags(Qt::Dialog | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
  setMinimumSize(330, 200);
  resize(450, 300);

  auto* layout = new QVBoxLayout(this);
  auto* top = new QHBoxLayout;
  Frame_WarningIcon1 = Named(new QLabel(this), "Frame_WarningIcon1");
  Frame_WarningIcon1->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(32, 32));
  L_Errors = Named(new QLabel(QStringLiteral("Были обнаружены следующие ошибки:"), this), "L_Errors");
  top->addWidget(Frame_WarningIcon1);
  top->addWidget(L_Errors, 1);
  layout->addLayout(top);
  ListBox1 = Named(new QListWidget(this), "ListBox1");
  layout->addWidget(ListBox1, 1);
  auto* buttons = new QHBoxLayout;
  B_Save = Named(new QPushButton(QStringLiteral("Сохранить"), this), "B_Save");
  B_Save->setToolTip(QStringLiteral("Сохранить список ошибок в файле"));
  B_Copy = Named(new QPushButton(QStringLiteral("Копировать"), this), "B_Copy");
  B_Copy->setToolTip(QStringLiteral("Копировать список ошибок в буфер обмена"));
  Button3 = Named(new QPushButton(GeneralWord(gwOKButton), this), "Button3");
  Button3->setDefault(true);
  buttons->addWidget(B_Save);
  buttons->addWidget(B_Copy);
  buttons->addStretch();
  buttons->addWidget(Button3);
  layout->addLayout(buttons);
  SaveDialog1 = Named(new TFileDialog(this), "SaveDialog1");
  SaveDialog1->setAcceptMode(QFileDialog::AcceptSave);
  // Added when the typed name has no suffix: "errors" is saved as "errors.txt".
  SaveDialog1->setDefaultSuffix(QStringLiteral("txt"));
  SaveDialog1->setOption(QFileDialog::DontUseNativeDialog, true);

  TInterfaceGroupHolder holder;
  TranslateForm(holder, this, Button3, nullptr, nullptr);
  ApplyFormFonts(this, false);
  // The stored filter is a flat string of caption and pattern pairs separated by "|", here two
  // pairs: *.txt and *.*.
  SaveDialog1->setNameFilters(StoredFilterToNameFilters(
      GeneralWord(gwTextFiles) + QStringLiteral(" (*.txt)|*.txt|") + GeneralWord(gwAllFiles) +
      QStringLiteral("|*.*")));
  ListBox1->addItems(lines);

  // OK is both the default and the cancel button: every way out gives OK.
  connect(Button3, &QPushButton::clicked, this, [this] { done(kIdOk); });
  connect(B_Copy, &QPushButton::clicked, this, [this] { B_CopyClick(); });
  connect(B_Save, &QPushButton::clicked, this, [this] { B_SaveClick(); });
  // The dialog's shortcut keys come before those of its controls.
  HandleShortCutsBeforeControls(this, [this](int32_t key, int32_t shift, bool& handled) {
    MoveFormByAltArrows(this, shift, key, handled);
  });
}

// Every line ends with CR LF, the last one too: "a" and "b" give "a\r\nb\r\n", and an empty list
// gives an empty string.
QString TErrorListForm::ListText() const {
  QString text;
  for (int i = 0; i < ListBox1->count(); ++i) text += ListBox1->item(i)->text() + QStringLiteral("\r\n");
  return text;
}

void TErrorListForm::B_CopyClick() {
  QApplication::clipboard()->setText(ListText());
  if (TLibFormsList* windows = LibFormsList()) windows->NotifyClipboardChanged();
}

// Adds one more CR LF to the list text, so the file ends with an empty line, unlike the clipboard
// text. The bytes are UTF-8 without a byte order mark.
void TErrorListForm::SaveListTo(const QString& path) const {
  ReplaceWholeFile(path, (ListText() + QStringLiteral("\r\n")).toUtf8());
}

void TErrorListForm::B_SaveClick() {
  // The list is about the scheme: saved beside it, as its other files are.
  SaveDialog1->setDirectory(DialogStartFolder(SchemeFilePath.Folder.GetUnicode(), QString()));
  // Cancelling, or accepting without a file name, writes nothing.
  if (!ExecuteCommonDialog(SaveDialog1) || ChosenFileNames(*SaveDialog1).isEmpty()) return;
  SaveListTo(ChosenFileName(*SaveDialog1));
}

// QDialog itself would answer Escape with reject() and its Rejected result; catching the key here
// ends the dialog with kIdOk, as Button3 does.
void TErrorListForm::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape)
    done(kIdOk);
  else
    QDialog::keyPressEvent(event);
}

void ShowErrorListWindow(QWidget* owner, const QStringList& lines) {
  // The form lives on the stack and is destroyed on return, before its owner could delete it as a
  // child.
  TErrorListForm form(owner, lines);
  ShowModalForm(&form);
}

/*
 * Shows forms and common dialogs through one sequence: refuse when windows are switched off,
 * arrange the placement, then run `exec` inside `RunModal`. Both file-name questions go through
 * `AskFileName` and on to `ExecuteCommonDialog`, so they take the refusal, placing and bracket
 * from there.
 */
#include "interface_texts/ui/modal_dialogs.h"

#include <QDialog>
#include <QFileDialog>
#include <QStringList>

#include "foundation/ui/form_helpers.h"
#include "interface_texts/message_boxes.h"
#include "interface_texts/modal_windows.h"
#include "platform/message_box_flags.h"
#include "platform/ui/native_file_dialog.h"

bool DialogRefusedWithoutWindows(const QString& title) {
  if (!ModalDialogsRefused) return false;
  NoteUnshownBox(QStringLiteral("dialog not shown without windows: ") + title, 0);
  return true;
}

namespace {

// A dialog without a title is noted under its class name, so the note still tells which one was
// held back.
bool RefusedWithoutWindows(QDialog* dialog) {
  if (!ModalDialogsRefused) return false;
  const QString title = dialog->windowTitle();
  return DialogRefusedWithoutWindows(title.isEmpty() ? QString::fromLatin1(dialog->metaObject()->className())
                                                     : title);
}

}  // namespace

// `QDialog::Rejected` is 0, so it is turned into `kIdCancel`; other results pass unchanged, for
// example 1 from `accept()` or 6 from `done(6)`. A null form answers as cancelled too.
int ShowModalForm(QDialog* form) {
  if (!form || RefusedWithoutWindows(form)) return kIdCancel;
  PlaceOnScreenWhenShown(form);
  const int result = RunModal([form] { return form->exec(); });
  return result == QDialog::Rejected ? kIdCancel : result;
}

bool ExecuteCommonDialog(QDialog* dialog) {
  if (!dialog || RefusedWithoutWindows(dialog)) return false;
  PlaceOnScreenWhenShown(dialog);
  return RunModal([dialog] { return dialog->exec(); }) == QDialog::Accepted;
}

namespace {

// Saving uses `AnyFile` because the name may not exist yet. An empty result covers cancelling,
// refusal without windows and an empty selection alike.
QString AskFileName(QWidget* owner, const QString& caption, const QString& start,
                    const QString& filter, bool save) {
  TFileDialog dialog(owner, caption, start, filter);
  dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
  if (!ExecuteCommonDialog(&dialog)) return QString();
  const QStringList chosen = ChosenFileNames(dialog);
  return chosen.isEmpty() ? QString() : chosen.first();
}

}  // namespace

QString AskOpenFileName(QWidget* owner, const QString& caption, const QString& start,
                        const QString& filter) {
  return AskFileName(owner, caption, start, filter, false);
}

QString AskSaveFileName(QWidget* owner, const QString& caption, const QString& start,
                        const QString& filter) {
  return AskFileName(owner, caption, start, filter, true);
}

#include "interface_texts/ui/modal_dialogs.h"

#include <QDialog>

#include "foundation/ui/form_helpers.h"
#include "interface_texts/modal_windows.h"
#include "platform/message_box_flags.h"

int ShowModalForm(QDialog* form) {
  if (!form) return kIdCancel;
  PlaceOnScreenWhenShown(form);
  const int result = RunModal([form] { return form->exec(); });
  return result == QDialog::Rejected ? kIdCancel : result;
}

bool ExecuteCommonDialog(QDialog* dialog) {
  if (!dialog) return false;
  PlaceOnScreenWhenShown(dialog);
  return RunModal([dialog] { return dialog->exec(); }) == QDialog::Accepted;
}

/*
 * Turns stored settings into a Qt file dialog built anew for each call, unless a hook common to
 * the whole program is installed, which then decides the result and the path alone.
 */
#include "tools/lexigrid/ui/file_dialog_settings.h"

#include <QFileDialog>

#include "platform/file_dialog_filters.h"
#include "platform/ui/native_file_dialog.h"

namespace lexigrid {

namespace {
// Null means that real dialogs are shown.
TFileDialogHook dialogHook = nullptr;
}  // namespace

void SetFileDialogHook(TFileDialogHook hook) { dialogHook = hook; }

TFileDialogSettings::TFileDialogSettings(QObject* owner, const char* name, bool save, const QString& filter,
                                         const QString& defaultExt)
    : QObject(owner), Save(save), Filter(filter), DefaultExt(defaultExt) {
  setObjectName(QString::fromLatin1(name));
}

bool TFileDialogSettings::Execute(QWidget* parent, const QString& folder, const QString& name, QString* path) const {
  if (dialogHook) return dialogHook(*this, folder, name, path);
  TFileDialog dialog(parent, Title, folder);
  // Qt's own dialog takes its texts from Qt's translations, not from the system.
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setNameFilters(StoredFilterToNameFilters(Filter));
  dialog.setDefaultSuffix(DefaultExt);
  if (Save) {
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
  } else {
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
  }
  if (!name.isEmpty()) dialog.selectFile(name);
  // Acceptance without a chosen file counts as a cancel, and *path is written only when the result
  // is true.
  if (dialog.exec() != QDialog::Accepted || ChosenFileNames(dialog).isEmpty()) return false;
  *path = ChosenFileName(dialog);
  return true;
}

}  // namespace lexigrid

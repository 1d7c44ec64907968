#include "foundation/ui/folder_dialog.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>

#include "foundation/program_start.h"
#include "foundation/ui/form_helpers.h"

bool QtFolderDialogPresenter(const QString& caption, QString& folder) {
  QFileDialog dialog(QApplication::activeWindow(), caption);
  dialog.setObjectName(QStringLiteral("FolderDialog"));
  dialog.setFileMode(QFileDialog::Directory);
  dialog.setOption(QFileDialog::ShowDirsOnly, true);
  dialog.setOption(QFileDialog::DontUseNativeDialog, true);
  if (!folder.isEmpty()) dialog.setDirectory(folder);
  PlaceOnScreenWhenShown(&dialog);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return false;
  folder = QDir::fromNativeSeparators(dialog.selectedFiles().front());
  return true;
}

void InstallQtFolderDialog() { SetFolderDialogPresenter(QtFolderDialogPresenter); }

/*
 * Asks for a directory with a modal Qt dialog, passing the answer back through the same reference
 * that supplied the starting folder, and registers that function as the presenter.
 */
#include "foundation/ui/folder_dialog.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>

#include "foundation/program_start.h"
#include "foundation/ui/form_helpers.h"
#include "platform/ui/native_file_dialog.h"

bool QtFolderDialogPresenter(const QString& caption, QString& folder) {
  TFileDialog dialog(QApplication::activeWindow(), caption);
  dialog.setObjectName(QStringLiteral("FolderDialog"));
  dialog.setFileMode(QFileDialog::Directory);
  dialog.setOption(QFileDialog::ShowDirsOnly, true);
  dialog.setOption(QFileDialog::DontUseNativeDialog, true);
  if (!folder.isEmpty()) dialog.setDirectory(folder);
  PlaceOnScreenWhenShown(&dialog);
  // Accepting with no name chosen counts as a cancel, before the folder is touched.
  if (dialog.exec() != QDialog::Accepted || ChosenFileNames(dialog).isEmpty()) return false;
  folder = QDir::fromNativeSeparators(ChosenFileName(dialog));
  return true;
}

void InstallQtFolderDialog() { SetFolderDialogPresenter(QtFolderDialogPresenter); }

/*
 * Translates between the names Qt's dialog works with and the names the system holds.
 * TFileDialog::accept steps in only when a pick's translated name differs, and keeps the
 * translated picks in chosen_. ChosenFileNames prefers that list and otherwise translates
 * selectedFiles itself, which is why it also serves a plain QFileDialog.
 */
#include "platform/ui/native_file_dialog.h"

#include <QLineEdit>
#include <QMessageBox>

#include "platform/native_file_names.h"

void TFileDialog::accept() {
  // A dialog shown again must not answer with the picks of its last run.
  chosen_.clear();
  const QStringList shown = selectedFiles();
  QStringList native;
  bool renamed = false;
  for (const QString& name : shown) {
    native << FileNameOfQtName(name);
    renamed = renamed || native.back() != name;
  }
  // Names Qt finds itself are Qt's to check; so is a pick that leads to
  // nothing of the kind asked for (Qt says why).
  if (!renamed) {
    QFileDialog::accept();
    return;
  }
  for (const QString& name : native) {
    const TNativeFileInfo info(name);
    // Directory mode needs a folder; the other modes refuse one, and only AnyFile takes a name
    // that does not exist yet.
    const bool wanted = fileMode() == Directory ? info.isDir()
                                                : !info.isDir() && (info.exists() || fileMode() == AnyFile);
    if (!wanted) {
      QFileDialog::accept();
      return;
    }
  }
  if (fileMode() == AnyFile && acceptMode() == AcceptSave && !testOption(DontConfirmOverwrite) &&
      TNativeFileInfo(native.front()).exists()) {
    // Qt's own question, in its own words.
    const QString file = ShownFileNameText(native.front().mid(native.front().lastIndexOf(u'/') + 1));
    const QString text = QFileDialog::tr("%1 already exists.\nDo you want to replace it?").arg(file);
    const auto answer = QMessageBox::warning(this, windowTitle(), text, QMessageBox::Yes | QMessageBox::No,
                                             QMessageBox::No);
    // Returning here leaves the dialog open with chosen_ still empty.
    if (answer != QMessageBox::Yes) return;
  }
  chosen_ = native;
  // QFileDialog::accept is bypassed on this path, so its signals are emitted here before
  // QDialog::accept closes the dialog.
  Q_EMIT filesSelected(chosen_);
  if (chosen_.size() == 1) Q_EMIT fileSelected(chosen_.front());
  QDialog::accept();
}

QStringList ChosenFileNames(const QFileDialog& dialog) {
  if (const auto* own = dynamic_cast<const TFileDialog*>(&dialog); own && !own->chosen_.isEmpty())
    return own->chosen_;
  QStringList names;
  for (const QString& name : dialog.selectedFiles()) names << FileNameOfQtName(name);
  return names;
}

QString ChosenFileName(const QFileDialog& dialog) {
  const QStringList names = ChosenFileNames(dialog);
  return names.isEmpty() ? QString() : names.front();
}

QString ChosenFolderName(const QFileDialog& dialog) {
  return FileNameOfQtName(dialog.directory().absolutePath());
}

void ProposeFileName(QFileDialog& dialog, const QString& name) {
  if (!name.isEmpty()) {
    dialog.selectFile(name);
    return;
  }
  if (auto* edit = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))) edit->clear();
}

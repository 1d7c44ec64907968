#pragma once
// Qt's file dialog for names the system holds as bytes. Qt shows an entry
// whose name is not UTF-8 with U+FFFD for each such byte, a name that leads
// to no file: picked in an open dialog it was refused as missing, in a save
// dialog it named a new file beside it. TFileDialog takes such a pick as
// the entry it shows (asking before a save replaces it, as Qt asks), and
// ChosenFileNames gives what the user picked under the system's own bytes
// (platform/native_file_names.h), from any QFileDialog.

#include <QFileDialog>
#include <QString>
#include <QStringList>

class TFileDialog : public QFileDialog {
 public:
  using QFileDialog::QFileDialog;
  void accept() override;

 private:
  friend QStringList ChosenFileNames(const QFileDialog& dialog);
  QStringList chosen_;  // the picks under their own bytes, once accepted
};

// The files (or the folder) an accepted dialog gives, under their own bytes.
QStringList ChosenFileNames(const QFileDialog& dialog);
// The first of them; empty when there is none.
QString ChosenFileName(const QFileDialog& dialog);
// The folder the dialog shows, under its own bytes.
QString ChosenFolderName(const QFileDialog& dialog);
// Puts `name` in the dialog's file name box; an empty name empties the box,
// which Qt's selectFile leaves as the last pick of a dialog shown again.
void ProposeFileName(QFileDialog& dialog, const QString& name);

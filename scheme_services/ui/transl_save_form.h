#pragma once
// Saving a translation file: a new file, or the existing one synchronised
// with the scheme; the separator, and whether the owners of the texts go to
// a service file of their own.

#include <QDialog>
#include <QElapsedTimer>

#include <cstdint>
#include <functional>

class QCheckBox;
class QFileDialog;
class QGroupBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class TSchemeTranslationHost;
class TTranslLanguages;

class TTranslSaveForm : public QDialog {
 public:
  TTranslSaveForm(QWidget* owner, TTranslLanguages& languages, TSchemeTranslationHost& host);

  QGroupBox* GB_File;
  QLabel* L_Filename;
  QLineEdit* Edit1;  // the file as stored (may be relative)
  QPushButton* B_Browse;
  QRadioButton* RB_CreateNewFile;
  QRadioButton* RB_SyncFile;
  QLabel* L_CurrentLanguage;
  QLabel* Label3;
  QGroupBox* GB_Format;
  QLabel* L_Divider;
  QLineEdit* Edit2;  // separator
  QCheckBox* CB_UseServFile;
  QLabel* L_ServFileExt;
  QLineEdit* Edit3;  // service extension
  QPushButton* B_Save;
  QPushButton* Button3;  // Cancel
  QProgressBar* ProgressBar1;
  QFileDialog* SaveDialog1;

  int32_t ProgressCount = 0;
  // Runs the save dialog of the browse button; an empty answer cancels.
  std::function<QString(QFileDialog* dialog)> RunFileDialog;
  // The question whether the service extension of the dialog replaces the
  // one of the synchronised file (true: keep the dialog's).
  std::function<bool(const QString& fileExtension, const QString& dialogExtension)>
      AskChangeExtension;

  // The low byte of Edit2's character; a blank when Edit2 is empty.
  char Separator() const;
  // True when the file named in Edit1 exists and its header can be read;
  // takes its separator and service extension.
  bool UpdateFromExistingFile();
  // The name in Edit1 resolved against the scheme's folder.
  QString ResolvedFileName() const;
  void EnableControls();
  void B_BrowseClick();
  void B_SaveClick();
  void ProgressStep();

 private:
  QString SchemeFolder() const;

  TTranslLanguages& languages_;
  TSchemeTranslationHost& host_;
  QElapsedTimer lastProgress_;
};

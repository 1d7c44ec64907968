#pragma once
// Loading a translation into the scheme: the command asks for a file, and
// the dialog shows the file's languages, lets the user choose the one to
// load and runs the translating pass, with the problems of texts that have
// no translation gathered for the text window.

#include <QDialog>
#include <QElapsedTimer>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>

class QCheckBox;
class QFileDialog;
class QGroupBox;
class QLabel;
class QListWidget;
class QProgressBar;
class QPushButton;
class TSchemeTranslationHost;
class TTranslLanguages;

class TTranslLoadForm : public QDialog {
 public:
  // Reads the file's header; CanShow is false (after a message when the
  // file cannot be read) when the dialog must not be shown.
  TTranslLoadForm(QWidget* owner, const QString& fileName, TTranslLanguages& languages,
                  TSchemeTranslationHost& host);

  QGroupBox* GB_File;
  QLabel* Label1;
  QGroupBox* GB_LanguageSelect;
  QLabel* L_CurLanguage;
  QLabel* Label3;
  QLabel* L_LoadTranlationForLanguage;
  QListWidget* ListBox1;
  QCheckBox* CB_ShowErrors;
  QCheckBox* CB_EmptyTranslationIsError;
  QPushButton* B_Load;
  QPushButton* Button2;  // Cancel
  QProgressBar* ProgressBar1;

  QString FileName;
  bool CanShow = false;
  QStringList Problems;
  int32_t ProgressCount = 0;

  void EnableControls();
  void ListBox1DblClick();
  void B_LoadClick();
  void ProgressStep();

 private:
  TTranslLanguages& languages_;
  TSchemeTranslationHost& host_;
  QElapsedTimer lastProgress_;
};

// The open dialog of the load command, given the proposed file; an empty
// answer cancels.
using TTranslationFileChooser = std::function<QString(QFileDialog* dialog)>;

// The main menu's command: makes sure the scheme has languages and a current
// one, asks for the file and shows the dialog; after OK shows the problems
// (or that there were none) when asked to. True when a translation was
// loaded.
bool LoadTranslationCommand(QWidget* owner, TTranslLanguages& languages,
                            TSchemeTranslationHost& host,
                            const TTranslationFileChooser& chooser = {});

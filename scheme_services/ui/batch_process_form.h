#pragma once
// TBatchProcessForm: the batch processing window. It edits the list of
// actions and the scope, saves and loads them as option files, and runs the
// batch (TBatchRun) with progress and cancel; errors go to the error list
// window. It closes with OK after a run.

#include <QDialog>
#include <QString>

#include <functional>
#include <memory>

#include "scheme_services/batch_options.h"

class QCheckBox;
class QFileDialog;
class QGroupBox;
class QLabel;
class QListWidget;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QTableWidget;
class TBatchRun;
class TBatchRunHost;
class TMacroBlock;

class TBatchProcessForm : public QDialog {
 public:
  // `host` (null: a scheme without windows) tells which subsystems are open
  // and hears of the changes; both must outlive the dialog.
  TBatchProcessForm(QWidget* owner, TMacroBlock* root, const QString& schemeFile,
                    TBatchRunHost* host);
  ~TBatchProcessForm() override;

  // The list and the scope as the controls hold them.
  const TBatchOptions& Options();
  // Reads an option file into the dialog; messages only when asked.
  bool LoadOptions(const QString& fileName, bool showMessages);
  bool SaveOptions(const QString& fileName);

  void OkButtonClick();
  void CancelButtonClick();
  void OptLoadButtonClick();
  void OptSaveButtonClick();
  void AddButtonClick();
  void PropButtonClick();
  void UpButtonClick();
  void DownButtonClick();
  void DeleteButtonClick();
  void NewButtonClick();
  void UpdateControls();
  // The current action, from 1; 0 while the list is empty.
  int CurrentRow() const;
  bool Running() const { return run_ != nullptr; }

  // The action editor; the batch action dialog unless a test replaces it.
  std::function<bool(char& code, QString& file)> EditAction;

  QRadioButton* RB_InAllSystems;
  QRadioButton* RB_InOpenSystems;
  QRadioButton* RB_InClosedSystems;
  QRadioButton* RB_InSystemsByList;
  QListWidget* CheckListBox1;
  QCheckBox* CB_RootBlock;
  QGroupBox* GB_Actions;
  QTableWidget* StringGrid1;
  QLabel* Panel1;
  QPushButton* AddButton;
  QPushButton* PropButton;
  QPushButton* UpButton;
  QPushButton* DownButton;
  QPushButton* DeleteButton;
  QPushButton* NewButton;
  QProgressBar* ProgressBar1;
  QPushButton* OkButton;
  QPushButton* CancelButton;
  QPushButton* OptLoadButton;
  QPushButton* OptSaveButton;
  QPushButton* Button1;
  QFileDialog* OptOpenDialog;
  QFileDialog* OptSaveDialog;

 protected:
  void showEvent(QShowEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 public:
  // Escape and the title bar: during a run they ask it to stop.
  void reject() override;

 private:
  class TFormRunHost;
  void ReadControls();
  void ShowOptions();
  void FillGrid(int currentRow);
  void FillSystems();
  QString CodeText(char code) const;

  TMacroBlock* root_;
  TBatchRunHost* host_;
  std::unique_ptr<TBatchRunHost> ownHost_;
  TBatchOptions options_;
  TBatchRun* run_ = nullptr;
  QString selText_, applyText_, delText_;
};

// The dialog while the main window shows it.
extern TBatchProcessForm* BatchProcessForm;

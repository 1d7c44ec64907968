#pragma once
// TBatchProcessActionForm: edits one action of a batch list, its kind
// (select by a criteria file, apply a group-settings file, delete the
// selection) and, for the first two, the file. A file chosen for one kind
// is not kept when the kind changes.

#include <QDialog>
#include <QString>

class QFileDialog;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

class TBatchProcessActionForm : public QDialog {
 public:
  explicit TBatchProcessActionForm(QWidget* owner);
  ~TBatchProcessActionForm() override;

  // Shows the dialog on the action; code ('S', 'A', 'D') and file are
  // written back in every case, true when it closed with OK.
  bool Edit(char& code, QString& file);

  QGroupBox* GB_Operation;
  QRadioButton* RB_Select;
  QRadioButton* RB_Set;
  QRadioButton* RB_Delete;
  QGroupBox* GroupBox2;
  QLineEdit* Edit1;
  QPushButton* B_Browse;
  QPushButton* OkButton;
  QPushButton* CancelButton;
  QPushButton* Button3;
  QFileDialog* OpenDialog1;

  // The action the controls hold now.
  void CurrentAction(char& code, QString& file) const;
  void RB_SelectClick(QRadioButton* clicked);
  void B_BrowseClick();
  void UpdateControls();
  // The folder the file dialog starts in without a file (the scheme's).
  QString SchemeFolder;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  int tag_ = 0;             // the operation last chosen
  bool browsed_ = false;    // the last browse chose a file
  QString critCaption_, setCaption_, anyCaption_;
  QString critFilter_, setFilter_;
};

// The dialog while the batch dialog uses it.
extern TBatchProcessActionForm* BatchProcessActionForm;

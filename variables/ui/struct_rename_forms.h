#pragma once
// The two dialogs of structure type clashes when a fragment is inserted:
// the question whether an incoming type takes a new name or becomes one of
// the existing types of the same layout, and the list of types that got new
// names.

#include <QDialog>
#include <QStringList>

#include <string>

class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QTableWidget;

class TStructRenameAskForm : public QDialog {
 public:
  TStructRenameAskForm(QWidget* owner, const std::string& name, const QStringList& candidates);

  QLabel* L_Message;
  QLabel* L_StructName;
  QLineEdit* Edit1;
  QRadioButton* RB_RenameStruct;
  QRadioButton* RB_UseExistingStruct;
  QLabel* L_UseExistingComment;
  QListWidget* ListBox1;
  QPushButton* Button1;

  // Either choice: the candidate list is usable only while "use an
  // existing structure" is chosen.
  void RB_RenameStructClick();
  // The selected candidate when "use an existing structure" is chosen and a
  // line is selected; else empty.
  std::string Answer() const;
};

// Empty at once for no candidates; otherwise the answer of the modal
// question (empty: give the incoming type a new name automatically).
std::string AskStructRename(const std::string& name, const QStringList* candidates);

class TStructRenameForm : public QDialog {
 public:
  TStructRenameForm(QWidget* owner, const QStringList& newNames, const QStringList& oldNames);

  QLabel* L_Message;
  QGroupBox* GB_Structures;
  QTableWidget* StringGrid1;
  QPushButton* Button1;

 protected:
  // The first show gives each column half the grid's client width.
  void showEvent(QShowEvent* event) override;

 private:
  bool columnsSized_ = false;
};

// Puts these dialogs behind the structure type merge's questions.
void InstallStructRenameDialogs();

#pragma once
// The error list window: the lines an operation collected instead of
// stopping at the first error, with Copy and Save.

#include <QDialog>
#include <QStringList>

class QFileDialog;
class QLabel;
class QListWidget;
class QPushButton;

class TErrorListForm : public QDialog {
 public:
  // Copies the lines; the caller keeps its list.
  TErrorListForm(QWidget* owner, const QStringList& lines);

  QLabel* L_Errors;
  QLabel* Frame_WarningIcon1;
  QListWidget* ListBox1;
  QPushButton* B_Save;
  QPushButton* B_Copy;
  QPushButton* Button3;
  QFileDialog* SaveDialog1;

  // The whole list as one text, every line ended by CR LF.
  QString ListText() const;
  void B_CopyClick();
  void B_SaveClick();
  // Writes the list as UTF-8 (no byte-order mark) and one more CR LF; a
  // failure is not reported.
  void SaveListTo(const QString& path) const;

 protected:
  void keyPressEvent(QKeyEvent* event) override;
};

// Shows the lines in the window modally (the main window's error-list
// service).
void ShowErrorListWindow(QWidget* owner, const QStringList& lines);

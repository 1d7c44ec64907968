#pragma once
// The tool window that turns text into a C string literal in UTF-8 with
// escape codes ("Кодирование UTF8 для Си").

#include <QDialog>

class QCheckBox;
class QPlainTextEdit;
class QPushButton;
class QTimer;

class TUTF8StringCodingForm : public QDialog {
 public:
  explicit TUTF8StringCodingForm(QWidget* parent = nullptr);
  QPlainTextEdit* Memo1;
  QCheckBox* CB_AddQuotes;
  QCheckBox* CB_AddRemark;
  QPlainTextEdit* Memo2;
  QPushButton* B_Paste;
  QPushButton* B_Copy;
  QPushButton* Button1;
  QTimer* Timer1;

  void Convert();
  void B_PasteClick();
  void B_CopyClick();
  void Timer1Timer();

 private:
  bool updating_ = false;
};

#pragma once
// TTwoFuncOpForm, the setup window of the TwoFuncOp block: the operation,
// the argument of F1 that F2 replaces, the joining mode of the variables
// and the two replacement lists. Names are checked before OK closes it; a
// double click on "Операция:" shows the block's present result function.

#include <QDialog>

#include "function_blocks/two_func_op_data.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QToolButton;

namespace wv3 {

class TTwoFuncOpForm : public QDialog {
 public:
  explicit TTwoFuncOpForm(TTwoFuncOpData* data, QWidget* parent = nullptr);

  void EnableControls();
  void Edit1Change();
  void SpeedButton1Click() { CheckSubstName(true); }
  // OK: the checks with their messages, then the settings stored.
  void Button2Click();
  // The block's result in the function window, for viewing only.
  void Label1DblClick();
  bool CheckSubstName(bool show);
  bool CheckReplacementList(QPlainTextEdit* memo, const char* functionName, bool show);

  QLabel *Label1, *Label2, *Label3, *Label4, *Label5, *Label6, *Label7, *Label8, *Label9;
  QToolButton* SpeedButton1;
  QPushButton *Button2, *Button3;
  QComboBox* ComboBox1;
  QRadioButton *RadioButton1, *RadioButton2, *RadioButton3;
  QLineEdit* Edit1;
  QPlainTextEdit *Memo1, *Memo2;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  TTwoFuncOpData* Data_;
  bool Loading_ = true;
};

// Installs the window hook of the block (done when the library is loaded).
void InstallTwoFuncOpWindow();

}  // namespace wv3

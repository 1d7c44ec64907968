#pragma once
// The setup windows of the function operation blocks: TFuncOpArgMaxForm
// (maximum and its argument), TFuncOpDerivForm (derivative) and
// TFuncOpIntegrForm (integral). One class builds the window of a kind with
// the controls that kind's window has, loads them from the block's record
// and stores them back on OK; the integral's window first checks its limit
// arguments and stays open when they clash with the integration variable.

#include <QDialog>
#include <QString>

#include "function_blocks/function_op_data.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QGroupBox;
class QTabWidget;
class QVBoxLayout;

namespace wv3 {

class TTextRectFrame;

class TFuncOpForm : public QDialog {
 public:
  TFuncOpForm(int32_t kind, TFuncOpArgMaxData& data, QWidget* parent = nullptr);

  // Offers the page of the block's appearance, loaded from the block and
  // the record; OK then stores it with the title as the block's text.
  void ShowAppearance(void* block);
  bool AppearanceShown() const;

  // The window's class name (its translation group).
  const char* FormClassName() const;
  // Stores the controls into the record (OK without the checks); false
  // when the integral's limit check refuses them (`messages`: explained).
  bool Store(bool messages);

  // The controls, named as the window's design names them.
  QRadioButton *RB_CalcMaximum = nullptr, *RB_CalcArgMax = nullptr;
  QLineEdit *Edit1 = nullptr, *Edit2 = nullptr, *Edit3 = nullptr, *Edit4 = nullptr,
            *Edit5 = nullptr, *Edit6 = nullptr, *Edit8 = nullptr, *Edit9 = nullptr,
            *Edit10 = nullptr;
  QSpinBox* Edit7 = nullptr;
  QCheckBox *CB_AddIndexToName = nullptr, *CB_ValFromInput = nullptr, *CheckBox1 = nullptr,
            *CheckBox2 = nullptr, *CheckBox3 = nullptr, *CheckBox4 = nullptr,
            *CheckBox5 = nullptr, *CB_PrecStep = nullptr, *CB_PrecDelta = nullptr,
            *CB_LimitAbsVal = nullptr, *CB_AddIndexToLim = nullptr;
  QComboBox* CB_Step = nullptr;
  QRadioButton *RB_FixedValue = nullptr, *RB_Argument = nullptr, *RadioButton1 = nullptr,
               *RadioButton2 = nullptr;
  QLabel *L_IterationsInCorridor = nullptr, *L_MaxIterations = nullptr;
  QLineEdit* IntegralStepEdit = nullptr;  // Edit7 of the integral's window
  QPushButton *Button1 = nullptr, *Button2 = nullptr, *HelpButton = nullptr;
  QTabWidget* PageControl1 = nullptr;
  QWidget *TabSheet1 = nullptr, *TabSheet2 = nullptr;
  QGroupBox* GB_Appearance = nullptr;
  TTextRectFrame* TextRectFrame1 = nullptr;

  void EnableControls();
  void Edit1Change();
  // The integral's limit check: colours the limit fields; true when valid.
  bool CheckLimits(bool messages);

 private:
  void BuildArgMax();
  void BuildDerivative();
  void BuildIntegral();
  void OkClicked();
  bool StoreOperation(bool messages);

  QVBoxLayout* OperationLayout_ = nullptr;
  void* AppearanceBlock_ = nullptr;
  int32_t Kind_;
  TFuncOpArgMaxData& Data_;
  QString LabelTemplate_;
};

// Installs the window hook of the operation blocks (done when the library
// is loaded).
void InstallFuncOpWindows();

}  // namespace wv3

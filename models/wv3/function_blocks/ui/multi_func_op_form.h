#pragma once
// TMultiFuncOpForm, the setup window of the several-function operation
// blocks: the function inputs and additional arguments (two variable-list
// frames), the operation (title, C body, return type, result variable),
// the indexing of the result, its connection variable and the indexing of
// its title, and the block's appearance. OK stores everything, composes
// the result at once and passes a changed result on. The window's texts
// come from the translation group named after its class.

#include <QDialog>
#include <array>
#include <memory>
#include <string>

#include "function_blocks/multi_func_op_data.h"
#include "userfuncs/user_vars_and_funcs.h"

class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTabWidget;
class QToolButton;

namespace wv3 {

class TTextRectFrame;
class TVarListFrame;

class TMultiFuncOpForm : public QDialog {
 public:
  TMultiFuncOpForm(bool logical, int32_t indexInput, void* block, TMultiFuncOpData& data,
                   QWidget* parent = nullptr);

  void UpdateControls();
  // The variables tab split between the two lists (the inputs' frame takes
  // half of what the gap leaves), the lists' columns fitted to them.
  void FormResize();
  // Cancel 8 pixels from the panel's right edge, OK left of it with the
  // gap the window was made with, Help at the left.
  void Panel1Resize();
  // Leaving a tab: operation edits go into the window's object first, so
  // that renaming an argument in the lists finds them there.
  void PageControl1Change();
  void HelpButtonClick();
  bool CheckResultVarName(bool show);
  bool CheckConnVarName(bool show);
  void AddButtonClick();
  void PropButtonClick();
  void DelButtonClick();
  void MoveSelected(int by);
  // OK: the names checked, the settings stored, the result composed.
  void Button1Click();
  // The function last received on the input `name`, read-only in the
  // library's function window; a message when none has arrived.
  void ShowLastReceivedFunction(const std::string& name);
  // The appearance tab is offered (the text-rectangle option and a block).
  bool AppearanceShown() const;

  TWv3UserVarsAndFuncs VarsAndFuncs;
  QTabWidget* PageControl1;
  QWidget *VarTabSheet, *FuncTabSheet, *PostTabSheet, *TextRectTabSheet;
  QGroupBox* GB_BlockAppearance;
  TTextRectFrame* TextRectFrame1;
  TVarListFrame *FuncVarListFrame, *ParamVarListFrame;
  QLineEdit *Edit1, *Edit2, *Edit4, *Edit5;
  QPlainTextEdit* Memo1;
  QComboBox *CB_ReturnType, *CB_IndexPosition;
  QToolButton *SpeedButton1, *SpeedButton2;
  QRadioButton *RB_IndexingOff, *RB_IndexingAll, *RB_IndexingSel;
  QCheckBox *CB_IndexingIfConnected, *CB_SetConnVar, *CB_IndexConnVar, *CB_IndexTitle;
  QLabel* L_Index;
  QSpinBox* Edit3;  // with its up-down
  QListWidget* ListBox1;
  QToolButton *AddButton, *UpButton, *DownButton, *PropButton, *DelButton;
  QGroupBox* GB_IndexTitle;
  QFrame *Panel1, *Panel2;
  QPushButton *Button1, *Button2, *HelpButton;

 protected:
  // The lists' notices: a list changed (columns fitted, controls updated);
  // the functions changed with it (the operation's text shown again).
  bool event(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  bool AskName(const QString& caption, int except, QString* name);
  // The two lists and the gap on the variables tab, at its present size.
  void LayOutVarTab();
  void StoreOperation();

  void* Block_;
  TMultiFuncOpData& Data_;
  bool IndexEditable_ = true;
  bool Initialising_ = true;
  bool OperationEdited_ = false;
  int ButtonGap_ = 6;
  QString NewVarCaption_, VarNamePrompt_, EditVarCaption_;
  // Positions of the return types D, M, A, B and 3 in CB_ReturnType.
  std::array<int, 5> ReturnTypeIndex_{{0, 1, 2, -1, -1}};
};

// Installs the window hook of the blocks (done when the library is loaded).
void InstallMultiFuncOpWindow();

}  // namespace wv3

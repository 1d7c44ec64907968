#pragma once
// The modal window in which the user sets up what a block of the library
// computes: its user variables (lists N and I), its user functions, its
// output table functions, the look of its text rectangle and where the
// values of its variables come from. The window holds its own set; the
// caller fills it, calls Setup, runs the window and, on OK, reads it back.

#include <QDialog>
#include <QString>
#include <array>
#include <cstdint>
#include <string>

#include "userfuncs/user_vars_and_funcs.h"
#include "userfuncs/var_conn_list.h"

class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QTimer;
class QToolButton;

namespace wv3 {

class TFittingGrid;
class TTextRectFrame;
class TVarListFrame;
struct TWv3VarConn;

class TVarFuncSetupForm : public QDialog {
 public:
  explicit TVarFuncSetupForm(QWidget* owner);
  ~TVarFuncSetupForm() override;

  // Configuration by the caller.
  void Setup(int tab, const char* allowed);
  void SetupForModel(const QString& contentText, const QString& templateText, const char* extraText,
                     int tab, const char* allowed, const char* linkText, int textRectMode,
                     const char* textRectText);
  void ShowLinks(void* block, int32_t varIndex);
  void SetTextRectBlock(void* block, int32_t mode, const std::string& text);
  void SaveTextRect(void* block, int32_t* mode, std::string* text, const std::string& titlesText,
                    const std::string& programText);
  void SaveTextRectToShownBlock(int32_t* mode, std::string* text, const std::string& titlesText,
                                const std::string& programText);
  bool TextRectShown() const;

  void UpdateButtons();
  // Variables tab.
  void DownButtonClick();
  void UpButtonClick();
  // Functions tab (var_func_setup_functions.cpp).
  void ShowFunction();
  void ApplyFunctionEdits();
  void FillFunctionList();
  void FillConnectionVarList();
  bool CheckResultVar(int functionIndex, bool showMessage);
  bool CheckConnectionVar(bool showMessage);
  void ListBox1Click();
  void FuncChangeToList();
  void Memo1Change();
  void Memo1Enter();
  void Timer1Timer();
  void CB_UseFirstLineAsTitleClick();
  void Edit2Change();
  void ComboBox1Change();
  void ComboBox1Exit();
  void FuncAddButtonClick();
  void FuncDelButtonClick();
  void FuncUpButtonClick();
  void FuncDownButtonClick();
  void B_InternalFunctionsClick();
  void B_FuncServParamsClick();
  // Output-tables and sources tabs (var_func_setup_tables.cpp).
  void SetupOutTablesGrid();
  void UpdateOutTablesRows();
  void FitOutTablesColumns();
  bool EditOutTableFunction(bool adding);
  void UpdateLinksRows();
  void FitLinksColumns();
  TWv3VarConn* SelectedLink() const;
  void OutTabAddButtonClick();
  void OutTabPropButtonClick();
  void OutTabUpButtonClick();
  void OutTabDownButtonClick();
  void OutTabDelButtonClick();
  void B_ShowBlockClick();
  // Closing and keys.
  void Button1Click();
  void HelpButtonClick();
  // Ctrl+Alt with C, S, numeric 3, F2 or F4 shows the hidden buttons of
  // inner functions and service parameters; whether the key was taken.
  bool FormShortCut(int key, Qt::KeyboardModifiers modifiers);
  void PageControl1Change();

  TWv3UserVarsAndFuncs VarsAndFuncs;
  TWv3VarConnList Links;
  bool Updating = false;
  bool EditsPending = false;
  int ShownFunction = -1;
  bool AllLocked = false;
  bool ReadOnly = false;
  std::string BlockName;
  std::string LinkVarName;
  void* BlockToShow = nullptr;
  void* TextRectBlock = nullptr;
  bool FitLinksOnPaint = true;
  // Positions of the return types D, M, A, B and 3 in CB_ReturnType.
  std::array<int, 5> ReturnTypeIndex{{0, 1, 2, -1, -1}};

  QTabWidget* PageControl1;
  QWidget* VarTabSheet;
  TVarListFrame* NumVarListFrame;
  QWidget* Panel2;
  QToolButton* DownButton;
  QToolButton* UpButton;
  TVarListFrame* SimpleVarListFrame;
  QWidget* FuncTabSheet;
  QGroupBox* GB_Functions;
  QListWidget* ListBox1;
  QToolButton* FuncAddButton;
  QToolButton* FuncUpButton;
  QToolButton* FuncDownButton;
  QToolButton* FuncDelButton;
  QGroupBox* GB_FunctionParameters;
  QLabel* L_FuncTitle;
  QLineEdit* Edit1;
  QCheckBox* CB_UseFirstLineAsTitle;
  QLabel* L_FuncSourceCode;
  QPlainTextEdit* Memo1;
  QLabel* L_ReturnType;
  QComboBox* CB_ReturnType;
  QPushButton* B_FuncServParams;
  QPushButton* B_InternalFunctions;
  QFrame* Bevel3;
  QLabel* L_ResultVar;
  QLineEdit* Edit2;
  QToolButton* SpeedButton1;
  QLabel* L_ConnectionVar;
  QComboBox* ComboBox1;
  QToolButton* SpeedButton2;
  QWidget* OutTablesTabSheet;
  QGroupBox* GB_OutTableFunctions;
  TFittingGrid* DrawGrid1;
  QToolButton* OutTabAddButton;
  QToolButton* OutTabUpButton;
  QToolButton* OutTabDownButton;
  QToolButton* OutTabPropButton;
  QToolButton* OutTabDelButton;
  QLabel* L_None;
  QWidget* TextRectTabSheet;
  QGroupBox* GB_BlockAppearance;
  TTextRectFrame* TextRectFrame1;
  QWidget* LinksTabSheet;
  QGroupBox* GB_VarValueSources;
  TFittingGrid* DrawGrid2;
  QPushButton* B_ShowBlock;
  QLabel* Label6;
  QPushButton* Button1;
  QPushButton* Button2;
  QPushButton* HelpButton;
  QTimer* Timer1;

 protected:
  bool event(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  void BuildFunctionsTab();
  void BuildTablesAndLinksTabs();
  void SetTabShown(QWidget* page, bool shown);
  bool TabShown(QWidget* page) const;
  void FormResize();
  void SelectFunction(int index);
  int ReturnTypeSlot(char letter) const;

  QString FunctionParametersCaption, ShowBlockCaption;
  QString CloseText, CalculatedFunctionsTabText, ConnVarStabilityText, ShowBlocksText;
  QString NewFunctionTitle, LinksVarColTitle, LinksSourceColTitle;
};

}  // namespace wv3

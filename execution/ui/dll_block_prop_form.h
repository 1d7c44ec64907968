#pragma once
// TDllBlockPropForm: the model block properties dialog, a thin form over
// TDllBlockProps. Modal results: 1 OK (the block changed), 2 cancelled,
// 4 the compilation page asks for the model editor, 6 the connections page
// asks to show ShowTarget (the caller shows it and opens the dialog again).

#include <QDialog>
#include <QString>

#include <cstdint>
#include <memory>
#include <string>

#include "execution/dll_block_props.h"

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QGroupBox;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTabWidget;
class QTableWidget;
class QToolButton;
class QTreeWidget;
class TAutoCompFramePage;
class TBlock;
class TDllPropFramePage;
class TFr_BlockSimpleDisp;
class TFrame_BlockMPoint;
class TFrame_BlockPicParams;
class TNotifyHolder;
class TStringPairs;
class TStructVar;
class TLayerComboDelegate;

// Runs the variable-structure editor on the working copies; true on OK.
// The default opens the block variable editor form.
using TBlockVarEditorRunner = bool (*)(QWidget* owner, const std::string& caption,
                                       TStringPairs* renames, TNotifyHolder** holder,
                                       TStructVar** structure);
TBlockVarEditorRunner InstallBlockVarEditorRunner(TBlockVarEditorRunner runner);
TBlockVarEditorRunner BlockVarEditorRunner();  // the default when none was installed
// Runs the block size dialog on the width and height of a model-drawn
// block; true on OK. Installed where that dialog is built (nothing without).
using TBlockSizeDialogRunner = bool (*)(QWidget* owner, int32_t* width, int32_t* height);
TBlockSizeDialogRunner InstallBlockSizeDialogRunner(TBlockSizeDialogRunner runner);

class TDllBlockPropForm : public QDialog {
 public:
  TDllBlockPropForm(QWidget* owner, uint8_t* sourceChangedFlag, TBlock* block);
  ~TDllBlockPropForm() override;

  TDllBlockProps& Props() { return *props_; }

  QTabWidget* PageControl1;
  QWidget* Tab_Warning;
  QLabel* L_Warning;
  QPushButton* B_AllowEdit;
  QCheckBox* CB_NeverShowWarning;
  QWidget* Tab_General;
  QLabel* L_BlockName;
  QLineEdit* Edit1;
  QCheckBox* CB_NameTranslate;
  QGroupBox* GB_StartMode;
  QRadioButton* RB_StartSignal;
  QRadioButton* RB_StartEveryCycle;
  QPushButton* Button7;
  QGroupBox* GB_DoubleClick;
  QRadioButton* DblClickParRadioButton;
  QRadioButton* DblClickSetupRadioButton;
  QPushButton* Button9;
  QGroupBox* GB_Remark;
  QPlainTextEdit* Memo1;
  QWidget* Tab_Appearance;
  QGroupBox* GB_AppearanceType;
  QRadioButton* PicRadioButton;
  QRadioButton* SimpleDispRadioButton;
  QRadioButton* DllRadioButton;
  QPushButton* Button10;
  QGroupBox* GB_Coords;
  TFrame_BlockMPoint* Frame_BlockMPoint1;
  QGroupBox* GB_InSystem;
  QCheckBox* NameCheckBox;
  QCheckBox* PointCheckBox;
  QCheckBox* MoveCheckBox;
  QCheckBox* ScaleCheckBox;
  QCheckBox* FixWidthCheckBox;
  QCheckBox* FixHeightCheckBox;
  QPushButton* DllSizeButton;
  QCheckBox* CB_HideBlock;
  QGroupBox* GB_Picture;
  QLabel* PaintBox3;
  QPushButton* B_ChangePicture;
  QPushButton* B_ClearPicture;
  QGroupBox* GroupBox_PicParam;
  TFrame_BlockPicParams* Frame_BlockPicParams1;
  QGroupBox* GroupBox_SimpleDisp;
  // The text rectangle's frame, editing the dialog's copy in place; where
  // no frame is installed, a field for the rectangle's text alone
  // (SimpleTextEdit, else null).
  QWidget* Fr_BlockSimpleDisp1;
  QLineEdit* SimpleTextEdit = nullptr;
  QGroupBox* GB_Layer;
  QComboBox* ComboBox6;
  QPushButton* B_CurrentLayer;
  QWidget* Tab_Vars;
  QTableWidget* DrawGrid1;
  QToolButton* SB_Inputs;
  QToolButton* SB_Outputs;
  QToolButton* SB_Internals;
  QPushButton* B_ChangeVars;
  QLineEdit* HiddenEdit;
  // Under the grid while a typed value lasts only until the reset: what
  // that means, and the button that makes the typed values the defaults.
  QLabel* L_ValueUntilReset;
  QPushButton* B_ValueAsDefault;
  QWidget* Tab_Connections;
  QGroupBox* GB_ConnVariablesTree;
  QTreeWidget* TreeView1;
  QLabel* Label3;
  QGroupBox* GB_ConnectionsForVar;
  QListWidget* ListBox1;
  QToolButton* SB_ShowBlockAndConn;
  QToolButton* SB_ShowConn;
  QToolButton* SB_ShowBlock;
  QWidget* Tab_Dll;
  TDllPropFramePage* DllPropFrame1;
  QWidget* Tab_Compilation;
  TAutoCompFramePage* AutoCompPropFrame1;
  QWidget* Tab_Classes;
  QLabel* L_Classes;
  QWidget* Fr_ClassListEdit1;
  QPushButton* Button11;
  QPushButton* Button2;
  QPushButton* Button1;

  // Handlers.
  void Edit1Exit();
  void Button2Click();
  void Button11Click();
  void B_CurrentLayerClick();
  void PicRadioButtonClick();
  void B_ChangePictureClick();
  void B_ClearPictureClick();
  void DllSizeButtonClick();
  void PageControl1Change();
  void B_AllowEditClick();
  void Button7Click();
  void SB_InputsClick();
  void SB_OutputsClick();
  void SB_InternalsClick();
  void B_ChangeVarsClick();
  void DrawGrid1MouseDown(int row, int column);
  // Closes the value box; false when the variable refused the text typed.
  bool HiddenEditExit();
  void B_ValueAsDefaultClick();
  // The notice and its button for the values typed so far.
  void ShowValueNotice();
  void TreeView1Change();
  void ListBox1Click();
  void SB_ShowBlockAndConnClick();
  void SB_ShowConnClick();
  void SB_ShowBlockClick();

  // The controls from the logic's working values and states.
  void ShowState();
  void FillGrid();
  // The value column: the grid's room left by the other columns, never
  // narrower than its widest text.
  void FitValueColumn();
  void FillTree();
  // PaintBox3: the working picture scaled into the box, or the empty word.
  void PaintPreview();

 protected:
  // F1 presses the help button.
  void keyPressEvent(QKeyEvent* event) override;
  // A change in the text rectangle's frame repaints the preview.
  bool event(QEvent* event) override;
  // Enter in the value box ends the cell's edit and Escape drops it; neither
  // reaches the dialog's buttons.
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  int ValueColumnMinWidth = 0;
  // The anchor point and the picture's angle and scale into their frames,
  // and the angle and scale back from them.
  void ShowPointAndPictureParams();
  // The five binding names of the working values into the frames' lists.
  void ShowPictureBindingNames();
  // The frames' lists from the working variables, the names kept.
  void RefillPictureVarLists();
  // The text rectangle's frame shows the copy again (its text follows the
  // name), or the text field the text.
  void ShowSimpleText();
  double FramePicAngle() const;
  double FramePicScale() const;
  void BuildWarningPage();
  void BuildGeneralPage();
  void BuildAppearancePage();
  void BuildVarsPage();
  void BuildConnectionsPage();
  void ReadControls();
  void SetTabVisible(QWidget* tab, bool visible);
  int32_t PageOf(QWidget* tab) const;

  std::unique_ptr<TDllBlockProps> props_;
  // The text rectangle's frame when the installed one is the picture
  // library's (its warning stands while the model manages the rectangle).
  TFr_BlockSimpleDisp* simpleFrame_ = nullptr;
  QWidget* pages_[bpPageCount] = {};
  TLayerComboDelegate* layerDelegate_ = nullptr;
  bool showing_ = false;
  // The frames show the variable lists (there is a block).
  bool bindingsShown_ = false;
  // The press on OK that took the focus from the value box had its text
  // refused: that click leaves the dialog open.
  bool okRefused_ = false;
  // Whether the classes page holds the scheme's class list frame.
  bool classFrame_ = false;
  // The angle and scale as the picture frame showed them: a text left as
  // shown keeps the exact value (the texts are rounded).
  QString shownAngleText_;
  QString shownScaleText_;
};

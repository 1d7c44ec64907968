#pragma once
// TMacroBlockPropForm: the subsystem properties dialog, a thin form over
// TMacroBlockProps. Results: 1 OK (applied), 2 Cancel, 6 a show request of
// the connections page (the caller shows the object and shows the same
// dialog again).

#include <QDialog>
#include <QEvent>

#include <cstdint>
#include <memory>

#include "scheme/macro_block_props.h"
#include "scheme/ui/block_prop_form_hooks.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QSlider;
class QSpinBox;
class QTabWidget;
class QTableWidget;
class QTimer;
class QToolButton;
class QTreeWidget;
class TMacroBlock;

class TMacroBlockPropForm : public QDialog {
 public:
  // Repaints the picture preview (posted by the picture editor).
  static constexpr QEvent::Type RepaintPreviewEvent = static_cast<QEvent::Type>(QEvent::User + 6);

  TMacroBlockPropForm(QWidget* owner, bool editJustAllowed, uint8_t* modelNameResult,
                      bool startOnGeneral, TMacroBlock* subsystem);

  TMacroBlockProps Props;
  // The model and compilation frames on Tab_Dll and Tab_Compilation; null
  // when no pages factory is installed (the host answers instead).
  std::unique_ptr<TBlockModelPages> ModelPages;

  QTabWidget* PageControl1;
  QWidget* Tab_General;
  QWidget* Tab_Appearance;
  QWidget* Tab_Vars;
  QWidget* Tab_Connections;
  QWidget* Tab_Editor;
  QWidget* Tab_Dll;
  QWidget* Tab_Compilation;
  QWidget* Tab_Classes;
  // General
  QLineEdit* Edit1;
  QPlainTextEdit* Memo1;
  QComboBox* ComboBox6;
  QPushButton* B_CurrentLayer;
  QCheckBox* CB_HideBlock;
  QCheckBox* CB_NameTranslate;
  QCheckBox* CB_WinUpdate_Auto;
  QSlider* TrackBar2;
  QLabel* Label5;
  QCheckBox* CB_StaticBlocksOnly;
  QRadioButton* RB_WinCaptionDefault;
  QRadioButton* RB_WinCaptionText;
  QLineEdit* Edit2;
  QCheckBox* CB_SyncConfig;
  QCheckBox* CB_SetParentConfig;
  QCheckBox* CB_DisableEdit;
  QCheckBox* CB_DisableEditChildren;
  QGroupBox* GB_DoubleClick;
  QRadioButton* RB_DblClickSetup;
  QRadioButton* RB_DblClickOpensWindow;
  // Appearance
  QRadioButton* PicRadioButton;
  QRadioButton* SimpleDispRadioButton;
  QRadioButton* DllRadioButton;
  QCheckBox* NameCheckBox;
  QCheckBox* PointCheckBox;
  QCheckBox* ScaleCheckBox;
  QCheckBox* MoveCheckBox;
  QCheckBox* FixWidthCheckBox;
  QCheckBox* FixHeightCheckBox;
  QPushButton* DllSizeButton;
  QPushButton* B_ChangePicture;
  QPushButton* B_ClearPicture;
  QLabel* PaintBox3;
  QGroupBox* GroupBox_SimpleDisp;
  // The text rectangle frame (null when none is installed) over the
  // dialog's copy, and the note shown while the model sets it.
  QWidget* Fr_BlockSimpleDisp1 = nullptr;
  QWidget* Fr_ClassListEdit1 = nullptr;  // the scheme's class list frame
  QLabel* SimpleDispLocked = nullptr;
  QGroupBox* GroupBox_PicParam;
  // Variables
  QTableWidget* DrawGrid1;
  QToolButton* SB_Inputs;
  QToolButton* SB_Outputs;
  QPushButton* B_MoveVarUp;
  QPushButton* B_MoveVarDown;
  QPushButton* ClearUnusedVarsButton;
  QLabel* NoVarsLabel;
  // Connections
  QTreeWidget* TreeView1;
  QLabel* Label30;
  QListWidget* ListBox1;
  QToolButton* SB_ShowBlockAndConn;
  QToolButton* SB_ShowConn;
  QToolButton* SB_ShowBlock;
  // Editor
  QGroupBox* GB_WorkSpace;
  QLineEdit* Edit8;
  QLineEdit* Edit9;
  QPushButton* B_WorkspaceByContents;
  QSpinBox* UpDown2;
  QSpinBox* UpDown3;
  QCheckBox* CB_ShowGrid;
  QCheckBox* CB_SnapToGrid;
  QPushButton* BitBtn1;
  QCheckBox* CB_ShowVarNames;
  QPushButton* B_VarNameFont;
  QLabel* Label24;
  QCheckBox* CB_ShowBlockNames;
  QPushButton* B_BlockNamesFont;
  QLabel* Label22;
  QPushButton* BitBtn2;  // the block-name colour
  QLineEdit* Edit10;
  QRadioButton* RB_WindowsBackground;
  QRadioButton* RB_CustomBackground;
  QPushButton* BitBtn5;
  QPushButton* BitBtn6;
  QPushButton* B_LoadWallpaper;
  QPushButton* B_PasteWallpaper;
  QPushButton* B_ClearWallpaper;
  QCheckBox* CB_TileWallpaper;
  QLabel* PaintBox4;
  QCheckBox* CB_WinMouse;
  QCheckBox* CB_WinMouseAlways;
  QCheckBox* CB_WinKeyboard;
  QTimer* Timer1;
  // Buttons
  QPushButton* Button2;  // OK
  QPushButton* Button1;  // Cancel
  QPushButton* Button7;  // Help

  // Handlers.
  void Button2Click();
  void Edit1Exit();
  void Edit1Change();
  void Edit2Change();
  void Edit8Exit();
  void B_ChangePictureClick();
  void B_ClearPictureClick();
  void SimpleDispRadioButtonClick();
  void RB_WindowsBackgroundClick();
  void BitBtn1Click();
  void BitBtn2Click();
  void BitBtn5Click();
  void BitBtn6Click();
  void B_VarNameFontClick();
  void B_BlockNamesFontClick();
  void B_LoadWallpaperClick();
  void B_PasteWallpaperClick();
  void B_ClearWallpaperClick();
  void Timer1Timer();
  void TrackBar2Change();
  void B_WorkspaceByContentsClick();
  void B_CurrentLayerClick();
  void PageControl1Change();
  void Button7Click();
  void DrawGrid1MouseDown(int row, int column);
  void DrawGrid1SelectCell(int row);
  void SB_InputsClick();
  void SB_OutputsClick();
  void B_MoveVarUpClick();
  void B_MoveVarDownClick();
  void ClearUnusedVarsButtonClick();
  void TreeView1Change();
  void ListBox1Click();
  void SB_ShowBlockAndConnClick();
  void SB_ShowConnClick();
  void SB_ShowBlockClick();
  void DllSizeButtonClick();

 protected:
  bool event(QEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;

 private:
  void BuildGeneralPage();
  void BuildAppearancePage();
  void BuildVarsPage();
  void BuildConnectionsPage();
  void BuildEditorPage();
  void BuildModelPages();
  void BuildTextRectFrame();
  // Control values into the logic, and back with the control states.
  void StoreControls();
  void ShowControls();
  void FillVarGrid();
  void FillTree();
  void PaintPreviews();
  void ShowRequest(bool showObject, bool showConnection);
  int32_t CurrentPage() const;

  bool filling_ = false;
  bool checkingWorkspace_ = false;
};

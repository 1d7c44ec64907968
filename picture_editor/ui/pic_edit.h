#pragma once
// TPicEdit: the picture editor window ("PicEdit"). A block picture is drawn
// and edited in it with the mouse, modally; a nested picture opens in a
// child editor one level deeper. The window is thin: it builds the menus,
// tool bars, zoom box, status bar and the scrolled work area, forwards
// every event to its TPicEditCore and shows what the core reports.

#include <QDialog>

#include <cstdint>
#include <memory>
#include <string>

#include "picture_editor/pic_edit_core.h"

class QAction;
class QActionGroup;
class QComboBox;
class QLabel;
class QMenu;
class QMenuBar;
class QScrollArea;
class QStatusBar;
class QToolBar;
class TBlock;
class TGraphContainer;
class TPicEditDrawArea;

class TPicEdit : public QDialog, public TPicEditHost {
 public:
  // `pictureRef` (may be null) is rewritten when undo replaces the picture;
  // `level` 0 for a top editor; `dummyBlock` carries the block's variables
  // for the item dialogs.
  TPicEdit(QWidget* owner, TGraphContainer** pictureRef, int32_t level,
           const std::string& caption, TGraphContainer* picture, TPicEdit* parentEditor,
           TBlock* dummyBlock);
  ~TPicEdit() override;

  std::unique_ptr<TPicEditCore> Core;
  TPicEdit* ParentEditor;
  std::string CaptionText;
  bool CenterOnActivate = true;

  QMenuBar* MainMenu1;
  QToolBar* ToolBar1;
  QToolBar* ToolBar2;
  QComboBox* CB_Zoom;
  QStatusBar* StatusBar1;
  QLabel* StatusPanels[4];
  QScrollArea* ScrollBox1;
  TPicEditDrawArea* DrawArea;
  QMenu* ContextPopup1;

  // Tool buttons and their menu twins, indexed by tool number (0 … 11).
  QAction* ToolButtons[12] = {};
  QAction* ToolEntries[12] = {};
  QAction* B_Zoom;
  QAction* B_DefaultParams;
  QAction* B_GoParent;
  QAction* B_Cut;
  QAction* B_Copy;
  QAction* B_Paste;
  QAction* B_Undo;
  QAction* B_Redo;
  QAction* B_Delete;
  QAction* B_ToFront;
  QAction* B_ToBack;
  QAction* B_ZeroLines;
  QAction* B_Centers;
  QAction* B_ShowGrid;
  QAction* B_SnapToGrid;
  // Main menu.
  QAction* M_Load;
  QAction* M_SaveAs;
  QAction* M_SavePicture;
  QAction* M_UpSys;
  QAction* M_UpSysDiv;
  QAction* Undo1;
  QAction* Redo1;
  QAction* EditCut1;
  QAction* EditCopy1;
  QAction* EditPaste1;
  QAction* M_Duplicate;
  QAction* M_SelectAll;
  QAction* M_RemoveSel;
  QAction* Del1;
  QAction* ToBack2;
  QAction* ToFront2;
  QAction* M_BackStep;
  QAction* M_FrontStep;
  QAction* ToContainer;
  QAction* FromContainer;
  QAction* AlignItem1;
  QAction* M_MirrorObj;
  QAction* SpecOp1x[5];  // SpecOp10 … SpecOp14
  QAction* PropertiesItem;
  QAction* M_RegularPoly;
  QAction* M_DefaultParams;
  QAction* M_ZeroLines;
  QAction* M_Centers;
  QAction* M_ShowGrid;
  QMenu* M_Zoom1;  // the zoom entries of "Вид"
  QAction* MainZoomEntries[8];
  QAction* M_Settings;
  QMenu* M_HelpMenu;
  QAction* M_Help;
  // Pop-up menu.
  QAction* Setup1;
  QMenu* M_Zoom;
  QAction* PopupZoomEntries[8];
  QAction* ToBack1;
  QAction* ToFront1;
  QAction* M_BackStep2;
  QAction* M_FrontStep2;
  QAction* N6;
  QAction* EditCut2;
  QAction* EditCopy2;
  QAction* EditPaste2;
  QAction* N2;
  QAction* Delete1;
  QAction* N1;
  QAction* AlignItem2;
  QAction* SpecOp[5];  // SpecOp0 … SpecOp4
  QAction* Properties1;

  // The window's parts of the editor.
  void Refresh();
  void UpdateControls();
  void UpdateStatusBar();
  void ContextPopup1Popup();
  // A child editor on a nested picture; true when it changed it.
  bool EditNestedPicture(TGraphContainer* nested, TGraphContainer** ref) override;
  // The file commands after their dialogs.
  bool LoadPictureFile(const QString& fileName);
  bool SavePictureFile(const QString& fileName);
  // Keys of the work area; true when used.
  bool FormKeyDown(QKeyEvent* event);
  // Mouse wheel over the work area.
  void FormMouseWheel(QWheelEvent* event);
  // Scroll positions and client size into the core's view.
  void SyncView();
  void AlignItem1Click();
  // Closing: the settings are written and the picture leaves the editor.
  void done(int result) override;

  // --- TPicEditHost ---
  void InvalidateRect(const TERect& rect) override;
  void InvalidateAll() override;
  void ViewChanged() override;
  void ControlsChanged() override;
  void SetGripCursor(int32_t grip) override;
  QWidget* Window() override { return this; }
  bool AskYesNo(const char* key, const char16_t* defaultText) override;
  QByteArray ClipboardPictureBlock() override;
  bool ClipboardHasImage() override;
  QImage ClipboardImage() override;
  bool SetClipboardPictureBlock(const QByteArray& block) override;
  void ClipboardError() override;
  void OpenPopup(int32_t x, int32_t y) override;
  void CloseWindow() override;
  void WindowPlacement(int32_t& left, int32_t& top, int32_t& width, int32_t& height,
                       bool& maximized) override;

 protected:
  // Clicks on the status bar scroll to the selection; a double click also
  // opens its properties.
  bool eventFilter(QObject* watched, QEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  // The dialogs of other parts of the editor: the group and default drawing
  // parameters, the setup, the mirror question, the regular polygon and
  // the bitmap export. Each answers "cancelled" until it is connected.
  bool EditGroupParams() override;
  bool EditDefaultParams();
  bool EditSetup();
  bool AskMirrorObjects(bool hasSelection, bool& horizontal, bool& allObjects);
  bool AddRegularPolygon();
  void SaveAsBitmap();

  void BuildMenus();
  void BuildToolBars();
  void ApplyWindowPlacement();
  void ZoomEntryClick(QAction* entry, bool atPopupPoint);
  void FormClose();

  QActionGroup* toolGroup_ = nullptr;
  bool closed_ = false;
};

// The editor on a picture from a block's dialogs: a top editor, shown
// modally; `picture` may be replaced by undo. True when it was changed.
bool EditBlockPicture(QWidget* owner, TGraphContainer*& picture, TBlock* dummyBlock,
                      const std::string& caption);

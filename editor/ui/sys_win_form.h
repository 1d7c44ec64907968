#pragma once
// TSysWinForm, the scheme window: shows one subsystem at its zoom on a
// workspace of fixed size, keeps its placement, zoom, scroll position and
// view flags in the subsystem, and is the frame the editing plugs into.
// The painting itself lives in TSchemeView (editor/); this form owns one,
// keeps it sized and scrolled, and shows its picture.
//
// Coordinates given to the mouse handlers are paint-box coordinates as the
// window has always had them: workspace pixels in the normal mode, pixels
// of the visible area in the large-zoom mode (where the scroll position is
// added to reach the workspace).

#include <QAbstractScrollArea>
#include <QMainWindow>
#include <QStringList>

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>

#include "editor/scheme_view.h"
#include "foundation/e_rect.h"

class QAction;
class QComboBox;
class QMenu;
class TControlBar;
class QStatusBar;
class QToolBar;
class QToolButton;
class TBlock;
class TConnection;
class TMacroBlock;
class TSysWinForm;

// The drawing surface, the viewport of the scroll box: its paint and mouse
// events reach the scroll box, which shows the view's picture and passes
// the events to the form.
class TSchemePaintBox : public QWidget {
 public:
  TSchemePaintBox();
};

// The viewport of the workspace with its scroll bars.
class TSchemeScrollBox : public QAbstractScrollArea {
 public:
  explicit TSchemeScrollBox(TSysWinForm* form);

 protected:
  void scrollContentsBy(int dx, int dy) override;
  void resizeEvent(QResizeEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;

 private:
  TSysWinForm* form_;
};

// The view of the window: the selection marks are the window's.
class TSysWinView : public TSchemeView {
 public:
  explicit TSysWinView(TSysWinForm* form) : form_(form) {}

 protected:
  void DrawSelectionMarks(int32_t offsetX, int32_t offsetY, QPainter& canvas) override;

 private:
  TSysWinForm* form_;
};

class TSysWinForm : public QMainWindow {
 public:
  // Window kinds of registered sub-windows.
  static constexpr int32_t kPlainWindow = 0;
  static constexpr int32_t kSchemeWindow = 1;
  static constexpr int32_t kLibraryWindow = 2;

  // `ok` false: the subsystem has a window already; the caller frees this one.
  TSysWinForm(QWidget* owner, bool& ok, TMacroBlock* system);
  ~TSysWinForm() override;

  // --- Registered sub-window ---
  int32_t WindowKind = kPlainWindow;
  void ActiveWindowChanged(TSysWinForm* active);
  std::string GetConfigKey();
  std::string GetConfigExtra(const std::string& key);

  // --- Placement and bars ---
  void StorePlacement();
  void RestorePlacement();
  void DetachSystem();
  // Each tool bar with the subsystem's stored place of it.
  std::array<std::pair<QToolBar*, int32_t*>, 5> ToolBarPositions() const;
  void LayoutToolBars(bool restorePositions, bool relayout);
  void UpdateEditable();
  void SetMouseMode(int32_t mode, bool update);
  void UpdateControls(bool full);

  // --- Drawing (TSchemeView does the work) ---
  void PaintNormal();
  void Refresh(bool full);
  void Repaint(const TPaintBuffer& buffer, bool toScreen, QImage* target);
  // Objects changed in a way the scheme does not announce (connection
  // geometry, looks, names): the next paint rebuilds what it keeps.
  void ObjectsChanged();
  TSchemeView& View() { return view_; }

  // --- Scroll position (paint-box pixels of the workspace) ---
  int32_t ScrollPosX() const;
  int32_t ScrollPosY() const;
  void SetScrollPos(int32_t x, int32_t y);
  // Whether the workspace at the present zoom exceeds the drawing extent.
  bool WorkspaceTooLarge() const;

  // --- Event handlers ---
  void FormActivate();
  void FormShow();
  bool FormCloseQuery();
  void FormResize();
  void FormPaint();
  void PaintBox1Paint();
  void PaintBox1MouseDown(int32_t button, int32_t shift, int32_t x, int32_t y);
  void MouseDownCore(int32_t button, int32_t shift, int32_t x, int32_t y);
  void ToolButton4aClick();
  // A child going away: the window drops every reference to it.
  void ForgetBlock(TBlock* block);
  void ForgetConnection(TConnection* connection);

  // --- Fields ---
  bool PlacementPending = true;
  std::string CaptionText;
  int32_t MouseMode = 0;
  int32_t ReturnMode = 0;
  int32_t DragBuffer[4] = {0, 0, 0, 0};
  TERect SelectionFrame;
  TBlock* AnchorBlock = nullptr;
  int32_t DownX = 0;
  int32_t DownY = 0;
  int32_t DragStartX = 0;
  int32_t DragStartY = 0;
  bool OutlineOff = true;
  TBlock* DragBlock = nullptr;
  int32_t DragDeltaX = 0;
  int32_t DragDeltaY = 0;
  TERect DragOutline;
  TBlock* HitBlock = nullptr;
  TConnection* HitConnection = nullptr;
  bool HitOnName = false;
  int32_t HitIndex = 0;
  int32_t HitKind = 0;
  int32_t HitSegX = 0;
  int32_t HitSegY = 0;
  bool HitLockX = false;
  bool HitLockY = false;
  bool SelectionHasFixed = false;
  bool SelResizable = false;
  bool SelHeightFixed = false;
  bool SelWidthFixed = false;
  int32_t GrabCode = 0;
  TBlock* TargetBlock = nullptr;
  TConnection* TargetBus = nullptr;
  int32_t TargetX = 0;
  int32_t TargetY = 0;
  std::string StartVarName;
  int32_t StartVarValue = 0;
  int8_t StartKind = 0;
  bool BusStartPending = false;
  bool OrthoRubber = false;
  int32_t PasteRepeatCount = 0;
  std::string LastPasteSource = "0";
  TBlock* MenuBlock = nullptr;
  bool TemplateItemsBuilt = false;
  bool NamedHitPending = false;
  std::string NamedHitName;
  bool ScrollUpdating = false;
  int32_t ScrollMaxX = 0;
  int32_t ScrollMaxY = 0;
  int32_t HelperFrameCount = 0;
  bool NewDragMode = false;
  bool Editable = true;
  bool StorePlacementOnDetach = true;
  TMacroBlock* System = nullptr;
  // The large-zoom mode and the switched-off scroll bars are kept by the
  // view (View().LargeZoom, View().NoScrollBars), which paints by them.

  // --- Components ---
  QWidget* Panel1 = nullptr;
  TControlBar* ControlBar1 = nullptr;
  QToolBar* ToolBar1 = nullptr;
  QToolBar* ToolBar2 = nullptr;
  QToolBar* ToolBar3 = nullptr;
  QToolBar* ToolBar4 = nullptr;
  QToolBar* ToolBar5 = nullptr;
  QComboBox* CB_Zoom = nullptr;
  QToolButton* TB_LayerEditor = nullptr;
  QStatusBar* StatusBar1 = nullptr;
  TSchemeScrollBox* ScrollBox1 = nullptr;
  TSchemePaintBox* PaintBox1 = nullptr;
  QWidget* FilterPanel = nullptr;
  QMenu* M_EditSubMenu = nullptr;
  QMenu* M_SysSubMenu = nullptr;
  QAction* M_Del = nullptr;

  // The next paint event draws the picture anew.
  void InvalidatePicture();
  // The scroll box moved its bars (user or program).
  void ScrollBoxScrolled();
  // The viewport's size changed.
  void ClientResized();

  // --- Creating, deleting, clipboard, layers, name labels, order, groups ---
  // Points are paint-box pixels; the creating routines give the new block
  // or null.
  TBlock* CreateBlockAt(int32_t x, int32_t y, int32_t kind);
  TBlock* CreateInputBlockAt(int32_t x, int32_t y);
  TBlock* CreateOutputBlockAt(int32_t x, int32_t y);
  void M_NewBlockClick();
  void M_NewSubSystemClick();
  void M_CreateNewBlockClick();
  void M_CreateNewSystemClick();
  void M_NewInputClick();
  void M_CreateInput1Click();
  void M_NewOutputClick();
  void M_CreateOutput1Click();
  void M_DelClick();
  void DeleteSelection(bool ask);
  void M_Copy1Click();
  void M_Cut1Click();
  void M_PasteClick();
  void M_Paste1Click();
  bool CanPaste();
  void CopySelectionToClipboard();
  // (-1, -1): in place, shifted by a grid step per repeated paste.
  void PasteAt(int32_t x, int32_t y);
  void SetSelectionLayer(int32_t layerId);
  void AddLayer();
  void MergeLayers(const int32_t* ids, int32_t count, int32_t targetId);
  void MoveLayers(int32_t first, int32_t last, int32_t position);
  void RenameLayer(int32_t layerId, const std::string& name);
  void MoveLayerConfig(int32_t index, int32_t newIndex);
  void AddLayerConfig();
  void DeleteLayerConfig(int32_t index);
  void RenameLayerConfig(int32_t index, const std::string& name);
  // Fills the "Слой" submenu anew (its first item stays).
  void M_LayerClick(QMenu* submenu);
  // `checked`: the entry was checked when the submenu was filled.
  void LayerEntryClick(int32_t layerId, bool checked);
  void M_BlockNameUpClick();
  void M_BlockNameDownClick();
  void M_BlockNameHideClick();
  void M_BlockNameShowToggleClick();
  void M_VarNameShowToggleClick();
  void M_DisableConn1Click();
  void M_SendToBackClick();
  void M_BringToFrontClick();
  void M_GroupClick();
  void M_UngroupClick();
  void M_UngroupAllClick();
  // Steps that other commands of the window provide.
  void PlaceInsertedObjects(int32_t x, int32_t y, const std::string& source, int32_t repeats);
  void InsertLibraryBlocks(const QStringList& paths, int32_t x, int32_t y);
  void BringHelperFramesToFront();

 protected:
  bool event(QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void CreateComponents();
  void UpdateScrollRanges();
  void FormDestroy();

  TSysWinView view_;
  bool destroyed_ = false;
};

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
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "connections/conn_description.h"
#include "editor/calc_mouse.h"
#include "editor/class_filter_panel.h"
#include "editor/scheme_view.h"
#include "editor/ui/scheme_tool_host.h"
#include "editor/ui/sys_win_band_tool.h"
#include "editor/ui/sys_win_conn_draw_tool.h"
#include "editor/ui/sys_win_conn_edit_tool.h"
#include "editor/ui/sys_win_conn_end_menu.h"
#include "editor/ui/sys_win_drop_tool.h"
#include "editor/ui/sys_win_filter_panel.h"
#include "editor/ui/sys_win_helper_frames.h"
#include "editor/ui/sys_win_model_items.h"
#include "editor/ui/sys_win_move_tool.h"
#include "editor/ui/sys_win_resize_tool.h"
#include "editor/ui/sys_win_scroll_tool.h"
#include "editor/ui/sys_win_select_tool.h"
#include "editor/ui/sys_win_state.h"
#include "editor/ui/sys_win_viewport.h"
#include "editor/ui/sys_win_widgets.h"
#include "editor/ui/sys_win_zoom_tool.h"
#include "foundation/e_rect.h"
#include "foundation/points.h"
#include "scheme/sys_menu_block_item.h"

class QAction;
class QLabel;
class QScrollBar;
class QComboBox;
class QListWidget;
class QMenu;
class QDrag;
class QMimeData;
class TControlBar;
class QStatusBar;
class QToolBar;
class QToolButton;
class QKeyEvent;
class TBlock;
class TBlockPanel;
class TBus;
class TCalcTimer;
class TConnEditCommands;
class TConnection;
class TMacroBlock;
class TObjectClassHolder;
class TPlainConnection;
class TUndoOperation;
class TVar;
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
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dragMoveEvent(QDragMoveEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 public:
  // A drag of the selection started with the right button held: the
  // context menu that waits for the button's release is not shown.
  void RightDragStarted() { rightHeld_ = menuOnRelease_ = false; }

 private:
  TSysWinForm* form_;
  // Where the system asks for the context menu on the right press (X11),
  // the menu waits for the release, so that a right drag can start first.
  bool rightHeld_ = false;
  bool menuOnRelease_ = false;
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

class TSysWinForm : public QMainWindow,
                    private TSysWinState,
                    private TSysWinWidgets,
                    private TSchemeToolHost {
  // The window's panels and its viewport are its parts; the tools of the
  // mouse modes reach it through TSchemeToolHost alone.
  friend class TSysWinFilterPanel;
  friend class TSysWinHelperFrames;
  friend class TSysWinModelMenuItems;
  friend class TSysWinPanelFrameHost;
  friend class TSysWinViewport;
  // Tests and benchmarks set up gestures through it.
  friend class TSysWinFormPeer;

 public:
  // Window kinds of registered sub-windows.
  static constexpr int32_t kPlainWindow = 0;
  static constexpr int32_t kSchemeWindow = 1;
  static constexpr int32_t kLibraryWindow = 2;

  // `ok` false: the subsystem has a window already; the caller frees this one.
  TSysWinForm(QWidget* owner, bool& ok, TMacroBlock* system);
  ~TSysWinForm() override;

  // What the window keeps between events, and its controls; the window and
  // its tools change them.
  const TSysWinState& State() const { return *this; }
  const TSysWinWidgets& Widgets() const { return *this; }
  // The point of the last press (workspace pixels), which the context menu
  // and the wheel zoom act on.
  void SetDownPoint(int32_t x, int32_t y);

  // --- Registered sub-window ---
  void ActiveWindowChanged(TSysWinForm* active);
  // A scheme window's title: its subsystem's caption and the name of the
  // scheme file (when the scheme has one).
  static QString TitleWithSchemeFile(const QString& caption);
  // Moves the root window's placement below the main window when it would
  // cover it.
  void KeepMainWindowUncovered(QRect& placement) const;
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
  void SetMouseMode(int32_t mode, bool update) override;
  void UpdateControls(bool full) override;

  // --- Drawing (TSchemeView does the work) ---
  void PaintNormal();
  void Refresh(bool full) override;
  void Repaint(const TPaintBuffer& buffer, bool toScreen, QImage* target);
  // Objects changed in a way the scheme does not announce (connection
  // geometry, looks, names): the next paint rebuilds what it keeps.
  void ObjectsChanged() override;
  // The scheme changed behind the window's back (an undo or redo step): the
  // selection frame follows the objects and the places that changed are
  // drawn anew. `announced`: the step announced each object it changed.
  void ShowChangedScheme(bool announced = false);
  TSchemeView& View() override { return view_; }

  // --- Scroll position (paint-box pixels of the workspace) ---
  int32_t ScrollPosX() const;
  int32_t ScrollPosY() const;
  void SetScrollPos(int32_t x, int32_t y) override;
  // Whether the workspace at the present zoom exceeds the drawing extent.
  bool WorkspaceTooLarge() const;

  // --- Event handlers ---
  void FormActivate();
  void FormShow();
  bool FormCloseQuery();
  void FormResize();
  // The scheme area is invalidated without erasing: the scheme is painted
  // again from the next paint event.
  void FormPaint();
  void PaintBox1Paint();
  void PaintBox1MouseDown(int32_t button, int32_t shift, int32_t x, int32_t y);
  void MouseDownCore(int32_t button, int32_t shift, int32_t x, int32_t y);
  // A child going away: the window drops every reference to it.
  void ForgetBlock(TBlock* block);
  void ForgetConnection(TConnection* connection);

  // The next paint event draws the picture anew.
  void InvalidatePicture() override;
  // The scroll box moved its bars (user or program).
  void ScrollBoxScrolled();
  // The viewport's size changed.
  void ClientResized() override;

  // --- Zoom, viewport and window controls ---
  // Zoom (percent: 100 = 1.0) keeping the scheme point (x, y) in the middle
  // of the view; x or y below 0 lets the window choose it.
  void SetZoom(double percent, double x, double y, bool update, bool keepOrigin) override;
  void SetZoomInt(int32_t percent, int32_t x, int32_t y, bool update, bool keepOrigin);
  void ApplyZoomText(const QString& text, int32_t x, int32_t y, bool keepOrigin) override;
  void CB_ZoomClick();
  void ScrollToolButtonClick();
  void M_ZoomSelectedClick();
  void FillZoomList();
  // Shows the zoom text in the zoom box with its list at that zoom.
  void ShowZoomInBox(const QString& text);
  void SetScrollBarsVisible(bool visible);
  void M_ScrollBars2Click();
  // Wheel events (shift-state bits as the mouse handlers take them); true
  // when handled.
  bool FormMouseWheel(int32_t shift, int32_t delta, bool horizontal);
  bool FormMouseWheelUp(int32_t shift);
  bool FormMouseWheelDown(int32_t shift);
  bool IsRectVisible(const TERect& r);
  void UpdateOrInvalidate(bool full);
  void SetConnSwitchItem(QAction* item, int32_t on, int32_t off);
  void UpdateStatusBar() override;
  // View toggles: the window flag and the controls that show it.
  void ToggleViewFlag(uint32_t flag, bool dropBackBitmap, bool full);
  void M_BlockNames1Click();
  void M_VarNames1Click();
  void M_Grid2Click();
  void M_SnapGrid1Click();
  void M_WinStatusBar1Click();
  void M_HiddenObjectsClick();
  void M_ShowPrintZoneClick();
  void M_ClearPrintZoneClick();
  void CreatePrintZoneMenu();
  void PZonePopupMenuPopup();
  // A right press on a handle of the shown print zone (workspace pixels)
  // opens the print-zone menu there; false when the press is not one.
  bool PopupPrintZoneMenuAt(int32_t button, int32_t x, int32_t y);
  void TogglePanelFlag(uint32_t flag);
  void CB_ConfigChange(int32_t index);
  void CB_LayerChange(int32_t index);
  void SelectCurrentLayer();
  // The configuration and layer boxes show the subsystem's layers again.
  void FillLayerBoxes();
  // "Показывать текст связи" of the Edit menu for the selection's one
  // connection (null: none).
  void UpdateConnTextItem(TConnection* single);
  // The status line's text.
  QString StatusText() const;

  // Checks the zoom item of the present zoom; with dangerous scales
  // prevented, disables the large ones that do not fit.
  void SetZoomItemStates(const std::array<QAction*, 13>& items);

  // --- Mouse and keyboard editing, moving selected objects ---
  void PaintBox1MouseMove(int32_t shift, int32_t x, int32_t y);
  void PaintBox1MouseUp(int32_t button, int32_t shift, int32_t x, int32_t y);
  void PaintBox1DblClick();
  // `key` is a Qt key code, `shift` the window's shift bits.
  void FormKeyDown(int key, int32_t shift);
  void FormKeyUp(int key, int32_t shift);
  void ResetSelectionState() override;
  void UpdateSelectionFrame() override;
  // The selection frame follows the objects; the places that changed, and
  // `frames` (workspace pixels, widened by the reach of the grips and
  // marks), are drawn anew. `announced`: the edit announced each object it
  // changed to the scheme's notices.
  void ShowChangedPlaces(std::vector<TERect> frames, bool announced = false) override;
  // Inverts the selection grips and marks on the shown picture (drawn
  // twice, they are gone again).
  void DrawSelectionMarks() override;
  // The same marks on a canvas whose workspace origin lies at the offset.
  void PaintSelectionMarks(QPainter& canvas, int32_t offsetX, int32_t offsetY);
  void M_SelectAll1Click();
  void M_DeselectAll1Click();
  // A mouse gesture holds objects now (moving, drawing a connection,
  // resizing): commands that could destroy them must wait.
  bool IsMouseOperationActive() const;
  // Scrolling to objects (rectangles in workspace pixels).
  void ScrollToRect(const TERect& rect, bool fit, bool onlyIfHidden);
  void ShowBlock(TBlock* block, bool onlyIfHidden);
  bool EnsureBlockVisible(TBlock* block);
  // The context menu: prepared for the object under (DownX, DownY).
  void ShowContextMenu(const QPoint& globalPos);
  void PopupMenu1Popup();
  void PreparePopup();
  // A context-menu item by its object name (null when there is none).
  QAction* PopupItem(const char* name) const override;
  // Any menu item of the window by its object name (a submenu: its item).
  QAction* NamedMenuItem(const char* name) const;
  // Texts of the interface language; twin items share them.
  void TranslateWindow();
  // The calculation-mode mouse: events 100 down, 101 up, 102 move, 103
  // double click go to the models.
  void CalcMouse(int32_t button, int32_t shift, int32_t x, int32_t y, int32_t event);
  TSysWinModelMenuItems& ModelMenuItems() { return modelItems_; }
  // The subsystem whose selection is being dragged now (one drag at a time).
  static TMacroBlock* DragSource;
  // The mime format of that drag's data.
  static const QString& SelectionDragMime();
  // The drag data of the selection (a copy dragged to another window).
  QMimeData* SelectionDragData() override;

  // --- Creating, deleting, clipboard, layers, name labels, order, groups ---
  // Points are paint-box pixels; the creating routines give the new block
  // or null.
  TBlock* CreateBlockAt(int32_t x, int32_t y, int32_t kind);
  // The middle of the visible part of the workspace, where commands without
  // a click place what they make.
  TPoint VisibleCentre();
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
  // Hides the name label of the block under the mouse (no menu item).
  void M_BlockNameHideClick();
  void M_BlockNameShowToggleClick();
  void M_VarNameShowToggleClick();
  void M_DisableConn1Click();
  void M_SendToBackClick();
  void M_BringToFrontClick();
  void M_GroupClick();
  void M_UngroupClick();
  void M_UngroupAllClick();

  // --- Drawing connections and buses, choosing the variable, channel or
  // port of an end ---

  void OpenBlockSetup(TBlock* block);

  // --- Properties and setup, run control, scroll dragging, window messages,
  // keys and hints, tool-bar panels, mode switch and refresh timer ---
  void M_PropertiesClick() override;
  void M_EditorPropertiesClick();
  // Selects the listed objects (comma-separated eight-digit hexadecimal
  // ids) in the subsystem that holds them, opens its window and scrolls to
  // them; false on a bad id, a missing object or objects spread over
  // several subsystems.
  bool ShowObjectsById(const std::string& ids, bool wholeScheme, bool blocksAndBuses,
                       bool plainConnections);
  void TB_EditClick();
  void TB_CalcClick();
  void TB_StartStopClick();
  void M_ResetClick();
  void M_StartStopClick();
  void M_CalcPanelClick();
  void UpdateRunButtons();
  // No drag outline is on the screen that a repaint would break.
  bool CanRefreshNow() const;
  // Keys before the focused control gets them; true when handled.
  bool FormShortCut(QKeyEvent* event);
  void CalcKeyUp(int key, Qt::KeyboardModifiers modifiers);
  // The hint at a point of the client area, with the cursor rectangle it
  // holds for.
  void GetHintAt(QString& text, bool& found, QRect& cursorRect, const QPoint& at);
  void PackToolBars();
  // Entries of the connection menus: a menu item's text and value.
  struct TVarPopupExtItem {
    QAction* Item = nullptr;
    std::string Text;
    int32_t Value = 0;
  };
  void AddVarMenuItem(QAction* item, const std::string& text, int32_t value);
  // -1 and an empty text for an item never registered.
  int32_t FindVarMenuItem(QAction* item, std::string* text) const;
  void ClearVarMenuItems();
  void ControlBar1DblClick();
  void M_SaveAsBmpClick();
  void M_SelectCritClick();
  void M_GroupSetClick();
  void M_ShowAllPanelsClick();
  void M_HideAllPanelsClick();
  void M_ModeChangeClick();
  // After every switch between the editing and the calculation mode.
  void OnModeChanged();
  void StartRefreshTimer();
  void StopRefreshTimer();
  // The refresh the timer asks for, and one a command asks for.
  void TimerRefresh();
  void CommandRefresh();
  void M_EditSubMenuClick();
  void StatusBar1DblClick();
  static constexpr int32_t kSysWinMsgFreeHiddenFrames = 6;
  static constexpr int32_t kSysWinMsgPopupMenu = 15;
 private:
  // What the commands above use inside the window.
  void OpenBlockProperties(TBlock* block);
  void FinishListDialog();
  void LinkRunAndPanelCommands();
  void InstallMessageHandling();
  bool DispatchWindowMessage(QEvent* event);
  bool RunGroupEditDialog();
  bool BlockSetupAllowedWithoutEditing(TBlock* block);
  bool RunSelectionCriteriaDialog();
  void SaveSchemePictureOfWindow(bool offerPrintZone);

 public:
  // --- Resizing, align/mirror/exchange, bus starts, view and template
  // commands, block panels and the class-filter panel ---
  // The mouse modes' tools.
  TSysWinResizeTool& ResizeTool() { return resizeTool_; }
  TSysWinZoomTool& ZoomTool() { return zoomTool_; }
  TSysWinBandTool& BandTool() { return bandTool_; }
  TSysWinMoveTool& MoveTool() { return moveTool_; }
  TSysWinConnDrawTool& ConnDrawTool() { return connDrawTool_; }
  TSysWinConnEndMenu& ConnEndMenu() { return connEndMenu_; }
  TSysWinDropTool& DropTool() { return dropTool_; }
  TSysWinSelectTool& SelectTool() { return selectTool_; }
  // Align, mirror and exchange of blocks.
  void M_AlignClick();
  void M_MirrorClick();
  void M_ExchangeBlocksClick();
  // Bus ports and bus starts (points where the context menu was opened).
  void M_CreateBusPortClick();
  void M_NewBusPortClick();
  void M_StartBusMenuClick();
  void M_StartBusImmediateClick();
  // View, help and template commands.
  void M_PanelsToDefaultClick();
  void M_ConnTextShowClick();
  void M_BlockHelpClick();
  void M_BlockSampleClick();
  void M_EditingDisabledClick();
  void M_ShowParentSystemClick();
  // "Редактирование | Параметры подсистемы..." from the two captions.
  QString EditingAllowedItemName() const;
  void M_CreateSubClick();
  // The context menu's items of these commands get their state when it opens.
  void PrepareArrangeAndViewItems();
  void LinkArrangeAndViewCommands();
  // Block panels' frames over the work area.
  TSysWinHelperFrames& HelperFrames() { return helperFrames_; }
  // The class-filter panel.
  TSysWinFilterPanel& ClassFilterPanel() { return filterPanel_; }
  // The scroll range and the large-zoom viewport.
  TSysWinViewport& Viewport() { return viewport_; }
  void M_FilterPanel1Click();

  // --- Single-block files ---
  void M_SaveSingleBlockClick();
  void M_BlockFromFileClick();   // at the point of the context menu
  void M_BlockFromFile1Click();  // in the middle of the view
  // Reads the file (asked for when empty) into the subsystem at the paint
  // box point; the new block or null.
  TBlock* InsertBlockFromFile(int32_t x, int32_t y, const QString& fileName);

  // --- The context menu's "Вид" submenu (sys_win_popup_view_menu.cpp) ---
  void BuildPopupViewMenu();
  void PreparePopupViewMenu();

 protected:
  bool event(QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void CreateComponents();
  void UpdateScrollRanges();
  void FormDestroy();

  // --- Zoom, viewport and window controls (private) ---
  void CreateMenus();
  void CreateViewportControls();
  // Commands the window's other parts carry out.
  void OpenSubsystemCommand();
  void DllSetupCommand() override;
  void ModelEditorCommand() override;
  // The block's auto-compiled model has its compiler module, which opens
  // the model's editor.
  static bool ModelEditorModuleLoaded(TBlock* block);
  // The next press starts the print zone's rectangle, the release sets it.
  void SetPrintZoneCommand();
  void PrintCommand();

  void OpenSubsystemWindow(TBlock* block) override;
  void SetSchemeModified(int32_t kind) override;
  // The picture after objects moved or their selection changed wholesale.
  void RedrawAfterEdit() override;
  // The same after an edit that announced each object it changed.
  void RedrawAfterAnnouncedEdit() override;
  void CreateEditingActions();
  void CreatePopupMenu();
  // Connects the menu items, the context menu's and the "Создать" and
  // "Слой" submenus to the window's commands.
  void LinkEditCommands();
  void EnterEditMode() override;
  bool BranchConnectionsDisabled() override;
  bool BusCreationDisabled();
  bool PasteAvailable();
  // Workspace pixels of a mouse event at paint-box coordinates.
  void ToWorkspace(int32_t& x, int32_t& y) const;
  // The object at (x, y) (workspace pixels) in the editing mode, as the
  // subsystem's hit test finds it; the connections tried anywhere on them
  // are those the window's index finds near the point.
  TSchemeHit EditingHitAt(int32_t x, int32_t y, bool noConnections) override;

  // The window's own state.
  bool NamedHitPending = false;
  std::string NamedHitName;
  bool ScrollUpdating = false;
  int32_t HelperFrameCount = 0;
  bool StorePlacementOnDetach = true;
  QLabel* StatusLabel = nullptr;
  QMenu* M_Layer2 = nullptr;
  // The context menu's zoom items, in the order of the main menu's.
  std::array<QAction*, 13> MP_ZoomItems{};
  QAction* M_ZoomAll = nullptr;
  QAction* M_ModelEditor = nullptr;
  QAction* M_ShowPrintZone = nullptr;
  QAction* M_Scroll = nullptr;
  std::unique_ptr<std::vector<TVarPopupExtItem>> VarMenuItems;
  QToolButton* SpeedButton14 = nullptr;
  std::unique_ptr<TTwoLevelCheckList> FilterList;
  QMenu* PopupViewMenu = nullptr;

  // What the tools ask of the window beyond its commands above
  // (sys_win_tool_host.cpp).
  TSchemeGesture& Gesture() override { return *this; }
  TMacroBlock* ShownSystem() const override { return System; }
  bool IsEditable() const override { return Editable; }
  QMenu* MainCreateMenu() const override { return M_Create; }
  TMacroBlock* SelectionDragSource() const override { return DragSource; }
  void SetSelectionDragSource(TMacroBlock* source) override { DragSource = source; }
  QStringList ZoomBoxItems() const override;
  QString ZoomBoxText() const override;
  int32_t ScrollLimitX() const override { return ScrollMaxX; }
  int32_t ScrollLimitY() const override { return ScrollMaxY; }
  QSize PaintBoxSize() const override;
  QSize ClientSize() const override;
  QSize ScreenSize() const override;
  QPoint CursorInPaintBox() const override;
  QPoint ScreenPointOf(int32_t x, int32_t y) override;
  Qt::CursorShape PaintBoxCursorShape() const override;
  QWidget* OwnerWidget() override { return this; }
  QMenu* EndVarMenu() const override { return VarPopupMenu; }
  QMenu* StartEndMenu() const override { return StartConnMenu; }
  void SetEndMenus(QMenu* endVarMenu, QMenu* startEndMenu) override;
  void ShowDragOffsetText(const QString& text) override;
  void UpdatePaintBox() override;
  void UpdatePaintBoxRect(const QRect& rect) override;
  void SetPaintBoxCursor(const QCursor& cursor) override;
  void SetViewportScrollX(int32_t x) override;
  void SetViewportScrollY(int32_t y) override;
  void SetScrollBarValues(int32_t x, int32_t y) override;
  void MarkScrollUpdating(bool on) override { ScrollUpdating = on; }
  void PlaceHelperFramesAfterScroll() override;
  void NoteRightDragStarted() override;
  void FocusWindow() override { setFocus(); }

  // The tool of a mouse mode (null: the window itself handles the mode).
  TSysWinTool* ToolOf(int32_t mode);

  TSysWinView view_;
  bool destroyed_ = false;
  TSysWinResizeTool resizeTool_{*this};
  TSysWinScrollTool scrollTool_{*this};
  TSysWinZoomTool zoomTool_{*this, bandTool_};
  TSysWinBandTool bandTool_{*this};
  TSysWinMoveTool moveTool_{*this};
  TSysWinConnDrawTool connDrawTool_{*this, connEditTool_, connEndMenu_};
  TSysWinConnEditTool connEditTool_{*this, moveTool_, connDrawTool_, connEndMenu_};
  TSysWinConnEndMenu connEndMenu_{*this, connDrawTool_};
  TSysWinSelectTool selectTool_{*this, resizeTool_, moveTool_, dropTool_, connEditTool_,
                                connDrawTool_};
  TSysWinFilterPanel filterPanel_{*this};
  TSysWinViewport viewport_{*this};
  TSysWinHelperFrames helperFrames_{*this};
  TSysWinModelMenuItems modelItems_{*this};
  TSysWinDropTool dropTool_{*this};
};

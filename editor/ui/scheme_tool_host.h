#pragma once
// TSchemeToolHost, what the scheme window offers the tools of its mouse
// modes: the gesture they share with it, the subsystem shown and its view,
// and the named things a tool asks the window to do. TSysWinForm
// implements it; a tool knows nothing more of the window. Points are
// workspace pixels unless a name says otherwise.

#include <Qt>

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QStringList>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "connections/conn_description.h"
#include "foundation/e_rect.h"
#include "scheme/macro_block.h"

class QAction;
class QCursor;
class QMenu;
class QMimeData;
class QWidget;
class TBlock;
class TConnection;
class TSchemeView;

// The gesture under way, which the window and more than one of its tools
// read and change: the mouse mode, the last press and what it hit, the
// drag's start and offset, the end a connection is being tied to.
struct TSchemeGesture {
  int32_t MouseMode = 0;
  // The mode a transient step goes back to.
  int32_t ReturnMode = 0;
  TERect SelectionFrame;
  TBlock* AnchorBlock = nullptr;
  int32_t DownX = 0;
  int32_t DownY = 0;
  int32_t DragStartX = 0;
  int32_t DragStartY = 0;
  int32_t DragDeltaX = 0;
  int32_t DragDeltaY = 0;
  bool OutlineOff = true;
  TBlock* DragBlock = nullptr;
  TBlock* HitBlock = nullptr;
  TConnection* HitConnection = nullptr;
  bool HitOnName = false;
  int32_t HitIndex = 0;
  int32_t HitKind = 0;
  bool SelResizable = false;
  bool SelHeightFixed = false;
  bool SelWidthFixed = false;
  // Where a dragged or drawn end is tied, and to what.
  TBlock* TargetBlock = nullptr;
  TConnection* TargetBus = nullptr;
  int32_t TargetX = 0;
  int32_t TargetY = 0;
  // The start of a connection being drawn.
  std::string StartVarName;
  int32_t StartVarValue = 0;
  int8_t StartKind = 0;
  // The end the variable menus are filled for.
  std::unique_ptr<TConnDescription> ConnEndState;
};

class TSchemeToolHost {
 public:
  TSchemeToolHost() = default;
  TSchemeToolHost(const TSchemeToolHost&) = delete;
  TSchemeToolHost& operator=(const TSchemeToolHost&) = delete;

  // --- What the tools read ---
  virtual TSchemeGesture& Gesture() = 0;
  // The subsystem shown (null once the window let it go).
  virtual TMacroBlock* ShownSystem() const = 0;
  // The subsystem may be edited in this window now.
  virtual bool IsEditable() const = 0;
  virtual TSchemeView& View() = 0;
  // The object at (x, y) as the editing mode finds it.
  virtual TSchemeHit EditingHitAt(int32_t x, int32_t y, bool noConnections) = 0;
  virtual bool BranchConnectionsDisabled() = 0;
  // A context-menu item by its object name (null when there is none).
  virtual QAction* PopupItem(const char* name) const = 0;
  // The main menu's "Создать" submenu.
  virtual QMenu* MainCreateMenu() const = 0;
  // The zoom box's entries and its text.
  virtual QStringList ZoomBoxItems() const = 0;
  virtual QString ZoomBoxText() const = 0;
  // The largest scroll position.
  virtual int32_t ScrollLimitX() const = 0;
  virtual int32_t ScrollLimitY() const = 0;
  virtual QSize PaintBoxSize() const = 0;
  // The visible part of the work area.
  virtual QSize ClientSize() const = 0;
  // The size of the screen the window is on (empty: none).
  virtual QSize ScreenSize() const = 0;
  // The mouse pointer in paint-box pixels.
  virtual QPoint CursorInPaintBox() const = 0;
  // Screen coordinates of a point of the visible area.
  virtual QPoint ScreenPointOf(int32_t x, int32_t y) = 0;
  virtual Qt::CursorShape PaintBoxCursorShape() const = 0;
  // The widget that owns the tools' menus, drags and questions.
  virtual QWidget* OwnerWidget() = 0;
  // The variable menu of a connection end, and the start submenu of the
  // context menu; the connection drawing makes them.
  virtual QMenu* EndVarMenu() const = 0;
  virtual QMenu* StartEndMenu() const = 0;
  virtual void SetEndMenus(QMenu* endVarMenu, QMenu* startEndMenu) = 0;
  // The drag data of the selection, and the subsystem whose selection is
  // being dragged now (null: none).
  virtual QMimeData* SelectionDragData() = 0;
  virtual TMacroBlock* SelectionDragSource() const = 0;
  virtual void SetSelectionDragSource(TMacroBlock* source) = 0;

  // --- The mode, the controls and the selection ---
  virtual void SetMouseMode(int32_t mode, bool update) = 0;
  virtual void EnterEditMode() = 0;
  virtual void UpdateControls(bool full) = 0;
  virtual void UpdateStatusBar() = 0;
  // The offset of a drag in the status line, when it is shown.
  virtual void ShowDragOffsetText(const QString& text) = 0;
  virtual void SetSchemeModified(int32_t kind) = 0;
  virtual void ResetSelectionState() = 0;
  virtual void UpdateSelectionFrame() = 0;
  // Inverts the selection grips and marks on the shown picture.
  virtual void DrawSelectionMarks() = 0;

  // --- The picture ---
  virtual void Refresh(bool full) = 0;
  virtual void InvalidatePicture() = 0;
  virtual void ObjectsChanged() = 0;
  virtual void RedrawAfterEdit() = 0;
  virtual void RedrawAfterAnnouncedEdit() = 0;
  // The selection frame follows the objects; the places that changed and
  // `frames` (the bounds of changed objects) are drawn anew, with the reach
  // of the selection's grips and marks.
  virtual void ShowChangedPlaces(std::vector<TERect> frames, bool announced = false) = 0;
  // The shown picture (or its part, paint-box pixels) is painted again.
  virtual void UpdatePaintBox() = 0;
  virtual void UpdatePaintBoxRect(const QRect& rect) = 0;
  virtual void SetPaintBoxCursor(const QCursor& cursor) = 0;

  // --- Zoom and scrolling ---
  virtual void SetZoom(double percent, double x, double y, bool update, bool keepOrigin) = 0;
  virtual void ApplyZoomText(const QString& text, int32_t x, int32_t y, bool keepOrigin) = 0;
  virtual void SetScrollPos(int32_t x, int32_t y) = 0;
  // The large-zoom viewport's position.
  virtual void SetViewportScrollX(int32_t x) = 0;
  virtual void SetViewportScrollY(int32_t y) = 0;
  virtual void SetScrollBarValues(int32_t x, int32_t y) = 0;
  // A scroll drag is moving the view: the window does not follow its bars.
  virtual void MarkScrollUpdating(bool on) = 0;
  virtual void PlaceHelperFramesAfterScroll() = 0;
  virtual void ClientResized() = 0;
  // A drag of the selection started with the right button held.
  virtual void NoteRightDragStarted() = 0;
  virtual void FocusWindow() = 0;

  // --- Commands on a block ---
  virtual void OpenSubsystemWindow(TBlock* block) = 0;
  virtual void ModelEditorCommand() = 0;
  virtual void DllSetupCommand() = 0;
  virtual void M_PropertiesClick() = 0;

 protected:
  ~TSchemeToolHost() = default;
};

#pragma once
// TPicEditCore: everything the picture editor window does, without widgets.
// It edits a picture in place (the picture's own main point, angle and
// scale are neutralised while it is open and restored at Close), keeps the
// undo history of whole-picture snapshots, the zoom and work area, the
// selection and its frame, the mouse editing states, the commands and
// their enabled states, the clipboard block and the picture files. The
// window forwards its mouse, key and paint events here and shows what the
// core asks through TPicEditHost; tests drive the core directly.
//
// Coordinates given to the mouse handlers are work-area pixels. Inverting
// feedback (selection grips, drag outlines, the rubber band, the polygon's
// rubber segment) is state that PaintOverlay draws over a fresh picture;
// each change asks the host to repaint only the damaged rectangle.

#include <QByteArray>
#include <QString>
#include <Qt>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "foundation/e_rect.h"
#include "foundation/points.h"
#include "picture_editor/pic_edit_settings.h"
#include "picture_editor/pic_edit_view.h"
#include "pictures/picture_undo_buffer.h"

class QImage;
class TAppIniFile;
class QRect;
class QWidget;
class TBaseIO;
class TBlock;
class TCanvas;
class TGraphContainer;
class TGraphItem;

// What the core needs of its window (and of the program around it). The
// defaults do nothing and answer "no".
class TPicEditHost {
 public:
  virtual ~TPicEditHost();
  // Repaint a rectangle of the work area, or all of it.
  virtual void InvalidateRect(const TERect& rect) {}
  virtual void InvalidateAll() {}
  // The draw area's size or the scroll positions changed (read the view).
  virtual void ViewChanged() {}
  // Command states, tool buttons and status bar need showing again.
  virtual void ControlsChanged() {}
  virtual void SetGripCursor(int32_t grip) {}
  // The owner of item dialogs (the window).
  virtual QWidget* Window() { return nullptr; }
  // A child editor on a nested picture; true when it changed the picture.
  // The child may replace the object: `ref` then holds the new one.
  virtual bool EditNestedPicture(TGraphContainer* nested, TGraphContainer** ref) { return false; }
  // The group drawing parameter dialog; true on OK.
  virtual bool EditGroupParams() { return false; }
  // A Yes/No question with a question icon; true for Yes.
  virtual bool AskYesNo(const char* key, const char16_t* defaultText) { return false; }
  // The clipboard: the private picture block (empty when none), a plain
  // image (null when none).
  virtual QByteArray ClipboardPictureBlock() { return QByteArray(); }
  virtual bool ClipboardHasImage() { return false; }
  virtual QImage ClipboardImage();
  virtual bool SetClipboardPictureBlock(const QByteArray& block) { return false; }
  virtual void ClipboardError() {}
  // The pop-up menu at a work-area pixel.
  virtual void OpenPopup(int32_t x, int32_t y) {}
  // Closes the window (nested editors go back to their parent).
  virtual void CloseWindow() {}
  // The window's placement, read when the settings are written.
  virtual void WindowPlacement(int32_t& left, int32_t& top, int32_t& width, int32_t& height,
                               bool& maximized) {}
};

// A polygon or a polyline.
bool IsPolygonKind(TGraphItem* item);

// The status bar's panels 1 (position), 2 (size) and 3 (description).
struct TPicEditStatus {
  int32_t SelectedCount = 0;
  QString Position;
  QString Size;
  QString Text;
};

// Enabled, checked and visible states of the commands.
struct TPicEditCommandState {
  bool GoParent = false;  // a nested picture: "Выйти из системы координат"
  bool CanUndo = false;
  bool CanRedo = false;
  bool HasSelection = false;    // delete, order, cut, copy, duplicate, container, properties
  bool CanAlign = false;        // two or more selected
  bool CanExtract = false;      // one nested picture selected
  bool CanMirror = false;       // the picture has any item
  bool CanPaste = false;
  bool ZoomButton = false;      // below 500 %
  int32_t CheckedZoom = 0;      // the listed percentage the zoom equals, else 0
  int32_t Tool = 0;
  bool ShowAxes = false;
  bool ShowCenters = false;
  bool ShowGrid = false;
  bool SnapToGrid = false;
};

class TPicEditCore {
 public:
  // Tools.
  enum : int32_t {
    toolSelect = 0, toolRect = 1, toolEllipse = 2, toolCoordSystem = 3, toolText = 4,
    toolBitmap = 5, toolLine = 6, toolPolygon = 7, toolBevel = 8, toolMouseZone = 9,
    toolTextBlock = 10, toolRoundRect = 11, toolZoom = 100,
  };
  // Mouse states beyond the grips 1 … 9.
  enum : int32_t { msIdle = 0, msMove = 1, msAfterDoubleClick = 100, msRubberBand = 101,
                   msHandles = 102 };
  static constexpr int32_t GripSize = 10;

  // Opens on the picture: the picture's transform is kept aside and the
  // first snapshot pushed. `pictureRef` (may be null) is rewritten when
  // undo or redo replaces the picture object. A nested editor passes its
  // parent, whose settings it inherits; a top editor reads `settings`.
  TPicEditCore(TPicEditHost* host, TGraphContainer** pictureRef, TGraphContainer* picture,
               int32_t level, TPicEditCore* parent, TBlock* dummyBlock,
               const TPicEditSettings& settings);
  ~TPicEditCore();
  TPicEditCore(const TPicEditCore&) = delete;
  TPicEditCore& operator=(const TPicEditCore&) = delete;

  // Closing: settings go to the parent (or are handed back for the file),
  // the picture leaves unselected with its own transform back, the history
  // is freed. Safe to call twice.
  void Close();

  TPicEditHost* Host;
  TPicEditCore* Parent;
  TGraphContainer* Picture;
  TGraphContainer** PictureRef;
  TBlock* DummyBlock;
  int32_t Level;
  TPicEditSettings Settings;
  TPicEditView View;
  TUndoBuffer Undo;
  TERect SelRect;
  int32_t MouseState = msIdle;
  int32_t Tool = toolSelect;
  int32_t LastX = 0;
  int32_t LastY = 0;
  int32_t AnchorX = 0;
  int32_t AnchorY = 0;
  TERect DragStartRect;
  bool NoDragYet = true;
  int32_t PolySkipMoves = 0;
  bool PolygonDrawing = false;  // the polygon handlers are installed
  TGraphItem* CurrentItem = nullptr;
  int32_t PasteCount = 0;
  std::string LastPasteSource = "0";
  bool Modified = false;
  bool MarksShown = true;  // the selection grips and item marks are drawn
  QString ZoomText = QStringLiteral("100%");
  // The status text of several selected items ("%d": their number).
  QString MultiSelStatusText = QStringLiteral("Выделено элементов: %d");

  // Writes the settings: a nested editor hands its view and default
  // parameters to its parent, which writes them with its own placement.
  void SaveSettings(TAppIniFile& ini);

  // --- Drawing ---
  // The work area inside `clip` (work-area pixels): background, picture,
  // marks, axes, grid, then the overlay.
  void Paint(TCanvas& canvas, const QRect& clip);
  // Selection marks and drag feedback, drawn inverting.
  void PaintOverlay(TCanvas& canvas);
  void UpdateSelRect();
  TPicEditStatus Status() const;
  TPicEditCommandState CommandState();

  // --- Undo history ---
  void PushSnapshot();
  // After every completed edit: snapshot, work area fitted, Modified. An
  // edit that left the picture unreadable for the picture readers (a value
  // beyond their range) is refused instead: the picture goes back to the
  // last recorded state, its items keep their selection marks by place,
  // and false is returned.
  bool RecordUndoStep();
  bool UndoStep();
  bool RedoStep();
  void SetUndoCapacity(int32_t capacity);

  // --- Zoom and scrolling ---
  // False when the percentage is not above 0 (the zoom text is put back).
  bool SetZoom(double percent, int32_t anchorX, int32_t anchorY);
  void ApplyZoomText(const QString& text, int32_t anchorX, int32_t anchorY);
  void ZoomIn();
  void ZoomOut();
  void ZoomAtMouse(double percent);
  void WheelZoom(bool up, int32_t step);
  void FitWorkArea();
  void SetAreaSize(int32_t width, int32_t height);
  void ScrollToSelection();

  // --- Mouse and keys ---
  void SelectTool(int32_t tool);
  void ResetTool();
  void ZoomToolClick();
  void MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, int32_t x, int32_t y);
  void MouseMove(Qt::KeyboardModifiers modifiers, int32_t x, int32_t y);
  void MouseUp(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, int32_t x, int32_t y);
  void DoubleClick();
  // True when the key was used. `key` is a Qt key code.
  bool KeyDown(int key, Qt::KeyboardModifiers modifiers);
  void EnterPolygonDrawing(TGraphItem* polygon);
  // The grip under a pixel (for the cursor).
  int32_t GripAt(int32_t x, int32_t y) const;

  // --- Commands ---
  void ClearSelection();
  void SelectAll();
  void MoveSelected(int64_t dx, int64_t dy);
  void DeleteSelected();
  void Duplicate();
  void BringToFront();
  void SendToBack();
  void StepBack();
  void StepForward();
  void ToContainer();
  void FromContainer();
  // "Параметры": the item's dialog, or the group dialog for several.
  void Properties();
  // An item command of the selected item by its tag (−1: the item's own
  // command, entering a nested picture); `pointGiven` with the pop-up point.
  void ItemCommand(int32_t tag, bool pointGiven);
  // Aligning with the modes of the align dialog (0 … 7 each).
  void AlignSelected(int32_t verticalMode, int32_t horizontalMode, int32_t distance,
                     bool byReference);
  // Mirrors all or the selected items.
  void MirrorItems(bool horizontal, bool selectedOnly);
  void ToggleAxes();
  void ToggleCenters();
  void ToggleGrid();
  void ToggleSnap();
  // Gives a new item the editor's default drawing parameters.
  void ApplyDefaultParams(TGraphItem* item);

  // --- Clipboard and files ---
  // The private clipboard block of the selected items; empty when none.
  QByteArray CopyBlock();
  void Copy();
  void Cut();
  // True when something was pasted (selected, in front).
  bool PasteFromClipboard();
  void Paste();
  // Paste with the group's top-left corner at the pop-up point.
  void PasteAtPopupPoint();
  // Adds the picture file's items (selected, in front); false when it could
  // not be read.
  bool LoadFile(const QString& fileName);
  // Writes the picture's items as a text picture file; false on a failed
  // write (the old file is then kept).
  bool SaveFile(const QString& fileName, bool indents, uint32_t programVersion);
  // The picture file's text into a stream.
  bool WritePictureFileText(TBaseIO* stream, bool indents, uint32_t programVersion);

  // The first selected item (null when none).
  TGraphItem* SelectedItem() const;
  int32_t SelectedCount() const;
  // The item under a work-area pixel.
  TGraphItem* ItemAt(int32_t x, int32_t y) const;
  // Deletes an item of the picture (the align reference goes with it).
  void DeleteItem(TGraphItem* item);

 private:
  struct TSavedTransform {
    int32_t MainX = 0;
    int32_t MainY = 0;
    double RotAngle = 0;
    double ScaleFactor = 1;
    bool Selected = false;
  };
  struct THandleDrag {
    TGraphItem* Item = nullptr;
    TPoint Start;
    TPoint Point;
    int32_t Handle = 0;
  };

  void Changed();  // repaint all, controls
  void HideMarks();
  TERect MarksRect() const;
  TERect FeedbackRect() const;
  void InvalidateFeedback(const TERect& before);
  void ReplacePicture(TGraphContainer* picture);
  // False (the picture and the history unchanged) when the snapshot
  // cannot be read.
  bool RestoreSnapshot(const TPictureSnapshot* snapshot);
  void KeepAsLastGood(const TPictureSnapshot& snapshot);
  void FreeDragArrays();
  void StartItem(int32_t kind, Qt::MouseButton button, int32_t px, int32_t py);
  void SelectorDown(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, int32_t x,
                    int32_t y);
  void HandleDragMove(int32_t x, int32_t y);
  void RubberBandMove(int32_t x, int32_t y);
  void MoveResizeMove(int32_t x, int32_t y);
  void FinishHandleDrag(int32_t x, int32_t y);
  TPoint HandlePointFor(const THandleDrag& drag, int32_t x, int32_t y) const;
  void PolyMouseDown(Qt::MouseButton button, int32_t x, int32_t y);
  void PolyMouseMove(int32_t x, int32_t y);
  void PolyFinish();
  void LeaveTool();
  bool EditItem(TGraphItem* item);
  bool DrawingTool() const { return Tool != toolSelect && Tool != toolZoom; }

  TSavedTransform saved_;
  // The last recorded state that reads back (null while there is none).
  std::unique_ptr<TPictureSnapshot> lastGood_;
  bool closed_ = false;
  std::vector<std::unique_ptr<TGraphItem>> dragCopies_;
  std::vector<TGraphItem*> dragItems_;
  std::vector<THandleDrag> handles_;
  bool moveFeedback_ = false;    // outlines of the moved or resized items
  bool bandShown_ = false;       // the rubber band between anchor and (LastX, LastY)
  bool polyRubber_ = false;      // the polygon's segment to (AnchorX, AnchorY)
  QString dragStatus_;           // panel 3 during handle dragging and polygon drawing
  bool dragStatusSet_ = false;
};

/*
 * Runs the editing of one picture: it draws the picture with its grid and marks, keeps the undo
 * history, and handles zoom and scrolling. An edit changes the items in Picture, takes a snapshot
 * through RecordUndoStep, refreshes SelRect and ends in Changed, which has the host repaint.
 * SelRect is in view pixels, so it has to be recomputed when items, zoom or work area change.
 * Undo, redo and a refused edit go through ReplacePicture, which deletes the old picture, so item
 * pointers don't survive them. The constructor neutralizes the picture's position, angle and
 * scale, and Close puts them back.
 */
#include "picture_editor/pic_edit_core.h"

#include <QImage>
#include <QPainter>
#include <QRect>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "foundation/double_text.h"
#include "foundation/gdi_canvas.h"
#include "foundation/geometry_helpers.h"
#include "foundation/placeholders.h"
#include "foundation/selection_frames.h"
#include "foundation/system_colors.h"
#include "foundation/text_helpers.h"
#include "pictures/graph_container.h"
#include "pictures/graph_poly.h"
#include "scheme_files/picture_snapshot.h"

TPicEditHost::~TPicEditHost() = default;

// The default is a null image, which PasteFromClipboard treats as nothing to paste.
QImage TPicEditHost::ClipboardImage() { return QImage(); }

TPicEditCore::TPicEditCore(TPicEditHost* host, TGraphContainer** pictureRef,
                           TGraphContainer* picture, int32_t level, TPicEditCore* parent,
                           TBlock* dummyBlock, const TPicEditSettings& settings)
    : Host(host), Parent(parent), Picture(picture), PictureRef(pictureRef),
      DummyBlock(dummyBlock), Level(level), Settings(settings) {
  // Stands in for a missing host, so the other methods can call Host without testing it. It is
  // shared by the cores created without one.
  static TPicEditHost noHost;
  if (!Host) Host = &noHost;
  // A nested editor takes the parent's current settings instead of those passed in, with the
  // capacity read from the parent's live history.
  if (Parent) {
    Settings = Parent->Settings;
    Settings.UndoCapacity = Parent->Undo.GetCapacity();
  }
  Undo.SetCapacity(Settings.UndoCapacity);
  // The picture is edited in its own coordinates, so its placement in the enclosing picture is put
  // aside until Close. This must happen before the first snapshot, which would otherwise hold the
  // old placement.
  saved_.MainX = Picture->MainX;
  saved_.MainY = Picture->MainY;
  saved_.RotAngle = Picture->RotAngle;
  saved_.ScaleFactor = Picture->ScaleFactor;
  saved_.Selected = Picture->Selected;
  Picture->MainX = 0;
  Picture->MainY = 0;
  Picture->RotAngle = 0;
  Picture->ScaleFactor = 1;
  // The first snapshot is the state that undoing the first edit returns to.
  PushSnapshot();
}

TPicEditCore::~TPicEditCore() { Close(); }

// A nested editor hands its view settings up the chain, and only the outermost one stores the
// window placement and writes the file.
void TPicEditCore::SaveSettings(TAppIniFile& ini) {
  if (Parent) {
    Parent->Settings.CopyViewFrom(Settings);
    Parent->SaveSettings(ini);
    return;
  }
  try {
    Host->WindowPlacement(Settings.Left, Settings.Top, Settings.Width, Settings.Height,
                          Settings.Maximized);
    Settings.UndoCapacity = Undo.GetCapacity();
    Settings.Save(ini);
  } catch (...) {
  }
}

// May be called directly and again by the destructor; the second call does nothing. The picture
// must still exist, because its saved placement is written back into it.
void TPicEditCore::Close() {
  if (closed_) return;
  closed_ = true;
  FreeDragArrays();
  if (Parent) Parent->Settings.CopyViewFrom(Settings);
  Picture->ClearSelection();
  Picture->MainX = saved_.MainX;
  Picture->MainY = saved_.MainY;
  Picture->RotAngle = saved_.RotAngle;
  Picture->ScaleFactor = saved_.ScaleFactor;
  Picture->Selected = saved_.Selected;
  Undo.Discard();
  CurrentItem = nullptr;
}

// --- Drawing ---

void TPicEditCore::Paint(TCanvas& canvas, const QRect& clip) {
  const TGraphView view = View.EditorView();
  canvas.SetPenMode(pmCopy);
  canvas.SetBrush(Settings.BackgroundColor);
  // QRect's right and bottom are inclusive, hence the + 1: a clip of width 100 starting at 0 has
  // its right edge at 99.
  canvas.FillRect(clip.left(), clip.top(), clip.right() + 1, clip.bottom() + 1);
  canvas.SetPen(0, 0, 1);
  Picture->Draw(canvas, view, nullptr);
  if (Settings.ShowCenters) {
    canvas.SetPen(Settings.CenterColor, 0, 1);
    canvas.SetClearBrush();
    Picture->DrawMarks(canvas, view, 0);
  }
  const int32_t ox = View.OriginX;
  const int32_t oy = View.OriginY;
  if (Settings.ShowAxes) {
    canvas.SetPen(Settings.AxesColor, 1, 1);
    canvas.MoveTo(0, oy);
    canvas.LineTo(View.DrawWidth, oy);
    canvas.MoveTo(ox, 0);
    canvas.LineTo(ox, View.DrawHeight);
    canvas.SetPen(Settings.AxesColor, 0, 1);
    canvas.MoveTo(ox - 5, oy);
    canvas.LineTo(ox + 4, oy);
    canvas.MoveTo(ox, oy - 5);
    canvas.LineTo(ox, oy + 4);
  }
  // Grid steps in pixels. Steps that aren't positive skip the grid, which also keeps the divisions
  // below from dividing by zero.
  const double sx = Settings.GridDx * View.Zoom;
  const double sy = Settings.GridDy * View.Zoom;
  if (Settings.ShowGrid && sx > 0 && sy > 0) {
    // Dots never closer than 5 pixels; only those inside the damaged part.
    // Columns and rows are counted from the origin, so a partial repaint
    // sets the same dots as a whole one.
    const int32_t kx = sx < 5 ? int32_t(std::ceil(5 / sx)) : 1;
    // With a step of 2 pixels this is ceil(5 / 2) = 3, so every third row is drawn and the dots
    // are 6 pixels apart.
    const int32_t ky = sy < 5 ? int32_t(std::ceil(5 / sy)) : 1;
    // Gives the last multiple of k at or before the start of the clip, less one step of reserve.
    // From 100 with origin 0, step 2 and k 3, i is 49 and becomes 48. The double remainder makes
    // negative indexes round down too: −4 becomes −6.
    auto firstIndex = [](double from, int32_t origin, double step, int32_t k) {
      int64_t i = int64_t((from - origin) / step) - 1;
      i -= ((i % k) + k) % k;
      return i;
    };
    std::vector<QPoint> dots;
    for (int64_t j = firstIndex(clip.top(), oy, sy, ky); oy + j * sy <= clip.bottom(); j += ky) {
      // Computed from the index and not by adding steps, so rounding errors don't pile up across
      // the grid.
      const int32_t y = oy + TruncateToInt32(j * Settings.GridDy * View.Zoom);
      // The starting index may lie before the clip, so leading rows outside it are skipped.
      if (y < clip.top()) continue;
      for (int64_t i = firstIndex(clip.left(), ox, sx, kx); ox + i * sx <= clip.right();
           i += kx) {
        const int32_t x = ox + TruncateToInt32(i * Settings.GridDx * View.Zoom);
        if (x >= clip.left()) dots.emplace_back(x, y);
      }
    }
    QPainter* painter = canvas.Painter();
    // The pen is set directly on the painter, past the canvas, so the painter's state is saved and
    // restored around it.
    painter->save();
    painter->setPen(ResolveColorRef(Settings.GridColor));
    painter->drawPoints(dots.data(), int(dots.size()));
    painter->restore();
  }
  PaintOverlay(canvas);
}

void TPicEditCore::PaintOverlay(TCanvas& canvas) {
  const TGraphView view = View.EditorView();
  // Kept because the polygon preview switches the pen mode; it is restored at the end.
  const TPenMode mode = canvas.PenMode();
  if (MarksShown && !SelRect.IsEmpty()) {
    DrawResizeHandles(*canvas.Painter(), SelRect, GripSize);
    for (TGraphItem* item = Picture->First; item; item = item->Next)
      if (item->Selected) item->DrawSelection(canvas, view);
  }
  if (bandShown_) DrawRubberBandRect(*canvas.Painter(), AnchorX, AnchorY, LastX, LastY);
  if (moveFeedback_) Picture->DrawSelectedOutlines(canvas, view, Settings.ShowCenters);
  for (const THandleDrag& drag : handles_) {
    // The call gets local copies, so whatever it does with them leaves the stored drag unchanged.
    TPoint start = drag.Start;
    int32_t handle = drag.Handle;
    drag.Item->TrackHandle(2, &canvas, drag.Point, view, start, handle, nullptr);
  }
  if (polyRubber_)
    if (TGraphItem* poly = SelectedItem(); poly && IsPolygonKind(poly)) {
      // Cloned without a container, so the preview with its extra point never enters the picture
      // and is freed here.
      std::unique_ptr<TGraphItem> copy(poly->Clone(nullptr));
      // During polygon drawing the anchor is in picture units, whereas the rubber band above uses
      // it in view pixels.
      static_cast<TGraphPoly*>(copy.get())->Points.push_back(TPoint{AnchorX, AnchorY});
      canvas.SetPenMode(pmNot);
      canvas.SetPen(0, 0, 1);
      canvas.SetClearBrush();
      copy->DrawOutline(canvas, view, false, 0);
    }
  canvas.SetPenMode(mode);
}

// Rebuilds the rectangle from scratch; it stays empty when nothing is selected. Marks, grips and
// scrolling to the selection rely on it.
void TPicEditCore::UpdateSelRect() {
  SelRect = TERect();
  const TGraphView view = View.EditorView();
  for (TGraphItem* item = Picture->First; item; item = item->Next)
    if (item->Selected) SelRect.Union(item->GetRect(view));
}

TPicEditStatus TPicEditCore::Status() const {
  TPicEditStatus status;
  status.SelectedCount = SelectedCount();
  if (status.SelectedCount > 0) {
    // Taken in the plain view, so the status shows picture units and doesn't change with the zoom,
    // unlike SelRect.
    const TERect r = Picture->SelectedRect(PlainGraphView());
    status.Position = QStringLiteral("%1,%2").arg(r.Left).arg(r.Top);
    status.Size = SizeToText(r.Width, r.Height);
    if (status.SelectedCount == 1)
      status.Text = SelectedItem()->GetStatusText();
    else
      status.Text = QString::fromStdString(
          InsertNumberUtf8(MultiSelStatusText.toStdString().c_str(), status.SelectedCount));
  }
  // Comes last so that the text of a running drag replaces the one chosen above.
  if (dragStatusSet_) status.Text = dragStatus_;
  return status;
}

TPicEditCommandState TPicEditCore::CommandState() {
  TPicEditCommandState state;
  const int32_t n = SelectedCount();
  state.GoParent = Picture->Owner != nullptr;
  state.CanUndo = Undo.CanUndo();
  state.CanRedo = Undo.CanRedo();
  state.HasSelection = n > 0;
  state.CanAlign = n > 1;
  // The count is tested first, because there may be no selected item to ask for its kind.
  state.CanExtract = n == 1 && SelectedItem()->GetKind() == gkContainer;
  state.CanMirror = Picture->First != nullptr;
  state.CanPaste = !Host->ClipboardPictureBlock().isEmpty() || Host->ClipboardHasImage();
  state.ZoomButton = View.Zoom < 5;
  // A zoom that matches no listed percentage leaves CheckedZoom at its default.
  for (int32_t percent : TPicEditView::ZoomList)
    if (View.Zoom == percent / 100.0) state.CheckedZoom = percent;
  state.Tool = Tool;
  state.ShowAxes = Settings.ShowAxes;
  state.ShowCenters = Settings.ShowCenters;
  state.ShowGrid = Settings.ShowGrid;
  state.SnapToGrid = Settings.SnapToGrid;
  return state;
}

// --- Undo history ---

void TPicEditCore::PushSnapshot() {
  // Used for the starting state: unlike RecordUndoStep, it refuses nothing and doesn't mark the
  // picture as modified.
  std::unique_ptr<TPictureSnapshot> snapshot = MakePictureSnapshot(Picture);
  if (!snapshot) {
    // Without a snapshot of the current state the older ones can't be continued, so the history is
    // dropped.
    Undo.Discard();
    return;
  }
  // A snapshot counts as good only after it has been read back. This has to come before the push,
  // which moves the snapshot away.
  if (std::unique_ptr<TGraphContainer> back(ReadPictureSnapshot(*snapshot)); back)
    KeepAsLastGood(*snapshot);
  Undo.Push(std::move(snapshot));
}

void TPicEditCore::KeepAsLastGood(const TPictureSnapshot& snapshot) {
  // Holds its own copy, because the history takes over the snapshot itself.
  lastGood_ = std::make_unique<TPictureSnapshot>(snapshot);
}

// Records the state after an edit. If the snapshot can't be read back, the last good state
// replaces the picture and the result is false; item pointers held by the caller are then invalid.
// Without a last good state, an unreadable snapshot is still pushed but not kept as good.
bool TPicEditCore::RecordUndoStep() {
  std::unique_ptr<TPictureSnapshot> snapshot = MakePictureSnapshot(Picture);
  std::unique_ptr<TGraphContainer> back(snapshot ? ReadPictureSnapshot(*snapshot) : nullptr);
  if (snapshot && !back && lastGood_) {
    // Refused: the state before the edit comes back.
    std::vector<bool> marks;
    for (TGraphItem* item = Picture->First; item; item = item->Next)
      marks.push_back(item->Selected);
    TGraphContainer* before = ReadPictureSnapshot(*lastGood_);
    if (before) {
      size_t i = 0;
      // Selection marks are carried over by position in the list; items beyond the saved marks
      // stay unselected.
      for (TGraphItem* item = before->First; item; item = item->Next, ++i)
        item->Selected = i < marks.size() && marks[i];
      ReplacePicture(before);
      return false;
    }
  }
  // Noted first, since the trial copy is released before the history is touched.
  const bool readable = back != nullptr;
  back.reset();
  if (!snapshot) {
    Undo.Discard();
  } else {
    if (readable) KeepAsLastGood(*snapshot);
    Undo.Push(std::move(snapshot));
  }
  FitWorkArea();
  Modified = true;
  return true;
}

bool TPicEditCore::RestoreSnapshot(const TPictureSnapshot* snapshot) {
  // A null or unreadable snapshot leaves the picture as it is, and the caller then moves the
  // history back.
  TGraphContainer* picture = snapshot ? ReadPictureSnapshot(*snapshot) : nullptr;
  if (!picture) {
    Host->ControlsChanged();
    return false;
  }
  KeepAsLastGood(*snapshot);
  ReplacePicture(picture);
  return true;
}

// Takes ownership of the new picture and deletes the old one with its items.
void TPicEditCore::ReplacePicture(TGraphContainer* picture) {
  // The drag lists point to items of the old picture, so they are emptied before it is deleted.
  FreeDragArrays();
  TGraphContainer* old = Picture;
  // A nested picture keeps its place in the enclosing picture's list.
  picture->SwapPlaces(old);
  picture->Selected = old->Selected;
  delete old;
  Picture = picture;
  Picture->BindVariables(nullptr);
  // Tells the holder of the picture, such as the caller of a nested editor, where the new object
  // is.
  if (PictureRef) *PictureRef = Picture;
  CurrentItem = nullptr;
  UpdateSelRect();
  Changed();
}

bool TPicEditCore::UndoStep() {
  if (!Undo.CanUndo()) return false;
  if (RestoreSnapshot(Undo.Undo())) return true;
  // The history stays as it was: the current state is still the newer one.
  Undo.Redo();
  Host->ControlsChanged();
  return false;
}

bool TPicEditCore::RedoStep() {
  if (!Undo.CanRedo()) return false;
  if (RestoreSnapshot(Undo.Redo())) return true;
  // Steps the history back again, since the picture still shows the older state.
  Undo.Undo();
  Host->ControlsChanged();
  return false;
}

void TPicEditCore::SetUndoCapacity(int32_t capacity) {
  Undo.SetCapacity(capacity);
  Settings.UndoCapacity = capacity;
  Host->ControlsChanged();
}

// --- Zoom and scrolling ---

bool TPicEditCore::SetZoom(double percent, int32_t anchorX, int32_t anchorY) {
  if (!View.SetZoom(percent, anchorX, anchorY, SelRect)) {
    // After a refused zoom the text is taken from the view again, so a rejected entry doesn't stay
    // in the field.
    ZoomText = View.ZoomText();
    Host->ControlsChanged();
    return false;
  }
  // Rounded to three decimals: a zoom of 0.3333333 is shown as 33.333 percent.
  ZoomText = PercentText(std::round(View.Zoom * 100 * 1000) / 1000);
  UpdateSelRect();
  Host->ViewChanged();
  Changed();
  return true;
}

void TPicEditCore::ApplyZoomText(const QString& text, int32_t anchorX, int32_t anchorY) {
  SetZoom(TPicEditView::ZoomTextPercent(text), anchorX, anchorY);
}

void TPicEditCore::ZoomIn() {
  // Steps from the shown text, not from View.Zoom. A result of 0 means there is no listed zoom to
  // go to.
  if (const int32_t percent = TPicEditView::NextListedZoom(ZoomText, true))
    SetZoom(percent, -1, -1);
}

void TPicEditCore::ZoomOut() {
  if (const int32_t percent = TPicEditView::NextListedZoom(ZoomText, false))
    SetZoom(percent, -1, -1);
}

void TPicEditCore::ZoomAtMouse(double percent) {
  int32_t ax = 0;
  int32_t ay = 0;
  View.ZoomAtMouseAnchor(percent, LastX, LastY, ax, ay);
  // Raising negative anchors to 0 keeps them apart from the −1 that ZoomIn and ZoomOut pass.
  SetZoom(percent, std::max(0, ax), std::max(0, ay));
}

void TPicEditCore::WheelZoom(bool up, int32_t step) {
  ZoomAtMouse(View.WheelZoomPercent(up, step));
}

void TPicEditCore::FitWorkArea() {
  if (!View.FitWorkArea(Picture)) return;
  // The work area affects where items lie in view pixels, so SelRect is refreshed before the
  // repaint.
  UpdateSelRect();
  Host->ViewChanged();
  Host->InvalidateAll();
}

void TPicEditCore::SetAreaSize(int32_t width, int32_t height) {
  if (width == View.AreaWidth && height == View.AreaHeight) return;
  View.SetAreaSize(width, height, Picture);
  UpdateSelRect();
  Host->ViewChanged();
  Changed();
}

void TPicEditCore::ScrollToSelection() {
  if (SelectedCount() == 0) return;
  View.ScrollToRect(SelRect);
  Host->ViewChanged();
}

// --- Helpers ---

void TPicEditCore::Changed() {
  Host->InvalidateAll();
  Host->ControlsChanged();
}

namespace {

// The rectangle grown by `margin` on every side, held to the int32 range.
TERect GrownRect(const TERect& r, int32_t margin) {
  // Worked out in 64 bits, since adding the margin near the edge of the int32 range would
  // overflow.
  const int64_t left = int64_t(r.Left) - margin;
  const int64_t top = int64_t(r.Top) - margin;
  const int32_t l = TERect::Saturated(left);
  const int32_t t = TERect::Saturated(top);
  // The width is measured from the clamped left edge, so the right edge stays correct when the
  // left one was cut. Left 10, Width 20 and margin 5 give left 5 and width 30.
  return TERect(l, t, TERect::Saturated(int64_t(r.Left) + r.Width + margin - l),
                TERect::Saturated(int64_t(r.Top) + r.Height + margin - t));
}

}  // namespace

TERect TPicEditCore::MarksRect() const {
  if (SelRect.IsEmpty()) return SelRect;
  // The margin covers the grips, which reach beyond the selection: with a GripSize of 6 it is 16
  // pixels.
  return GrownRect(SelRect, 2 * GripSize + 4);
}

// Where the drag feedback lies now (empty: none; a null-sized rectangle
// at (−1, −1) with width −2 means "unknown, everything").
TERect TPicEditCore::FeedbackRect() const {
  TERect r;
  const TGraphView view = View.EditorView();
  if (bandShown_) {
    // The band may be pulled in any direction, so its corner is the smaller coordinate and its
    // size the absolute difference.
    r.Union(TERect(std::min(AnchorX, LastX), std::min(AnchorY, LastY),
                   std::abs(AnchorX - LastX), std::abs(AnchorY - LastY)));
  }
  if (moveFeedback_) r.Union(Picture->SelectedRect(view));
  for (const THandleDrag& drag : handles_) {
    r.Union(drag.Item->GetRect(view));
    r.IncludePoint(drag.Start);
    r.IncludePoint(drag.Point);
  }
  if (polyRubber_) {
    r.Union(SelRect);
    // The anchor is in picture units here and has to be mapped to view pixels before it joins the
    // rectangle.
    r.IncludePoint(view.Map(TPoint{AnchorX, AnchorY}));
  }
  if (r.IsEmpty()) return r;
  return GrownRect(r, 24);
}

// The argument is the feedback rectangle from before the change. Joined with the present one, it
// covers both the traces to erase and the new drawing.
void TPicEditCore::InvalidateFeedback(const TERect& before) {
  for (const THandleDrag& drag : handles_)
    if (drag.Item->GetKind() == gkContainer) {
      // A turned nested picture's outline may reach beyond its rectangle.
      Host->InvalidateAll();
      return;
    }
  TERect r = before;
  r.Union(FeedbackRect());
  if (!r.IsEmpty()) Host->InvalidateRect(r);
}

void TPicEditCore::HideMarks() {
  if (!MarksShown) return;
  MarksShown = false;
  // SelRect is still set while the marks are hidden, so MarksRect gives the area to clean.
  Host->InvalidateRect(MarksRect());
}

void TPicEditCore::FreeDragArrays() {
  dragCopies_.clear();
  dragItems_.clear();
  handles_.clear();
  moveFeedback_ = false;
}

// Null when nothing is selected, so callers test the result or the count first.
TGraphItem* TPicEditCore::SelectedItem() const { return Picture->NextSelected(nullptr); }

int32_t TPicEditCore::SelectedCount() const { return Picture->SelectedCount(); }

TGraphItem* TPicEditCore::ItemAt(int32_t x, int32_t y) const {
  return Picture->FindItemAt(TPoint{x, y}, View.EditorView());
}

// Takes view pixels, the units of SelRect, and uses the same GripSize that PaintOverlay draws
// with.
int32_t TPicEditCore::GripAt(int32_t x, int32_t y) const {
  return HitTestResizeHandles(TPoint{x, y}, SelRect, GripSize);
}

// Clears CurrentItem and the item's entries in dragItems_ before deleting it, so they don't keep a
// dangling pointer. SelRect and the undo step are left to the caller, which may delete several
// items in one step.
void TPicEditCore::DeleteItem(TGraphItem* item) {
  if (!item) return;
  if (item == CurrentItem) CurrentItem = nullptr;
  dragItems_.erase(std::remove(dragItems_.begin(), dragItems_.end(), item), dragItems_.end());
  delete item;
}

// Accepts null and returns false for it, so a missing selection needs no separate test.
bool IsPolygonKind(TGraphItem* item) {
  return item && (item->GetKind() == gkPolygon || item->GetKind() == gkPolyline);
}

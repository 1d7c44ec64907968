// The picture editor's commands on the selection and the view.

#include <vector>

#include "foundation/geometry_helpers.h"
#include "pictures/align_distribute.h"
#include "pictures/graph_container.h"
#include "picture_editor/pic_edit_core.h"
#include "pictures/picture_item_order.h"

// Only the area of the old marks is repainted, so their rectangle is taken before SelRect is
// emptied.
void TPicEditCore::ClearSelection() {
  const TERect oldMarks = MarksRect();
  Picture->ClearSelection();
  SelRect = TERect();
  Host->InvalidateRect(oldMarks);
}

void TPicEditCore::SelectAll() {
  for (TGraphItem* item = Picture->First; item; item = item->Next) item->Selected = true;
  // With no current item, AlignSelected passes no reference item after a select-all.
  CurrentItem = nullptr;
  SelRect = Picture->GetRect(View.EditorView());
  MarksShown = true;
  Changed();
}

// Only moves the items; refreshing SelRect and recording the undo step are left to the caller. The
// distances are 64-bit because the difference of two int32 coordinates may not fit into 32 bits.
void TPicEditCore::MoveSelected(int64_t dx, int64_t dy) {
  for (TGraphItem* item = Picture->First; item; item = item->Next)
    if (item->Selected) item->MoveBy(dx, dy);
}

void TPicEditCore::DeleteSelected() {
  // The items are collected first, because deleting one during the walk would lose its Next
  // pointer.
  std::vector<TGraphItem*> items;
  for (TGraphItem* item = Picture->First; item; item = item->Next)
    if (item->Selected) items.push_back(item);
  if (items.empty()) return;
  for (TGraphItem* item : items) DeleteItem(item);
  // Recording may swap in another picture, so SelRect is computed afterwards from whatever Picture
  // then holds.
  RecordUndoStep();
  UpdateSelRect();
  Changed();
  Host->SetGripCursor(0);
}

void TPicEditCore::Duplicate() {
  // A grid step below 1 is replaced by 10, so that the copy doesn't land exactly on its source.
  const int32_t a = Settings.GridDx < 1 ? 10 : Settings.GridDx;
  const int32_t b = Settings.GridDy < 1 ? 10 : Settings.GridDy;
  // The copies join the same list and are selected, so a walk that cloned as it went could meet
  // them again.
  std::vector<TGraphItem*> items;
  for (TGraphItem* item = Picture->First; item; item = item->Next)
    if (item->Selected) items.push_back(item);
  if (items.empty()) return;
  for (TGraphItem* item : items) {
    item->Selected = false;
    TGraphItem* copy = item->Clone(Picture);
    copy->MoveBy(a, b);
    copy->Selected = true;
    copy->ClearTranslId();
  }
  UpdateSelRect();
  RecordUndoStep();
  Changed();
}

namespace {

// Shared path of the four order commands. The command returns false when there is nothing to
// record, and then no undo step is made.
void PicEditOrderCommand(TPicEditCore& core, bool (*command)(TGraphContainer*)) {
  if (!command(core.Picture)) return;
  core.RecordUndoStep();
  core.UpdateSelRect();
  core.Host->InvalidateAll();
  core.Host->ControlsChanged();
}

}  // namespace

void TPicEditCore::BringToFront() { PicEditOrderCommand(*this, BringSelectedToFront); }
void TPicEditCore::SendToBack() { PicEditOrderCommand(*this, SendSelectedToBack); }
void TPicEditCore::StepBack() { PicEditOrderCommand(*this, StepSelectedBack); }
void TPicEditCore::StepForward() { PicEditOrderCommand(*this, StepSelectedForward); }

// Replaces the selected items with a nested picture that holds clones of them. The nested origin
// goes to the middle of the selection, and the clones are moved back by the same amount, so they
// stay where they were.
void TPicEditCore::ToContainer() {
  if (SelectedCount() == 0) return;
  std::vector<TGraphItem*> items;
  for (TGraphItem* item = Picture->First; item; item = item->Next)
    if (item->Selected) items.push_back(item);
  auto* nested = new TGraphContainer(Picture);
  // SelRect is in view pixels, so origin and zoom are taken out: Left 300, Width 100, OriginX 250
  // and zoom 2 give (300 + 50 − 250) / 2 = 50.
  const double zoom = View.Zoom;
  // In 64 bits: a rectangle of far-apart items reaches the int32 range.
  nested->MainX = TruncateToInt32(
      double(int64_t(SelRect.Left) + SelRect.Width / 2 - View.OriginX) / zoom);
  nested->MainY = TruncateToInt32(
      double(int64_t(SelRect.Top) + SelRect.Height / 2 - View.OriginY) / zoom);
  for (TGraphItem* item : items) {
    TGraphItem* copy = item->Clone(nested);
    copy->MoveBy(-int64_t{nested->MainX}, -int64_t{nested->MainY});
    copy->ClearTranslId();
  }
  // The sources can go only now that they have been cloned.
  for (TGraphItem* item : items) DeleteItem(item);
  nested->Selected = true;
  UpdateSelRect();
  RecordUndoStep();
  Changed();
}

void TPicEditCore::FromContainer() {
  TGraphItem* item = SelectedItem();
  // The count is tested first, so a null item from an empty selection is never dereferenced.
  if (SelectedCount() != 1 || item->GetKind() != gkContainer) return;
  auto* nested = static_cast<TGraphContainer*>(item);
  if (nested->RotAngle != 0 &&
      !Host->AskYesNo("GraphContainerRotated_Extract",
                      u"Выбранная система координат повернута, извлечение невозможно. "
                      u"Желаете установить нулевой угол и извлечь элементы?"))
    return;
  // Agreeing resets nothing on the container itself. The clones below take over its offset alone,
  // so its angle and scale vanish with it.
  if (nested->ScaleFactor != 1 &&
      !Host->AskYesNo("GraphContainerScaled_Extract",
                      u"Выбранная система координат смасштабирована, извлечение невозможно. "
                      u"Желаете установить исходный размер и извлечь элементы?"))
    return;
  for (TGraphItem* inner = nested->First; inner; inner = inner->Next) {
    TGraphItem* copy = inner->Clone(Picture);
    copy->MoveBy(nested->MainX, nested->MainY);
    copy->Selected = true;
    copy->ClearTranslId();
  }
  // Deleted after the loop, which still walks the container's own items.
  DeleteItem(nested);
  UpdateSelRect();
  RecordUndoStep();
  Changed();
}

// A cancelled dialog leaves without an undo step. A single item that has lost its shape through
// the dialog is deleted within the same step.
void TPicEditCore::Properties() {
  const int32_t n = SelectedCount();
  if (n == 0) return;
  if (n == 1) {
    TGraphItem* item = SelectedItem();
    if (!item->ShowPropertiesDialog(Host->Window())) return;
    if (!item->IsValid()) DeleteItem(item);
  } else if (!Host->EditGroupParams()) {
    return;
  }
  RecordUndoStep();
  UpdateSelRect();
  Changed();
}

void TPicEditCore::ItemCommand(int32_t tag, bool pointGiven) {
  TGraphItem* item = SelectedItem();
  if (!item || SelectedCount() != 1) return;
  bool changed = false;
  if (tag == -1 && item->GetKind() == gkContainer) {
    auto* nested = static_cast<TGraphContainer*>(item);
    // The nested editor may replace the container object, for instance on undo. The pointer passed
    // here is kept up to date, and CurrentItem and item follow it.
    TGraphContainer* ref = nested;
    changed = Host->EditNestedPicture(nested, &ref);
    if (CurrentItem == nested) CurrentItem = ref;
    item = ref;
  } else {
    const TPoint p = pointGiven ? View.PicturePoint(LastX, LastY) : TPoint{0, 0};
    bool own = false;
    changed = item->MenuCommand(Host->Window(), 2, tag, pointGiven, p.x, p.y, nullptr, own);
  }
  if (changed) {
    // Kept in a variable, because the item may already be deleted when the result is needed below.
    const bool valid = item->IsValid();
    if (!valid) DeleteItem(item);
    // A refused step brings the picture back: `item` is gone then.
    const bool kept = RecordUndoStep();
    // "Continue from this point" of a polygon goes on drawing.
    if (kept && valid && tag == 3 && IsPolygonKind(item)) EnterPolygonDrawing(item);
  }
  UpdateSelRect();
  Changed();
}

// Aligns or distributes the selected items through two callbacks that hide the item type. Axis 1
// is horizontal and the other one vertical.
void TPicEditCore::AlignSelected(int32_t verticalMode, int32_t horizontalMode, int32_t distance,
                                 bool byReference) {
  if (SelectedCount() < 2 || (verticalMode == 0 && horizontalMode == 0)) return;
  // An item without a shape (a line of one point) has no place to align to.
  std::vector<void*> objects;
  for (TGraphItem* item = Picture->First; item; item = item->Next)
    if (item->Selected && item->IsValid()) objects.push_back(item);
  if (objects.size() < 2) return;
  const TAlignExtent extent = [](void* object, uint8_t axis, int32_t& position, int32_t& size) {
    // Measured in the plain view, so positions and distances are in picture units whatever the
    // zoom.
    const TERect r = static_cast<TGraphItem*>(object)->GetRect(PlainGraphView());
    position = axis == 1 ? r.Left : r.Top;
    size = axis == 1 ? r.Width : r.Height;
  };
  const TAlignMove move = [](void* object, uint8_t axis, int32_t delta) {
    static_cast<TGraphItem*>(object)->MoveBy(axis == 1 ? delta : 0, axis == 1 ? 0 : delta);
  };
  TAlignSettings settings;
  settings.VerticalMode = verticalMode;
  settings.HorizontalMode = horizontalMode;
  settings.Distance = distance;
  settings.ByReference = byReference;
  // A current item that is no longer selected can't serve as the reference.
  TGraphItem* lastSelected = CurrentItem && CurrentItem->Selected ? CurrentItem : nullptr;
  ApplyAlignSettings(objects, lastSelected, settings, move, extent);
  RecordUndoStep();
  UpdateSelRect();
  Changed();
}

void TPicEditCore::MirrorItems(bool horizontal, bool selectedOnly) {
  // When nothing was flipped, no undo step is recorded.
  if (!Picture->FlipContent(nullptr, horizontal, selectedOnly)) return;
  RecordUndoStep();
  UpdateSelRect();
  Changed();
}

void TPicEditCore::ToggleAxes() {
  Settings.ShowAxes = !Settings.ShowAxes;
  Changed();
}

void TPicEditCore::ToggleCenters() {
  Settings.ShowCenters = !Settings.ShowCenters;
  Changed();
}

void TPicEditCore::ToggleGrid() {
  Settings.ShowGrid = !Settings.ShowGrid;
  Changed();
}

// Snapping changes nothing that is drawn, so the controls are updated without a repaint.
void TPicEditCore::ToggleSnap() {
  Settings.SnapToGrid = !Settings.SnapToGrid;
  Host->ControlsChanged();
}

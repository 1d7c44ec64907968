// The scheme window brings objects into view: a rectangle, a block (which
// then becomes the only selected object), and a block whose edited
// parameters moved it out of the workspace.

#include "editor/scroll_target.h"
#include "editor/ui/sys_win_form.h"
#include "execution/engine_host.h"
#include "interface_texts/message_boxes.h"
#include "scheme/block.h"
#include "scheme/macro_block.h"

namespace {

// The margin (scheme units, then pixels) by which a block's rectangle
// shrinks before it counts as outside.
constexpr int32_t kVisibleMargin = 5;

// Takes 5 off each side: (0, 0, 100, 40) becomes (5, 5, 90, 30). EnsureBlockVisible applies it
// first to a rectangle in scheme units and later to one in pixels.
TERect ShrunkBlockRect(const TERect& r) {
  return TERect(r.Left + kVisibleMargin, r.Top + kVisibleMargin, r.Width - 2 * kVisibleMargin,
                r.Height - 2 * kVisibleMargin);
}

}  // namespace

// The rectangle is in pixels at the current zoom, counted from the scheme's corner and not from
// the visible area, like ScrollX and ScrollY.
void TSysWinForm::ScrollToRect(const TERect& rect, bool fit, bool onlyIfHidden) {
  if (!System) return;
  TScrollView view;
  view.X = view_.ScrollX;
  view.Y = view_.ScrollY;
  view.Width = view_.ClientWidth;
  view.Height = view_.ClientHeight;
  view.MaxX = ScrollMaxX;
  view.MaxY = ScrollMaxY;
  if (fit && (rect.Width > view.Width || rect.Height > view.Height)) {
    // The zoom call gets only the right bottom corner, so the left top one goes through the drag
    // start fields, as if a frame had been dragged.
    DragStartX = rect.Left;
    DragStartY = rect.Top;
    zoomTool_.ZoomToRect(rect.Right(), rect.Bottom(), true, true);
    return;
  }
  int32_t x = 0, y = 0;
  if (!ScrollTargetFor(rect, view, onlyIfHidden, x, y)) return;
  SetScrollPos(x, y);
}

void TSysWinForm::ShowBlock(TBlock* block, bool onlyIfHidden) {
  if (!System || !block || block->Parent != System) return;
  const TERect r = block->GetDrawRect(0, 0, System->Zoom, false, false, false);
  ScrollToRect(r, false, onlyIfHidden);
  // In calculation mode the block is only scrolled to; the selection stays as it was.
  if (EngineHost()->CalcMode()) return;
  // Marks painted a second time vanish, so the old ones are painted over while their objects are
  // still selected.
  DrawSelectionMarks();
  System->DeselectAll();
  block->SetSelected(1);
  SelectionFrame = r;
  DrawSelectionMarks();
  UpdateControls(false);
}

bool TSysWinForm::EnsureBlockVisible(TBlock* block) {
  if (!System || !block || block->Parent != System) return false;
  if (block->Options & boHidden) return false;
  // Zoom 1.0 gives scheme units, the units of FieldWidth and FieldHeight.
  const TERect whole = block->GetDrawRect(0, 0, 1.0, false, false, false);
  const TERect inner = ShrunkBlockRect(whole);
  const bool inWorkspace = inner.Right() >= 1 && inner.Bottom() >= 1 &&
                           inner.Left < System->FieldWidth && inner.Top < System->FieldHeight;
  bool visible = true;
  if (!inWorkspace) {
    const int answer = MessageBoxByKey(
        "BlockIsOutOfWorkspace",
        u"После редактирования параметров блока он оказался за пределами рабочего поля "
        u"подсистемы. Вернуть его внутрь рабочего поля?",
        nullptr, 52);
    if (answer == 6) {
      // With a field 1000 wide, a block at 1200 that is 100 wide gets dx = 1000 - 1200 - 100 =
      // -300 and ends flush with the right edge; one at -150 gets dx = 150 and starts at 0.
      int32_t dx = 0, dy = 0;
      if (whole.Left >= System->FieldWidth) {
        dx = System->FieldWidth - whole.Left - whole.Width;
      } else if (whole.Right() <= 0) {
        dx = -whole.Left;
      }
      if (whole.Top >= System->FieldHeight) {
        dy = System->FieldHeight - whole.Top - whole.Height;
      } else if (whole.Bottom() <= 0) {
        dy = -whole.Top;
      }
      if (dx != 0 || dy != 0) {
        block->Moved(dx, dy, 0, 2);
        // A block just brought back is scrolled to without testing whether it already shows.
        visible = false;
      }
    }
  }
  if (visible) {
    const TERect shown(view_.ScrollX, view_.ScrollY, view_.ClientWidth, view_.ClientHeight);
    visible = ShrunkBlockRect(block->GetDrawRect(0, 0, System->Zoom, false, false, false))
                  .Intersects(shown);
  }
  if (visible) return false;
  // The rectangle is asked for again, as the block may have moved since the first one was taken.
  ScrollToRect(block->GetDrawRect(0, 0, System->Zoom, false, false, false), false, false);
  return true;
}

// The scheme window's scroll range and steps and its large-zoom viewport.

#include <QLabel>
#include <QScrollBar>

#include <algorithm>
#include <cmath>

#include "editor/scheme_window_host.h"
#include "editor/ui/sys_win_form.h"
#include "editor/ui/sys_win_viewport.h"
#include "editor/window_zoom.h"
#include "execution/engine_host.h"
#include "interface_texts/message_boxes.h"
#include "foundation/geometry_helpers.h"
#include "scheme/macro_block.h"
#include "scheme/workspace_zoom.h"

namespace {

// A scroll step not in pixels moves by the bars' small change.
constexpr int32_t kViewportSmallChange = 8;
constexpr int32_t kViewportAnswerYes = 6;
constexpr int kViewportQuestionFlags = 52;

}  // namespace

// In large zoom a step that is not in pixels counts 8 pixels: from ScrollX 100, a delta of 3 leads
// to 124, or to 120 if that is the limit. In normal zoom the bar's own single step is used, and a
// hidden bar means no scrolling. The inner max keeps the upper bound from falling below 0, which
// std::clamp does not allow.
void TSysWinViewport::ScrollByX(int32_t delta, bool inPixels) {
  if (form_.view_.LargeZoom) {
    const int32_t step = inPixels ? delta : delta * kViewportSmallChange;
    SetScrollX(std::clamp(form_.view_.ScrollX + step, 0, std::max(0, ScrollLimitX())));
  } else if (form_.LZ_HorzScrollBar->isVisible()) {
    const int32_t step = inPixels ? delta : delta * form_.LZ_HorzScrollBar->singleStep();
    form_.LZ_HorzScrollBar->setValue(std::clamp(form_.LZ_HorzScrollBar->value() + step, 0,
                                          form_.LZ_HorzScrollBar->maximum()));
  }
}

void TSysWinViewport::ScrollByY(int32_t delta, bool inPixels) {
  if (form_.view_.LargeZoom) {
    const int32_t step = inPixels ? delta : delta * kViewportSmallChange;
    SetScrollY(std::clamp(form_.view_.ScrollY + step, 0, std::max(0, ScrollLimitY())));
  } else if (form_.LZ_VertScrollBar->isVisible()) {
    const int32_t step = inPixels ? delta : delta * form_.LZ_VertScrollBar->singleStep();
    form_.LZ_VertScrollBar->setValue(std::clamp(form_.LZ_VertScrollBar->value() + step, 0,
                                          form_.LZ_VertScrollBar->maximum()));
  }
}

// With bars, the bar takes the value and bounds it to its range. Without them the value is not
// bounded here, so callers clamp it first, as ScrollByX does. While ScrollUpdating is set only the
// number is stored, because whoever set the flag finishes the redraw.
void TSysWinViewport::SetScrollX(int32_t value) {
  if (form_.view_.NoScrollBars) {
    if (form_.ScrollUpdating) {
      form_.view_.ScrollX = value;
      return;
    }
    form_.view_.ScrollTo(value, form_.view_.ScrollY);
    LZ_HorzScrollBarChange();
  } else {
    form_.LZ_HorzScrollBar->setValue(value);
  }
}

void TSysWinViewport::SetScrollY(int32_t value) {
  if (form_.view_.NoScrollBars) {
    if (form_.ScrollUpdating) {
      form_.view_.ScrollY = value;
      return;
    }
    form_.view_.ScrollTo(form_.view_.ScrollX, value);
    // This handler serves both axes. No bar moves in this branch, so it is called directly to
    // place the helper frames and refresh the paint box.
    LZ_HorzScrollBarChange();
  } else {
    form_.LZ_VertScrollBar->setValue(value);
  }
}

// The two modes differ in effect: setRange also pulls the bar's current value into the new range,
// while the stored maximum leaves ScrollX as it is.
void TSysWinViewport::SetScrollMaxX(int32_t value) {
  if (form_.view_.NoScrollBars) {
    form_.ScrollMaxX = value;
  } else {
    form_.LZ_HorzScrollBar->setRange(0, value);
  }
}

void TSysWinViewport::SetScrollMaxY(int32_t value) {
  if (form_.view_.NoScrollBars) {
    form_.ScrollMaxY = value;
  } else {
    form_.LZ_VertScrollBar->setRange(0, value);
  }
}

int32_t TSysWinViewport::ScrollLimitX() const {
  return form_.view_.NoScrollBars ? form_.ScrollMaxX : form_.LZ_HorzScrollBar->maximum();
}

int32_t TSysWinViewport::ScrollLimitY() const {
  return form_.view_.NoScrollBars ? form_.ScrollMaxY : form_.LZ_VertScrollBar->maximum();
}

void TSysWinViewport::LZ_HorzScrollBarChange() {
  // SetZoom keeps the flag set while it moves the bars and places the helper frames itself at the
  // end, so doing it here would use half-changed positions.
  if (form_.ScrollUpdating) return;
  form_.helperFrames_.PlaceAllHelperFrames();
  // The view has drawn the strips the scroll uncovered; the widget shows them.
  form_.PaintBox1->update();
}

void TSysWinViewport::SetLargeZoom(bool on, double factor) {
  // Staying in large zoom still needs new ranges, because the factor may have changed; staying in
  // normal zoom needs nothing from here.
  if (on == form_.view_.LargeZoom) {
    if (on) {
      form_.UpdateScrollRanges();
      UpdateLargeZoomBars(factor);
    }
    return;
  }
  // The old value is saved and put back, not simply cleared: SetZoom calls this with the flag
  // already set and goes on to move the bars under it.
  const bool wasUpdating = form_.ScrollUpdating;
  form_.ScrollUpdating = true;
  form_.view_.LargeZoom = on;
  if (on) {
    form_.LZ_CornerPanel->setText(QStringLiteral("X"));
    form_.LZ_CornerPanel->setToolTip(
        QStringLiteral("Слишком крупный масштаб - возможны искажения"));
    form_.UpdateScrollRanges();
    UpdateLargeZoomBars(factor);
  } else {
    form_.LZ_CornerPanel->setText(QString());
    form_.LZ_CornerPanel->setToolTip(QString());
    form_.UpdateScrollRanges();
  }
  form_.ScrollUpdating = wasUpdating;
}

void TSysWinViewport::UpdateLargeZoomBars(double factor) {
  if (!form_.System) return;
  // A factor of zero or less, such as -1, means the system's current zoom.
  const double k = factor > 0 ? factor : form_.System->Zoom;
  const int32_t w = form_.view_.ClientWidth, h = form_.view_.ClientHeight;
  const int32_t maxX = LargeZoomScrollMax(form_.System->FieldWidth, k, w);
  const int32_t maxY = LargeZoomScrollMax(form_.System->FieldHeight, k, h);
  if (maxX != ScrollLimitX()) SetScrollMaxX(maxX);
  if (maxY != ScrollLimitY()) SetScrollMaxY(maxY);
  // The page step is the visible size, at least 1. The trough-click handler halves it, so a view
  // 800 pixels wide moves by 400.
  form_.LZ_HorzScrollBar->setPageStep(std::max(1, w));
  form_.LZ_VertScrollBar->setPageStep(std::max(1, h));
}

void TSysWinViewport::LZ_CornerPanelDblClick() {
  if (!form_.System) return;
  const int32_t m = MaxZoomPercent(*form_.System);
  const std::string zoom = std::to_string(m);
  const char* const placeholders[] = {"%ZOOM", zoom.c_str(), nullptr};
  const int answer = MessageBoxByKeyFmt(
      kViewportQuestionFlags, "CorrectBadZoom",
      u"Выбран слишком крупный масштаб, это может привести к некорректному отображению графики "
      u"в окне подсистемы. Установить максимально допустимый для данного размера рабочего поля "
      u"масштаб (%ZOOM%)?",
      placeholders);
  // The negative point lets SetZoom choose what to keep in the middle: the selection if there is
  // one, otherwise the centre of the view.
  if (answer == kViewportAnswerYes) form_.SetZoomInt(m, -1, -1, true, false);
}

// Takes zoomed workspace pixels: x 500 with ScrollX 300 is paint-box x 200, which is then mapped
// to the screen.
QPoint TSysWinViewport::ScreenCoords(int32_t x, int32_t y) {
  return form_.PaintBox1->mapToGlobal(QPoint(x - form_.view_.ScrollX, y - form_.view_.ScrollY));
}

// Left and top are the scroll position, width and height the client size, all in zoomed pixels;
// IsRectVisible expects its rectangle in the same units.
TERect TSysWinViewport::VisibleWorkRect() {
  return TERect(form_.view_.ScrollX, form_.view_.ScrollY, form_.view_.ClientWidth,
                form_.view_.ClientHeight);
}

// A zero delta is skipped because, with the bars off, even an unchanged position would go through
// ScrollTo and place the helper frames again.
void TSysWinViewport::ScrollByLines(int32_t dx, int32_t dy) {
  if (dx != 0) ScrollByX(dx, false);
  if (dy != 0) ScrollByY(dy, false);
}

// The scheme window's zoom and viewport: the one zoom change and its entry
// points (zoom box, steps, zoom mode, rectangles, objects, wheel), the
// scroll steps and limits, the large-zoom viewport with its corner panel,
// and switching the scroll bars off. The scroll box shows the view's
// picture of the client area in both modes; the large-zoom mode changes
// how the bars are ranged and how mouse points are given, and with the
// bars switched off the window keeps the scroll position itself.

#include <QComboBox>
#include <QCursor>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>
#include <string>

#include "editor/scheme_window_host.h"
#include "editor/ui/sys_win_form.h"
#include "editor/ui/sys_win_input.h"
#include "editor/ui/sys_win_zoom_tool.h"
#include "editor/window_zoom.h"
#include "execution/engine_host.h"
#include "foundation/geometry_helpers.h"
#include "foundation/text_helpers.h"
#include "interface_texts/message_boxes.h"
#include "scheme/macro_block.h"
#include "scheme/workspace_zoom.h"

namespace {

constexpr int32_t kZoomWheelCtrl = 4;
constexpr int32_t kZoomWheelShift = 1;

// Wheel events of the drawing surface and double clicks on the corner
// panel reach the window through this filter.
class TSysWinZoomEvents : public QObject {
 public:
  TSysWinZoomEvents(TSysWinForm* form) : QObject(form), form_(form) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Wheel && watched == form_->Widgets().PaintBox1) {
      HandleWheel(static_cast<QWheelEvent*>(event));
      return true;
    }
    if (event->type() == QEvent::MouseButtonDblClick &&
        watched == form_->Widgets().LZ_CornerPanel) {
      if (form_->View().LargeZoom) form_->Viewport().LZ_CornerPanelDblClick();
      return true;
    }
    return false;
  }

 private:
  void HandleWheel(QWheelEvent* event) {
    int32_t shift = 0;
    if (event->modifiers() & Qt::ShiftModifier) shift |= kZoomWheelShift;
    if (event->modifiers() & Qt::AltModifier) shift |= 2;
    if (event->modifiers() & Qt::ControlModifier) shift |= kZoomWheelCtrl;
    const QPoint angle = event->angleDelta();
    const bool horizontal = angle.y() == 0 && angle.x() != 0;
    const int32_t delta = horizontal ? angle.x() : angle.y();
    event->accept();
    if (form_->FormMouseWheel(shift, delta, horizontal)) return;
    // The point to zoom around: where the wheel turned, workspace pixels.
    const QPoint at = event->position().toPoint();
    form_->SetDownPoint(at.x() + form_->View().ScrollX, at.y() + form_->View().ScrollY);
    if (delta > 0) {
      form_->FormMouseWheelUp(shift);
    } else if (delta < 0) {
      form_->FormMouseWheelDown(shift);
    }
  }

  TSysWinForm* form_;
};

}  // namespace

void TSysWinForm::CreateViewportControls() {
  LZ_HorzScrollBar = ScrollBox1->horizontalScrollBar();
  LZ_HorzScrollBar->setObjectName(QStringLiteral("LZ_HorzScrollBar"));
  LZ_VertScrollBar = ScrollBox1->verticalScrollBar();
  LZ_VertScrollBar->setObjectName(QStringLiteral("LZ_VertScrollBar"));
  LZ_CornerPanel = new QLabel(ScrollBox1);
  LZ_CornerPanel->setObjectName(QStringLiteral("LZ_CornerPanel"));
  LZ_CornerPanel->setAlignment(Qt::AlignCenter);
  ScrollBox1->setCornerWidget(LZ_CornerPanel);
  auto* events = new TSysWinZoomEvents(this);
  PaintBox1->installEventFilter(events);
  LZ_CornerPanel->installEventFilter(events);
  // In the viewport a click in a bar's trough moves by half the visible
  // size; the page step stays the whole size, which the handle shows.
  for (QScrollBar* bar : {LZ_HorzScrollBar, LZ_VertScrollBar})
    connect(bar, &QAbstractSlider::actionTriggered, this, [this, bar](int action) {
      if (!view_.LargeZoom) return;
      if (action != QAbstractSlider::SliderPageStepAdd &&
          action != QAbstractSlider::SliderPageStepSub)
        return;
      const int half = std::max(1, bar->pageStep() / 2);
      const int step = action == QAbstractSlider::SliderPageStepAdd ? half : -half;
      bar->setSliderPosition(std::clamp(bar->value() + step, bar->minimum(), bar->maximum()));
    });
  connect(CB_Zoom, &QComboBox::activated, this, [this](int) { CB_ZoomClick(); });
  connect(CB_Zoom->lineEdit(), &QLineEdit::returnPressed, this, [this] { CB_ZoomClick(); });
}

// ------------------------------------------------------------ zoom

void TSysWinForm::SetZoom(double percent, double x, double y, bool update, bool keepOrigin) {
  if (!System) return;
  if (!ZoomPercentAccepted(percent)) {
    ShowZoomInBox(PercentText(System->Zoom * 100.0));
    return;
  }
  const double k = System->Zoom;
  const int32_t clientW = view_.ClientWidth, clientH = view_.ClientHeight;
  if (x < 0 || y < 0) {
    int32_t blocks = 0, conns = 0;
    System->CountSelected(&blocks, &conns, nullptr, nullptr, nullptr);
    TERect frame = SelectionFrame;
    if (blocks + conns > 0 && !keepOrigin && (frame.Width < 0 || frame.Height < 0)) {
      // The frame follows the selection once it is drawn; until then the
      // selected objects give it.
      const TERect r = System->VisibleObjectsRect(EngineHost()->CalcMode(), true);
      frame = TERect(TruncateToInt32(r.Left * k), TruncateToInt32(r.Top * k),
                     TruncateToInt32(r.Width * k), TruncateToInt32(r.Height * k));
    }
    const int32_t workW = TruncateToInt32(double(System->FieldWidth) * k);
    const int32_t workH = TruncateToInt32(double(System->FieldHeight) * k);
    if (blocks + conns > 0 && !keepOrigin && frame.Width >= 0 && frame.Height >= 0) {
      x = (frame.Left + frame.Width / 2) / k;
      y = (frame.Top + frame.Height / 2) / k;
    } else if (!view_.LargeZoom && workW < clientW && workH < clientH) {
      x = keepOrigin ? 0.0 : workW / (2.0 * k);
      y = keepOrigin ? 0.0 : workH / (2.0 * k);
    } else {
      x = (view_.ScrollX + (keepOrigin ? 0 : clientW / 2)) / k;
      y = (view_.ScrollY + (keepOrigin ? 0 : clientH / 2)) / k;
    }
  }
  const bool wasUpdating = ScrollUpdating;
  ScrollUpdating = true;
  const TZoomChoice choice =
      ChooseZoom(percent, System->FieldWidth, System->FieldHeight, view_.NoScrollBars,
                 SchemeWindowHost().PreventDangerousScales(), view_.LargeZoom);
  const double z = choice.Percent * 0.01;
  System->Zoom = z;
  if (choice.Viewport == TZoomViewport::kLarge) viewport_.SetLargeZoom(true, z);
  if (choice.Viewport == TZoomViewport::kNormal) viewport_.SetLargeZoom(false, -1.0);
  UpdateScrollRanges();
  // The kept point goes to the middle of the view (to its top-left corner
  // with keep origin).
  const int32_t halfW = keepOrigin ? 0 : view_.ClientWidth / 2;
  const int32_t halfH = keepOrigin ? 0 : view_.ClientHeight / 2;
  const int32_t sx =
      std::clamp(TruncateToInt32(z * x - halfW), 0, std::max(0, viewport_.ScrollLimitX()));
  const int32_t sy =
      std::clamp(TruncateToInt32(z * y - halfH), 0, std::max(0, viewport_.ScrollLimitY()));
  if (!view_.NoScrollBars) {
    LZ_HorzScrollBar->setValue(sx);
    LZ_VertScrollBar->setValue(sy);
  }
  view_.ScrollX = view_.NoScrollBars ? sx : LZ_HorzScrollBar->value();
  view_.ScrollY = view_.NoScrollBars ? sy : LZ_VertScrollBar->value();
  ScrollUpdating = wasUpdating;
  ShowZoomInBox(PercentText(choice.Percent));
  view_.BackBitmapValid = false;
  // Grips that are shown go where their objects are at the new zoom.
  if (!SelectionFrame.IsEmpty()) UpdateSelectionFrame();
  InvalidatePicture();
  helperFrames_.PlaceAllHelperFrames();
  if (!update) return;
  SetMouseMode(kSysWinModeIdle, false);
  if (EngineHost()->CalcMode()) {
    UpdateControls(false);
    Repaint(TPaintBuffer(), true, nullptr);
  } else {
    UpdateControls(true);
  }
}

void TSysWinForm::SetZoomInt(int32_t percent, int32_t x, int32_t y, bool update,
                             bool keepOrigin) {
  SetZoom(percent, x, y, update, keepOrigin);
}

void TSysWinForm::ApplyZoomText(const QString& text, int32_t x, int32_t y, bool keepOrigin) {
  SetZoom(ZoomTextPercent(text), x, y, true, keepOrigin);
}

void TSysWinForm::CB_ZoomClick() {
  ApplyZoomText(CB_Zoom->currentText(), -1, -1, false);
  setFocus();
}

void TSysWinForm::ScrollToolButtonClick() {
  const bool scrolling = MouseMode == kSysWinModeScroll || MouseMode == kSysWinModeScrollDrag;
  SetMouseMode(scrolling ? 0 : kSysWinModeScroll, true);
}

void TSysWinForm::M_ZoomSelectedClick() {
  if (!EngineHost()->CalcMode()) zoomTool_.ZoomToObjects(true);
}

// ------------------------------------------------------------ scrolling

// ------------------------------------------------------------ viewport

void TSysWinForm::FillZoomList() {
  if (!System) return;
  const QString text = CB_Zoom->currentText();
  const QSignalBlocker quiet(CB_Zoom);
  CB_Zoom->clear();
  CB_Zoom->addItems(ZoomListItems(System->FieldWidth, System->FieldHeight,
                                  SchemeWindowHost().PreventDangerousScales()));
  ShowZoomInBox(text);
}

void TSysWinForm::ShowZoomInBox(const QString& text) {
  // The list stands at the zoom the box shows, so that Up and Down go on
  // from there rather than from where the list stood before.
  const QSignalBlocker quiet(CB_Zoom);
  const int shown = CB_Zoom->findText(text);
  if (shown >= 0) CB_Zoom->setCurrentIndex(shown);
  CB_Zoom->setEditText(text);
}

void TSysWinForm::SetScrollBarsVisible(bool visible) {
  if (!System) return;
  const double k = System->Zoom;
  const int32_t workW = TruncateToInt32(double(System->FieldWidth) * k);
  const int32_t workH = TruncateToInt32(double(System->FieldHeight) * k);
  int32_t x = 0, y = 0;
  if (view_.LargeZoom || workW >= view_.ClientWidth || workH >= view_.ClientHeight) {
    x = TruncateToInt32(view_.ScrollX / k);
    y = TruncateToInt32(view_.ScrollY / k);
  }
  view_.NoScrollBars = !visible;
  if (view_.NoScrollBars) {
    // The window keeps the position the bars had.
    ScrollMaxX = viewport_.ScrollLimitX();
    ScrollMaxY = viewport_.ScrollLimitY();
  }
  ApplyZoomText(CB_Zoom->currentText(), x, y, true);
}

void TSysWinForm::M_ScrollBars2Click() {
  if (!System) return;
  if (view_.NoScrollBars) {
    System->EditorFlags &= ~uint32_t(efNoScroll);
  } else {
    System->EditorFlags |= efNoScroll;
  }
  SetScrollBarsVisible(view_.NoScrollBars);
}

// ------------------------------------------------------------ wheel

bool TSysWinForm::FormMouseWheel(int32_t shift, int32_t delta, bool horizontal) {
  if (horizontal) {
    // A horizontal wheel scrolls only with neither Shift nor Ctrl held.
    if (!(shift & (kZoomWheelShift | kZoomWheelCtrl))) viewport_.ScrollByX(-delta, true);
    return true;
  }
  if (shift & kZoomWheelCtrl) return false;
  if (shift & kZoomWheelShift) {
    viewport_.ScrollByX(-delta, true);
  } else {
    viewport_.ScrollByY(-delta, true);
  }
  return true;
}

bool TSysWinForm::FormMouseWheelUp(int32_t shift) {
  if (!(shift & kZoomWheelCtrl) || !System) return false;
  return zoomTool_.ZoomAtMouse(
      WheelZoomPercent(true, SchemeWindowHost().MouseWheelZoomPercent(), System->Zoom));
}

bool TSysWinForm::FormMouseWheelDown(int32_t shift) {
  if (!(shift & kZoomWheelCtrl) || !System) return false;
  return zoomTool_.ZoomAtMouse(
      WheelZoomPercent(false, SchemeWindowHost().MouseWheelZoomPercent(), System->Zoom));
}

// ------------------------------------------------------------ queries

bool TSysWinForm::IsRectVisible(const TERect& r) {
  if (r.Width < 0 || r.Height < 0) return false;
  const TERect v = viewport_.VisibleWorkRect();
  return r.Left >= v.Left && r.Top >= v.Top && r.Right() <= v.Right() && r.Bottom() <= v.Bottom();
}

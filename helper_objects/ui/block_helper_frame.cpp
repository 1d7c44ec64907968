#include "helper_objects/ui/block_helper_frame.h"

#include <QEvent>
#include <QFont>
#include <QMouseEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QWidget>
#include <qdrawutil.h>

#include <algorithm>

#include "helper_objects/block_panel_helper.h"
#include "helper_objects/ui/block_helper_frame_host.h"

TBlockHelperFrameHost::~TBlockHelperFrameHost() = default;

namespace {

bool FrameZoneMovesLeftEdge(int32_t zone) {
  return zone == pfzTopLeft || zone == pfzLeft || zone == pfzBottomLeft;
}
bool FrameZoneMovesRightEdge(int32_t zone) {
  return zone == pfzTopRight || zone == pfzRight || zone == pfzBottomRight;
}
bool FrameZoneMovesTopEdge(int32_t zone) {
  return zone == pfzTopLeft || zone == pfzTop || zone == pfzTopRight;
}
bool FrameZoneMovesBottomEdge(int32_t zone) {
  return zone == pfzBottomLeft || zone == pfzBottom || zone == pfzBottomRight;
}

Qt::CursorShape FrameZoneCursor(int32_t zone) {
  switch (zone) {
    case pfzLeft:
    case pfzRight: return Qt::SizeHorCursor;
    case pfzBottomLeft:
    case pfzTopRight: return Qt::SizeBDiagCursor;
    case pfzBottom:
    case pfzTop: return Qt::SizeVerCursor;
    case pfzTopLeft:
    case pfzBottomRight: return Qt::SizeFDiagCursor;
    default: return Qt::ArrowCursor;
  }
}

// The close button's cross, drawn centred in the button.
void DrawFrameCloseCross(QPainter& painter, const QRect& button, bool pressed, const QColor& color) {
  const int32_t size = std::min(button.width(), button.height()) / 2;
  QRect cross(0, 0, size, size);
  cross.moveCenter(button.center());
  if (pressed) cross.translate(1, 1);
  QPen pen(color);
  pen.setWidth(2);
  painter.setPen(pen);
  painter.drawLine(cross.topLeft(), cross.bottomRight());
  painter.drawLine(cross.topRight(), cross.bottomLeft());
}

}  // namespace

TBlockHelperFrame::TBlockHelperFrame(QWidget* parent, TBlockHelperFrameHost* host)
    : QFrame(parent), host_(host) {
  setObjectName(QStringLiteral("BlockHelperFrame"));
  setFrameShape(QFrame::NoFrame);
  QFont tahoma(QStringLiteral("Tahoma"));
  tahoma.setPixelSize(13);
  setFont(tahoma);
  geometry_.Init();
  PaintBox1 = new QWidget(this);
  PaintBox1->setObjectName(QStringLiteral("PaintBox1"));
  PaintBox1->setMouseTracking(true);
  PaintBox1->installEventFilter(this);
  MainPanel = new QWidget(this);
  MainPanel->setObjectName(QStringLiteral("MainPanel"));
  MainPanel->setAutoFillBackground(true);
  resize(320, 240);
}

TBlockHelperFrame::~TBlockHelperFrame() {
  if (host_) host_->ClearPopupContext();
  CallPanelDraw(bpoClosing);
  if (panel_ && panel_->Frame() == this) panel_->SetFrame(nullptr);
  panel_ = nullptr;
}

// ---- The panel ----

void TBlockHelperFrame::SetPanelHelper(TBlockPanelHelper* panel) {
  panel_ = panel;
  if (!panel) return;
  panel->SetFrame(this);
  geometry_.TakeFlags(*panel);
  caption_ = panel->Caption().GetUnicode();
  TakeLimits();
  if (panel->InnerPaintBox && !innerPaintBox_) {
    innerPaintBox_ = new QWidget(MainPanel);
    innerPaintBox_->setObjectName(QStringLiteral("IntPB"));
    innerPaintBox_->installEventFilter(this);
    innerPaintBox_->show();
  } else if (!panel->InnerPaintBox && innerPaintBox_) {
    delete innerPaintBox_;
    innerPaintBox_ = nullptr;
  }
  PlaceMainPanel();
}

void TBlockHelperFrame::TakeLimits() {
  if (panel_) limits_ = panel_->Limits();
}

void TBlockHelperFrame::CallPanelDraw(int32_t operation, QPainter* canvas) {
  if (!panel_ || !panel_->PanelBlock()) return;
  if (operation == bpoClosing) {
    if (closingCallDone_) return;
    closingCallDone_ = true;
  } else if (operation == bpoCreated) {
    createdCallDone_ = true;
  } else if (!createdCallDone_ || closingCallDone_) {
    return;
  }
  panel_->CallModel(operation, canvas);
}

int32_t TBlockHelperFrame::PanelAreaWidth() { return MainPanel->width(); }
int32_t TBlockHelperFrame::PanelAreaHeight() { return MainPanel->height(); }

void TBlockHelperFrame::RefreshFromPanel() {
  const QSize before = MainPanel->size();
  SetPanelHelper(panel_);
  PaintBox1->update();
  cursorZone_ = -1;
  PaintBox1->unsetCursor();
  if (MainPanel->size() != before) CallPanelDraw(bpoResized);
}

void TBlockHelperFrame::RefreshLimits() { TakeLimits(); }

void TBlockHelperFrame::Leave() {
  if (panel_ && panel_->Frame() == this) panel_->SetFrame(nullptr);
  panel_ = nullptr;
  hide();
  // The call that asked may come from inside an event of this frame.
  deleteLater();
}

void TBlockHelperFrame::Close() {
  CallPanelDraw(bpoClosing);
  Leave();
}

void TBlockHelperFrame::Abandon() {
  closingCallDone_ = true;
  Leave();
}

// ---- Placement ----

void TBlockHelperFrame::PlaceFrame(const QRect& bounds) {
  const bool was = tracking_;
  tracking_ = false;
  setGeometry(bounds);
  // A hidden widget hears of its new size only when shown.
  if (size() != handledSize_) {
    PaintBox1->setGeometry(rect());
    FrameResize();
  }
  tracking_ = was;
}

void TBlockHelperFrame::resizeEvent(QResizeEvent* event) {
  QFrame::resizeEvent(event);
  PaintBox1->setGeometry(rect());
  if (size() != handledSize_) FrameResize();
}

void TBlockHelperFrame::FrameResize() {
  handledSize_ = size();
  PlaceMainPanel();
  StorePanelPosition();
  CallPanelDraw(bpoResized);
}

void TBlockHelperFrame::PlaceMainPanel() {
  geometry_.Layout(width(), height());
  const TPanelFrameRect& a = geometry_.Area;
  MainPanel->setGeometry(a.Left, a.Top, std::max(1, a.Right - a.Left),
                         std::max(1, a.Bottom - a.Top));
  if (innerPaintBox_) innerPaintBox_->setGeometry(MainPanel->rect());
}

void TBlockHelperFrame::StorePanelPosition() {
  if (!tracking_ || !panel_ || !host_) return;
  int32_t x = 0, y = 0, w = 0, h = 0;
  if (!host_->FrameToSchemeRect(this, x, y, w, h)) return;
  panel_->StoreFrameBounds(x, y, w, h, width(), height());
}

int32_t TBlockHelperFrame::HitTest(int32_t x, int32_t y) const {
  return geometry_.HitTest(x, y, width(), height());
}

// ---- Painting ----

void TBlockHelperFrame::Draw3DEdge(QPainter& painter, const QRect& rect, bool sunken) {
  const QBrush face = palette().button();
  qDrawWinButton(&painter, rect, palette(), sunken, &face);
}

void TBlockHelperFrame::PaintBox1Paint(QPainter& painter) {
  if (!geometry_.Border) return;
  geometry_.Layout(width(), height());
  Draw3DEdge(painter, rect(), false);
  const PanelFrameGeometry& g = geometry_;
  if (g.CaptionBar) {
    const QRect caption(g.Caption.Left, g.Caption.Top, g.Caption.Right - g.Caption.Left,
                        g.Caption.Bottom - g.Caption.Top);
    painter.fillRect(caption, palette().highlight());
    if (!caption_.isEmpty()) {
      QFont font(QStringLiteral("Tahoma"));
      font.setPixelSize(g.FontHeight);
      painter.setFont(font);
      painter.setPen(palette().highlightedText().color());
      const int32_t left = g.Margin() + g.TextIndent;
      const int32_t right = g.CloseButton ? g.Close.Left : g.Caption.Right - 1;
      const QRect text(left, g.Caption.Top, std::max(0, right - left), g.CaptionHeight);
      painter.save();
      painter.setClipRect(text);
      painter.drawText(text, Qt::AlignLeft | Qt::AlignVCenter, caption_);
      painter.restore();
    }
  }
  if (g.CloseButton) {
    const QRect button(g.Close.Left, g.Close.Top, g.ButtonSize(), g.ButtonSize());
    Draw3DEdge(painter, button, closePressed_);
    DrawFrameCloseCross(painter, button, closePressed_, palette().buttonText().color());
  }
}

void TBlockHelperFrame::PaintInnerBox() {
  QPainter painter(innerPaintBox_);
  CallPanelDraw(bpoPaint, &painter);
}

// ---- Mouse ----

bool TBlockHelperFrame::eventFilter(QObject* watched, QEvent* event) {
  const bool inner = innerPaintBox_ && watched == innerPaintBox_;
  if (watched != PaintBox1 && !inner) return QFrame::eventFilter(watched, event);
  switch (event->type()) {
    case QEvent::Paint:
      if (inner) {
        PaintInnerBox();
      } else {
        QPainter painter(PaintBox1);
        PaintBox1Paint(painter);
      }
      return true;
    case QEvent::MouseButtonPress: {
      auto* mouse = static_cast<QMouseEvent*>(event);
      if (inner) {
        rightPressed_ = mouse->button() == Qt::RightButton;
      } else {
        PaintBox1MouseDown(mouse);
      }
      return true;
    }
    case QEvent::MouseMove:
      if (!inner) PaintBox1MouseMove(static_cast<QMouseEvent*>(event));
      return !inner;
    case QEvent::MouseButtonRelease:
      PaintBox1MouseUp(static_cast<QMouseEvent*>(event));
      return true;
    default:
      return QFrame::eventFilter(watched, event);
  }
}

void TBlockHelperFrame::PaintBox1MouseDown(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) {
    rightPressed_ = event->button() == Qt::RightButton;
    return;
  }
  const QPoint at = event->position().toPoint();
  const int32_t zone = HitTest(at.x(), at.y());
  if (zone == pfzCloseButton) {
    closePressed_ = true;
    PaintBox1->update();
  } else if ((zone == pfzCaption && geometry_.Moveable) ||
             (zone >= pfzTopLeft && zone <= pfzTop && geometry_.Sizeable)) {
    dragMode_ = zone;
    dragStart_ = at;
  }
}

void TBlockHelperFrame::PaintBox1MouseMove(QMouseEvent* event) {
  const QPoint at = event->position().toPoint();
  if (dragMode_ == pfzNone) {
    if (geometry_.Sizeable) ShowZoneCursor(HitTest(at.x(), at.y()));
  } else if (dragMode_ == pfzCaption) {
    DragMove(at);
  } else {
    DragResize(at);
  }
}

void TBlockHelperFrame::ShowZoneCursor(int32_t zone) {
  const int32_t shown = zone >= pfzTopLeft ? zone : pfzNone;
  if (shown == cursorZone_) return;
  cursorZone_ = shown;
  PaintBox1->setCursor(FrameZoneCursor(shown));
}

void TBlockHelperFrame::DragMove(const QPoint& at) {
  int32_t x = this->x() + at.x() - dragStart_.x();
  int32_t y = this->y() + at.y() - dragStart_.y();
  if (host_) host_->ClampFramePos(x, y, height(), width());
  move(x, y);
  StorePanelPosition();
  CallPanelDraw(bpoMoved);
}

void TBlockHelperFrame::DragResize(const QPoint& at) {
  const int32_t dx = at.x() - dragStart_.x();
  const int32_t dy = at.y() - dragStart_.y();
  int32_t x = this->x();
  int32_t y = this->y();
  int32_t w = width();
  int32_t h = height();
  const int32_t right = x + w;
  const int32_t bottom = y + h;
  if (FrameZoneMovesLeftEdge(dragMode_)) {
    x += dx;
    w -= dx;
  } else if (FrameZoneMovesRightEdge(dragMode_)) {
    w += dx;
    dragStart_.setX(at.x());
  }
  if (FrameZoneMovesTopEdge(dragMode_)) {
    y += dy;
    h -= dy;
  } else if (FrameZoneMovesBottomEdge(dragMode_)) {
    h += dy;
    dragStart_.setY(at.y());
  }
  // The panel area keeps within its limits; a left or top edge stops where
  // the limit holds, the opposite edge stays.
  ConstrainPanelFrameSize(limits_, width() - MainPanel->width(), height() - MainPanel->height(),
                          w, h);
  if (FrameZoneMovesLeftEdge(dragMode_)) x = right - w;
  if (FrameZoneMovesTopEdge(dragMode_)) y = bottom - h;
  if (host_) host_->ClampFrameRect(x, y, h, w);
  setGeometry(x, y, w, h);
  StorePanelPosition();
}

void TBlockHelperFrame::PaintBox1MouseUp(QMouseEvent* event) {
  dragMode_ = pfzNone;
  if (closePressed_) {
    closePressed_ = false;
    PaintBox1->update();
    if (host_ && panel_) {
      panel_->Visible = false;
      host_->PostFreeHiddenFrames();
    }
  }
  if (rightPressed_ && event->button() == Qt::RightButton) {
    rightPressed_ = false;
    if (host_ && panel_ && panel_->PanelBlock()) host_->PostBlockPopup(panel_->PanelBlock());
  }
}

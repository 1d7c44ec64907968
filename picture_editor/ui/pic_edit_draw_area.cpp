/*
 * Turns Qt events on the work area into calls on the editor and its core, holding no picture state
 * of its own. The mouse handlers first have the window bring the core's view up to date, then pass
 * positions in widget coordinates. A press also records whether a pop-up menu may follow, and the
 * context menu handler reads that flag later.
 */
#include "picture_editor/ui/pic_edit_draw_area.h"

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPaintEvent>
#include <QWheelEvent>

#include "foundation/gdi_canvas.h"
#include "picture_editor/ui/pic_edit.h"

TPicEditDrawArea::TPicEditDrawArea(TPicEdit* editor, QWidget* parent)
    : QWidget(parent), editor_(editor) {
  setObjectName(QStringLiteral("DrawArea"));
  setMouseTracking(true);
  setFocusPolicy(Qt::StrongFocus);
  // Qt no longer clears the background before a paint, so Core->Paint has to cover the whole
  // damaged rectangle or old pixels stay.
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void TPicEditDrawArea::paintEvent(QPaintEvent* event) {
  LastPaintRect = event->rect();
  ++PaintCount;
  QPainter painter(this);
  painter.setClipRect(event->rect());
  TCanvas canvas(&painter);
  editor_->Core->Paint(canvas, event->rect());
}

void TPicEditDrawArea::mousePressEvent(QMouseEvent* event) {
  setFocus();
  // Read before MouseDown, which can change the tool or the polygon state: the menu depends on the
  // state the press met.
  popupAllowed_ =
      editor_->Core->Tool == TPicEditCore::toolSelect && !editor_->Core->PolygonDrawing;
  editor_->SyncView();
  const QPoint p = event->position().toPoint();
  editor_->Core->MouseDown(event->button(), event->modifiers(), p.x(), p.y());
}

void TPicEditDrawArea::mouseMoveEvent(QMouseEvent* event) {
  editor_->SyncView();
  const QPoint p = event->position().toPoint();
  editor_->Core->MouseMove(event->modifiers(), p.x(), p.y());
}

void TPicEditDrawArea::mouseReleaseEvent(QMouseEvent* event) {
  editor_->SyncView();
  const QPoint p = event->position().toPoint();
  editor_->Core->MouseUp(event->button(), event->modifiers(), p.x(), p.y());
}

void TPicEditDrawArea::mouseDoubleClickEvent(QMouseEvent* event) {
  editor_->SyncView();
  editor_->Core->DoubleClick();
}

void TPicEditDrawArea::wheelEvent(QWheelEvent* event) { editor_->FormMouseWheel(event); }

void TPicEditDrawArea::keyPressEvent(QKeyEvent* event) {
  // The base class ignores the event, so Qt offers an unused key to the parent widgets.
  if (!editor_->FormKeyDown(event)) QWidget::keyPressEvent(event);
}

void TPicEditDrawArea::contextMenuEvent(QContextMenuEvent* event) {
  // The pop-up menu opens by itself only on a right click with the select
  // tool (the context-menu key is one of the editor's keys).
  if (event->reason() != QContextMenuEvent::Mouse || !popupAllowed_) return;
  editor_->OpenPopup(event->pos().x(), event->pos().y());
}

// What the scheme window does for the tools of its mouse modes beyond its
// commands: the paint box, the scroll box and the status line they need.

#include <QComboBox>
#include <QCursor>
#include <QLabel>
#include <QMenu>
#include <QScreen>
#include <QScrollBar>
#include <QStatusBar>

#include "editor/ui/sys_win_form.h"

// Passes requests from the mouse tools to the paint box, the scroll box, the zoom box and the
// viewport, mostly with one call each. Two coordinate systems meet here: CursorInPaintBox gives
// paint-box pixels without the scroll added, while ScreenPointOf takes zoomed workspace pixels and
// has the scroll subtracted. Nearly all the control pointers are used unchecked, so the controls
// must be made before a tool calls in.
QStringList TSysWinForm::ZoomBoxItems() const { return TSysWinZoomTool::ZoomItems(CB_Zoom); }

QString TSysWinForm::ZoomBoxText() const { return CB_Zoom->currentText(); }

QSize TSysWinForm::PaintBoxSize() const { return PaintBox1->size(); }

QSize TSysWinForm::ClientSize() const { return ScrollBox1->viewport()->size(); }

QSize TSysWinForm::ScreenSize() const { return screen() ? screen()->size() : QSize(0, 0); }

QPoint TSysWinForm::CursorInPaintBox() const { return PaintBox1->mapFromGlobal(QCursor::pos()); }

QPoint TSysWinForm::ScreenPointOf(int32_t x, int32_t y) { return viewport_.ScreenCoords(x, y); }

Qt::CursorShape TSysWinForm::PaintBoxCursorShape() const { return PaintBox1->cursor().shape(); }

void TSysWinForm::SetEndMenus(QMenu* endVarMenu, QMenu* startEndMenu) {
  VarPopupMenu = endVarMenu;
  StartConnMenu = startEndMenu;
}

void TSysWinForm::ShowDragOffsetText(const QString& text) {
  if (StatusBar1->isVisible()) StatusLabel->setText(text);
}

void TSysWinForm::UpdatePaintBox() { PaintBox1->update(); }

void TSysWinForm::UpdatePaintBoxRect(const QRect& rect) { PaintBox1->update(rect); }

void TSysWinForm::SetPaintBoxCursor(const QCursor& cursor) { PaintBox1->setCursor(cursor); }

void TSysWinForm::SetViewportScrollX(int32_t x) { viewport_.SetScrollX(x); }

void TSysWinForm::SetViewportScrollY(int32_t y) { viewport_.SetScrollY(y); }

// Goes straight to the bars, unlike SetViewportScrollX and SetViewportScrollY, which follow the
// bars-off mode. QScrollBar bounds each value to its current range, so the range has to be set
// first.
void TSysWinForm::SetScrollBarValues(int32_t x, int32_t y) {
  ScrollBox1->horizontalScrollBar()->setValue(x);
  ScrollBox1->verticalScrollBar()->setValue(y);
}

void TSysWinForm::PlaceHelperFramesAfterScroll() { helperFrames_.PlaceHelperFramesAfterScroll(); }

void TSysWinForm::NoteRightDragStarted() {
  if (ScrollBox1) ScrollBox1->RightDragStarted();
}

/*
 * Puts a stray form back on the desktop, selects list entries by text, and reaches from a control
 * to its window or check boxes. KeepFormOnDesktop measures the form and leaves the arithmetic to
 * KeptOnDesktopPosition, which touches no widget, while PostToParentForm takes its target from
 * FindParentForm. Nothing is remembered between calls.
 */
#include "interface_texts/ui/form_utilities.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGuiApplication>
#include <QImage>
#include <QListWidget>
#include <QPainter>
#include <QScreen>
#include <QWidget>

#include "foundation/shell_services.h"
#include "foundation/utf_codec.h"
#include "platform/window_messages.h"

// The side tests fire at 5 pixels but restore 15. On a 1920 by 1080 desktop at (0, 0), a frame
// with left 1916 goes to 1905, and one 400 pixels wide at -396 goes to -385, so its right edge
// lands at 15.
QPoint KeptOnDesktopPosition(const QRect& desktop, const QRect& frame) {
  // Right and bottom edges are exclusive.
  const int deskRight = desktop.x() + desktop.width();
  const int deskBottom = desktop.y() + desktop.height();
  int left = frame.x();
  int top = frame.y();
  if (deskRight - 5 < left) left = deskRight - 15;
  if (deskBottom - 5 < top) top = deskBottom - 15;
  if (desktop.x() + 5 >= left + frame.width()) left = desktop.x() - frame.width() + 15;
  if (top < desktop.y() - 10) top = desktop.y();
  return {left, top};
}

void KeepFormOnDesktop(QWidget* form) {
  if (!form || !AllowFixFormPos || form->isMaximized()) return;
  QScreen* screen = QGuiApplication::primaryScreen();
  if (!screen) return;
  const QRect frame = form->frameGeometry();
  const QPoint kept = KeptOnDesktopPosition(screen->virtualGeometry(), frame);
  // frameGeometry() and move() both count the window's border and title bar, so the position
  // passes over unchanged.
  if (kept != frame.topLeft()) form->move(kept);
}

void SelectComboItemByText(QComboBox* combo, const char* text) {
  if (!combo) return;
  const QString wanted = Utf8CStrToUStr(text);
  int found = -1;
  for (int i = 0; i < combo->count(); ++i) {
    if (combo->itemText(i) == wanted) {
      found = i;
      break;
    }
  }
  combo->setCurrentIndex(found);
}

void SelectListItemByText(QListWidget* list, const QString& text) {
  if (!list) return;
  int found = -1;
  for (int i = 0; i < list->count(); ++i) {
    if (list->item(i)->text() == text) {
      found = i;
      break;
    }
  }
  list->setCurrentRow(found);
}

QWidget* FindParentForm(QWidget* control) {
  // The walk starts at the parent, so a control that is itself a window is not its own result.
  for (QWidget* w = control ? control->parentWidget() : nullptr; w; w = w->parentWidget()) {
    if (w->isWindow()) return w;
  }
  return nullptr;
}

void PostToParentForm(QWidget* control) {
  PostUserMessage(FindParentForm(control), kUserMsgParamChanged);
}

void UncheckAllCheckBoxes(QObject* component) {
  if (!component) return;
  for (QCheckBox* box : component->findChildren<QCheckBox*>()) box->setChecked(false);
}

void DrawGraphicTiled(QPainter& painter, const QImage& graphic, int32_t left, int32_t top,
                      int32_t right, int32_t bottom, bool tiled) {
  if (graphic.isNull()) return;
  if (!tiled) {
    painter.drawImage(QPoint(left, top), graphic);
    return;
  }
  // The 64-bit sums cannot overflow for coordinates near the int32_t limits. The null check above
  // also rules out a step of zero, with which the loops would not end.
  const int64_t w = graphic.width(), h = graphic.height();
  for (int64_t y = top; y < bottom + h; y += h) {
    for (int64_t x = left; x < right + w; x += w) {
      if (x + w < 0 || y + h < 0) continue;
      painter.drawImage(QPoint(static_cast<int>(x), static_cast<int>(y)), graphic);
    }
  }
}

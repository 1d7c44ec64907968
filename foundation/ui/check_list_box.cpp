/*
 * Finds the pressed item and its enabled flag before Qt's own press handling, which could change
 * the list, then toggles the mark and finally runs the callback.
 */
#include "foundation/ui/check_list_box.h"

#include <QMouseEvent>

#include "foundation/key_state.h"
#include "foundation/ui/form_helpers.h"

void TCheckListBox::mousePressEvent(QMouseEvent* event) {
  const QPoint at = event->position().toPoint();
  QListWidgetItem* item = itemAt(at);
  const bool enabled = item && (item->flags() & Qt::ItemIsEnabled);
  QListWidget::mousePressEvent(event);
  if (enabled)
    ToggleCheckListItemAt(this, event->button(), QtStateToMask(event->modifiers(), event->buttons()),
                          at.x(), at.y());
  if (Pressed) Pressed();
}

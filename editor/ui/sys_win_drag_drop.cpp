// The scheme window's drag and drop: what is dragged onto the scroll box
// goes to the drop tool; a drag of the selection carries its data.

#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QMimeData>

#include "editor/inserted_objects.h"
#include "editor/ui/sys_win_drop_tool.h"
#include "editor/ui/sys_win_form.h"
#include "editor/ui/sys_win_input.h"

void TSchemeScrollBox::dragEnterEvent(QDragEnterEvent* event) {
  if (form_->DropTool().AcceptsDrop(event->mimeData())) {
    event->acceptProposedAction();
  } else {
    event->ignore();
  }
}

void TSchemeScrollBox::dragMoveEvent(QDragMoveEvent* event) {
  if (form_->DropTool().AcceptsDrop(event->mimeData())) {
    event->acceptProposedAction();
  } else {
    event->ignore();
  }
}

void TSchemeScrollBox::dropEvent(QDropEvent* event) {
  const QPoint p = SysWinPaintBoxPoint(form_->View(), event->position());
  if (form_->DropTool().PaintBox1DragDrop(event->mimeData(), p.x(), p.y()))
    event->acceptProposedAction();
}

TMacroBlock* TSysWinForm::DragSource = nullptr;

const QString& TSysWinForm::SelectionDragMime() { return TSysWinDropTool::SelectionMime(); }

QMimeData* TSysWinForm::SelectionDragData() {
  auto* data = new QMimeData;
  data->setData(TSysWinDropTool::SelectionMime(),
                QByteArray::number(TInsertedObjects::DragImageIndex(System)));
  return data;
}

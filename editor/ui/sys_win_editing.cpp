// The scheme window's keys reach it before the scroll box's, and its
// editing parts are set up and told of changes here.

#include <QAction>
#include <QKeyEvent>
#include <QMenu>

#include "editor/undo_store_host.h"
#include "editor/ui/sys_win_form.h"
#include "editor/ui/sys_win_input.h"

void TSchemeScrollBox::keyPressEvent(QKeyEvent* event) {
  // The window takes its keys before the scroll box would scroll by them.
  form_->FormKeyDown(event->key(), SysWinShiftOf(event->modifiers(), Qt::NoButton));
  event->accept();
}

void TSchemeScrollBox::keyReleaseEvent(QKeyEvent* event) {
  form_->FormKeyUp(event->key(), SysWinShiftOf(event->modifiers(), Qt::NoButton));
  event->accept();
}

void TSysWinForm::CreateEditingActions() {
  CreatePopupMenu();
  ScrollBox1->setAcceptDrops(true);
  ScrollBox1->viewport()->setAcceptDrops(true);
  // The menu items come with the menus; selecting has its keys here.
  if (M_SelectAll1 && M_SelectAll1->shortcut().isEmpty())
    M_SelectAll1->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_A));
  if (M_DeselectAll1 && M_DeselectAll1->shortcut().isEmpty())
    M_DeselectAll1->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_D));
  LinkEditCommands();
}

void TSysWinForm::SetSchemeModified(int32_t kind) {
  UndoStoreHost().SetModified(System, kind);
}

bool TSysWinForm::IsMouseOperationActive() const {
  return MouseMode == kSysWinModeMove || MouseMode == kSysWinModeRubberLine ||
         MouseMode == kSysWinModeConnDraw || MouseMode == kSysWinModeResize;
}

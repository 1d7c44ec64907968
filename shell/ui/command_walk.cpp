#include "shell/ui/command_walk.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDateTime>
#include <QDeadlineTimer>
#include <QFileInfo>
#include <QDialog>
#include <QKeyEvent>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QMouseEvent>

#include "connections/conn_line.h"
#include "connections/conn_point.h"
#include "connections/plain_connection.h"
#include "editor/sys_undo_holder.h"
#include "execution/calc_run_state.h"
#include "execution/engine_host.h"
#include "foundation/shell_services.h"
#include "editor/ui/sys_win_form.h"
#include "library/ui/lib_form.h"
#include "scheme/block.h"
#include "scheme/macro_block.h"

namespace {

constexpr int kWalkStepPauseMs = 60;
constexpr int kWalkCloserTickMs = 120;
// Escape is pressed this many times before a dialog is closed outright.
constexpr int kWalkEscapeTries = 3;

// How a step finds its action again: by object name, or by caption for
// entries that models add without one.
QString WalkActionKey(const QAction* action) {
  return action->objectName().isEmpty() ? QStringLiteral("\"%1\"").arg(action->text())
                                        : action->objectName();
}

void CollectWalkLeaves(QMenu* menu, std::vector<QAction*>& out) {
  Q_EMIT menu->aboutToShow();
  for (QAction* action : menu->actions()) {
    if (action->isSeparator() || !action->isVisible()) continue;
    if (QMenu* sub = action->menu()) {
      // A greyed submenu cannot be opened: its items are out of reach.
      if (action->isEnabled()) CollectWalkLeaves(sub, out);
      continue;
    }
    out.push_back(action);
  }
}

// What a user sees of the menu: every visible item, a submenu by its own
// name followed by its items as "submenu/item" (a greyed submenu without
// them), each submenu filled as it opens.
void CollectWalkItems(QMenu* menu, const QString& prefix, QStringList& out) {
  Q_EMIT menu->aboutToShow();
  for (QAction* action : menu->actions()) {
    if (action->isSeparator() || !action->isVisible()) continue;
    QString key = WalkActionKey(action);
    QMenu* sub = action->menu();
    if (sub && action->objectName().isEmpty() && !sub->objectName().isEmpty())
      key = sub->objectName();
    out << prefix + key;
    if (sub && action->isEnabled()) CollectWalkItems(sub, prefix + key + u'/', out);
  }
}

QAction* FindWalkLeaf(QMenu* menu, const QString& key) {
  std::vector<QAction*> leaves;
  CollectWalkLeaves(menu, leaves);
  for (QAction* action : leaves)
    if (WalkActionKey(action) == key) return action;
  return nullptr;
}

TSysWinForm* FirstSchemeWindow() {
  for (QWidget* widget : QApplication::topLevelWidgets())
    if (auto* form = dynamic_cast<TSysWinForm*>(widget);
        form && form->isVisible() && form->State().System)
      return form;
  return nullptr;
}

QString WidgetLabel(const QWidget* widget) {
  QString label = QString::fromLatin1(widget->metaObject()->className());
  if (!widget->objectName().isEmpty()) label += u' ' + widget->objectName();
  if (!widget->windowTitle().isEmpty()) label += QStringLiteral(" '%1'").arg(widget->windowTitle());
  return label;
}

const char* WalkTargetName(TWalkTarget target) {
  switch (target) {
    case TWalkTarget::Block: return "block";
    case TWalkTarget::Connection: return "connection";
    case TWalkTarget::Bus: return "bus";
    case TWalkTarget::VariablePoint: return "variable-point";
    case TWalkTarget::CalcBlock: return "calc-block";
  }
  return "";
}

// The block named `name` of the window's subsystem (the first shown block
// when the name is empty), or null.
TBlock* WalkBlockNamed(TSysWinForm* window, const QString& name) {
  for (TBlock* block = window->State().System->FirstChild; block; block = block->Next) {
    if (block->Options & boHidden) continue;
    if (name.isEmpty() || block->NameUnicode() == name) return block;
  }
  return nullptr;
}

// The blocks whose context menus are walked: the first shown block, for
// every command of the menu, and the first block of each further model,
// for the commands its model brings (its setup window and its own items).
QStringList WalkBlockNames(TSysWinForm* window) {
  QStringList names;
  QSet<const void*> models;
  for (TBlock* block = window->State().System->FirstChild; block; block = block->Next) {
    if (block->Options & boHidden) continue;
    const void* model = block->ModelFunc;
    if (!names.isEmpty() && (!model || models.contains(model))) continue;
    if (model) models.insert(model);
    names << block->NameUnicode();
  }
  return names;
}

// The point (in the window's viewport) where the context menu on the
// target opens: a right click on a connection or bus goes there; a block is
// shown and selected alone.
bool WalkTargetPoint(TSysWinForm* window, TWalkTarget target, const QString& blockName,
                     QPoint& at) {
  TMacroBlock* system = window->State().System;
  const double zoom = system->Zoom;
  auto toViewport = [window](QPoint scheme) {
    const TSchemeView& view = window->View();
    return view.LargeZoom ? scheme : QPoint(scheme.x() - view.ScrollX, scheme.y() - view.ScrollY);
  };
  if (target == TWalkTarget::Block || target == TWalkTarget::CalcBlock) {
    TBlock* block = WalkBlockNamed(window, blockName);
    if (!block) return false;
    // The middle of the block's part in sight (a block zoomed larger than
    // the window may have its middle out of it), where the menu opens.
    const QRect box = window->Widgets().ScrollBox1->viewport()->rect();
    auto visiblePart = [&] {
      const TERect r = block->GetDrawRect(0, 0, zoom, false, false, false);
      return QRect(toViewport(QPoint(r.Left, r.Top)), QSize(r.Width, r.Height)) & box;
    };
    window->ShowBlock(block, true);
    QRect part = visiblePart();
    if (part.isEmpty()) {
      window->ShowBlock(block, false);
      part = visiblePart();
    }
    at = part.isEmpty() ? box.center() : part.center();
    return true;
  }
  const bool bus = target == TWalkTarget::Bus;
  for (TConnection* conn = system->FirstConn; conn; conn = conn->Next) {
    auto* plain = dynamic_cast<TPlainConnection*>(conn);
    if (!plain || (plain->GetKind() == cnkBus) != bus || plain->Segments.empty()) continue;
    if (target == TWalkTarget::VariablePoint) {
      for (const auto& point : plain->Points) {
        if (!point || point->GetKind() != cpkBlock) continue;
        const TPoint p = point->GetPosition(false);
        at = toViewport(QPoint(int(p.x * zoom), int(p.y * zoom)));
        return true;
      }
      continue;
    }
    const TConnLine& line = *plain->Segments.front();
    const TPoint a = plain->Points[size_t(line.First)]->GetPosition(false);
    const TPoint b = plain->Points[size_t(line.Second)]->GetPosition(false);
    at = toViewport(QPoint(int((a.x + b.x) * zoom / 2), int((a.y + b.y) * zoom / 2)));
    return true;
  }
  return false;
}

// The context menu on the target as a user opens it: for a connection or a
// bus a right click on it; for a block the menu key with the block
// selected alone and the middle of its part in sight as the point pressed
// last. The menu is prepared and closed again at once.
bool OpenWalkContextMenu(TSysWinForm* window, TWalkTarget target, const QString& blockName = {}) {
  QPoint at;
  if (!WalkTargetPoint(window, target, blockName, at)) return false;
  QWidget* box = window->Widgets().ScrollBox1->viewport();
  const QPointF local(at);
  const QPointF global(box->mapToGlobal(at));
  if (target == TWalkTarget::CalcBlock) {
    // In the calculation mode the right press goes to the models first,
    // through the rectangles of the last paint, and the window opens the
    // menu when none of them takes it.
    if (!EngineHost()->CalcMode()) return false;
    window->Widgets().ScrollBox1->viewport()->repaint();
    QApplication::processEvents();
    if (window->Widgets().PopupMenu1) window->Widgets().PopupMenu1->hide();
    QMouseEvent press(QEvent::MouseButtonPress, local, global, Qt::RightButton, Qt::RightButton,
                      Qt::NoModifier);
    QApplication::sendEvent(box, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, local, global, Qt::RightButton,
                        Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(box, &release);
    const bool shown = window->Widgets().PopupMenu1 && window->Widgets().PopupMenu1->isVisible();
    if (window->Widgets().PopupMenu1) window->Widgets().PopupMenu1->hide();
    return shown;
  }
  if (target == TWalkTarget::Block) {
    // The menu key opens the menu for the point last pressed: the middle
    // of the block's part in sight, as a right click on it would leave it
    // (a click itself could land on a line over a block drawn small).
    const TSchemeView& view = window->View();
    window->SetDownPoint(view.LargeZoom ? at.x() : at.x() + view.ScrollX,
                         view.LargeZoom ? at.y() : at.y() + view.ScrollY);
  } else {
    QMouseEvent press(QEvent::MouseButtonPress, local, global, Qt::RightButton, Qt::RightButton,
                      Qt::NoModifier);
    QApplication::sendEvent(box, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, local, global, Qt::RightButton,
                        Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(box, &release);
  }
  QContextMenuEvent menu(
      target == TWalkTarget::Block ? QContextMenuEvent::Keyboard : QContextMenuEvent::Mouse, at,
      box->mapToGlobal(at));
  QApplication::sendEvent(box, &menu);
  if (window->Widgets().PopupMenu1) window->Widgets().PopupMenu1->hide();
  // A block's menu is the one prepared for that block alone.
  if (target == TWalkTarget::Block &&
      (!window->State().MenuBlock ||
       window->State().MenuBlock != WalkBlockNamed(window, blockName)))
    return false;
  return window->Widgets().PopupMenu1 != nullptr;
}

// Whether a leaf of the block's context menu comes from its model: its
// setup and model editor commands, and the items the model added after the
// menu's template item.
bool IsModelWalkLeaf(TSysWinForm* window, QAction* leaf) {
  static const QSet<QString> kModelCommands = {QStringLiteral("M_DllSetup1"),
                                               QStringLiteral("M_ModelEditor1")};
  if (kModelCommands.contains(leaf->objectName())) return true;
  const QList<QAction*> actions = window->Widgets().PopupMenu1->actions();
  const qsizetype marker = actions.indexOf(window->Widgets().BlockPopupMenuTemplate);
  return marker >= 0 && actions.indexOf(leaf) > marker;
}

// What a command can change that a user would see, short of the picture:
// compared before and after each step to find commands that do nothing.
QString WalkStateFingerprint(QWidget* mainWindow, const QPointer<QAction>& action) {
  QStringList parts;
  for (QWidget* widget : QApplication::topLevelWidgets())
    if (widget->isVisible() && !qobject_cast<QMenu*>(widget))
      parts << QStringLiteral("%1 %2 %3%4 %5,%6 %7x%8")
                   .arg(reinterpret_cast<quintptr>(widget), 0, 16)
                   .arg(widget->windowTitle())
                   .arg(int(widget->isMaximized()))
                   .arg(int(widget->isMinimized()))
                   .arg(widget->x())
                   .arg(widget->y())
                   .arg(widget->width())
                   .arg(widget->height());
  parts.sort();
  parts << mainWindow->windowTitle();
  parts << QString::number(SysUndoHolder().Top);
  // A command may rebuild its own menu (the history): its item is gone then.
  parts << (action ? QString::number(action->isChecked()) : QStringLiteral("gone"));
  // The calculation: its mode, whether it runs, and how far it got.
  parts << QStringLiteral("calc %1 %2 %3")
               .arg(int(EngineHost()->CalcMode()))
               .arg(int(CalcRun().Running.load()))
               .arg(CalcRun().CycleCount.load());
  if (TSysWinForm* window = FirstSchemeWindow()) {
    TMacroBlock* system = window->State().System;
    int32_t blocks = 0, conns = 0, buses = 0, on = 0, off = 0;
    system->CountSelected(&blocks, &conns, &buses, &on, &off);
    parts << QStringLiteral("%1 %2 %3 %4 %5").arg(blocks).arg(conns).arg(buses).arg(on).arg(off);
    parts << QString::number(system->Zoom) << QString::number(system->EditorFlags);
    // Commands that start drawing a connection, a bus or a print zone.
    parts << QStringLiteral("mouse %1").arg(window->State().MouseMode);
    parts << QString::number(window->View().ScrollX) + u',' + QString::number(window->View().ScrollY);
  }
  if (const QMimeData* data = QGuiApplication::clipboard()->mimeData()) {
    parts << data->formats().join(u',');
    for (const QString& format : data->formats())
      parts << QString::number(qHash(data->data(format)));
  }
  if (QWidget* active = QApplication::activeWindow()) parts << WidgetLabel(active);
  // The scheme's file: a save writes it even when nothing else shows.
  if (!SchemeFilePath.NoFile) {
    const QFileInfo file(SchemeFilePath.FileName.GetUnicode());
    parts << QStringLiteral("file %1 %2")
                 .arg(file.lastModified().toMSecsSinceEpoch())
                 .arg(file.size());
  }
  return parts.join(u'\n');
}

// The editing commands of a scheme window are walked in the editing mode,
// as a user edits: a calculation an earlier step started is stopped and the
// program leaves the calculation mode through its own commands.
void WalkBackToEditingMode(QWidget* mainWindow) {
  auto command = [mainWindow](const char* name) {
    QAction* action = mainWindow->findChild<QAction*>(QString::fromLatin1(name));
    if (action && action->isEnabled()) action->trigger();
  };
  if (CalcRun().Running.load()) {
    command("M_Stop");
    QDeadlineTimer deadline(10000);
    while (CalcRun().Running.load() && !deadline.hasExpired())
      QApplication::processEvents(QEventLoop::AllEvents, 50);
  }
  if (EngineHost()->CalcMode()) command("M_EditMode");
  QApplication::processEvents();
  // A drawing or zoom mode an earlier step entered ends, as a user ends it
  // before the next command.
  for (QWidget* widget : QApplication::topLevelWidgets())
    if (auto* form = dynamic_cast<TSysWinForm*>(widget); form && form->State().MouseMode != 0)
      form->SetMouseMode(0, true);
}

// The calculation mode, entered through the main window's own command.
void WalkToCalcMode(QWidget* mainWindow) {
  WalkBackToEditingMode(mainWindow);
  QAction* action = mainWindow->findChild<QAction*>(QStringLiteral("M_CalcMode"));
  if (action && action->isEnabled() && !EngineHost()->CalcMode()) action->trigger();
  QApplication::processEvents();
}

}  // namespace

TCommandWalk::TCommandWalk(QWidget* mainWindow, std::FILE* out)
    : QObject(mainWindow), mainWindow_(mainWindow), out_(out) {
  closer_.setInterval(kWalkCloserTickMs);
  connect(&closer_, &QTimer::timeout, this, [this] { CloseModal(); });
}

TCommandWalk::~TCommandWalk() = default;

bool TCommandWalk::NeverRun(const QString& objectName) {
  static const QSet<QString> kNeverRun = {
      // Leaving the program ends the walk.
      QStringLiteral("M_Quit"),
      // Removing the installation and reaching out to the network.
      QStringLiteral("M_Uninstall"), QStringLiteral("M_CheckForUpdates"),
      QStringLiteral("M_ZpxGet")};
  return kNeverRun.contains(objectName);
}

void TCommandWalk::Start(int delayMs) {
  QTimer::singleShot(delayMs, this, [this] {
    PlanContextMenus();
    PlanSchemeWindowMenus();
    PlanMainMenu();
    ReportLibraryWindowMenus();
    Report(QStringLiteral("start %1 steps").arg(steps_.size()));
    closer_.start();
    RunNext();
  });
}

void TCommandWalk::PlanContextMenus() {
  TSysWinForm* first = FirstSchemeWindow();
  const QStringList blockNames = first ? WalkBlockNames(first) : QStringList();
  if (blockNames.isEmpty()) Report(QStringLiteral("no block to open a context menu on"));
  for (qsizetype i = 0; i < blockNames.size(); ++i)
    PlanContextMenu(TWalkTarget::Block, blockNames[i], i > 0);
  PlanContextMenu(TWalkTarget::Connection, QString(), false);
  PlanContextMenu(TWalkTarget::Bus, QString(), false);
  PlanContextMenu(TWalkTarget::VariablePoint, QString(), false);
  if (!blockNames.isEmpty()) {
    WalkToCalcMode(mainWindow_);
    PlanContextMenu(TWalkTarget::CalcBlock, blockNames.front(), false);
    WalkBackToEditingMode(mainWindow_);
  }
}

void TCommandWalk::ReportItems(const QString& place, QMenu* menu) {
  QStringList items;
  CollectWalkItems(menu, QString(), items);
  Report(QStringLiteral("items %1: %2").arg(place, items.join(u' ')));
}

void TCommandWalk::PlanContextMenu(TWalkTarget target, const QString& blockName,
                                   bool modelItemsOnly) {
  const QString kind = target == TWalkTarget::Block
                           ? QStringLiteral("block[%1]").arg(blockName)
                           : QString::fromLatin1(WalkTargetName(target));
  TSysWinForm* window = FirstSchemeWindow();
  if (!window || !OpenWalkContextMenu(window, target, blockName)) {
    Report(QStringLiteral("no %1 to open a context menu on").arg(kind));
    return;
  }
  if (!modelItemsOnly) ReportItems(QStringLiteral("context ") + kind, window->Widgets().PopupMenu1);
  std::vector<QAction*> leaves;
  CollectWalkLeaves(window->Widgets().PopupMenu1, leaves);
  for (QAction* leaf : leaves) {
    if (modelItemsOnly && !IsModelWalkLeaf(window, leaf)) continue;
    const QString key = WalkActionKey(leaf);
    TStep step;
    step.Label = QStringLiteral("context %1 %2").arg(kind, key);
    step.UndoAfter = true;
    const double zoom = window->State().System->Zoom;
    step.Prepare = [this, target, blockName, key, zoom]() -> QAction* {
      if (target == TWalkTarget::CalcBlock)
        WalkToCalcMode(mainWindow_);
      else
        WalkBackToEditingMode(mainWindow_);
      TSysWinForm* again = FirstSchemeWindow();
      // At the zoom the menu was first opened at, as a user zooms back
      // before the next command on the object: an earlier zoom item may
      // have drawn it too small to point at.
      if (again && again->State().System && again->State().System->Zoom != zoom)
        again->SetZoom(zoom * 100.0, 0, 0, true, false);
      if (!again || !OpenWalkContextMenu(again, target, blockName)) return nullptr;
      return FindWalkLeaf(again->Widgets().PopupMenu1, key);
    };
    steps_.push_back(std::move(step));
  }
}

void TCommandWalk::PlanSchemeWindowMenus() {
  TSysWinForm* window = FirstSchemeWindow();
  if (!window) {
    Report(QStringLiteral("no scheme window to walk the menus of"));
    return;
  }
  // The window's menus as a user meets them: with the window in front and
  // its first block selected, so that the commands on a selection have one.
  auto prepareWindow = [this] {
    WalkBackToEditingMode(mainWindow_);
    TSysWinForm* again = FirstSchemeWindow();
    if (!again) return again;
    again->raise();
    again->activateWindow();
    QApplication::processEvents();
    TMacroBlock* system = again->State().System;
    int32_t blocks = 0, conns = 0, buses = 0, on = 0, off = 0;
    system->CountSelected(&blocks, &conns, &buses, &on, &off);
    if (blocks + conns + buses == 0) {
      for (TBlock* block = system->FirstChild; block; block = block->Next) {
        if (block->Options & boHidden) continue;
        block->SetSelected(1);
        break;
      }
      again->UpdateSelectionFrame();
      again->UpdateControls(true);
    }
    return again;
  };
  // Listed as the steps meet them: the window in front, a block selected.
  window = prepareWindow();
  if (!window) return;
  for (QAction* top : window->menuBar()->actions()) {
    QMenu* menu = top->menu();
    if (!menu) continue;
    const QString menuName = menu->objectName();
    ReportItems(QStringLiteral("window ") + menuName, menu);
    std::vector<QAction*> leaves;
    CollectWalkLeaves(menu, leaves);
    for (QAction* leaf : leaves) {
      const QString key = WalkActionKey(leaf);
      TStep step;
      step.Label = QStringLiteral("window %1 %2").arg(menuName, key);
      step.UndoAfter = true;
      step.Prepare = [prepareWindow, menuName, key]() -> QAction* {
        TSysWinForm* again = prepareWindow();
        if (!again) return nullptr;
        // A copy shows only in a clipboard that held something else: an
        // earlier cut may have left there what this copy puts.
        if (key == QStringLiteral("M_Copy1"))
          QGuiApplication::clipboard()->setText(QStringLiteral("walk"));
        QMenu* found = again->menuBar()->findChild<QMenu*>(menuName);
        return found ? FindWalkLeaf(found, key) : nullptr;
      };
      step.Reachable = [menuName] {
        TSysWinForm* again = FirstSchemeWindow();
        QMenu* found = again ? again->menuBar()->findChild<QMenu*>(menuName) : nullptr;
        return found && found->isEnabled() && found->menuAction()->isVisible() &&
               found->menuAction()->isEnabled();
      };
      steps_.push_back(std::move(step));
    }
  }
}

void TCommandWalk::PlanMainMenu() {
  auto* main = qobject_cast<QMainWindow*>(mainWindow_);
  QMenuBar* bar = main ? main->menuBar() : nullptr;
  if (!bar) return;
  for (QAction* top : bar->actions())
    if (QMenu* menu = top->menu()) {
      ReportItems(QStringLiteral("menu ") + menu->objectName(), menu);
      PlanMenu(menu, menu->objectName());
    }
}

void TCommandWalk::ReportLibraryWindowMenus() {
  // A library window opened from the main menu, as a user opens it; its
  // menus (which stand in the main window's menu bar while it is active)
  // and its context menu are listed, then it closes again.
  QAction* open = mainWindow_->findChild<QAction*>(QStringLiteral("M_LibWindow"));
  if (!open || !open->isEnabled()) {
    Report(QStringLiteral("no library window to list the menus of"));
    return;
  }
  QSet<QWidget*> before;
  for (QWidget* widget : QApplication::topLevelWidgets())
    if (widget->isVisible()) before.insert(widget);
  open->trigger();
  QApplication::processEvents();
  TLibForm* library = nullptr;
  for (QWidget* widget : QApplication::topLevelWidgets())
    if (auto* form = dynamic_cast<TLibForm*>(widget); form && form->isVisible()) {
      library = form;
      if (!before.contains(widget)) break;
    }
  if (!library) {
    Report(QStringLiteral("no library window to list the menus of"));
    return;
  }
  library->activateWindow();
  QApplication::processEvents();
  for (QMenu* menu : {library->M_Edit, library->M_Library, library->ContextPopup})
    if (menu) ReportItems(QStringLiteral("library ") + menu->objectName(), menu);
  if (!before.contains(library)) library->close();
  QApplication::processEvents();
}

void TCommandWalk::PlanMenu(QMenu* menu, const QString& path) {
  std::vector<QAction*> leaves;
  CollectWalkLeaves(menu, leaves);
  QPointer<QMenu> guarded(menu);
  for (QAction* leaf : leaves) {
    const QString key = WalkActionKey(leaf);
    TStep step;
    step.Label = QStringLiteral("menu %1 %2").arg(path, key);
    if (NeverRun(leaf->objectName())) {
      step.Prepare = nullptr;
    } else {
      step.Prepare = [this, guarded, key]() -> QAction* {
        if (!guarded) return nullptr;
        if (QAction* found = FindWalkLeaf(guarded, key)) return found;
        // A submenu the calculation mode of an earlier step hides (the
        // translation items): back in the editing mode, as it was planned.
        WalkBackToEditingMode(mainWindow_);
        return guarded ? FindWalkLeaf(guarded, key) : nullptr;
      };
    }
    steps_.push_back(std::move(step));
  }
}

void TCommandWalk::RunNext() {
  if (next_ >= steps_.size()) {
    closer_.stop();
    finished_ = true;
    Report(QStringLiteral("done %1 commands run, %2 dialogs, %3 windows closed")
               .arg(run_)
               .arg(dialogs_)
               .arg(windows_));
    return;
  }
  const TStep step = steps_[next_++];
  RunStep(step);
  QTimer::singleShot(kWalkStepPauseMs, this, [this] { RunNext(); });
}

void TCommandWalk::RunStep(const TStep& step) {
  if (!step.Prepare) {
    Report(step.Label + QStringLiteral(": never run"));
    return;
  }
  QAction* action = step.Prepare();
  if (!action) {
    Report(step.Label + QStringLiteral(": gone"));
    return;
  }
  if (!action->isEnabled() || (step.Reachable && !step.Reachable())) {
    Report(step.Label + QStringLiteral(": disabled"));
    return;
  }
  QSet<QWidget*> before;
  for (QWidget* widget : QApplication::topLevelWidgets())
    if (widget->isVisible()) before.insert(widget);
  const int32_t undoTop = SysUndoHolder().Top;
  const QPointer<QAction> guarded(action);
  const QString stateBefore = WalkStateFingerprint(mainWindow_, guarded);
  stepDialogs_.clear();
  ++run_;
  action->trigger();
  QApplication::processEvents();
  const bool changed = WalkStateFingerprint(mainWindow_, guarded) != stateBefore;
  // Windows the command left open (not dialogs it waited for) are closed.
  QStringList closed, opened;
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    if (!widget->isVisible() || before.contains(widget) || widget == mainWindow_) continue;
    if (qobject_cast<QMenu*>(widget)) {
      widget->hide();
      continue;
    }
    // A scheme the command opened stays open, as a user would keep it.
    if (dynamic_cast<TSysWinForm*>(widget)) {
      opened << WidgetLabel(widget);
      continue;
    }
    closed << WidgetLabel(widget);
    widget->close();
    ++windows_;
  }
  if (step.UndoAfter)
    for (int32_t steps = SysUndoHolder().Top - undoTop; steps > 0 && SysUndoHolder().CanUndo(); --steps)
      SysUndoHolder().Undo();
  QString line = step.Label + QStringLiteral(": ran");
  for (const QString& dialog : stepDialogs_) line += QStringLiteral("; dialog ") + dialog;
  for (const QString& window : closed) line += QStringLiteral("; window ") + window;
  for (const QString& window : opened) line += QStringLiteral("; scheme window ") + window;
  // Nothing to see: no dialog, no window, no change of the scheme, its
  // selection, view or undo history, the clipboard or the window captions.
  if (stepDialogs_.isEmpty() && closed.isEmpty() && opened.isEmpty() && !changed)
    line += QStringLiteral("; no effect");
  Report(line);
}

void TCommandWalk::CloseModal() {
  QWidget* modal = QApplication::activeModalWidget();
  if (!modal) modal = QApplication::activePopupWidget();
  if (!modal) {
    lastModal_ = nullptr;
    return;
  }
  if (modal != lastModal_) {
    lastModal_ = modal;
    modalTries_ = 0;
    stepDialogs_ << WidgetLabel(modal);
    ++dialogs_;
  }
  if (++modalTries_ <= kWalkEscapeTries) {
    QWidget* target = modal->focusWidget() ? modal->focusWidget() : modal;
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(target, &release);
    return;
  }
  // A dialog that ignores Escape is cancelled as its close box would.
  if (auto* dialog = qobject_cast<QDialog*>(modal))
    dialog->reject();
  else
    modal->close();
}

void TCommandWalk::Report(const QString& line) {
  std::fprintf(out_, "walk: %s\n", line.toUtf8().constData());
  std::fflush(out_);
}

void StartCommandWalkIfAsked(QWidget* mainWindow) {
  if (!qEnvironmentVariableIsSet("ZPX_WALK_COMMANDS")) return;
  auto* walk = new TCommandWalk(mainWindow, stdout);
  // Time for the scheme of the command line to open and paint.
  walk->Start(qEnvironmentVariableIntValue("ZPX_WALK_COMMANDS") > 0
                  ? qEnvironmentVariableIntValue("ZPX_WALK_COMMANDS")
                  : 1500);
}

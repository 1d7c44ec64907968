// The menu items that models register in the main menu: built into the
// "Дополнительно" submenu or the tail of the System menu, sorted by caption,
// run when chosen; one of them may take Ctrl+F from the search command.

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>

#include <algorithm>

#include "foundation/ui/menu_shortcuts.h"
#include "execution/scheme_lock.h"
#include "model_api/zpx_call_modes.h"
#include "platform/virtual_keys.h"
#include "scheme/model_menu_items.h"
#include "scheme/sys_menu_block_item.h"
#include "service_api/model_menu_commands.h"
#include "shell/ui/main_form.h"
#include "shell/ui/main_form_model_menu.h"
#include "shell/ui/text_message_form.h"

namespace {

// Passed to TSchemeLockHold, a separate number for each of the two places here that take the lock.
constexpr int32_t kSiteMenuNotice = 102;
constexpr int32_t kSiteDynamicMenu = 85;

// Needs a non-null item. An item with no owner block and a zero Valid belongs to neither kind, and
// choosing it does nothing.
bool IsFunctionCallMenuItem(const TSysMenuBlockItem* item) {
  return item->OwnerBlock == nullptr && item->Valid != 0;
}

// The model items' actions: every action of the functions submenu but its
// hidden template, and the System menu's actions after its last divider.
std::vector<QAction*> ModelMenuActions(QMenu* functions, QMenu* system, QAction* divider) {
  // The actions are copied into a separate vector, so a caller can remove them from the menus
  // while walking the result.
  std::vector<QAction*> actions;
  if (functions) {
    const QList<QAction*> all = functions->actions();
    for (qsizetype i = 1; i < all.size(); ++i) actions.push_back(all[i]);
  }
  if (system) {
    const QList<QAction*> all = system->actions();
    const qsizetype at = all.indexOf(divider);
    // A divider that is not in the menu gives -1. Without this check the walk would start at 0 and
    // return the whole System menu, which RebuildBlockMenu would then delete.
    if (at >= 0)
      for (qsizetype i = at + 1; i < all.size(); ++i) actions.push_back(all[i]);
  }
  return actions;
}

// Keys seen before any window: the models' search item and, with the main
// window hidden, the main menu's shortcuts.
class TMainFormShortCutFilter : public QObject {
 public:
  // The form is the parent, so Qt destroys the filter together with it.
  explicit TMainFormShortCutFilter(TMainForm* form) : QObject(form), form_(form) {}
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::KeyPress || !watched->isWidgetType()) return false;
    // A key travels up the widgets that pass it on: it is looked at once,
    // where it was first delivered.
    QWidget* focus = QApplication::focusWidget();
    if (focus ? watched != focus : !static_cast<QWidget*>(watched)->isWindow()) return false;
    auto* key = static_cast<QKeyEvent*>(event);
    // Returning true stops the key here, and the focused widget never receives it.
    return form_->ModelMenu().ApplicationShortCut(key->key(), key->modifiers());
  }

 private:
  TMainForm* form_;
};

}  // namespace

void TMainFormModelMenu::InstallApplicationShortCuts() {
  // Call this once: each call adds another filter and another aboutToShow connection.
  qApp->installEventFilter(new TMainFormShortCutFilter(&form_));
  if (QMenu* system = form_.Menu("M_System1"))
    QObject::connect(system, &QMenu::aboutToShow, &form_, &TMainForm::M_System1Click);
}

// Models are notified first, so changes they make to their items are in place before targets are
// resolved and states applied. The state pass is skipped when the menus hold no function-call
// item.
void TMainFormModelMenu::M_System1Click() {
  NotifyMenuBlocks();
  if (RefreshDynamicMenuItems()) UpdateBlockMenuStates(false);
}

void TMainFormModelMenu::NotifyMenuBlocks() {
  // Blocks are gathered before any is called, because busy_ is not raised here and a model may
  // rebuild MenuFunctions at once. A block owning three items that ask for the notice is called
  // once.
  std::vector<TBlock*> blocks;
  for (const TSysMenuBlockItem* item : form_.MenuFunctions)
    if (item && !IsFunctionCallMenuItem(item) && item->OwnerBlock && item->MenuOpenNotice &&
        std::find(blocks.begin(), blocks.end(), item->OwnerBlock) == blocks.end())
      blocks.push_back(item->OwnerBlock);
  if (blocks.empty()) return;
  TSchemeLockHold lock(kSiteMenuNotice);
  for (TBlock* block : blocks) block->CallModeWithData(ZPX_BFM_MENUOPENING, nullptr, nullptr, false);
}

bool TMainFormModelMenu::RefreshDynamicMenuItems() {
  const std::vector<TSysMenuBlockItem*>& slots = ModelMenuCommands().FuncCallItems();
  if (std::none_of(slots.begin(), slots.end(), [](const TSysMenuBlockItem* s) { return s; }))
    return false;
  bool seen = false;
  TSchemeLockHold lock(kSiteDynamicMenu);
  // While busy_ is raised, a rebuild asked for by a model is queued, so the actions and
  // MenuFunctions indexes used in this loop stay valid.
  ++busy_;
  for (QAction* action :
       ModelMenuActions(form_.Menu("M_RegBlockFunctions"), form_.Menu("M_System1"),
                        form_.Item("M_SystemLastDivider"))) {
    // An action's data is its index in MenuFunctions. Missing data must become -1, since toInt()
    // on an invalid QVariant gives 0 and would pick the first item.
    const int tag = action->data().isValid() ? action->data().toInt() : -1;
    if (tag < 0 || tag >= static_cast<int>(form_.MenuFunctions.size())) continue;
    TSysMenuBlockItem* item = form_.MenuFunctions[static_cast<size_t>(tag)];
    if (!item || !IsFunctionCallMenuItem(item)) continue;
    seen = true;
    item->ResolveTarget(action);
  }
  --busy_;
  return seen;
}

void TMainFormModelMenu::RebuildBlockMenu() {
  // Menus may be touched only on the main thread, so a call from another thread is queued and
  // returns before the menu has changed.
  if (form_.OffMainThread()) {
    QMetaObject::invokeMethod(
        &form_, [this] { RebuildBlockMenu(); }, Qt::QueuedConnection);
    return;
  }
  if (busy_) {
    // A model changed the menu while it was called from a rebuild or a
    // refresh: the entries being walked stay, the rebuild follows.
    if (!rebuildQueued_) {
      // Five requests during one refresh lead to a single queued rebuild.
      rebuildQueued_ = true;
      QMetaObject::invokeMethod(
          &form_,
          [this] {
            // Cleared before the call, so that if the menus are busy again the rebuild can queue
            // itself once more.
            rebuildQueued_ = false;
            RebuildBlockMenu();
          },
          Qt::QueuedConnection);
    }
    return;
  }
  ++busy_;
  QMenu* functions = form_.Menu("M_RegBlockFunctions");
  QMenu* system = form_.Menu("M_System1");
  QAction* divider = form_.Item("M_SystemLastDivider");
  // The pointer refers to one of the actions deleted below; left set, Ctrl+F could trigger a
  // destroyed action.
  form_.ShortCutTag = nullptr;
  for (QAction* action : ModelMenuActions(functions, system, divider)) {
    // Deletion waits for the event loop, so an action whose triggered handler led to this rebuild
    // is not destroyed under it.
    action->menu() ? action->menu()->deleteLater() : action->deleteLater();
    // The list does not tell which menu an action came from; removing it from a menu that lacks it
    // has no effect.
    if (functions) functions->removeAction(action);
    if (system) system->removeAction(action);
  }
  form_.MenuFunctionsTag = 0;
  form_.MenuFunctions = ModelMenuItems().Items();
  for (TSysMenuBlockItem* slot : ModelMenuCommands().FuncCallItems()) {
    int32_t position = 0;
    // The key search drops a second function-call item with the same id: of two with id 7, only
    // the first is listed. The pointer search catches a slot already in the list that the key
    // search passes over because it is not a function-call item.
    if (slot && !FindMenuItemByKey(true, slot->FunctionIdValue, position) &&
        std::find(form_.MenuFunctions.begin(), form_.MenuFunctions.end(), slot) ==
            form_.MenuFunctions.end())
      form_.MenuFunctions.push_back(slot);
  }
  // Sorting has to come before the loop below stores indexes in the actions. Items with equal
  // captions keep the order in which they were gathered.
  std::stable_sort(form_.MenuFunctions.begin(), form_.MenuFunctions.end(),
                   [](const TSysMenuBlockItem* a, const TSysMenuBlockItem* b) {
                     return QString::localeAwareCompare(QString::fromStdString(a->Caption),
                                                        QString::fromStdString(b->Caption)) < 0;
                   });
  QAction* search = form_.Item("M_Search");
  int32_t inSubmenu = 0;
  bool searchTaken = false;
  for (size_t i = 0; i < form_.MenuFunctions.size(); ++i) {
    TSysMenuBlockItem* item = form_.MenuFunctions[i];
    // If several items ask for the standard shortcut, only the first in caption order is
    // considered. M_Search gives up its key, because Qt triggers neither of two actions sharing
    // one shortcut.
    const bool searchItem = item->StandardShortcut && !searchTaken;
    if (searchItem) {
      searchTaken = true;
      search->setShortcut(QKeySequence());
    }
    QAction* action = item->CreateMenuItem(&form_, true);
    if (!action) continue;
    if (searchItem) form_.ShortCutTag = action;
    // The third item after sorting gets 2, and FunctionItem1Click reads MenuFunctions[2]. The list
    // must therefore not be reordered without rebuilding the actions.
    action->setData(static_cast<int>(i));
    QObject::connect(action, &QAction::triggered, &form_,
                     [this, action] { FunctionItem1Click(action); });
    // Resolved before isVisible() is read, so the counts below reflect the action's state
    // afterwards.
    if (IsFunctionCallMenuItem(item)) item->ResolveTarget(action);
    const bool visible = action->isVisible();
    if (item->SystemMenu) {
      if (visible) ++form_.MenuFunctionsTag;
      system->addAction(action);
    } else {
      if (visible) ++inSubmenu;
      functions->addAction(action);
    }
  }
  if (!HasSearchMenuItem()) search->setShortcut(QKeySequence(QStringLiteral("Ctrl+F")));
  // A submenu without visible entries is hidden itself.
  functions->menuAction()->setVisible(inSubmenu > 0);
  --busy_;
  form_.UpdateControls();
}

void TMainFormModelMenu::UpdateBlockMenuStates(bool keepControls) {
  if (form_.OffMainThread()) {
    QMetaObject::invokeMethod(
        &form_, [this, keepControls] { UpdateBlockMenuStates(keepControls); },
        Qt::QueuedConnection);
    return;
  }
  QMenu* functions = form_.Menu("M_RegBlockFunctions");
  QMenu* system = form_.Menu("M_System1");
  int32_t inSubmenu = 0;
  int32_t inSystem = 0;
  for (QAction* action : ModelMenuActions(functions, system, form_.Item("M_SystemLastDivider"))) {
    const int tag = action->data().toInt();
    if (tag < 0 || tag >= static_cast<int>(form_.MenuFunctions.size())) continue;
    const TSysMenuBlockItem* item = form_.MenuFunctions[static_cast<size_t>(tag)];
    if (!item) continue;
    action->setEnabled(item->Enabled != 0);
    // A function-call item whose TargetName is "$" stays hidden even when its Visible is nonzero.
    action->setVisible(item->Visible != 0 &&
                       (!IsFunctionCallMenuItem(item) || item->TargetName != "$"));
    // Only a checked item is made checkable, so others show no empty box. This precedes setChecked
    // because Qt shows a check only on a checkable action.
    action->setCheckable(item->Checked != 0);
    action->setChecked(item->Checked != 0);
    if (!action->isVisible()) continue;
    item->SystemMenu ? ++inSystem : ++inSubmenu;
  }
  functions->menuAction()->setVisible(inSubmenu > 0);
  // Holds the number of visible model items in the System menu, the same count a rebuild makes.
  form_.MenuFunctionsTag = inSystem;
  if (!keepControls) form_.UpdateControls();
}

TSysMenuBlockItem* TMainFormModelMenu::FindMenuItemByKey(bool inMenuList, int32_t functionId,
                                                         int32_t& position) const {
  const std::vector<TSysMenuBlockItem*>& list =
      inMenuList ? form_.MenuFunctions : ModelMenuCommands().FuncCallItems();
  position = 0;
  for (size_t i = 0; i < list.size(); ++i) {
    TSysMenuBlockItem* item = list[i];
    if (item && IsFunctionCallMenuItem(item) && item->FunctionIdValue == functionId) {
      // Empty slots count towards the position: a match after two null entries gives 3.
      position = static_cast<int32_t>(i) + 1;
      return item;
    }
  }
  return nullptr;
}

bool TMainFormModelMenu::HasSearchMenuItem() const {
  return std::any_of(form_.MenuFunctions.begin(), form_.MenuFunctions.end(),
                     [](const TSysMenuBlockItem* item) { return item && item->StandardShortcut; });
}

void TMainFormModelMenu::FunctionItem1Click(QAction* sender) {
  if (!sender) return;
  const QVariant data = sender->data();
  const int tag = data.isValid() ? data.toInt() : -1;
  // The visibility test matters because a shortcut can trigger an action without the menu being
  // opened.
  if (tag < 0 || tag >= static_cast<int>(form_.MenuFunctions.size()) || !sender->isVisible())
    return;
  TSysMenuBlockItem* item = form_.MenuFunctions[static_cast<size_t>(tag)];
  if (!item) return;
  // Function-call items are chosen by command id, block items by the item itself.
  if (IsFunctionCallMenuItem(item))
    ModelMenuCommands().ChooseFuncCallItem(item->CommandId);
  else if (item->OwnerBlock)
    ModelMenuCommands().Choose(item);
}

bool TMainFormModelMenu::ApplicationShortCut(int key, Qt::KeyboardModifiers modifiers) {
  // With a modal window open, the key passes on to it untouched.
  if (ModalWindowOpen()) return false;
  // Other modifier bits, such as the keypad flag, are dropped before comparing. Ctrl+Shift+F still
  // differs from Ctrl+F and does not reach the search item.
  const Qt::KeyboardModifiers held =
      modifiers & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
  if (form_.ShortCutTag && key == Qt::Key_F && held == Qt::ControlModifier) {
    // trigger() emits the signal connected in RebuildBlockMenu, so the key takes the same path as
    // a click.
    form_.ShortCutTag->trigger();
    return true;
  }
  // Only a window that was shown and then hidden hands its menu's
  // shortcuts to the other windows.
  if (form_.isVisible() || !form_.testAttribute(Qt::WA_WState_ExplicitShowHide)) return false;
  const TShortCut shortCut =
      KeyCombinationToShortCut(QKeyCombination(held, static_cast<Qt::Key>(key)));
  return ClickMenuShortCut(form_.MainMenu1, shortCut);
}

/*
 * Searches a menu tree depth first, calling itself for each sub-menu, and stops at the first
 * match.
 */
#include "foundation/ui/menu_shortcuts.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QWidget>

bool ClickMenuShortCut(QWidget* menu, TShortCut shortCut) {
  if (!menu || shortCut == 0) return false;
  for (QAction* action : menu->actions()) {
    if (!action->isVisible() || !action->isEnabled() || action->isSeparator()) continue;
    // Only sequences of one key combination can match; one made of several successive keys is
    // skipped.
    for (const QKeySequence& sequence : action->shortcuts())
      if (sequence.count() == 1 && KeyCombinationToShortCut(sequence[0]) == shortCut) {
        action->trigger();
        return true;
      }
    if (QMenu* sub = action->menu()) {
      if (ClickMenuShortCut(sub, shortCut)) return true;
    }
  }
  return false;
}

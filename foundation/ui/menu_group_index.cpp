/*
 * Keeps the group as a dynamic property on the action itself, so no separate table needs upkeep.
 */
#include "foundation/ui/menu_group_index.h"

#include <QAction>
#include <QVariant>

namespace {
const char* const kGroupIndex = "GroupIndex";
}  // namespace

void SetMenuGroupIndex(QAction* item, int group) {
  if (item) item->setProperty(kGroupIndex, group);
}

int MenuGroupIndex(const QAction* item) {
  return item ? item->property(kGroupIndex).toInt() : 0;
}

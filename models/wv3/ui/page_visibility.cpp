/*
 * Sets a tab's enabled state and visibility together, ignoring null or out-of-range arguments.
 */
#include "ui/page_visibility.h"

#include <QTabWidget>

namespace wv3 {

void SetPageShown(QTabWidget* pages, int index, bool shown) {
  if (!pages || index < 0 || index >= pages->count()) return;
  pages->setTabEnabled(index, shown);
  pages->setTabVisible(index, shown);
}

}  // namespace wv3

#include "foundation/ui/page_visibility.h"

#include <QTabWidget>

void SetPageShown(QTabWidget* pages, int index, bool shown) {
  if (!pages || index < 0 || index >= pages->count()) return;
  // Enabled first when shown, disabled last when hidden: the page control
  // never picks a hidden page as the current one on the way.
  if (shown) pages->setTabEnabled(index, true);
  pages->setTabVisible(index, shown);
  if (!shown) pages->setTabEnabled(index, false);
}

void SetPageShown(QTabWidget* pages, QWidget* page, bool shown) {
  if (!pages || !page) return;
  SetPageShown(pages, pages->indexOf(page), shown);
}

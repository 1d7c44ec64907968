#include "foundation/ui/page_visibility.h"

#include <QStackedWidget>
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

bool EnabledOnItsPage(const QWidget* control) {
  if (!control) return false;
  for (const QWidget* page = control; page; page = page->parentWidget()) {
    const QWidget* stack = page->parentWidget();
    if (!stack || !qobject_cast<const QStackedWidget*>(stack)) continue;
    const auto* pages = qobject_cast<const QTabWidget*>(stack->parentWidget());
    if (!pages || pages->indexOf(const_cast<QWidget*>(page)) < 0) continue;
    // The controls between it and its page, and the page control itself.
    return (page == control || control->isEnabledTo(page)) && pages->isEnabled();
  }
  return control->isEnabled();
}

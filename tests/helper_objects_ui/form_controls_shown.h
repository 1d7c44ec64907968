#pragma once
// Whether a dialog window shows all its controls at the size it opens at:
// every page in turn, shown by a click on its tab as the user shows it, has
// every control and caption inside the page's visible part, with a size.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>

#include <string>

#include "helper_objects/ui/helper_object_form.h"
#include "tests/helper_objects_ui/form_test_support.h"

namespace form_controls_shown {

inline std::string Describe(const QWidget* w, const QRect& r) {
  QString text;
  if (auto* label = qobject_cast<const QLabel*>(w)) text = label->text();
  else if (auto* button = qobject_cast<const QAbstractButton*>(w)) text = button->text();
  return std::string(w->metaObject()->className()) + " \"" + text.toStdString() + "\" tag " +
         w->property("tag").toString().toStdString() + " at " + std::to_string(r.x()) + "," +
         std::to_string(r.y()) + " size " + std::to_string(r.width()) + "x" +
         std::to_string(r.height());
}

// The controls of the page's contents against what its viewport shows.
inline void ExpectPageShown(QScrollArea* area, const std::string& page) {
  SCOPED_TRACE(page);
  QWidget* viewport = area->viewport();
  QWidget* content = area->widget();
  ASSERT_NE(content, nullptr);
  EXPECT_FALSE(area->verticalScrollBar()->isVisible()) << "the page scrolls";
  const QRect visible = viewport->rect();
  ASSERT_GT(visible.width(), 0);
  ASSERT_GT(visible.height(), 0);
  int controls = 0;
  for (QWidget* w : content->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    if (w->isHidden()) continue;
    ++controls;
    const QRect r(w->mapTo(viewport, QPoint(0, 0)), w->size());
    const std::string what = Describe(w, r) + " in a page of " + std::to_string(visible.width()) +
                             "x" + std::to_string(visible.height());
    EXPECT_FALSE(r.isEmpty()) << what;
    EXPECT_TRUE(visible.contains(r)) << what;
    // A caption is as wide as its text at least.
    if (auto* label = qobject_cast<QLabel*>(w)) {
      EXPECT_GE(r.width(), label->fontMetrics().horizontalAdvance(label->text())) << what;
    } else if (qobject_cast<QCheckBox*>(w) || qobject_cast<QRadioButton*>(w)) {
      EXPECT_GE(r.width(), w->sizeHint().width()) << what;
    }
  }
  EXPECT_GT(controls, 0) << "the page shows no controls";
}

}  // namespace form_controls_shown

// Every page of the shown window (or its one panel without tabs), the
// window as it opened; the page shown at the start is shown again after.
inline void ExpectEveryControlShown(THelperObjectForm* window) {
  using namespace form_controls_shown;
  ASSERT_TRUE(window->isVisible());
  if (window->PageControl1->isHidden()) {
    ExpectPageShown(window->NoTabs_ScrollBox, "the window's panel");
    return;
  }
  QTabWidget* pages = window->PageControl1;
  const int start = pages->currentIndex();
  for (int i = 0; i < pages->count(); ++i) {
    if (!pages->isTabVisible(i)) continue;
    MouseClickAt(pages->tabBar(), pages->tabBar()->tabRect(i).center());
    QApplication::processEvents();
    ASSERT_EQ(pages->currentIndex(), i);
    auto* area = qobject_cast<QScrollArea*>(pages->widget(i));
    ASSERT_NE(area, nullptr);
    ExpectPageShown(area, "page \"" + pages->tabText(i).toStdString() + "\"");
  }
  MouseClickAt(pages->tabBar(), pages->tabBar()->tabRect(start).center());
}

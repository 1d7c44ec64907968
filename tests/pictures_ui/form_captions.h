#pragma once
// Checks that a form shows its captions whole.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QWidget>

// Captions (labels, radio buttons, check boxes) on every page are at least as
// wide as their text needs and lie inside their parent, and so does each
// widget that holds them.
inline void ExpectCaptionsWhole(QWidget* dialog) {
  auto* pages = dialog->findChild<QTabWidget*>();
  const int pageCount = pages ? pages->count() : 1;
  if (pages)  // every page's caption whole on the tab bar
    EXPECT_LE(pages->tabBar()->tabRect(pageCount - 1).right(), pages->tabBar()->width());
  for (int i = 0; i < pageCount; ++i) {
    if (pages) {
      pages->setCurrentIndex(i);
      QApplication::processEvents();
    }
    QWidget* root = pages ? pages->widget(i) : dialog;
    SCOPED_TRACE(root->objectName().toStdString());
    for (QWidget* w : root->findChildren<QWidget*>()) {
      if (!w->isVisible()) continue;
      if (!qobject_cast<QLabel*>(w) && !qobject_cast<QRadioButton*>(w) && !qobject_cast<QCheckBox*>(w))
        continue;
      const QString text = qobject_cast<QLabel*>(w) ? qobject_cast<QLabel*>(w)->text()
                                                    : qobject_cast<QAbstractButton*>(w)->text();
      SCOPED_TRACE(text.toStdString());
      if (!text.isEmpty()) EXPECT_GE(w->width(), w->sizeHint().width());
      // It and every widget holding it lie inside their parent, up to the form.
      for (QWidget* inner = w; inner != dialog; inner = inner->parentWidget()) {
        const QRect place = inner->geometry();
        EXPECT_TRUE(inner->parentWidget()->rect().contains(place))
            << inner->objectName().toStdString() << " at " << place.x() << "," << place.y() << " "
            << place.width() << "x" << place.height() << " in " << inner->parentWidget()->width()
            << "x" << inner->parentWidget()->height();
      }
    }
  }
}

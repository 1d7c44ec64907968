// Pages hidden from the page control's keys and clicks.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTabBar>
#include <QTabWidget>
#include <QWidget>

#include "foundation/ui/page_visibility.h"
#include "tests/common/page_walk.h"

namespace {

struct FourPages {
  QTabWidget pages;
  QWidget* page[4];
  FourPages() {
    for (int i = 0; i < 4; ++i) {
      page[i] = new QWidget;
      page[i]->setObjectName(QStringLiteral("Page%1").arg(i));
      pages.addTab(page[i], QStringLiteral("Страница %1").arg(i));
    }
  }
};

TEST(PageVisibility, HiddenPagesAreLeftOutOfTheKeyWalksBothWays) {
  // The hidden pages: one inside, the last (the walk wraps round it), two
  // side by side.
  const std::vector<std::vector<int>> cases = {{1}, {3}, {1, 2}, {0, 3}};
  for (const std::vector<int>& hidden : cases) {
    FourPages f;
    for (const int i : hidden) SetPageShown(&f.pages, i, false);
    SCOPED_TRACE(::testing::Message() << "first hidden page " << hidden.front());
    EXPECT_TRUE(WalkSkipsHiddenPages(&f.pages));
  }
}

TEST(PageVisibility, AHiddenPageCannotBeClickedAndComesBackWhenShown) {
  FourPages f;
  f.pages.resize(400, 200);
  f.pages.show();
  const QPoint wasThere = f.pages.tabBar()->tabRect(2).center();
  SetPageShown(&f.pages, f.page[2], false);
  EXPECT_TRUE(f.pages.tabBar()->tabRect(2).isEmpty());
  // A click where its tab stood chooses the tab that moved there.
  for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
    QMouseEvent click(type, QPointF(wasThere), f.pages.tabBar()->mapToGlobal(QPointF(wasThere)),
                      Qt::LeftButton, type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(f.pages.tabBar(), &click);
  }
  EXPECT_EQ(f.pages.currentIndex(), 3);
  SetPageShown(&f.pages, f.page[2], true);
  EXPECT_TRUE(f.pages.isTabVisible(2));
  EXPECT_TRUE(f.page[2]->isEnabled());
  f.pages.setCurrentIndex(1);
  EXPECT_EQ(PagesWalkedByKeys(&f.pages, false), (std::vector<int>{2, 3, 0, 1}));
}

TEST(PageVisibility, HidingTheCurrentPageMovesToAShownOne) {
  FourPages f;
  f.pages.setCurrentIndex(1);
  SetPageShown(&f.pages, 1, false);
  EXPECT_TRUE(f.pages.isTabVisible(f.pages.currentIndex()));
  // A page that is not one of them, and an index out of range, change nothing.
  QWidget stranger;
  SetPageShown(&f.pages, &stranger, false);
  SetPageShown(&f.pages, 7, false);
  SetPageShown(nullptr, 0, false);
  EXPECT_TRUE(f.pages.isTabVisible(0) && f.pages.isTabVisible(2) && f.pages.isTabVisible(3));
}

TEST(PageVisibility, ControlsOfAHiddenPageReadAsTheyWouldOnAShownOne) {
  FourPages f;
  auto* row = new QWidget(f.page[1]);
  auto* on = new QCheckBox(row);
  auto* off = new QCheckBox(row);
  off->setEnabled(false);
  QCheckBox alone;
  SetPageShown(&f.pages, 1, false);
  EXPECT_FALSE(on->isEnabled());
  EXPECT_TRUE(EnabledOnItsPage(on));
  EXPECT_FALSE(EnabledOnItsPage(off));
  EXPECT_TRUE(EnabledOnItsPage(f.page[1]));
  // A row that is disabled, or the page control, still counts.
  row->setEnabled(false);
  EXPECT_FALSE(EnabledOnItsPage(on));
  row->setEnabled(true);
  f.pages.setEnabled(false);
  EXPECT_FALSE(EnabledOnItsPage(on));
  EXPECT_TRUE(EnabledOnItsPage(&alone));
  alone.setEnabled(false);
  EXPECT_FALSE(EnabledOnItsPage(&alone));
  EXPECT_FALSE(EnabledOnItsPage(nullptr));
}

}  // namespace

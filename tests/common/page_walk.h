#pragma once
// The pages a page control brings up while the user walks it with Ctrl+Tab
// or Ctrl+Shift+Tab (key events as the keyboard gives them), and the check
// that the walk never lands on a page whose tab is hidden.

#include <QCoreApplication>
#include <QKeyEvent>
#include <QString>
#include <QTabWidget>

#include <gtest/gtest.h>

#include <vector>

// The index of the current page after each of count() presses, from the
// current page on.
inline std::vector<int> PagesWalkedByKeys(QTabWidget* pages, bool backwards) {
  std::vector<int> walked;
  for (int i = 0; i < pages->count(); ++i) {
    QKeyEvent press(QEvent::KeyPress, backwards ? Qt::Key_Backtab : Qt::Key_Tab,
                    backwards ? Qt::ControlModifier | Qt::ShiftModifier : Qt::ControlModifier);
    QCoreApplication::sendEvent(pages, &press);
    walked.push_back(pages->currentIndex());
  }
  return walked;
}

// Both walks stay on pages whose tab is shown, and each reaches every shown
// page; the current page is one of them to begin with. The walks end on
// the page they began on.
inline ::testing::AssertionResult WalkSkipsHiddenPages(QTabWidget* pages) {
  struct Restore {
    QTabWidget* pages;
    int start;
    ~Restore() { pages->setCurrentIndex(start); }
  } restore{pages, pages->currentIndex()};
  auto name = [pages](int index) {
    return index < 0 ? QStringLiteral("(none)").toStdString()
                     : pages->widget(index)->objectName().toStdString() + " \"" +
                           pages->tabText(index).toStdString() + "\"";
  };
  if (pages->currentIndex() >= 0 && !pages->isTabVisible(pages->currentIndex()))
    return ::testing::AssertionFailure() << "the hidden page " << name(pages->currentIndex())
                                         << " is the current one";
  int shown = 0;
  for (int i = 0; i < pages->count(); ++i) shown += pages->isTabVisible(i) ? 1 : 0;
  for (const bool backwards : {false, true}) {
    const char* keys = backwards ? "Ctrl+Shift+Tab" : "Ctrl+Tab";
    std::vector<bool> reached(pages->count(), false);
    for (const int index : PagesWalkedByKeys(pages, backwards)) {
      if (index >= 0 && !pages->isTabVisible(index))
        return ::testing::AssertionFailure() << keys << " brings up the hidden page " << name(index);
      if (index >= 0) reached[index] = true;
    }
    int count = 0;
    for (const bool r : reached) count += r ? 1 : 0;
    if (shown > 1 && count != shown)
      return ::testing::AssertionFailure()
             << keys << " reaches " << count << " of the " << shown << " shown pages";
  }
  return ::testing::AssertionSuccess();
}

/*
 * Checks that the main form's recent-file history reaches both the load button's drop-down and the
 * File menu. The test edits the document's history directly, then calls RebuildHistoryMenus before
 * it looks at either menu. It covers the empty list first, then two added paths, and compares
 * texts, order and index tags.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QDir>
#include <QMenu>
#include <QToolBar>
#include <QToolButton>

#include "shell/ui/main_form.h"
#include "shell/ui/main_form_scheme.h"

namespace {

TEST(HistoryPopupMenu, TheLoadButtonOffersTheHistoryOrSaysItIsEmpty) {
  TMainForm form;
  ASSERT_NE(form.State().HistoryPopupMenu, nullptr);
  QAction* load = form.Item("B_Load");
  // The cast gives null both when the toolbar has no widget for the action and when that widget is
  // not a QToolButton.
  auto* button = qobject_cast<QToolButton*>(form.GeneralToolbar->widgetForAction(load));
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(button->menu(), form.State().HistoryPopupMenu);
  EXPECT_EQ(button->popupMode(), QToolButton::MenuButtonPopup);

  form.Scheme().Document.History.Clear();
  form.Scheme().RebuildHistoryMenus();
  // An empty history still yields one entry, a disabled placeholder.
  ASSERT_EQ(form.State().HistoryPopupMenu->actions().size(), 1);
  EXPECT_FALSE(form.State().HistoryPopupMenu->actions()[0]->isEnabled());
  EXPECT_EQ(form.State().HistoryPopupMenu->actions()[0]->text(), QStringLiteral("(пусто)"));

  const QString first = QDir::temp().filePath(QStringLiteral("a/b/c/first.zpx"));
  const QString second = QDir::temp().filePath(QStringLiteral("second.zpx"));
  form.Scheme().Document.History.Add(first);
  form.Scheme().Document.History.Add(second);
  form.Scheme().RebuildHistoryMenus();
  const QList<QAction*> items = form.State().HistoryPopupMenu->actions();
  const QStringList& names = form.Scheme().Document.History.Names();
  ASSERT_EQ(items.size(), names.size());
  ASSERT_EQ(items.size(), 2);
  for (int i = 0; i < items.size(); ++i) {
    // The drop-down shows whole names, unlike the shortened File menu items.
    EXPECT_EQ(items[i]->text(), QDir::toNativeSeparators(names[i]));
    EXPECT_EQ(items[i]->property("Tag").toInt(), i);
    EXPECT_TRUE(items[i]->isEnabled());
  }
  // The File menu shows the same entries, newest first, in their short form:
  // a path with more than two '/' keeps only the folder holding the file.
  QMenu* file = form.Menu("M_File1");
  ASSERT_NE(file, nullptr);
  // With a temp folder of /tmp, the path /tmp/second.zpx has two slashes and stays whole;
  // /var/tmp/second.zpx has three and becomes /.../tmp/second.zpx.
  const QString secondShort = second.count(u'/') > 2 ? QStringLiteral("/.../") +
                                                          QDir::temp().dirName() +
                                                          QStringLiteral("/second.zpx")
                                                    : second;
  const QStringList expected = {secondShort, QStringLiteral("/.../c/first.zpx")};
  for (int i = 0; i < 2; ++i) {
    // Object names count from 1 but tags from 0, so HistoryItem1 carries tag 0.
    QAction* item = file->findChild<QAction*>(QStringLiteral("HistoryItem%1").arg(i + 1));
    ASSERT_NE(item, nullptr);
    EXPECT_TRUE(file->actions().contains(item));
    EXPECT_EQ(item->text(), expected[i]);
    EXPECT_EQ(item->property("Tag").toInt(), i);
  }
  form.Scheme().Document.History.Clear();
}

}  // namespace

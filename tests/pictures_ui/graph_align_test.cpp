// The align and distribute dialog, driven with real mouse and key events.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>

#include "pictures/ui/graph_align.h"
#include "form_captions.h"

namespace {

void AlignFormClick(QWidget* widget, QPoint at) {
  for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
    QMouseEvent event(type, at, widget->mapToGlobal(at), Qt::LeftButton,
                      type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                      Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
  }
}

void ClickBox(QAbstractButton* button) { AlignFormClick(button, QPoint(6, button->height() / 2)); }

void AlignFormKey(QWidget* widget, int key, const QString& text = QString()) {
  QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
  QApplication::sendEvent(widget, &press);
  QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
  QApplication::sendEvent(widget, &release);
}

void AlignFormType(QWidget* widget, const QString& text) {
  for (QChar c : text) AlignFormKey(widget, c.toUpper().unicode(), QString(c));
}

TEST(GraphAlignTest, OkWaitsForABoxAndEachAxisKeepsOneMode) {
  TGraphAlign form(nullptr, 3, "m_GraphAlignWin", true);
  form.show();
  EXPECT_FALSE(form.Button2->isEnabled());
  EXPECT_TRUE(form.RB_Align_LastSelected->isChecked());
  ClickBox(form.CB_Top);
  ClickBox(form.CB_Right);
  EXPECT_TRUE(form.Button2->isEnabled());
  form.PageControl1->setCurrentWidget(form.Tab_Distribute);
  ClickBox(form.CB_Distr_VertInterval);
  EXPECT_FALSE(form.CB_Top->isChecked());
  EXPECT_TRUE(form.CB_Right->isChecked());
  const TAlignSettings settings = form.GetSettings();
  EXPECT_EQ(settings.VerticalMode, 6);
  EXPECT_EQ(settings.HorizontalMode, 3);
  EXPECT_EQ(settings.Distance, 0);  // fixed distance, "0"
  EXPECT_TRUE(settings.ByReference);
  ClickBox(form.CB_Distr_VertInterval);  // unchecked again
  ClickBox(form.CB_Right);
  EXPECT_FALSE(form.Button2->isEnabled());
}

TEST(GraphAlignTest, ReferenceAndEqualSpacingDependOnTheCaller) {
  TGraphAlign two(nullptr, 2, "m_BlockAlignWin", false);
  EXPECT_FALSE(two.RB_Align_LastSelected->isEnabled());
  EXPECT_TRUE(two.RB_Align_Border->isChecked());
  EXPECT_FALSE(two.RB_Distr_SpaceEqually->isEnabled());
  EXPECT_FALSE(two.GetSettings().ByReference);

  TGraphAlign three(nullptr, 3, "m_GraphAlignWin", true);
  three.show();
  three.PageControl1->setCurrentWidget(three.Tab_Distribute);
  ASSERT_TRUE(three.RB_Distr_SpaceEqually->isEnabled());
  ClickBox(three.RB_Distr_SpaceEqually);
  EXPECT_FALSE(three.Edit1->isEnabled());
  EXPECT_FALSE(three.UpDown1->isEnabled());
  EXPECT_EQ(three.GetSettings().Distance, -1);
}

TEST(GraphAlignTest, DistanceTextIsFilteredWhenLeft) {
  TGraphAlign form(nullptr, 3, "m_GraphAlignWin", true);
  form.show();
  form.PageControl1->setCurrentWidget(form.Tab_Distribute);
  form.Edit1->setFocus();
  form.Edit1->selectAll();
  AlignFormType(form.Edit1, "1x2");
  AlignFormKey(form.Edit1, Qt::Key_Return);
  EXPECT_EQ(form.Edit1->text(), QStringLiteral("12"));
  EXPECT_EQ(form.UpDown1->value(), 12);
  EXPECT_EQ(form.GetSettings().Distance, 12);
  form.Edit1->selectAll();
  AlignFormType(form.Edit1, "abc");
  AlignFormKey(form.Edit1, Qt::Key_Return);
  EXPECT_EQ(form.Edit1->text(), QStringLiteral("0"));
  form.UpDown1->stepBy(3);
  EXPECT_EQ(form.Edit1->text(), QStringLiteral("3"));
}

TEST(GraphAlignTest, OkClosesWithTheOkResult) {
  TGraphAlign form(nullptr, 3, "m_GraphAlignWin", true);
  form.show();
  ClickBox(form.CB_Left);
  AlignFormClick(form.Button2, form.Button2->rect().center());
  EXPECT_EQ(form.result(), 1);
}

TEST(GraphAlignTest, CaptionsShowWholeAndTheDistanceHasArrowsOnly) {
  TGraphAlign form(nullptr, 3, "m_GraphAlignWin", true);
  form.show();
  ExpectCaptionsWhole(&form);
  for (QPushButton* button : {form.Button2, form.Button1, form.Button5})
    EXPECT_TRUE(form.rect().contains(button->geometry()));
  // The up-down is its arrows alone, right beside the distance edit.
  form.PageControl1->setCurrentWidget(form.Tab_Distribute);
  EXPECT_LE(form.UpDown1->width(), 20);
  EXPECT_EQ(form.UpDown1->x(), form.Edit1->geometry().right() + 1);
  EXPECT_EQ(form.UpDown1->y(), form.Edit1->y());
  EXPECT_TRUE(form.Panel1->rect().contains(form.UpDown1->geometry()));
  EXPECT_GE(form.Edit1->x(), form.RB_Distr_FixDistance->geometry().right());
}

}  // namespace

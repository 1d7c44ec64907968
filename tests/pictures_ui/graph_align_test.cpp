// The align and distribute dialog, driven with real mouse and key events.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QImage>
#include <QLabel>
#include <QPixmap>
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

// Drives a TGraphAlign dialog with synthesized mouse and key events, then reads the outcome from
// its public controls, GetSettings() and result(). ClickBox and AlignFormType are built on
// AlignFormClick and AlignFormKey, which deliver through sendEvent, so the dialog has reacted by
// the time they return and expectations can follow at once. Each test builds its own parentless
// form, so nothing carries over between tests. Controls on the distribute page are clicked only
// after Tab_Distribute has been made the current page. The last two tests look at pictures and
// geometry instead of settings.
void AlignFormClick(QWidget* widget, QPoint at) {
  for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
    // The buttons argument is the state after the event, so it is empty on release, while the
    // button argument still names the left one.
    QMouseEvent event(type, at, widget->mapToGlobal(at), Qt::LeftButton,
                      type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                      Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
  }
}

// Six pixels from the left edge falls on the indicator. The middle of a wide box could lie beyond
// its caption, where a check box does not react.
void ClickBox(QAbstractButton* button) { AlignFormClick(button, QPoint(6, button->height() / 2)); }

void AlignFormKey(QWidget* widget, int key, const QString& text = QString()) {
  QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
  QApplication::sendEvent(widget, &press);
  QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
  QApplication::sendEvent(widget, &release);
}

// Qt's letter key codes are the upper-case ones, so 'x' is sent as key X, while the text argument
// keeps the typed case, which is what a line edit inserts.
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
  // This box shares the vertical axis with CB_Top, so ticking it clears CB_Top on the other page;
  // CB_Right belongs to the other axis and stays.
  ClickBox(form.CB_Distr_VertInterval);
  EXPECT_FALSE(form.CB_Top->isChecked());
  EXPECT_TRUE(form.CB_Right->isChecked());
  const TAlignSettings settings = form.GetSettings();
  // One result can mix the pages: 6 comes from a distribute box, 3 from an align box.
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
  // -1 marks equal spacing, because 0 is already a valid fixed distance.
  EXPECT_EQ(three.GetSettings().Distance, -1);
}

TEST(GraphAlignTest, DistanceTextIsFilteredWhenLeft) {
  TGraphAlign form(nullptr, 3, "m_GraphAlignWin", true);
  form.show();
  form.PageControl1->setCurrentWidget(form.Tab_Distribute);
  form.Edit1->setFocus();
  form.Edit1->selectAll();
  AlignFormType(form.Edit1, "1x2");
  // Return ends the editing without moving the focus; by then the x is gone and "1x2" reads 12 in
  // the edit, the up-down and the settings.
  AlignFormKey(form.Edit1, Qt::Key_Return);
  EXPECT_EQ(form.Edit1->text(), QStringLiteral("12"));
  EXPECT_EQ(form.UpDown1->value(), 12);
  EXPECT_EQ(form.GetSettings().Distance, 12);
  form.Edit1->selectAll();
  AlignFormType(form.Edit1, "abc");
  AlignFormKey(form.Edit1, Qt::Key_Return);
  // Text without a single digit becomes "0", not an empty field. The step below relies on it: 0
  // plus 3 gives 3.
  EXPECT_EQ(form.Edit1->text(), QStringLiteral("0"));
  form.UpDown1->stepBy(3);
  EXPECT_EQ(form.Edit1->text(), QStringLiteral("3"));
}

TEST(GraphAlignTest, OkClosesWithTheOkResult) {
  TGraphAlign form(nullptr, 3, "m_GraphAlignWin", true);
  form.show();
  // A box has to be ticked first, since Button2 stays disabled and ignores clicks until then.
  ClickBox(form.CB_Left);
  AlignFormClick(form.Button2, form.Button2->rect().center());
  EXPECT_EQ(form.result(), 1);
}

// Each box has its option picture on its left, in the same row; the
// pictures differ, and each horizontal one is its vertical one turned over
// the diagonal.
TEST(GraphAlignTest, EveryBoxHasItsOptionPictureBesideIt) {
  TGraphAlign form(nullptr, 3, "m_GraphAlignWin", true);
  form.show();
  // The order matters twice: entry i belongs to the label named Image(i + 1), and the pairs
  // further down use the same indices.
  QCheckBox* boxes[14] = {form.CB_Top,           form.CB_VertMiddle,         form.CB_Bottom,
                          form.CB_Left,          form.CB_HorzMiddle,         form.CB_Right,
                          form.CB_Distr_Tops,    form.CB_Distr_VertMiddles,  form.CB_Distr_VertInterval,
                          form.CB_Distr_Bottoms, form.CB_Distr_Lefts,        form.CB_Distr_HorzMiddles,
                          form.CB_Distr_HorzInterval, form.CB_Distr_Rights};
  QImage images[14];
  for (int i = 0; i < 14; ++i) {
    SCOPED_TRACE(i);
    QLabel* label = form.findChild<QLabel*>(QStringLiteral("Image%1").arg(i + 1));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->parentWidget(), boxes[i]->parentWidget());
    EXPECT_LE(label->geometry().right(), boxes[i]->x());
    EXPECT_GE(label->x(), boxes[i]->x() - 30);
    EXPECT_EQ(label->y(), boxes[i]->y());
    EXPECT_TRUE(label->parentWidget()->rect().contains(label->geometry()));
    // A common format with an alpha channel is needed because QImage comparison treats different
    // formats as unequal.
    images[i] = label->pixmap().toImage().convertToFormat(QImage::Format_ARGB32);
    ASSERT_FALSE(images[i].isNull());
    int drawn = 0;
    for (int y = 0; y < images[i].height(); ++y)
      for (int x = 0; x < images[i].width(); ++x) drawn += qAlpha(images[i].pixel(x, y)) != 0;
    EXPECT_GT(drawn, 20);
    // Comparing only with earlier pictures covers each pair once.
    for (int j = 0; j < i; ++j) EXPECT_NE(images[i], images[j]) << j;
  }
  // Pairs (vertical, horizontal): the three align modes, then the four
  // distribute modes.
  const std::pair<int, int> pairs[7] = {{0, 3}, {1, 4}, {2, 5}, {6, 10}, {7, 11}, {8, 12}, {9, 13}};
  for (const auto& [v, h] : pairs) {
    SCOPED_TRACE(v);
    // This matrix swaps x and y, so a pixel at (3, 5) lands on (5, 3).
    EXPECT_EQ(images[h], images[v].transformed(QTransform(0, 1, 1, 0, 0, 0)));
  }
  // The top-align picture: its three objects start on one row.
  const QImage& tops = images[0];
  for (int column : {3, 9, 15}) {
    // Blue pixels are passed over, so this finds the first row drawn in another colour. It stays
    // -1 for a column without one, which fails the check.
    int first = -1;
    for (int y = 0; y < tops.height() && first < 0; ++y)
      if (qAlpha(tops.pixel(column, y)) != 0 && tops.pixel(column, y) != qRgb(0, 0, 255))
        first = y;
    EXPECT_EQ(first, 3) << column;
  }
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
  // QRect::right() is x + width - 1, so the + 1 means the two controls touch without a gap or an
  // overlap.
  EXPECT_EQ(form.UpDown1->x(), form.Edit1->geometry().right() + 1);
  EXPECT_EQ(form.UpDown1->y(), form.Edit1->y());
  EXPECT_TRUE(form.Panel1->rect().contains(form.UpDown1->geometry()));
  EXPECT_GE(form.Edit1->x(), form.RB_Distr_FixDistance->geometry().right());
}

}  // namespace

/*
 * Checks small helpers for forms: keeping a window on the desktop, selecting items by text,
 * finding and notifying the form around a control, and tiling an image. A dialog that counts one
 * user message plays the notified form. The setting AllowFixFormPos is a global that one test
 * switches.
 */
#include "interface_texts/ui/form_utilities.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <QImage>
#include <QListWidget>
#include <QPainter>
#include <QVBoxLayout>

#include "foundation/shell_services.h"
#include "interface_texts/ui/form_frame.h"
#include "platform/window_messages.h"

namespace {

class TParamSink : public QDialog {
 public:
  bool event(QEvent* e) override {
    // Counts the message and reports it as handled; other events must go on to QDialog for the
    // form to work as usual.
    if (UserMessageNumber(e) == kUserMsgParamChanged) {
      ++changes;
      return true;
    }
    return QDialog::event(e);
  }
  int changes = 0;
};

}  // namespace

TEST(FormUtilities, KeptOnDesktop) {
  // The moved positions leave 15 pixels in view: 1000 - 15 = 985, 800 - 15 = 785, and on the left
  // 15 - 300 = -285. At the top, -10 is still accepted, while -11 is moved to 0.
  const QRect desktop(0, 0, 1000, 800);
  const struct {
    QRect frame;
    QPoint expected;
  } cases[] = {
      {QRect(100, 100, 300, 200), QPoint(100, 100)},   // inside: unchanged
      {QRect(997, 100, 300, 200), QPoint(985, 100)},   // 3 px left of the right edge
      {QRect(100, 799, 300, 200), QPoint(100, 785)},   // below the bottom
      {QRect(-295, 100, 300, 200), QPoint(-285, 100)}, // only 5 px left on the desktop
      {QRect(-294, 100, 300, 200), QPoint(-294, 100)}, // 6 px are enough
      {QRect(100, -11, 300, 200), QPoint(100, 0)},     // title bar above the desktop
      {QRect(100, -10, 300, 200), QPoint(100, -10)},
  };
  for (const auto& c : cases) EXPECT_EQ(KeptOnDesktopPosition(desktop, c.frame), c.expected) << c.frame.x();
}

TEST(FormUtilities, SelectItemsByExactText) {
  QComboBox combo;
  combo.addItems({QStringLiteral("Слой"), QStringLiteral("Name"), QStringLiteral("Name")});
  SelectComboItemByText(&combo, "Name");
  // Two items have this text and the first one is selected. A text that is not found clears the
  // selection and does not keep the old one.
  EXPECT_EQ(combo.currentIndex(), 1);
  SelectComboItemByText(&combo, "name");  // case differs: nothing
  EXPECT_EQ(combo.currentIndex(), -1);
  SelectComboItemByText(&combo, "Слой");
  EXPECT_EQ(combo.currentIndex(), 0);

  QListWidget list;
  list.addItems({QStringLiteral("a"), QStringLiteral("b")});
  SelectListItemByText(&list, QStringLiteral("b"));
  EXPECT_EQ(list.currentRow(), 1);
  SelectListItemByText(&list, QStringLiteral("B"));
  EXPECT_EQ(list.currentRow(), -1);
}

TEST(FormUtilities, ParentFormAndCheckBoxes) {
  TParamSink form;
  auto* frame = new TFormFrame(&form);
  auto* inFrame = new QCheckBox(frame);
  auto* onForm = new QCheckBox(&form);
  inFrame->setChecked(true);
  onForm->setChecked(true);
  EXPECT_EQ(FindParentForm(inFrame), &form);
  EXPECT_EQ(FindParentForm(&form), nullptr);
  EXPECT_EQ(FindParentForm(nullptr), nullptr);
  PostToParentForm(inFrame);
  // The message is posted and not sent, so it arrives only when events are processed.
  QCoreApplication::processEvents();
  EXPECT_EQ(form.changes, 1);
  UncheckAllCheckBoxes(&form);
  EXPECT_FALSE(inFrame->isChecked());
  EXPECT_FALSE(onForm->isChecked());
}

TEST(FormUtilities, KeepFormOnDesktopRespectsTheSetting) {
  QDialog form;
  form.setGeometry(100000, 100, 200, 100);
  AllowFixFormPos = false;
  KeepFormOnDesktop(&form);
  EXPECT_EQ(form.frameGeometry().x(), 100000);
  AllowFixFormPos = true;
  KeepFormOnDesktop(&form);
  EXPECT_LT(form.frameGeometry().x(), 100000);
}

TEST(FormUtilities, DrawGraphicTiled) {
  QImage tile(2, 2, QImage::Format_RGB32);
  tile.fill(Qt::red);
  QImage canvas(7, 5, QImage::Format_RGB32);
  canvas.fill(Qt::white);
  {
    // The inner block ends the painter before the pixels are read.
    QPainter painter(&canvas);
    painter.setClipRect(QRect(0, 0, 6, 4));
    // Tiles start at x = -1, 1, 3 and 5, so the 6 is a right bound and not a width counted from
    // -3. The tile at 5 also covers column 6, which the clip cuts off.
    DrawGraphicTiled(painter, tile, -3, 0, 6, 4, true);  // the column at -3 is skipped
  }
  for (int y = 0; y < 5; ++y) {
    for (int x = 0; x < 7; ++x) {
      const bool inside = x < 6 && y < 4;
      EXPECT_EQ(canvas.pixelColor(x, y) == QColor(Qt::red), inside) << x << "," << y;
    }
  }
  canvas.fill(Qt::white);
  {
    QPainter painter(&canvas);
    // Without tiling, one 2 by 2 copy covers columns 1 and 2, so column 3 stays white.
    DrawGraphicTiled(painter, tile, 1, 1, 6, 4, false);
  }
  EXPECT_EQ(canvas.pixelColor(1, 1), QColor(Qt::red));
  EXPECT_EQ(canvas.pixelColor(3, 1), QColor(Qt::white));
}

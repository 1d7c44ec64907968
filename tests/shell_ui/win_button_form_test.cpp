/*
 * Checks the main window's bar of window buttons against plain widgets registered as its windows.
 * A test registers, renames or removes windows through the main form's commands, then reads the
 * bar's buttons, layout figures, popup actions or saved settings. A window's handle is its
 * widget's address as an integer, so the widgets have to live as long as the form that knows them.
 * Button widths follow from the bar's client width, so tests that check geometry fix that width
 * first.
 */
#include "shell/ui/win_button_form.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QFile>
#include <QScreen>
#include <QTemporaryDir>
#include <QWidget>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "foundation/app_ini_file.h"
#include "shell/ui/main_form.h"

namespace {

// Press and release are delivered synchronously, so the button's click handler has finished on
// return. A button of 99 by 26 is hit at 49.5, 13.
void ClickWinButton(QAbstractButton* button) {
  const QPointF at = QRectF(button->rect()).center();
  QMouseEvent press(QEvent::MouseButtonPress, at, button->mapToGlobal(at), Qt::LeftButton,
                    Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(button, &press);
  QMouseEvent release(QEvent::MouseButtonRelease, at, button->mapToGlobal(at), Qt::LeftButton,
                      Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(button, &release);
}

// A main window with its window-button bar shown and `count` plain
// windows registered as "Window 1", "Window 2", ...
struct TWinButtonFixture : ::testing::Test {
  // Must outlive the form, which keeps the addresses of these widgets as handles. TearDown
  // therefore drops the form while they still exist.
  std::vector<std::unique_ptr<QWidget>> windows;
  std::unique_ptr<TMainForm> form = std::make_unique<TMainForm>();
  // Borrowed from the form's state, and null until SetUp has shown the bar.
  TWinButtonForm* bar = nullptr;

  void SetUp() override {
    // The menu item toggles the bar. The pointer is read after the trigger, and the checks make
    // sure that the tests start with the bar on.
    form->Item("M_WinButtons")->trigger();
    bar = form->State().WinButtonForm;
    ASSERT_NE(bar, nullptr);
    ASSERT_TRUE(form->Item("M_WinButtons")->isChecked());
  }
  void TearDown() override { form.reset(); }

  void Register(int count) {
    for (int i = 0; i < count; ++i) {
      windows.push_back(std::make_unique<QWidget>());
      windows.back()->resize(200, 100);
      windows.back()->show();
      // The number in the caption comes from the size of the whole list, so a second call goes on
      // counting: Register(2) and then Register(1) ends with "Window 3".
      form->WindowCommands().RegisterWindow(nullptr,
                                            reinterpret_cast<uintptr_t>(windows.back().get()),
                                            nullptr, "Window " + std::to_string(windows.size()));
    }
  }
  // The bar floats with a client area `clientWidth` wide.
  void ShowFloating(int clientWidth) {
    bar->setFloating(true);
    bar->show();
    // resize sets the outer width, so the part taken by the frame is added: a bar 208 wide with a
    // client of 200 is resized to 408 to give a client of 400.
    bar->resize(clientWidth + (bar->width() - bar->widget()->width()), bar->height());
    // Lets the resize take effect before the width is checked and windows are laid out by it.
    QCoreApplication::processEvents();
    ASSERT_EQ(bar->widget()->width(), clientWidth);
  }
  // The index counts the widgets as created and not the buttons. After a window is unregistered
  // the two differ: Handle(2) can belong to button 1.
  uintptr_t Handle(size_t i) const { return reinterpret_cast<uintptr_t>(windows[i].get()); }
};

TEST_F(TWinButtonFixture, ButtonsFollowRegistrationAndAClickActivatesItsWindow) {
  ShowFloating(600);
  Register(3);
  for (int32_t i = 0; i < 3; ++i) {
    ASSERT_NE(bar->Button(i), nullptr);
    // The tag is the button's position from 0, while the captions count from 1.
    EXPECT_EQ(bar->Button(i)->property("Tag").toInt(), i);
    EXPECT_EQ(bar->Button(i)->toolTip(), QStringLiteral("Window %1").arg(i + 1));
  }
  EXPECT_EQ(bar->Button(3), nullptr);

  // Another window is made active first, so the click on button 0 has a change to show.
  form->WindowCommands().RegWinActivated(Handle(2));
  ClickWinButton(bar->Button(0));
  EXPECT_EQ(form->CurrentWindowIndex(), 0);
  EXPECT_TRUE(bar->Button(0)->isChecked());
  EXPECT_FALSE(bar->Button(2)->isChecked());

  // The buttons after a removed window move up and take its tag.
  form->WindowCommands().UnregisterWindow(Handle(1));
  ASSERT_NE(bar->Button(1), nullptr);
  EXPECT_EQ(bar->Button(2), nullptr);
  EXPECT_EQ(bar->Button(1)->toolTip(), QStringLiteral("Window 3"));
  // The click has to give index 1: with its old tag 2 the button would point past the two windows
  // left.
  ClickWinButton(bar->Button(1));
  EXPECT_EQ(form->CurrentWindowIndex(), 1);

  form->WindowCommands().SetRegWinCaption(Handle(2), "Renamed");
  EXPECT_EQ(bar->Button(1)->toolTip(), QStringLiteral("Renamed"));
  EXPECT_EQ(bar->Button(1)->text(), QStringLiteral("Renamed"));
}

TEST_F(TWinButtonFixture, TwelveWindowsInAFloatingBarFourHundredWideTakeThreeRowsOfFour) {
  ShowFloating(400);
  QWidget* client = bar->widget();
  Register(12);

  // Four buttons of 99 with three gaps of 1 take 399 of the 400 pixels. Twelve windows then need
  // three rows, and 3 * 26 + 2 * 1 gives the client height of 80.
  EXPECT_EQ(bar->ButtonWidth, 99);
  EXPECT_EQ(bar->Columns, 4);
  EXPECT_EQ(bar->Rows, 3);
  EXPECT_EQ(client->height(), 80);
  // The same figures are worked out by calling the layout functions directly, so the buttons' real
  // places and these functions must agree.
  const TWinButtonLayout layout = LayOutWinButtons(12, 400, 180, 80, 1);
  for (int32_t i = 0; i < 12; ++i) {
    int32_t left = 0, top = 0;
    WinButtonPosition(layout, i, 1, 1, &left, &top);
    EXPECT_EQ(bar->Button(i)->geometry(), QRect(left, top, 99, 26)) << i;
  }
  // Button 5 is in the second column of the second row: 99 + 1 = 100 across and 26 + 1 = 27 down.
  EXPECT_EQ(bar->Button(5)->geometry().topLeft(), QPoint(100, 27));

  // A wider bar gives every button its normal width again.
  bar->resize(bar->width() + 2000, bar->height());
  QCoreApplication::processEvents();
  // The client is now 2400 wide, and twelve buttons of 180 with eleven gaps need 2171, so all fit
  // in one row 26 high.
  EXPECT_EQ(bar->ButtonWidth, 180);
  EXPECT_EQ(bar->Button(11)->width(), 180);
  EXPECT_EQ(client->height(), 26);
}

TEST_F(TWinButtonFixture, ATitleWiderThanItsButtonEndsInDots) {
  ShowFloating(400);
  // Added by hand, as Register makes its own short captions.
  windows.push_back(std::make_unique<QWidget>());
  form->WindowCommands().RegisterWindow(nullptr, Handle(0), nullptr, std::string(200, 'W'));
  const QString caption = bar->Button(0)->text();
  ASSERT_TRUE(caption.endsWith(QStringLiteral("...")));
  EXPECT_GT(caption.size(), 3);
  EXPECT_LT(caption.size(), 200);
  // Without the dots the rest must be an unbroken start of the title. The size checks above make
  // sure that some of it is left and some was cut.
  EXPECT_TRUE(QString(200, u'W').startsWith(caption.chopped(3)));
}

TEST_F(TWinButtonFixture, PopupOffersOnlyWhatChangesTheWindowAndActsOnIt) {
  Register(2);
  QWidget* window = windows[1].get();
  // Preparing the popup for a button chooses the window that the actions work on and updates which
  // of them are enabled. It has to be repeated whenever the button or the window's state changes.
  bar->PopupMenu1Popup(bar->Button(1));
  EXPECT_TRUE(bar->M_Minimize->isEnabled());
  EXPECT_TRUE(bar->M_Maximize->isEnabled());
  EXPECT_FALSE(bar->M_Restore->isEnabled());

  bar->M_Maximize->trigger();
  EXPECT_TRUE(window->isMaximized());
  bar->PopupMenu1Popup(bar->Button(1));
  EXPECT_FALSE(bar->M_Maximize->isEnabled());
  EXPECT_TRUE(bar->M_Restore->isEnabled());
  bar->M_Restore->trigger();
  EXPECT_FALSE(window->isMaximized());

  QWidget* other = windows[0].get();
  // Put in the corner first, so that centring has to move it.
  other->move(0, 0);
  bar->PopupMenu1Popup(bar->Button(0));
  bar->M_DisplayCenter->trigger();
  // The frame is what stands in the middle.
  EXPECT_EQ(other->pos(), TWinButtonForm::CenteredOnScreen(other->frameGeometry().size()));
  EXPECT_NE(other->pos(), QPoint(0, 0));
  EXPECT_EQ(form->CurrentWindowIndex(), 0);

  bar->PopupMenu1Popup(bar->Button(1));

  bar->M_Close->trigger();
  EXPECT_FALSE(window->isVisible());
  // The other window is left alone.
  EXPECT_TRUE(windows[0]->isVisible());
}

TEST_F(TWinButtonFixture, AllWindowsToCentrePutsEveryWindowInTheScreensMiddle) {
  Register(2);
  windows[0]->move(0, 0);
  windows[1]->resize(300, 150);
  windows[1]->move(5, 7);
  form->Item("M_AllWindowsToCenter")->trigger();
  const QRect screen = QGuiApplication::primaryScreen()->geometry();
  for (const auto& window : windows) {
    const QRect frame = window->frameGeometry();
    // With a screen 1920 wide and a frame of 300 the offset is (1920 - 300) / 2 = 810. A frame
    // larger than the screen would give a negative offset, which is held at 0 so that its left
    // edge stays in view.
    EXPECT_EQ(frame.x(), screen.left() + std::max((screen.width() - frame.width()) / 2, 0));
    EXPECT_EQ(frame.y(), screen.top() + std::max((screen.height() - frame.height()) / 2, 0));
  }
  // The main window is not centred: it starts at the screen's left edge and takes its full width.
  EXPECT_EQ(form->x(), screen.left());
  EXPECT_EQ(form->width(), screen.width());
}

TEST_F(TWinButtonFixture, HidingTheBarUnchecksItsMenuItem) {
  // SetUp has already triggered the item once, so this second trigger hides the bar.
  form->Item("M_WinButtons")->trigger();
  EXPECT_TRUE(bar->isHidden());
  EXPECT_FALSE(form->Item("M_WinButtons")->isChecked());
}


TEST_F(TWinButtonFixture, TheBarsPlaceIsKeptInItsSettingsSection) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString path = dir.path() + QStringLiteral("/Zpx.ini");
  auto save = [&] {
    TAppIniFile ini;
    ASSERT_TRUE(ini.OpenFile(path, false));
    bar->SaveSettings(ini);
    ASSERT_TRUE(ini.Close(true));
  };
  // Loading and placing are separate steps: LoadSettings reads the section, then RestorePlacement
  // puts the bar there. The file is closed with false, as nothing was changed in it.
  auto restore = [&] {
    TAppIniFile ini;
    ASSERT_TRUE(ini.OpenFile(path, false));
    bar->LoadSettings(ini);
    ini.Close(false);
    bar->RestorePlacement();
  };
  ShowFloating(400);
  bar->move(120, 140);
  // Kept whole, since the restored bar must match in position and size.
  const QRect floating = bar->geometry();
  save();
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QString text = QString::fromUtf8(file.readAll());
  for (const QString& line : {QStringLiteral("[WindowList]"), QStringLiteral("Docked=0"),
                              QStringLiteral("Left=120"), QStringLiteral("Top=140"),
                              QStringLiteral("Visible=1"),
                              QStringLiteral("Width=%1").arg(floating.width())})
    EXPECT_TRUE(text.contains(line)) << line.toStdString() << "\n" << text.toStdString();

  // Docked and hidden meanwhile: the saved place comes back.
  bar->setFloating(false);
  bar->hide();
  restore();
  EXPECT_TRUE(bar->isFloating());
  EXPECT_FALSE(bar->isHidden());
  EXPECT_EQ(bar->geometry(), floating);

  // Saved docked and hidden: it stays docked and hidden.
  bar->setFloating(false);
  bar->hide();
  save();
  // The bar is put in the opposite state before restoring, so the checks cannot pass just because
  // nothing happened.
  bar->setFloating(true);
  bar->show();
  restore();
  EXPECT_FALSE(bar->isFloating());
  EXPECT_TRUE(bar->isHidden());
  EXPECT_TRUE(bar->Placement.PlacementRestored);
}

}  // namespace

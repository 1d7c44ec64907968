/*
 * Drives real scheme windows from end to end: a root subsystem is filled in, its window is opened,
 * and mouse events, resizes, scroll bars or direct calls act on it. Results are read back from the
 * window's state, view and widgets, from pixels of the painted picture, and from the placement
 * fields the window writes into its subsystem. Those fields also feed the window when it opens, so
 * a test sets them before calling Open. A fake host counts what the window asks of the surrounding
 * program, and the peer header's SysWinState lets a test force states that would be long to reach
 * by mouse.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <QMenu>
#include <QMouseEvent>
#include <QStatusBar>
#include <QToolBar>
#include <QScrollBar>

#include <memory>
#include <string>
#include <stdexcept>
#include <vector>

#include "editor/scheme_window_host.h"
#include "foundation/debug_log.h"
#include "editor/ui/scheme_window_hosts.h"
#include "editor/ui/control_bar.h"
#include "editor/ui/sys_win_form.h"
#include "foundation/installed_slot.h"
#include "interface_texts/message_boxes.h"
#include "connections/plain_connection.h"
#include "scheme/block.h"
#include "scheme/macro_block.h"
#include "scheme/input_block.h"
#include "scheme/output_block.h"
#include "connections/bus_port_block.h"
#include <QPainter>
#include "scheme/subsystem_window_hooks.h"
#include "tests/common/fake_scheme_window_host.h"
#include "tests/common/sys_win_form_peer.h"

namespace {

// Sends a press and then a release straight to the widget, so the handlers have run by the time it
// returns. The release carries NoButton as its held buttons, because Qt reports the buttons still
// down after the event.
void SysWinPress(QWidget* widget, QPoint at, Qt::MouseButton button = Qt::LeftButton) {
  for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
    QMouseEvent event(type, at, widget->mapToGlobal(at), button,
                      type == QEvent::MouseButtonPress ? button : Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
  }
}

// Gives each test a fresh root subsystem and a fresh fake host. The order matters: the hosts are
// installed before a window can be shown, and the window hooks are removed only after deleting
// root_ has closed its window. host_ is a member, so it exists before SetUp and outlasts TearDown.
class SysWinFormTest : public ::testing::Test {
 protected:
  void SetUp() override {
    InstallSchemeWindowHosts();
    root_ = new TMacroBlock(nullptr, "root", false);
    root_->FieldWidth = 600;
    root_->FieldHeight = 400;
    root_->WinLeft = 40;
    root_->WinTop = 30;
    root_->WinWidth = 700;
    root_->WinHeight = 500;
  }
  void TearDown() override {
    delete root_;  // closes its window
    InstallSubsystemWindowHooks(nullptr);
  }
  // Shows the subsystem's window and runs the event loop once, so queued show and resize events
  // are handled before a test looks at it. The result is whatever the subsystem links to, which is
  // why callers check it for null.
  TSysWinForm* Open(TMacroBlock* sub) {
    sub->ShowWindow();
    QApplication::processEvents();
    return sub->Window;
  }

  TFakeSchemeWindowHost host_;
  TMacroBlock* root_ = nullptr;
};

TEST_F(SysWinFormTest, ASubsystemHasAtMostOneWindow) {
  TSysWinForm* window = Open(root_);
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->State().WindowKind, TSysWinForm::kSchemeWindow);
  EXPECT_EQ(host_.Registered, 1);
  bool ok = true;
  // Built directly instead of through ShowWindow, to reach the constructor while root_ already has
  // a window. ok starts as true, so a false can only come from the constructor's refusal.
  auto second = std::make_unique<TSysWinForm>(nullptr, ok, root_);
  EXPECT_FALSE(ok);
  EXPECT_EQ(root_->Window, window);
  second.reset();
  EXPECT_EQ(root_->Window, window);  // freeing the refused one leaves the link
  Open(root_);
  EXPECT_EQ(root_->Window, window);
  // Neither the refused form nor the second Open registered another window with the host.
  EXPECT_EQ(host_.Registered, 1);
}

TEST_F(SysWinFormTest, PlacementAndScrollSurviveClosingAndOpeningAgain) {
  // The subsystem keeps its scroll position in unzoomed units, the window in pixels. At zoom 2 the
  // stored (50, 20) opens as (100, 40), and the later (300, 140) is stored as (150, 70). The zoom
  // also makes the 600 by 400 workspace large enough to scroll that far.
  root_->Zoom = 2.0;
  root_->ScrollX = 50;
  root_->ScrollY = 20;
  TSysWinForm* window = Open(root_);
  ASSERT_NE(window, nullptr);
  EXPECT_FALSE(window->State().PlacementPending);
  EXPECT_EQ(window->View().ScrollX, 100);
  EXPECT_EQ(window->View().ScrollY, 40);
  EXPECT_EQ(window->Widgets().ScrollBox1->horizontalScrollBar()->value(), 100);
  window->SetScrollPos(300, 140);
  window->setGeometry(60, 70, 720, 510);
  QApplication::processEvents();
  window->close();
  QApplication::processEvents();
  // A plain processEvents call leaves deferred deletions waiting, so they are delivered here by
  // hand. The checks below need the closed window to be gone.
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(root_->Window, nullptr);
  EXPECT_EQ(host_.Unregistered, 1);
  EXPECT_EQ(root_->ScrollX, 150);
  EXPECT_EQ(root_->ScrollY, 70);
  EXPECT_EQ(root_->WinLeft, 60);
  EXPECT_EQ(root_->WinTop, 70);
  EXPECT_EQ(root_->WinWidth, 720);
  EXPECT_EQ(root_->WinHeight, 510);
  window = Open(root_);
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->View().ScrollX, 300);
  EXPECT_EQ(window->View().ScrollY, 140);
}

TEST_F(SysWinFormTest, AMaximisedCloseKeepsTheNormalBounds) {
  TSysWinForm* window = Open(root_);
  ASSERT_NE(window, nullptr);
  // Sets the normal bounds that the maximised window must still report: 700 by 500, not the size
  // of the screen.
  window->setGeometry(40, 30, 700, 500);
  QApplication::processEvents();
  window->showMaximized();
  QApplication::processEvents();
  // Called without closing, so the same window can store once maximised and once normal. The
  // second call shows that the flag is cleared again and not just set.
  window->StorePlacement();
  EXPECT_TRUE(root_->EditorFlags & efMaximized);
  EXPECT_EQ(root_->WinWidth, 700);
  EXPECT_EQ(root_->WinHeight, 500);
  window->showNormal();
  QApplication::processEvents();
  window->StorePlacement();
  EXPECT_FALSE(root_->EditorFlags & efMaximized);
}

TEST_F(SysWinFormTest, AZeroZoomStoresTheScrollOrigin) {
  TSysWinForm* window = Open(root_);
  ASSERT_NE(window, nullptr);
  window->SetScrollPos(100, 50);
  // The 7s are markers: the zeros checked below must have been written by StorePlacement. With a
  // zoom of 0 the pixel position (100, 50) cannot be divided back into workspace units, so the
  // origin is stored.
  root_->ScrollX = root_->ScrollY = 7;
  root_->Zoom = 0.0;
  window->StorePlacement();
  EXPECT_EQ(root_->ScrollX, 0);
  EXPECT_EQ(root_->ScrollY, 0);
  // Puts a usable zoom back before TearDown deletes the subsystem and closes its window.
  root_->Zoom = 1.0;
}

TEST_F(SysWinFormTest, ConfigKeyAndExtraNameTheSubsystem) {
  TMacroBlock* sub = new TMacroBlock(root_, "Sub", false);
  TSysWinForm* window = Open(sub);
  ASSERT_NE(window, nullptr);
  // The key leaves out the root's own name: the subsystem directly below it gives a colon and its
  // name.
  EXPECT_EQ(window->GetConfigKey(), ":Sub");
  // A quote inside the key is escaped with a backslash, and an empty key still gets its pair of
  // quotes. The text is built from the key passed in, not from the window's own subsystem, whose
  // key is \":Sub\".
  const struct {
    std::string key, extra;
  } cases[] = {{"Main:Sub 1", "window system \"Main:Sub 1\""},
               {"A\"B", "window system \"A\\\"B\""},
               {"", "window system \"\""}};
  for (const auto& c : cases) EXPECT_EQ(window->GetConfigExtra(c.key), c.extra) << c.key;
}

TEST_F(SysWinFormTest, MouseModesAndPresses) {
  // A workspace larger than the window leaves room for the scroll to (50, 20) further down.
  root_->FieldWidth = root_->FieldHeight = 3000;
  TSysWinForm* window = Open(root_);
  ASSERT_NE(window, nullptr);
  QWidget* box = window->Widgets().ScrollBox1->viewport();
  // The scroll box's viewport is the paint box itself, so events sent to box reach the code that
  // handles the drawing area.
  ASSERT_EQ(box, window->Widgets().PaintBox1);

  // The variable menu's mode is left only through the transient mode.
  SysWinState(*window).MouseMode = 6;
  window->SetMouseMode(0, false);
  EXPECT_EQ(window->State().MouseMode, 6);
  SysWinState(*window).MouseMode = 5;
  window->SetMouseMode(0, false);
  EXPECT_EQ(window->State().MouseMode, 0);

  // A press while the print zone is dragged is ignored.
  window->SetMouseMode(13, false);
  // No press at (30, 40) could give -1, so finding it unchanged proves that the press was not
  // recorded.
  SysWinState(*window).DownX = SysWinState(*window).DownY = -1;
  SysWinPress(box, QPoint(30, 40));
  EXPECT_EQ(window->State().DownX, -1);
  EXPECT_EQ(window->State().DownY, -1);
  EXPECT_EQ(host_.NestingResets, 1);  // reset before the mode is looked at

  // An idle press records the workspace point under the mouse.
  window->SetMouseMode(12, false);
  window->SetMouseMode(0, false);
  window->SetScrollPos(50, 20);
  SysWinPress(box, QPoint(30, 40));
  // The point is the mouse position plus the scroll position: 30 + 50 = 80 and 40 + 20 = 60.
  EXPECT_EQ(window->State().DownX, 80);
  EXPECT_EQ(window->State().DownY, 60);

  // The zoom mode turns a press into the zoom rubber band; the scroll mode
  // into scroll dragging (the right button leaves it).
  window->SetMouseMode(1, false);
  {
    // The press is sent without its release, since the release would end the rubber band before
    // mode 11 could be seen.
    QMouseEvent press(QEvent::MouseButtonPress, QPoint(5, 5), box->mapToGlobal(QPoint(5, 5)),
                      Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(box, &press);
  }
  EXPECT_EQ(window->State().MouseMode, 11);
  // Its release zooms once and ends the zoom mode.
  const double zoomBefore = root_->Zoom;
  {
    QMouseEvent release(QEvent::MouseButtonRelease, QPoint(5, 5), box->mapToGlobal(QPoint(5, 5)),
                        Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(box, &release);
  }
  EXPECT_GT(root_->Zoom, zoomBefore);
  EXPECT_EQ(window->State().MouseMode, 0);
  window->SetMouseMode(0, false);
  window->SetMouseMode(15, false);
  SysWinPress(box, QPoint(5, 5), Qt::RightButton);
  EXPECT_EQ(window->State().MouseMode, 0);
}

TEST_F(SysWinFormTest, InLargeZoomModePressesAreShiftedByTheScrollPosition) {
  root_->FieldWidth = 100000;  // too large for the drawing area at 100 %
  root_->FieldHeight = 50000;
  root_->ScrollX = 5000;
  root_->ScrollY = 3000;
  TSysWinForm* window = Open(root_);
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(window->View().LargeZoom);
  EXPECT_EQ(window->View().ScrollX, 5000);
  SysWinPress(window->Widgets().PaintBox1, QPoint(10, 10));
  // The paint box still gets positions relative to the visible area, so the scroll is added: 5000
  // + 10 = 5010 and 3000 + 10 = 3010.
  EXPECT_EQ(window->State().DownX, 5010);
  EXPECT_EQ(window->State().DownY, 3010);
}

// Blocks without a look of their own show the picture of their kind: a
// subsystem, an input port, an output port and a bus port are told apart
// from one another and from a plain block; a moving port inverts its
// outline, and the second inversion gives the picture back.
TEST_F(SysWinFormTest, BlocksWithoutALookShowThePictureOfTheirKind) {
  root_->FieldColor = 0xFFFFFF;
  // The points are pixels of the paint box and depend on the order of the rows: the loop below
  // puts the blocks at x = 20, 80, 140, 200 and 260, all at y = 20. The input port's (81, 21), for
  // example, is one pixel inside its top left corner. Moving a row or changing the spacing means
  // working out the points again.
  const struct {
    TBlock* Block;
    QPoint Grey;   // inside the picture, on its grey field
    QPoint Other;  // where the kind differs from a plain block
    QRgb OtherColour;
  } cases[] = {
      {new TBlock(root_, "Plain"), {22, 22}, {22, 35}, qRgb(192, 192, 192)},
      {new TInputBlock(root_, "In"), {85, 35}, {81, 21}, qRgb(255, 255, 255)},
      {new TOutputBlock(root_, "Out"), {154, 35}, {144, 35}, qRgb(255, 255, 255)},
      {new TMacroBlock(root_, "Sub", false), {202, 22}, {215, 35}, qRgb(255, 255, 255)},
      {new TBusPortBlock(root_, "Bus"), {275, 24}, {275, 35}, qRgb(0, 0, 0)},
  };
  int32_t x = 20;
  for (const auto& c : cases) {
    c.Block->X = x;
    c.Block->Y = 20;
    x += 60;
  }
  TSysWinForm* window = Open(root_);
  ASSERT_NE(window, nullptr);
  // grab paints the widget into a pixmap at once, so the test need not wait for a paint event.
  const QImage shown = window->Widgets().PaintBox1->grab().toImage();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Block->NameUtf8());
    EXPECT_EQ(shown.pixel(c.Grey), qRgb(192, 192, 192));
    EXPECT_EQ(shown.pixel(c.Other), c.OtherColour);
  }

  QImage canvas(100, 60, QImage::Format_RGB32);
  canvas.fill(Qt::white);
  // Index 2 is the output port's row, so this too relies on the order of the table.
  TBlock* output = cases[2].Block;
  const QImage before = canvas.copy();
  {
    // The painter has a scope of its own so that it has finished with the canvas before pixels are
    // read and the next painter starts.
    QPainter painter(&canvas);
    // The negative offsets move the block from its place in the scheme to the canvas origin, so
    // the pixels checked below count from the block's own corner.
    output->DrawFrame(true, 0, 0, &painter, -output->X, -output->Y, 1.0, false);
  }
  EXPECT_EQ(canvas.pixel(0, 3), qRgb(0, 0, 0));      // the outline's corner
  EXPECT_EQ(canvas.pixel(14, 15), qRgb(255, 255, 255));  // inside is left alone
  {
    QPainter painter(&canvas);
    output->DrawFrame(true, 0, 0, &painter, -output->X, -output->Y, 1.0, false);
  }
  EXPECT_EQ(canvas, before);
}

TEST_F(SysWinFormTest, TheWindowShowsTheSchemeAndForgetsDeletedBlocks) {
  root_->FieldColor = 0xFFFFFF;
  auto* b = new TBlock(root_, "A");
  b->X = 20;
  b->Y = 20;
  TSysWinForm* window = Open(root_);
  ASSERT_NE(window, nullptr);
  const QImage shown = window->Widgets().PaintBox1->grab().toImage();
  // (35, 35) lies 15 pixels inside the block at (20, 20), and (105, 105) is empty workspace.
  EXPECT_EQ(shown.pixel(35, 35), qRgb(192, 192, 192));
  EXPECT_EQ(shown.pixel(105, 105), qRgb(255, 255, 255));
  // Points three of the window's references at the block, as if the mouse had just used it.
  // Deleting the block must clear each of them, or the window would be left with dangling
  // pointers.
  SysWinState(*window).HitBlock = SysWinState(*window).DragBlock =
      SysWinState(*window).AnchorBlock = b;
  delete b;
  EXPECT_EQ(window->State().HitBlock, nullptr);
  EXPECT_EQ(window->State().DragBlock, nullptr);
  EXPECT_EQ(window->State().AnchorBlock, nullptr);
  // Screen is read directly below, without a paint, so the picture has to be drawn anew first.
  window->Refresh(false);
  EXPECT_EQ(window->View().Screen.pixel(35, 35), qRgb(255, 255, 255));
  auto* line = new TPlainConnection(root_);
  SysWinState(*window).HitConnection = SysWinState(*window).TargetBus = line;
  delete line;
  EXPECT_EQ(window->State().HitConnection, nullptr);
  EXPECT_EQ(window->State().TargetBus, nullptr);
}

TEST_F(SysWinFormTest, MovingTheScrollBarsScrollsThePicture) {
  root_->FieldWidth = root_->FieldHeight = 3000;
  // Lays out 8 columns and 5 rows, 150 apart, starting at (40, 40). Block 9 is in column 1 of row
  // 1, which puts it at (190, 190).
  for (int32_t i = 0; i < 40; ++i) {
    auto* b = new TBlock(root_, "B" + std::to_string(i));
    b->X = 40 + (i % 8) * 150;
    b->Y = 40 + (i / 8) * 150;
  }
  TSysWinForm* window = Open(root_);
  ASSERT_NE(window, nullptr);
  // Paints once first, so that a picture exists for the scroll bars to move.
  window->Widgets().PaintBox1->grab();
  window->Widgets().ScrollBox1->horizontalScrollBar()->setValue(150);
  window->Widgets().ScrollBox1->verticalScrollBar()->setValue(150);
  EXPECT_EQ(window->View().ScrollX, 150);
  EXPECT_EQ(window->View().ScrollY, 150);
  // Keeps the picture left by scrolling before PaintDirect draws it from scratch. The two must
  // match pixel for pixel, or scrolling has left something stale or misplaced.
  const QImage scrolled = window->View().Screen.copy();
  window->View().PaintDirect();
  EXPECT_TRUE(scrolled == window->View().Screen);
  // The block at (190, 190) now shows at (40, 40) of the visible area.
  EXPECT_EQ(window->Widgets().PaintBox1->grab().toImage().pixel(55, 55), qRgb(192, 192, 192));
}

TEST_F(SysWinFormTest, ToolBarsShowByTheFlagsAndKeepTheirPlaces) {
  // The flags are assigned as a whole, so the bars not named here are off, and ToolBar1 and
  // ToolBar2 stay hidden.
  root_->EditorFlags = efZoomBar | efDisplayBar | efStatusBar;
  root_->ZoomBarPos[0] = 120;
  root_->ZoomBarPos[1] = 31;  // snaps to the second row
  root_->DisplayBarPos[0] = 0;
  root_->DisplayBarPos[1] = 0;
  TSysWinForm* window = Open(root_);
  ASSERT_NE(window, nullptr);
  EXPECT_FALSE(window->Widgets().ToolBar1->isVisibleTo(window));
  EXPECT_FALSE(window->Widgets().ToolBar2->isVisibleTo(window));
  EXPECT_TRUE(window->Widgets().ToolBar4->isVisibleTo(window));
  EXPECT_TRUE(window->Widgets().ToolBar5->isVisibleTo(window));
  EXPECT_TRUE(window->Widgets().StatusBar1->isVisibleTo(window));
  EXPECT_EQ(window->Widgets().ToolBar4->pos(), QPoint(120, 30));
  // Rows are 30 high: the zoom bar's 31 becomes 30, and two rows in use make the control bar 60
  // high.
  EXPECT_EQ(window->Widgets().ControlBar1->height(), 60);
  window->Widgets().ToolBar5->move(200, 0);
  window->StorePlacement();
  EXPECT_EQ(root_->DisplayBarPos[0], 200);
  EXPECT_EQ(root_->DisplayBarPos[1], 0);
  // The snapped place is what gets stored, not the 31 the scheme came with.
  EXPECT_EQ(root_->ZoomBarPos[1], 30);
}

// A display may tell of the width a window was shown with after its stored
// placement widened it: the bars do not wrap for that moment (they would
// stay wrapped), but they do for any other narrow width.
TEST_F(SysWinFormTest, ToolBarsDoNotWrapForTheWidthTheWindowHadBeforeItsPlacement) {
  root_->EditorFlags = efZoomBar | efDisplayBar;
  root_->ZoomBarPos[0] = 0;
  root_->ZoomBarPos[1] = 0;
  root_->DisplayBarPos[0] = 500;
  root_->DisplayBarPos[1] = 0;
  root_->WinLeft = 40;
  root_->WinTop = 100;
  root_->WinWidth = 700;
  root_->WinHeight = 400;
  TSysWinForm* window = Open(root_);
  ASSERT_NE(window, nullptr);
  ASSERT_EQ(window->width(), 700);
  // These bounds make the test meaningful: the display bar starts at x = 500, so only a width
  // below that would normally force it to wrap.
  ASSERT_GT(window->State().UnplacedWidth, 0);
  ASSERT_LT(window->State().UnplacedWidth, 500);
  EXPECT_EQ(window->Widgets().ToolBar5->pos(), QPoint(500, 0));
  window->resize(window->State().UnplacedWidth, window->height());
  QApplication::processEvents();
  EXPECT_EQ(window->Widgets().ToolBar5->pos(), QPoint(500, 0));
  window->resize(700, window->height());
  // One pixel less than the excepted width counts as an ordinary narrow window, so the bar must
  // drop to a lower row.
  window->resize(window->State().UnplacedWidth - 1, window->height());
  QApplication::processEvents();
  EXPECT_GT(window->Widgets().ToolBar5->y(), 0);
}

// A bar wrapped into a lower row for a narrow window goes back to its own
// row when the window is made wide again, and the scheme keeps its own
// place, not the wrapped one.
TEST_F(SysWinFormTest, WrappedToolBarsComeBackWhenTheWindowIsWidenedAgain) {
  root_->EditorFlags = efZoomBar | efDisplayBar;
  root_->ZoomBarPos[0] = 0;
  root_->ZoomBarPos[1] = 0;
  root_->DisplayBarPos[0] = 500;
  root_->DisplayBarPos[1] = 0;
  root_->WinLeft = 40;
  root_->WinTop = 100;
  root_->WinWidth = 700;
  root_->WinHeight = 400;
  TSysWinForm* window = Open(root_);
  ASSERT_NE(window, nullptr);
  ASSERT_EQ(window->Widgets().ToolBar5->pos(), QPoint(500, 0));
  const int rowHeight = window->Widgets().ControlBar1->height();
  // Stays below 500, so the bar has to wrap, and also below UnplacedWidth, for which it would not
  // wrap. An UnplacedWidth of 640 gives 480, and one of 400 gives 380.
  window->resize(std::min(window->State().UnplacedWidth, 500) - 20, window->height());
  QApplication::processEvents();
  ASSERT_GT(window->Widgets().ToolBar5->y(), 0);
  EXPECT_GT(window->Widgets().ControlBar1->height(), rowHeight);
  // Stored while the bar is still wrapped, to show that the temporary row does not replace the
  // scheme's own (500, 0).
  window->StorePlacement();
  EXPECT_EQ(root_->DisplayBarPos[0], 500);
  EXPECT_EQ(root_->DisplayBarPos[1], 0);
  window->resize(700, window->height());
  QApplication::processEvents();
  EXPECT_EQ(window->Widgets().ToolBar5->pos(), QPoint(500, 0));
  EXPECT_EQ(window->Widgets().ControlBar1->height(), rowHeight);
}

// The menus stand in each window's own menu bar: a parent window behind its
// subsystem's keeps them (its bar is not empty until clicked); only the
// Delete key goes with the active window.
TEST_F(SysWinFormTest, AWindowInTheBackgroundKeepsItsMenus) {
  TSysWinForm* window = Open(root_);
  TSysWinForm* other = Open(new TMacroBlock(root_, "Sub", false));
  ASSERT_NE(window, nullptr);
  ASSERT_NE(other, nullptr);
  // The change is announced by a direct call, so the test does not depend on which window the
  // desktop really activates.
  window->ActiveWindowChanged(window);
  EXPECT_TRUE(window->Widgets().M_EditSubMenu->menuAction()->isVisible());
  EXPECT_TRUE(window->Widgets().M_SysSubMenu->isEnabled());
  EXPECT_EQ(window->Widgets().M_Del->shortcut(), QKeySequence(Qt::Key_Delete));
  window->ActiveWindowChanged(other);
  // Updating the controls of an inactive window must not hide or disable its menus either.
  window->UpdateControls(false);
  EXPECT_TRUE(window->Widgets().M_EditSubMenu->menuAction()->isVisible());
  EXPECT_TRUE(window->Widgets().M_EditSubMenu->isEnabled());
  EXPECT_TRUE(window->Widgets().M_SysSubMenu->menuAction()->isVisible());
  EXPECT_TRUE(window->Widgets().M_SysSubMenu->isEnabled());
  EXPECT_TRUE(window->Widgets().M_Del->shortcut().isEmpty());
}

// A block whose drawing fails.
class TFailingDrawBlock : public TBlock {
 public:
  using TBlock::TBlock;
  // Throws before anything is drawn. The exception has to be caught inside the window's paint
  // code, and the box shows \"EX: Paint\" instead of the exception's own text.
  bool CallDraw(QPainter*, int32_t, int32_t, double, bool, TDrawnEntry*, int32_t, int32_t) override {
    throw std::runtime_error("draw");
  }
};

// The presenter is a plain function without an object to write to, so the texts go into this
// static list. It lives as long as the program, so a test clears it before use.
std::vector<QString>& ShownSysWinBoxes() {
  static std::vector<QString> boxes;
  return boxes;
}

// Answers 1 at once in place of a dialog, which would leave the test waiting for a click.
int RecordSysWinBox(const QString& text, const QString&, int) {
  ShownSysWinBoxes().push_back(text);
  return 1;
}

TEST_F(SysWinFormTest, AFailingBlockDrawingIsReportedOncePerPaint) {
  const TMessageBoxPresenter previous = GetMessageBoxPresenter();
  SetMessageBoxPresenter(&RecordSysWinBox);
  ShownSysWinBoxes().clear();
  auto* b = new TFailingDrawBlock(root_, "Bad");
  b->X = b->Y = 10;
  TSysWinForm* window = Open(root_);
  ASSERT_NE(window, nullptr);
  window->Widgets().PaintBox1->grab();
  // Opening may already have painted more than once, so only a minimum is required here, and the
  // exact count is taken from this point on.
  ASSERT_GE(ShownSysWinBoxes().size(), 1u);
  EXPECT_EQ(ShownSysWinBoxes().back(), QStringLiteral("EX: Paint"));
  const size_t shown = ShownSysWinBoxes().size();
  // Marks the picture as out of date so that the next grab has to draw the block again. That one
  // paint must add exactly one box.
  window->InvalidatePicture();
  window->Widgets().PaintBox1->grab();
  EXPECT_EQ(ShownSysWinBoxes().size(), shown + 1);
  SetMessageBoxPresenter(previous);
  delete b;
}

// Above debug level 10 a paint of the window is logged before and after,
// under the subsystem's full name; at level 10 nothing is written.
TEST_F(SysWinFormTest, APaintIsLoggedAboveDebugLevelTen) {
  QTemporaryDir dir;
  const QString log = dir.filePath(QStringLiteral("paint.log"));
  DebugLogSetFile(log);
  TSysWinForm* window = Open(root_);
  ASSERT_NE(window, nullptr);
  const QString name = QString::fromStdString(root_->GetFullName());
  // One paint is made at each level into the same log. A total of one start line and one end line
  // therefore shows that level 10 wrote nothing and level 11 wrote both.
  for (int32_t level : {10, 11}) {
    LogLevel = level;
    window->InvalidatePicture();
    window->Widgets().PaintBox1->grab();
  }
  // The level is global, so it is put back before other tests paint.
  LogLevel = 0;
  QFile file(log);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QString text = QString::fromUtf8(file.readAll());
  // The dots belong to the searched text: they keep this count apart from the line that ends in
  // \"complete\".
  EXPECT_EQ(text.count(QStringLiteral("Normal refresh %1...").arg(name)), 1) << text.toStdString();
  EXPECT_EQ(text.count(QStringLiteral("Normal refresh %1 complete").arg(name)), 1);
}

TEST_F(SysWinFormTest, ClosingTheRootWindowWhileTheMainWindowIsHidden) {
  // With the main window hidden, closing the root window normally closes the main window instead,
  // and the query answers false. A remote session with minimise on close set minimises instead. If
  // view ports are also present, only this window closes, and the host is asked for nothing.
  const struct {
    bool remote;
    int32_t minimize, viewPorts;
    bool closes;
    int32_t mainCloses, minimizes;
  } cases[] = {{false, 0, 0, false, 1, 0}, {true, 1, 0, false, 0, 1}, {true, 1, 1, true, 0, 0},
               {true, 0, 0, false, 1, 0}};
  host_.MainHidden = true;
  for (const auto& c : cases) {
    TSysWinForm* window = Open(root_);
    ASSERT_NE(window, nullptr);
    host_.Remote = c.remote;
    host_.MinimizeOnClose = c.minimize;
    root_->ViewPorts = c.viewPorts;
    // The counters are zeroed for each row, so every expectation stands for a single query.
    host_.MainCloses = host_.Minimizes = 0;
    // Only the question is asked, without close(), so the window itself is not closed by the row
    // that answers true.
    EXPECT_EQ(window->FormCloseQuery(), c.closes);
    EXPECT_EQ(host_.MainCloses, c.mainCloses);
    EXPECT_EQ(host_.Minimizes, c.minimizes);
  }
  root_->ViewPorts = 0;
}

}  // namespace

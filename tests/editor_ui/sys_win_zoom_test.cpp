/*
 * Drives a scheme window through synthesized Qt events, direct tool calls and the model API, then
 * checks the zoom, scroll position and controls that result. The fixture builds a fresh root block
 * for each test; Open shows its window, and SetClientSize fixes the drawing area where exact
 * scroll numbers matter. Zoom is requested in percent but stored in root_->Zoom as a factor, so
 * 150 becomes 1.5. Scroll positions are pixels of the zoomed workspace: a scheme coordinate times
 * the factor, minus the scroll position, gives a place in the view. Settings that opening depends
 * on must therefore be made before Open, and later changes need a new SetZoom or refill to show.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QScrollBar>
#include <QToolButton>
#include <QWheelEvent>

#include <cmath>
#include <string>
#include <vector>

#include "connections/plain_connection.h"
#include "editor/scheme_window_host.h"
#include "editor/ui/scheme_window_hosts.h"
#include "editor/ui/sys_win_form.h"
#include "foundation/installed_slot.h"
#include "interface_texts/message_boxes.h"
#include "scheme/block.h"
#include "scheme/macro_block.h"
#include "scheme/subsystem_window_hooks.h"
#include "service_api/zpx_model_api.h"
#include "tests/common/fake_scheme_window_host.h"
#include "tests/common/sys_win_form_peer.h"

namespace {

// Selecting everything first lets a single Backspace empty the field, whatever it held. The keys
// go straight to the line edit, so the window needs no keyboard focus, and sendEvent delivers each
// one before it returns.
void TypeIntoZoomBox(TSysWinForm* window, const QString& text) {
  QLineEdit* edit = window->Widgets().CB_Zoom->lineEdit();
  edit->selectAll();
  QKeyEvent erase(QEvent::KeyPress, Qt::Key_Backspace, Qt::NoModifier);
  QApplication::sendEvent(edit, &erase);
  for (QChar ch : text) {
    // Key code 0 is enough here because a line edit inserts the text carried by the event, which
    // also covers characters such as "%".
    QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));
    QApplication::sendEvent(edit, &press);
  }
  // Return commits the typed text; until then it is only an edit in progress.
  QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
  QApplication::sendEvent(edit, &enter);
}

// One notch is an angle delta of 120, the usual Qt step for a mouse wheel. Positive notches zoom
// in or scroll back, negative ones zoom out or scroll on. The pixel delta stays empty, so only the
// angle can take effect.
void TurnWheel(TSysWinForm* window, QPoint at, int32_t notches, Qt::KeyboardModifiers modifiers) {
  QWidget* box = window->Widgets().PaintBox1;
  QWheelEvent wheel(QPointF(at), QPointF(box->mapToGlobal(at)), QPoint(),
                    QPoint(0, 120 * notches), Qt::NoButton, modifiers, Qt::NoScrollPhase, false);
  QApplication::sendEvent(box, &wheel);
}

// Tests may change the field size or host_ before calling Open, since SetUp creates the root block
// but not its window. Blocks that a test adds under root_ are not deleted by the test itself;
// TearDown deletes only root_.
class SysWinZoomTest : public ::testing::Test {
 protected:
  void SetUp() override {
    host_.WheelPercent = 10;  // a wheel notch zooms by 10%
    InstallSchemeWindowHosts();
    root_ = new TMacroBlock(nullptr, "root", false);
    root_->FieldWidth = 4000;
    root_->FieldHeight = 4000;
    root_->WinWidth = 700;
    root_->WinHeight = 500;
  }
  void TearDown() override {
    // The root is deleted while the window hooks are still installed; they are reset only
    // afterwards, so that nothing carries over into the next test.
    delete root_;
    InstallSubsystemWindowHooks(nullptr);
  }
  TSysWinForm* Open() {
    root_->ShowWindow();
    // Handles the pending show and layout events, so the sizes read by the tests are those of a
    // window already laid out.
    QApplication::processEvents();
    return root_->Window;
  }
  // Resizes the window so that its drawing area is width x height.
  void SetClientSize(TSysWinForm* window, int32_t width, int32_t height) {
    // Adds the remaining difference to the window size: a 700 wide window with a 680 wide drawing
    // area becomes 420 for a wanted width of 400. A resize can itself change the layout, so later
    // passes correct what is left; once the sizes match, they change nothing.
    for (int i = 0; i < 3; ++i) {
      window->resize(window->width() + width - window->View().ClientWidth,
                     window->height() + height - window->View().ClientHeight);
      QApplication::processEvents();
    }
    // A failed ASSERT leaves only this helper, not the calling test, which then runs on with the
    // wrong size.
    ASSERT_EQ(window->View().ClientWidth, width);
    ASSERT_EQ(window->View().ClientHeight, height);
  }

  TFakeSchemeWindowHost host_;
  TMacroBlock* root_ = nullptr;
};

TEST_F(SysWinZoomTest, TypingIntoTheZoomBoxZooms) {
  TSysWinForm* window = Open();
  ASSERT_NE(window, nullptr);
  // Sets a zoom other than 100% first, so that a rejected text which reset the zoom to its default
  // would be noticed below.
  TypeIntoZoomBox(window, QStringLiteral("150%"));
  EXPECT_DOUBLE_EQ(root_->Zoom, 1.5);
  EXPECT_EQ(window->Widgets().CB_Zoom->currentText(), QStringLiteral("150%"));
  // Unreadable texts and the unset value leave the zoom and show it again.
  for (const char* text : {"abc", "?", "-20", "0"}) {
    TypeIntoZoomBox(window, QString::fromLatin1(text));
    EXPECT_DOUBLE_EQ(root_->Zoom, 1.5) << text;
    EXPECT_TRUE(std::isfinite(root_->Zoom)) << text;
    EXPECT_EQ(window->Widgets().CB_Zoom->currentText(), QStringLiteral("150%")) << text;
  }
}

TEST_F(SysWinZoomTest, SetZoomLimitsAndViewport) {
  struct Case {
    const char* what;
    int32_t width, height;
    bool prevent;
    double percent;
    double zoom;
    bool large;
  };
  // At 1000% a width of 4000 needs 40000 pixels, which is too large; 819% needs 32760 and is
  // accepted. Preventing large scales lowers the zoom only in the third case: a width of 100000
  // still needs 50000 pixels at 50%, yet that request is kept and the viewport is used despite the
  // setting.
  const Case cases[] = {
      {"below 1 %", 4000, 3000, false, 0.5, 0.01, false},
      {"too large: viewport", 4000, 3000, false, 1000, 10.0, true},
      {"too large, prevented: lowered", 4000, 3000, true, 1000, 8.19, false},
      {"too large at 50 %, prevented: kept", 100000, 100, true, 50, 0.5, false},
      {"fits", 4000, 3000, false, 200, 2.0, false},
  };
  TSysWinForm* window = Open();
  ASSERT_NE(window, nullptr);
  for (const Case& c : cases) {
    // Starts each case from 100%, before its field size and setting are applied, so that the
    // second SetZoom has a real change to make and no result is left over from the case before.
    window->SetZoom(100, -1, -1, true, false);
    root_->FieldWidth = c.width;
    root_->FieldHeight = c.height;
    host_.PreventScales = c.prevent;
    window->SetZoom(c.percent, -1, -1, true, false);
    EXPECT_DOUBLE_EQ(root_->Zoom, c.zoom) << c.what;
    EXPECT_EQ(window->View().LargeZoom, c.large) << c.what;
    EXPECT_EQ(window->Widgets().LZ_CornerPanel->text(), c.large ? QStringLiteral("X") : QString())
        << c.what;
  }
  // A negative percentage is ignored: the 200% of the last case stays, both in the block and in
  // the box.
  window->SetZoom(-3, -1, -1, true, false);
  EXPECT_DOUBLE_EQ(root_->Zoom, 2.0);
  EXPECT_EQ(window->Widgets().CB_Zoom->currentText(), QStringLiteral("200%"));
}

TEST_F(SysWinZoomTest, ZoomStepsFollowTheList) {
  TSysWinForm* window = Open();
  ASSERT_NE(window, nullptr);
  struct Case {
    double from;
    bool in;
    double zoom;
  };
  // 120% is not a list entry, so a step goes to the neighbour on either side, 150% or 100%. At the
  // ends, 1000% and 1%, a step outwards changes nothing.
  const Case cases[] = {{120, true, 1.5}, {120, false, 1.0}, {1000, true, 10.0},
                        {1, false, 0.01}, {1, true, 0.02}};
  for (const Case& c : cases) {
    window->SetZoom(c.from, -1, -1, true, false);
    if (c.in) {
      window->ZoomTool().ZoomInStep(-1, -1);
    } else {
      window->ZoomTool().ZoomOutStep();
    }
    EXPECT_DOUBLE_EQ(root_->Zoom, c.zoom) << c.from << (c.in ? " in" : " out");
  }
}

TEST_F(SysWinZoomTest, TheZoomBoxKeepsTheSelectionOrTheViewInTheMiddle) {
  auto* block = new TBlock(root_, "A");
  block->X = 2000;
  block->Y = 1500;
  TSysWinForm* window = Open();
  ASSERT_NE(window, nullptr);
  SetClientSize(window, 400, 300);
  // With a 400 x 300 view the middle is 100 + 200 and 100 + 150. At 200% that point lies at (600,
  // 500), and taking off half the view gives the scroll position expected below.
  window->SetScrollPos(100, 100);
  // Nothing selected: the middle of the view, (300, 250), stays there.
  TypeIntoZoomBox(window, QStringLiteral("200%"));
  EXPECT_EQ(window->View().ScrollX, 600 - 200);
  EXPECT_EQ(window->View().ScrollY, 500 - 150);
  block->SetSelected(1);
  // The rectangle is in scheme units, so it can be read while the zoom is still 200%. At 100%
  // these units equal pixels, and half the view is all that has to be taken off.
  const TERect r = root_->VisibleObjectsRect(false, true);
  TypeIntoZoomBox(window, QStringLiteral("100%"));
  // The tolerance of one pixel allows for halves that are rounded differently.
  EXPECT_NEAR(window->View().ScrollX, r.Left + r.Width / 2 - 200, 1);
  EXPECT_NEAR(window->View().ScrollY, r.Top + r.Height / 2 - 150, 1);
}

TEST_F(SysWinZoomTest, ZoomToARectangleCentresIt) {
  TSysWinForm* window = Open();
  ASSERT_NE(window, nullptr);
  SetClientSize(window, 400, 400);
  // ZoomToRect takes only the end corner as arguments; the start corner comes from the window's
  // drag state and must be set first.
  SysWinState(*window).DragStartX = 100;
  SysWinState(*window).DragStartY = 100;
  // The rectangle is 200 x 100 in a 400 x 400 view. The width would allow a factor of 2 and the
  // height 4; the smaller one is used so that the whole rectangle fits.
  window->ZoomTool().ZoomToRect(300, 200, true, true);
  EXPECT_DOUBLE_EQ(root_->Zoom, 2.0);
  // (200, 150) in the middle: 400 - 200 and 300 - 200.
  EXPECT_EQ(window->View().ScrollX, 200);
  EXPECT_EQ(window->View().ScrollY, 100);
  // A rectangle without width only updates the controls.
  SysWinState(*window).DragStartX = 50;
  window->ZoomTool().ZoomToRect(50, 300, true, true);
  EXPECT_DOUBLE_EQ(root_->Zoom, 2.0);
}

TEST_F(SysWinZoomTest, ZoomToAllObjectsShowsThemAll) {
  for (int32_t i = 0; i < 2; ++i) {
    auto* b = new TBlock(root_, "B" + std::to_string(i));
    b->X = 1000 + i * 400;
    b->Y = 1000;  // one row: the objects are less than 100 units high
  }
  TSysWinForm* window = Open();
  ASSERT_NE(window, nullptr);
  SetClientSize(window, 400, 400);
  // From the smallest zoom too, where all objects lie within a pixel.
  for (const double start : {100.0, 1.0}) {
    SCOPED_TRACE(start);
    window->SetZoom(start, -1, -1, true, false);
    window->ZoomTool().M_ZoomAllClick();
    // The left edges are 400 units apart in a view of 400 pixels, so a fitting zoom stays below
    // 100%. The lower bound shows that the zoom really rose from the 1% start.
    EXPECT_GT(root_->Zoom, 0.5);
    const TERect all = root_->VisibleObjectsRect(false, false);
    const double k = root_->Zoom;
    // IsRectVisible expects zoomed pixels, hence the factor k. One pixel is taken off the size so
    // that rounding at the right and bottom edges does not fail the test.
    EXPECT_TRUE(window->IsRectVisible(TERect(int32_t(all.Left * k), int32_t(all.Top * k),
                                             int32_t(all.Width * k) - 1,
                                             int32_t(all.Height * k) - 1)));
  }
}

TEST_F(SysWinZoomTest, ZoomListAndScrollRanges) {
  root_->FieldWidth = 5000;
  root_->FieldHeight = 3000;
  // Set before Open, because the zoom list is filled for the first time on opening. For a width of
  // 5000, 655% gives 32750 pixels and heads the list in place of 1000%.
  host_.PreventScales = true;
  TSysWinForm* window = Open();
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->Widgets().CB_Zoom->itemText(0), QStringLiteral("655%"));
  EXPECT_EQ(window->Widgets().CB_Zoom->findText(QStringLiteral("1000%")), -1);
  host_.PreventScales = false;
  // Changing the host setting does not rebuild the list by itself here; the explicit refill brings
  // 1000% back and must keep the current zoom selected.
  window->FillZoomList();
  EXPECT_EQ(window->Widgets().CB_Zoom->itemText(0), QStringLiteral("1000%"));
  EXPECT_EQ(window->Widgets().CB_Zoom->currentText(), QStringLiteral("100%"));
  // The refilled list stands at the zoom it shows: Down goes on from it.
  EXPECT_EQ(window->Widgets().CB_Zoom->currentIndex(),
            window->Widgets().CB_Zoom->findText(QStringLiteral("100%")));
  // A workspace narrower than the view in the large-zoom viewport.
  root_->FieldWidth = 100;
  root_->FieldHeight = 100000;
  window->SetZoom(100, -1, -1, true, false);
  ASSERT_TRUE(window->View().LargeZoom);
  // Workspace size minus view size would be negative here, so the range falls back to the
  // workspace width of 100. The height exceeds the view and gets the ordinary difference.
  EXPECT_EQ(window->Widgets().LZ_HorzScrollBar->maximum(), 100);
  EXPECT_EQ(window->Widgets().LZ_VertScrollBar->maximum(), 100000 - window->View().ClientHeight);
}

TEST_F(SysWinZoomTest, SwitchingTheScrollBarsKeepsTheTopLeftPoint) {
  TSysWinForm* window = Open();
  ASSERT_NE(window, nullptr);
  window->SetZoom(200, -1, -1, true, false);
  window->SetScrollPos(600, 400);
  // Switching the bars off uses the large-zoom viewport even though 200% of 4000 is only 8000
  // pixels. Position and zoom must survive the change of mode.
  window->M_ScrollBars2Click();
  EXPECT_TRUE(root_->EditorFlags & efNoScroll);
  EXPECT_TRUE(window->View().NoScrollBars);
  EXPECT_TRUE(window->View().LargeZoom);
  EXPECT_FALSE(window->Widgets().LZ_HorzScrollBar->isVisible());
  EXPECT_EQ(window->View().ScrollX, 600);
  EXPECT_EQ(window->View().ScrollY, 400);
  EXPECT_DOUBLE_EQ(root_->Zoom, 2.0);
  // Without bars the window scrolls itself, within its limits.
  window->Viewport().ScrollByX(-1000, true);
  EXPECT_EQ(window->View().ScrollX, 0);
  // With false the amount is not in pixels: 50 moves the view by 400, from 400 to 800.
  window->Viewport().ScrollByY(50, false);
  EXPECT_EQ(window->View().ScrollY, 800);
  window->M_ScrollBars2Click();
  EXPECT_FALSE(root_->EditorFlags & efNoScroll);
  EXPECT_FALSE(window->View().LargeZoom);
  EXPECT_TRUE(window->Widgets().LZ_HorzScrollBar->isVisible());
  EXPECT_EQ(window->View().ScrollX, 0);
  EXPECT_EQ(window->View().ScrollY, 800);
}

TEST_F(SysWinZoomTest, WheelZoomsAroundThePointerAndScrolls) {
  TSysWinForm* window = Open();
  ASSERT_NE(window, nullptr);
  window->SetScrollPos(1000, 1000);
  const QPoint at(100, 50);
  // One notch multiplies the zoom by 1.1. The point (1100, 1050) moves to (1210, 1155), so the
  // scroll position must become about (1110, 1105) to keep it under the pointer at (100, 50).
  TurnWheel(window, at, 1, Qt::ControlModifier);
  EXPECT_DOUBLE_EQ(root_->Zoom, 1.1);
  EXPECT_EQ(window->Widgets().CB_Zoom->currentText(), QStringLiteral("110%"));
  // The scheme point (1100, 1050) is still under the pointer.
  EXPECT_NEAR((window->View().ScrollX + at.x()) / root_->Zoom, 1100.0, 1.0);
  EXPECT_NEAR((window->View().ScrollY + at.y()) / root_->Zoom, 1050.0, 1.0);

  window->SetZoom(100, -1, -1, true, false);
  window->SetScrollPos(500, 500);
  // A plain notch moves the view by 120 pixels vertically, 500 to 620; with Shift the same step
  // acts horizontally, 500 to 380.
  TurnWheel(window, at, -1, Qt::NoModifier);
  EXPECT_EQ(window->View().ScrollX, 500);
  EXPECT_EQ(window->View().ScrollY, 620);
  TurnWheel(window, at, 1, Qt::ShiftModifier);
  EXPECT_EQ(window->View().ScrollX, 380);
  EXPECT_EQ(window->View().ScrollY, 620);

  window->SetZoom(1, -1, -1, true, false);
  // Zooming out at 1% has no effect, as that is the lowest zoom.
  TurnWheel(window, at, -1, Qt::ControlModifier);
  EXPECT_DOUBLE_EQ(root_->Zoom, 0.01);
}

TEST_F(SysWinZoomTest, VisibleAreaQueries) {
  TSysWinForm* window = Open();
  ASSERT_NE(window, nullptr);
  SetClientSize(window, 400, 300);
  window->SetScrollPos(100, 200);
  const TERect visible = window->Viewport().VisibleWorkRect();
  EXPECT_EQ(visible.Left, 100);
  EXPECT_EQ(visible.Top, 200);
  EXPECT_EQ(visible.Width, 400);
  EXPECT_EQ(visible.Height, 300);
  // A rectangle that matches the view exactly counts as visible. One pixel more on the right or
  // left does not, and neither does a negative width, even inside the view.
  EXPECT_TRUE(window->IsRectVisible(TERect(100, 200, 400, 300)));
  EXPECT_FALSE(window->IsRectVisible(TERect(100, 200, 401, 300)));
  EXPECT_FALSE(window->IsRectVisible(TERect(99, 200, 10, 10)));
  EXPECT_FALSE(window->IsRectVisible(TERect(150, 250, -1, 10)));
  // The scroll position (100, 200) is subtracted first, which leaves the point (10, 20) within the
  // drawing area.
  EXPECT_EQ(window->Viewport().ScreenCoords(110, 220),
            window->Widgets().PaintBox1->mapToGlobal(QPoint(10, 20)));
}

TEST_F(SysWinZoomTest, ModelsZoomAndAskThroughTheWindow) {
  TSysWinForm* window = Open();
  ASSERT_NE(window, nullptr);
  SetClientSize(window, 400, 300);
  zpxSetZoomPercent(root_, 200, 500, 400);
  EXPECT_DOUBLE_EQ(root_->Zoom, 2.0);
  // (500, 400) in the middle: 1000 - 200 and 800 - 150.
  EXPECT_EQ(window->View().ScrollX, 800);
  EXPECT_EQ(window->View().ScrollY, 650);
  // Scheme units: the view shows (400, 325) to (600, 475).
  EXPECT_EQ(zpxCheckRectVisibility(root_, 400, 325, 200, 150), 1);
  EXPECT_EQ(zpxCheckRectVisibility(root_, 399, 325, 10, 10), 0);
  // The right edge is 590 + 11 = 601, one unit beyond the visible 600.
  EXPECT_EQ(zpxCheckRectVisibility(root_, 590, 325, 11, 10), 0);
  // The scroll-bar bit of the window flags switches the bars.
  zpxSetEditorWindowFlags(root_, 0x40, 0x40);
  EXPECT_TRUE(window->View().NoScrollBars);
  EXPECT_EQ(window->View().ScrollX, 800);
  zpxSetEditorWindowFlags(root_, 0, 0x40);
  EXPECT_FALSE(window->View().NoScrollBars);
  EXPECT_EQ(window->View().ScrollY, 650);
}

TEST_F(SysWinZoomTest, DraggingThePrintZone) {
  TSysWinForm* window = Open();
  ASSERT_NE(window, nullptr);
  struct Case {
    const char* what;
    double zoom;
    int32_t x0, y0, x1, y1;
    int32_t left, top, width, height;
    bool active;
  };
  // Drag points are pixels: at 200% the corners (300, 200) and (100, 100) become (150, 100) and
  // (50, 50). A drag up and to the left gives the same zone as the reverse. The last case follows
  // an active zone, so it also shows that a drag outside the workspace removes one.
  const Case cases[] = {
      {"in scheme units", 200, 300, 200, 100, 100, 50, 50, 100, 50, true},
      {"clipped to the workspace", 100, 3900, 3950, 4100, 4200, 3900, 3950, 100, 50, true},
      {"outside: no zone", 100, 4100, 4100, 4200, 4300, 0, 0, -1, -1, false},
  };
  for (const Case& c : cases) {
    window->SetZoom(c.zoom, -1, -1, true, false);
    // The drag is expected to end its mouse mode in each case, even when no zone results.
    SysWinState(*window).MouseMode = 13;
    SysWinState(*window).DragStartX = c.x0;
    SysWinState(*window).DragStartY = c.y0;
    window->BandTool().SetPrintZoneFromDrag(c.x1, c.y1, true);
    const TMacroBlock::TPrintZone& zone = root_->PrintZone;
    EXPECT_EQ(zone.Active, c.active) << c.what;
    EXPECT_EQ(bool(root_->EditorFlags & efShowPrintZone), c.active) << c.what;
    EXPECT_EQ(window->State().MouseMode, 0) << c.what;
    if (!c.active) continue;
    EXPECT_EQ(zone.Left, c.left) << c.what;
    EXPECT_EQ(zone.Top, c.top) << c.what;
    EXPECT_EQ(zone.Width, c.width) << c.what;
    EXPECT_EQ(zone.Height, c.height) << c.what;
  }
  // A drag without height leaves the zone as it was.
  window->SetZoom(100, -1, -1, true, false);
  SysWinState(*window).DragStartX = 10;
  SysWinState(*window).DragStartY = 10;
  window->BandTool().SetPrintZoneFromDrag(200, 200, false);
  SysWinState(*window).DragStartY = 50;
  window->BandTool().SetPrintZoneFromDrag(300, 50, true);
  // The first drag ran from x = 10 to 200. Had the flat one been accepted, the width would be 290.
  EXPECT_EQ(root_->PrintZone.Width, 190);
  EXPECT_TRUE(window->Widgets().M_ClearPrintZone->isEnabled());
}

// The presenter is a plain function and cannot capture anything, so the questions are kept in a
// static list. It outlives a test and must be cleared before use.
std::vector<QString>& ZoomQuestions() {
  static std::vector<QString> shown;
  return shown;
}

int AnswerZoomQuestionYes(const QString& text, const QString&, int) {
  ZoomQuestions().push_back(text);
  // This answer accepts the offered zoom, as the test below relies on.
  return 6;
}

TEST_F(SysWinZoomTest, TheCornerPanelOffersTheLargestSafeZoom) {
  root_->FieldHeight = 3000;
  TSysWinForm* window = Open();
  ASSERT_NE(window, nullptr);
  window->SetZoom(1000, -1, -1, true, false);
  ASSERT_TRUE(window->View().LargeZoom);
  const TMessageBoxPresenter previous = GetMessageBoxPresenter();
  SetMessageBoxPresenter(&AnswerZoomQuestionYes);
  ZoomQuestions().clear();
  const QPoint at(2, 2);
  QMouseEvent click(QEvent::MouseButtonDblClick, at,
                    window->Widgets().LZ_CornerPanel->mapToGlobal(at), Qt::LeftButton,
                    Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(window->Widgets().LZ_CornerPanel, &click);
  // Restored before the first assertion that could end the test early; otherwise later tests would
  // get the automatic answer too.
  SetMessageBoxPresenter(previous);
  ASSERT_EQ(ZoomQuestions().size(), 1u);
  EXPECT_TRUE(ZoomQuestions()[0].endsWith(QStringLiteral("масштаб (819%)?")));
  // 8.19 times the width of 4000 is 32760 pixels, which no longer needs the viewport.
  EXPECT_DOUBLE_EQ(root_->Zoom, 8.19);
  EXPECT_FALSE(window->View().LargeZoom);
}

TEST_F(SysWinZoomTest, AViewportBarsTroughMovesByHalfTheVisibleSize) {
  root_->FieldHeight = 3000;
  TSysWinForm* window = Open();
  ASSERT_NE(window, nullptr);
  window->SetZoom(1000, -1, -1, true, false);
  ASSERT_TRUE(window->View().LargeZoom);
  QScrollBar* bar = window->Widgets().LZ_HorzScrollBar;
  const int32_t w = window->View().ClientWidth;
  const int32_t start = bar->value();
  // Makes sure that the slider is well left of the press and that the range leaves room for the
  // whole move, so the result is not cut short.
  ASSERT_LT(start + w, bar->maximum() / 2);
  ASSERT_EQ(bar->pageStep(), w);
  // A press in the trough near the bar's right end.
  const QPoint at(bar->width() - 30, bar->height() / 2);
  QMouseEvent press(QEvent::MouseButtonPress, at, bar->mapToGlobal(at), Qt::LeftButton,
                    Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(bar, &press);
  // Releasing at once stops the bar's auto-repeat, so exactly one step is made.
  QMouseEvent release(QEvent::MouseButtonRelease, at, bar->mapToGlobal(at), Qt::LeftButton,
                      Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(bar, &release);
  // The page step is the full width w, yet a press in the trough moves by only half of it, so part
  // of the old view stays visible.
  EXPECT_EQ(bar->value(), start + w / 2);
}

TEST_F(SysWinZoomTest, ZoomItemsAndToolButtonFollowTheZoom) {
  root_->FieldWidth = 5000;
  root_->FieldHeight = 5000;
  host_.PreventScales = true;
  TSysWinForm* window = Open();
  ASSERT_NE(window, nullptr);
  window->UpdateControls(false);
  EXPECT_FALSE(window->Widgets().M_ZoomItems[0]->isEnabled());  // 1000 %: 50000 pixels
  EXPECT_TRUE(window->Widgets().M_ZoomItems[1]->isEnabled());   // 500 %: 25000 pixels
  EXPECT_TRUE(window->Widgets().M_ZoomItems[4]->isChecked());   // 100 %
  window->Widgets().M_ZoomItems[1]->trigger();
  EXPECT_DOUBLE_EQ(root_->Zoom, 5.0);
  EXPECT_TRUE(window->Widgets().M_ZoomItems[1]->isChecked());
  EXPECT_FALSE(window->Widgets().M_ZoomItems[4]->isChecked());
  EXPECT_TRUE(window->Widgets().TB_Zoom->isEnabled());  // 500 < 655
  // 655% is the largest zoom allowed for this field, so there is nothing left to zoom in to and
  // the button is disabled.
  window->SetZoom(655, -1, -1, true, false);
  EXPECT_FALSE(window->Widgets().TB_Zoom->isEnabled());
  // The zoom button enters the zoom mode; a left click zooms one step and
  // leaves it.
  window->SetZoom(100, -1, -1, true, false);
  window->Widgets().TB_Zoom->click();
  EXPECT_EQ(window->State().MouseMode, 1);
  EXPECT_TRUE(window->Widgets().TB_Zoom->isChecked());
  window->ZoomTool().ZoomClick(0, 0, 200, 200);
  EXPECT_DOUBLE_EQ(root_->Zoom, 1.5);
  EXPECT_EQ(window->State().MouseMode, 0);
  EXPECT_FALSE(window->Widgets().TB_Zoom->isChecked());
}

}  // namespace

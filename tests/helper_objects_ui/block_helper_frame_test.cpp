/*
 * Drives the frames that block panels get in a scheme window, with the test standing in for both
 * the model and the window. A panel linked into the helper objects reaches TPanelTestWindow
 * through the installed hooks; the window builds a frame, and the frame's calls to the model end
 * up in the list kept by TPanelModel. Tests then change the panel by property calls or mouse
 * events and compare the frame's geometry, the stored panel position and the order of recorded
 * calls. Some frames are freed by posted work, so Settle has to run before a test looks at what is
 * left.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>
#include <QWidget>

#include <cmath>
#include <functional>
#include <vector>

#include "foundation/installed_slot.h"
#include "helper_objects/block_panel_helper.h"
#include "helper_objects/block_panel_window_hooks.h"
#include "helper_objects/helper_objects_set.h"
#include "helper_objects/ui/block_helper_frame.h"
#include "helper_objects/ui/block_helper_frame_host.h"
#include "scheme/block.h"
#include "scheme/macro_block.h"
#include "scheme/model_call_gate.h"
#include "service_api/zpx_model_api.h"
#include "tests/common/fake_model_call_gate.h"

namespace {

// The fixture stores its address as the block's ModelFunc; the calls the tests look at are
// answered by the gate.
int32_t PanelTestModel(int32_t, ZPX_BLOCKDATA*, void*) { return 0; }

// What the model heard in mode 29.
struct TPanelCall {
  int32_t Operation = -1;
  int32_t Width = 0;
  int32_t Height = 0;
  void* Handle = nullptr;
  QPainter* Canvas = nullptr;
};

// The models as far as panels need them: every mode-29 call is recorded
// and the test acts as the model inside it.
struct TPanelModel {
  // The lambda holds this, so it is tied to this one object: a copy of it would still record into
  // the Calls of the object that made it.
  TPanelModel() {
    Gate.Answer = [this](const TModelCall& call) {
      int32_t answer = 0;
      // Other modes are answered with 0 and left out of Calls, so the counts in the tests are of
      // panel calls alone. The check also has to come before the cast below, which holds for this
      // mode's record.
      if (call.Mode != ZPX_BFM_BLOCKPANEL) return answer;
      const auto* op = static_cast<const ZPX_PANOPERATION*>(call.Record);
      // Size and handle are copied at the time of the call, so a later change of the panel does
      // not alter what a test compares.
      Calls.push_back({op->Operation, op->Panel->Width, op->Panel->Height, op->Panel->Handle,
                       call.Canvas});
      // Runs after the call is recorded, so Model can reach the call it is serving as
      // Calls.back(); the paint test takes its canvas from there.
      if (Model) Model(op->Operation);
      return answer;
    };
  }
  TFakeModelCallGate Gate;
  std::vector<int32_t> Operations() const {
    std::vector<int32_t> ops;
    for (const TPanelCall& c : Calls) ops.push_back(c.Operation);
    return ops;
  }
  std::vector<TPanelCall> Calls;
  // Stays in place until it is replaced, so a test that no longer wants it has to set it to
  // nullptr.
  std::function<void(int32_t)> Model;
};

// The scheme window of a subsystem as the frames see it: a scroll box at a
// zoom and scroll position over a work area of 1000 x 800 scheme units.
class TPanelTestWindow : public TBlockPanelWindowHooks, public TBlockHelperFrameHost {
 public:
  explicit TPanelTestWindow(TMacroBlock* subsystem) : subsystem_(subsystem) {
    Window.resize(900, 700);
    ScrollBox = new QWidget(&Window);
    ScrollBox->setGeometry(0, 0, 900, 700);
    Window.show();
  }
  // Declared before Window, so it is built before the widgets and destroyed after them: the scope
  // covers their whole life.
  TInstallScope<TBlockPanelWindowHooks*> blockPanelWindowHooksInstalled_{
      InstallBlockPanelWindowHooks, this};
  ~TPanelTestWindow() override {
    // Frames left over go while the window can still answer them.
    const QObjectList children = ScrollBox->children();
    // Walks a copy of the child list, because each deleted frame takes itself out of the list of
    // ScrollBox. Children of another type cast to null, and deleting null does nothing.
    for (QObject* child : children) delete dynamic_cast<TBlockHelperFrame*>(child);
  }

  // Gives null for a panel without a frame, so callers can test the result directly.
  static TBlockHelperFrame* FrameOf(TBlockPanelHelper* panel) {
    return dynamic_cast<TBlockHelperFrame*>(panel->Frame());
  }

  // A panel that already has a frame is left alone, so showing it twice makes no second frame and
  // no second created call.
  void ShowHelperFrame(TMacroBlock* subsystem, TBlockPanelHelper* panel, bool) override {
    if (subsystem != subsystem_ || panel->Frame()) return;
    auto* frame = new TBlockHelperFrame(ScrollBox, this);
    frame->hide();
    frame->setObjectName(QStringLiteral("_helperframe%1").arg(counter_++));
    // Has to be set before the placing below, which returns early for a panel that is not visible.
    panel->Visible = true;
    frame->SetPanelHelper(panel);
    // Goes out before the frame is placed: a frame passes on no resized call until it has made its
    // created call, and the model would miss its first size.
    frame->CallPanelDraw(bpoCreated);
    frame->SetTracking(true);
    PlaceHelperFrame(subsystem, panel);
    frame->show();
  }
  // The position follows the zoom in every case, the size only for a Scalable panel. At zoom 2
  // with ScrollX 10, a panel at left 100 and 200 wide lands at 100 * 2 - 10 = 190 and stays 200
  // wide, or becomes 400 wide if it scales.
  void PlaceHelperFrame(TMacroBlock*, TBlockPanelHelper* panel) override {
    TBlockHelperFrame* frame = FrameOf(panel);
    if (!frame || !panel->Visible) return;
    const double k = Zoom;
    const int32_t w = panel->Scalable ? int32_t(panel->PWidth * k) : panel->PWidth;
    const int32_t h = panel->Scalable ? int32_t(panel->PHeight * k) : panel->PHeight;
    // The scroll position is in pixels, so it is taken off after the zoom is applied, not before.
    frame->PlaceFrame(QRect(int32_t(panel->PLeft * k) - ScrollX, int32_t(panel->PTop * k) - ScrollY, w, h));
  }
  // The reverse of placing: scroll added first, then divided by the zoom, fractions cut off. Width
  // and height are divided for every panel, scaling or not, so 200 pixels at zoom 2 come out as
  // 100. The outputs are untouched when it returns false.
  bool FrameToSchemeRect(TBlockHelperFrame* frame, int32_t& x, int32_t& y, int32_t& width,
                         int32_t& height) override {
    if (Zoom == 0) return false;
    x = int32_t((frame->x() + ScrollX) / Zoom);
    y = int32_t((frame->y() + ScrollY) / Zoom);
    width = int32_t(frame->width() / Zoom);
    height = int32_t(frame->height() / Zoom);
    return true;
  }
  // Takes height before width, the other way round from FrameToSchemeRect. Here the far edge stays
  // put: with ScrollX 10, x -30 and width 200 become x -10 and width 180, and the right edge is at
  // 170 both times.
  void ClampFrameRect(int32_t& x, int32_t& y, int32_t& height, int32_t& width) override {
    if (x < -ScrollX) {
      width -= -ScrollX - x;
      x = -ScrollX;
    }
    if (y < -ScrollY) {
      height -= -ScrollY - y;
      y = -ScrollY;
    }
  }
  // A move keeps the size, so only the position is held. The limit is -ScrollX because that is
  // where scheme coordinate 0 lies in the scroll box.
  void ClampFramePos(int32_t& x, int32_t& y, int32_t, int32_t) override {
    x = std::max(x, -ScrollX);
    y = std::max(y, -ScrollY);
  }
  // Puts the deletion off to the event loop, since the request can come from a mouse handler of
  // the very frame that is to go. With Window as the timer's context, the work is dropped if the
  // window is destroyed first.
  void PostFreeHiddenFrames() override {
    ++FreeHiddenPosts;
    QTimer::singleShot(0, &Window, [this] {
      for (int32_t i = 0; i < subsystem_->PanelHelpers.Count; ++i) {
        auto* panel = dynamic_cast<TBlockPanelHelper*>(
            static_cast<TBlockPanel*>(subsystem_->PanelHelpers.GetItem(i)));
        // Visible is read when the timer fires, so a panel shown again in the meantime keeps its
        // frame.
        if (panel && !panel->Visible) delete FrameOf(panel);
      }
    });
  }
  void PostBlockPopup(TBlock* block) override { Popups.push_back(block); }
  void ClearPopupContext() override { ++PopupClears; }

  QWidget Window;
  QWidget* ScrollBox = nullptr;
  double Zoom = 1.0;
  int32_t ScrollX = 0;
  int32_t ScrollY = 0;
  int32_t FreeHiddenPosts = 0;
  std::vector<TBlock*> Popups;
  int32_t PopupClears = 0;

 private:
  TMacroBlock* subsystem_;
  int32_t counter_ = 0;
};

// Every type but a release reports the given button as held. Drag passes NoButton for its moves,
// so these report no held button and the frame has to remember the press itself.
void SendMouse(QWidget* w, QEvent::Type type, QPoint at, Qt::MouseButton button) {
  const Qt::MouseButtons buttons = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
  QMouseEvent event(type, QPointF(at), w->mapToGlobal(QPointF(at)), button, buttons, Qt::NoModifier);
  QApplication::sendEvent(w, &event);
}

// Both events go to the same widget, so w has to outlive the press.
void Click(QWidget* w, QPoint at, Qt::MouseButton button = Qt::LeftButton) {
  SendMouse(w, QEvent::MouseButtonPress, at, button);
  SendMouse(w, QEvent::MouseButtonRelease, at, button);
}

// A drag with the mouse held at fixed points of the scroll box: each event
// is given at the point as the paint box sees it then (it moves with the
// frame).
void Drag(TBlockHelperFrame* frame, QPoint from, QPoint to) {
  QWidget* box = frame->PaintBox1;
  QWidget* scroll = frame->parentWidget();
  auto local = [&](QPoint p) { return box->mapFrom(scroll, p); };
  SendMouse(box, QEvent::MouseButtonPress, local(from), Qt::LeftButton);
  const QPoint middle = (from + to) / 2;
  // Two moves, halfway and then to the end, so a drag is seen as a sequence; the caption test
  // counts one moved call for each.
  SendMouse(box, QEvent::MouseMove, local(middle), Qt::NoButton);
  SendMouse(box, QEvent::MouseMove, local(to), Qt::NoButton);
  SendMouse(box, QEvent::MouseButtonRelease, local(to), Qt::LeftButton);
}

constexpr uint32_t kFramed = bpfBorder | bpfCaptionBar | bpfSizeable | bpfMoveable;

class BlockHelperFrameTest : public ::testing::Test {
 protected:
  BlockHelperFrameTest() { block_->ModelFunc = reinterpret_cast<void*>(&PanelTestModel); }
  void TearDown() override {
    // The helper objects are reached through a free function and outlast the fixture, so panels
    // left by a test are deleted here, while root_ and window_ still exist.
    HelperObjects().DeleteAll();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  // Linking is what brings up the frame: without bpfHidden in the flags, the panel has one when
  // this returns. The caller does not delete the panel; zpxDeleteObject or TearDown does.
  TBlockPanelHelper* NewPanel(uint32_t flags, int32_t left = 100, int32_t top = 50, int32_t width = 200,
                              int32_t height = 150) {
    auto* panel = new TBlockPanelHelper(block_, 0, left, top, width, height, flags, "Шкала");
    LinkNewHelperObject(panel);
    return panel;
  }
  // The first call runs the timer set by PostFreeHiddenFrames. The second is needed because
  // processEvents alone, outside a running event loop, does not carry out deleteLater.
  static void Settle() {
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

  // The order of these members matters: they are destroyed from the last to the first, so window_
  // deletes its frames while root_ and gate_ are still there.
  TPanelModel gate_;
  TMacroBlock root_{nullptr, "root", false};
  TBlock* block_ = new TBlock(&root_, "Gauge");
  TPanelTestWindow window_{&root_};
};

TEST_F(BlockHelperFrameTest, AHiddenPanelGetsItsFrameWhenShown) {
  TBlockPanelHelper* panel = NewPanel(kFramed | bpfHidden);
  EXPECT_EQ(panel->Frame(), nullptr);
  EXPECT_TRUE(gate_.Calls.empty());

  // Property 0 of a panel is its visibility: 1 shows it, 0 hides it.
  zpxSetObjectInt(panel, 0, 0, 1);
  TBlockHelperFrame* frame = TPanelTestWindow::FrameOf(panel);
  ASSERT_NE(frame, nullptr);
  EXPECT_EQ(frame->objectName(), "_helperframe0");
  EXPECT_TRUE(frame->isVisible());
  EXPECT_EQ(frame->geometry(), QRect(100, 50, 200, 150));
  // The border takes 4 pixels at the left, right and bottom and the caption side takes 25: 200 - 8
  // = 192 and 150 - 25 - 4 = 121.
  EXPECT_EQ(frame->MainPanel->geometry(), QRect(4, 25, 192, 121));
  ASSERT_FALSE(gate_.Calls.empty());
  const TPanelCall created = gate_.Calls.front();
  EXPECT_EQ(created.Operation, bpoCreated);
  EXPECT_EQ(created.Handle, frame->MainPanel);
  // Placing the frame after the created call reports its size.
  EXPECT_EQ(gate_.Operations(), (std::vector<int32_t>{bpoCreated, bpoResized}));
  EXPECT_EQ(gate_.Calls.back().Width, 192);
  EXPECT_EQ(gate_.Calls.back().Height, 121);
  // Placing it stored nothing back.
  EXPECT_EQ(panel->PLeft, 100);
  EXPECT_EQ(panel->PWidth, 200);
  // The caption bar is drawn in the caption colour beside the close button.
  const QImage look = frame->grab().toImage();
  EXPECT_EQ(look.pixelColor(200 - 24, 6), frame->palette().highlight().color());
  EXPECT_NE(look.pixelColor(200 - 14, 13), frame->palette().highlight().color());
}

TEST_F(BlockHelperFrameTest, TheCloseButtonHidesThePanelUntilItIsShownAgain) {
  TBlockPanelHelper* panel = NewPanel(kFramed);
  TBlockHelperFrame* frame = TPanelTestWindow::FrameOf(panel);
  ASSERT_NE(frame, nullptr);
  gate_.Calls.clear();
  const PanelFrameGeometry& g = frame->Geometry();
  Click(frame->PaintBox1, QPoint(g.Close.Left + 7, g.Close.Top + 7));
  // The panel counts as hidden at once, while its frame lives on until Settle runs the posted
  // deletion.
  EXPECT_FALSE(panel->Visible);
  EXPECT_EQ(window_.FreeHiddenPosts, 1);
  Settle();
  EXPECT_EQ(panel->Frame(), nullptr);
  EXPECT_EQ(gate_.Operations(), std::vector<int32_t>{bpoClosing});
  EXPECT_EQ(zpxGetObjectInt(panel, 0, 0), 0);

  zpxSetObjectInt(panel, 0, 0, 1);
  frame = TPanelTestWindow::FrameOf(panel);
  ASSERT_NE(frame, nullptr);
  // The counter in the name has moved on, which shows that this is a new frame and not the old one
  // shown again.
  EXPECT_EQ(frame->objectName(), "_helperframe1");
  EXPECT_EQ(gate_.Operations(), (std::vector<int32_t>{bpoClosing, bpoCreated, bpoResized}));

  // Hiding by the property closes the frame at once, with one closing call.
  gate_.Calls.clear();
  zpxSetObjectInt(panel, 0, 0, 0);
  EXPECT_EQ(panel->Frame(), nullptr);
  Settle();
  EXPECT_EQ(gate_.Operations(), std::vector<int32_t>{bpoClosing});
}

TEST_F(BlockHelperFrameTest, PaintCallsOnlyBetweenCreatedAndClosing) {
  TBlockPanelHelper* panel = NewPanel(kFramed | bpfInnerPaintBox | bpfHidden);
  // Built by hand, because the hidden panel gets no frame from the window, and ShowHelperFrame
  // would have made the created call already.
  auto* frame = new TBlockHelperFrame(window_.ScrollBox, &window_);
  frame->SetPanelHelper(panel);
  ASSERT_NE(frame->InnerPaintBox(), nullptr);
  EXPECT_EQ(frame->InnerPaintBox()->objectName(), "IntPB");
  // The steps run in order on one frame. Four of the ten pass: created, paint, moved and closing;
  // whatever comes before created or after closing is dropped, a second closing included.
  const struct {
    int32_t Operation;
    bool Passed;
  } steps[] = {{bpoPaint, false}, {bpoResized, false}, {bpoMoved, false}, {bpoCreated, true},
               {bpoPaint, true},  {bpoMoved, true},    {bpoClosing, true}, {bpoPaint, false},
               {bpoResized, false}, {bpoClosing, false}};
  for (const auto& s : steps) {
    SCOPED_TRACE(s.Operation);
    const size_t before = gate_.Calls.size();
    frame->CallPanelDraw(s.Operation);
    EXPECT_EQ(gate_.Calls.size(), before + (s.Passed ? 1 : 0));
  }
  delete frame;  // its closing call was made already
  EXPECT_EQ(gate_.Calls.size(), 4u);
  EXPECT_EQ(panel->Frame(), nullptr);
}

TEST_F(BlockHelperFrameTest, TheInnerPaintBoxIsPaintedByTheModel) {
  TBlockPanelHelper* panel = NewPanel(kFramed | bpfInnerPaintBox);
  TBlockHelperFrame* frame = TPanelTestWindow::FrameOf(panel);
  ASSERT_NE(frame, nullptr);
  QWidget* box = frame->InnerPaintBox();
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->geometry(), frame->MainPanel->rect());
  gate_.Calls.clear();
  // What the model draws on the canvas of the call lands in the paint box.
  gate_.Model = [this](int32_t op) {
    if (op == bpoPaint) gate_.Calls.back().Canvas->fillRect(0, 0, 5, 5, QColor(255, 0, 0));
  };
  // grab() paints within the call, so exactly one paint call is recorded by the time it returns.
  const QImage painted = box->grab().toImage();
  ASSERT_EQ(gate_.Operations(), std::vector<int32_t>{bpoPaint});
  EXPECT_EQ(painted.pixel(2, 2), qRgb(255, 0, 0));
  // A right click on it opens the block's pop-up menu.
  Click(box, QPoint(10, 10), Qt::RightButton);
  EXPECT_EQ(window_.Popups, std::vector<TBlock*>{block_});

  // The model may hide its panel while it paints it.
  gate_.Model = [panel](int32_t op) {
    if (op == bpoPaint) zpxSetObjectInt(panel, 0, 0, 0);
  };
  // The panel gives up its frame inside this paint, yet the box is still being painted, so its
  // closing call is checked only after Settle.
  box->grab();
  EXPECT_EQ(panel->Frame(), nullptr);
  Settle();
  EXPECT_EQ(gate_.Operations(), (std::vector<int32_t>{bpoPaint, bpoPaint, bpoClosing}));

  // Clearing the flag takes the paint box away.
  gate_.Model = nullptr;
  // Property 11 holds the flags. kFramed has neither bpfInnerPaintBox nor bpfHidden, so writing it
  // also brings back the panel that was hidden while painting.
  zpxSetObjectInt(panel, 11, 0, kFramed);
  frame = TPanelTestWindow::FrameOf(panel);
  ASSERT_NE(frame, nullptr);
  EXPECT_EQ(frame->InnerPaintBox(), nullptr);
}

TEST_F(BlockHelperFrameTest, DraggingTheCaptionMovesThePanelInSchemeUnits) {
  window_.Zoom = 2.0;
  window_.ScrollX = 10;
  TBlockPanelHelper* panel = NewPanel(kFramed, 100, 50, 200, 150);
  TBlockHelperFrame* frame = TPanelTestWindow::FrameOf(panel);
  ASSERT_NE(frame, nullptr);
  EXPECT_EQ(frame->geometry(), QRect(190, 100, 200, 150));  // pixel size kept
  gate_.Calls.clear();

  const QPoint grip = frame->pos() + QPoint(50, 10);
  Drag(frame, grip, grip + QPoint(31, 21));
  EXPECT_EQ(frame->pos(), QPoint(221, 121));
  // The division cuts off the fraction: 231 / 2 gives 115, and 121 / 2 gives 60 for the top.
  EXPECT_EQ(panel->PLeft, (221 + 10) / 2);
  EXPECT_EQ(panel->PTop, 121 / 2);
  // At zoom 2 the frame's 200 pixels are 100 scheme units, but the panel does not scale, so its
  // stored width must not be touched by a move.
  EXPECT_EQ(panel->PWidth, 200);
  EXPECT_EQ(gate_.Operations(), (std::vector<int32_t>{bpoMoved, bpoMoved}));

  // The window stops it at the work area's left edge.
  Drag(frame, frame->pos() + QPoint(50, 10), frame->pos() + QPoint(50 - 500, 10));
  EXPECT_EQ(frame->x(), -10);
  EXPECT_EQ(panel->PLeft, 0);

  // A zoom change places the frame anew; it stores nothing back.
  window_.Zoom = 1.0;
  BlockPanelWindowHooks().PlaceHelperFrame(&root_, panel);
  // Placed from the stored values: 0 - 10 = -10 and 60 - 0 = 60. The top is 60 and not 60.5
  // because the drag stored a whole number.
  EXPECT_EQ(frame->geometry(), QRect(-10, 60, 200, 150));
  EXPECT_EQ(panel->PLeft, 0);
  EXPECT_EQ(panel->PTop, 60);
  EXPECT_EQ(panel->PWidth, 200);
}

TEST_F(BlockHelperFrameTest, SizingWithTheMouseKeepsThePanelAreaLimits) {
  const struct {
    uint32_t ExtraFlags;
    int32_t StoredWidth;  // after the first drag, at zoom 2
  } cases[] = {{0, 260}, {bpfScalable, 130}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.ExtraFlags);
    window_.Zoom = 2.0;
    TBlockPanelHelper* panel = NewPanel(kFramed | c.ExtraFlags, 100, 50, 100, 75);
    TBlockHelperFrame* frame = TPanelTestWindow::FrameOf(panel);
    ASSERT_NE(frame, nullptr);
    const QRect start = frame->geometry();
    gate_.Calls.clear();
    // The bottom-right corner follows the mouse.
    const QPoint corner = start.bottomRight() - QPoint(1, 1);
    // The frame starts 100 pixels wide, or 200 if it scales with the zoom; adding 160 or 60 brings
    // both to 260. That is stored as 260 unscaled and as 260 / 2 = 130 scaled.
    Drag(frame, corner, corner + QPoint(start.width() == 100 ? 160 : 60, 10));
    EXPECT_EQ(frame->width(), 260);
    EXPECT_EQ(panel->PWidth, c.StoredWidth);
    EXPECT_EQ(frame->pos(), start.topLeft());
    EXPECT_FALSE(gate_.Calls.empty());
    EXPECT_EQ(gate_.Calls.back().Operation, bpoResized);
    EXPECT_EQ(gate_.Calls.back().Width, 260 - 8);

    // The left edge: the right edge stays, the panel area keeps its
    // minimum.
    zpxSetObjectInt(panel, 7, 0, 100);
    const int32_t right = frame->geometry().right();
    const QPoint left(frame->x() + 1, frame->y() + 60);
    // Moving the left edge by 400 would leave a frame of 260 with less than no width. It stops
    // where the panel area reaches the 100 set by property 7.
    Drag(frame, left, left + QPoint(400, 0));
    EXPECT_EQ(frame->MainPanel->width(), 100);
    EXPECT_EQ(frame->geometry().right(), right);
    EXPECT_EQ(panel->PLeft, (frame->x() + window_.ScrollX) / 2);
    zpxDeleteObject(panel);
    Settle();
  }
}

TEST_F(BlockHelperFrameTest, LimitsSetByTheModelChangeTheFrameAtOnce) {
  TBlockPanelHelper* panel = NewPanel(kFramed, 100, 50, 100, 75);
  TBlockHelperFrame* frame = TPanelTestWindow::FrameOf(panel);
  ASSERT_NE(frame, nullptr);
  EXPECT_EQ(frame->MainPanel->width(), 92);
  // Property 7 is the least width of the panel area, without the borders: the area grows from 100
  // - 8 = 92 to 150 with no mouse involved.
  zpxSetObjectInt(panel, 7, 0, 150);
  EXPECT_EQ(frame->MainPanel->width(), 150);
  EXPECT_EQ(zpxGetObjectInt(panel, 5, 0), 150);
  zpxSetObjectInt(panel, 8, 0, 0);
  EXPECT_EQ(frame->MainPanel->width(), 150);
  zpxSetObjectInt(panel, 10, 0, 30);
  EXPECT_EQ(frame->MainPanel->height(), 30);
  // The area was 75 - 29 = 46 high and property 10 cut it to 30; with 25 above and 4 below, the
  // frame is 59.
  EXPECT_EQ(frame->height(), 59);
}

TEST_F(BlockHelperFrameTest, AFrameWithoutBorderIsAllPanelArea) {
  TBlockPanelHelper* panel = NewPanel(bpfCaptionBar | bpfSizeable | bpfMoveable);
  TBlockHelperFrame* frame = TPanelTestWindow::FrameOf(panel);
  ASSERT_NE(frame, nullptr);
  EXPECT_EQ(frame->MainPanel->geometry(), frame->rect());
  const QPoint start = frame->pos();
  // This drag starts where the caption would be and the next one at the bottom-right pixel.
  // Without bpfBorder neither moves nor sizes the frame, although the flags for both are set.
  Drag(frame, start + QPoint(1, 1), start + QPoint(60, 40));
  Drag(frame, start + QPoint(199, 149), start + QPoint(260, 200));
  EXPECT_EQ(frame->geometry(), QRect(start, QSize(200, 150)));
  EXPECT_EQ(panel->PLeft, 100);
}

TEST_F(BlockHelperFrameTest, ThePanelOfADeletedBlockHasNoFrameAndCallsNoModel) {
  TBlockPanelHelper* panel = NewPanel(kFramed | bpfInnerPaintBox);
  ASSERT_NE(panel->Frame(), nullptr);
  gate_.Calls.clear();
  // The frame goes without a closing call, unlike when a panel is hidden. block_ dangles from here
  // on, so nothing below may use it.
  delete block_;
  EXPECT_EQ(panel->Frame(), nullptr);
  EXPECT_EQ(panel->PanelBlock(), nullptr);
  Settle();
  EXPECT_TRUE(gate_.Calls.empty());
  EXPECT_TRUE(window_.ScrollBox->findChildren<TBlockHelperFrame*>().isEmpty());
  // Showing a panel that has lost its block has no effect: no frame and no call.
  zpxSetObjectInt(panel, 0, 0, 1);
  EXPECT_EQ(panel->Frame(), nullptr);
  EXPECT_TRUE(gate_.Calls.empty());
}

TEST_F(BlockHelperFrameTest, DeletingThePanelTakesItsFrameWithoutAClosingCall) {
  TBlockPanelHelper* panel = NewPanel(kFramed);
  ASSERT_NE(panel->Frame(), nullptr);
  gate_.Calls.clear();
  // Deleting differs from hiding, which makes one closing call; here the frame goes silently and
  // the panel also leaves the list of its subsystem.
  zpxDeleteObject(panel);
  Settle();
  EXPECT_TRUE(gate_.Calls.empty());
  EXPECT_TRUE(window_.ScrollBox->findChildren<TBlockHelperFrame*>().isEmpty());
  EXPECT_EQ(root_.PanelHelpers.Count, 0);
}

}  // namespace

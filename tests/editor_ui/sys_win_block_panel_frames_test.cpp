// A block panel made by a model shows in its subsystem's open scheme window
// as a frame over the work area: placed by the zoom and the scroll
// position, moved with the mouse by its caption bar (the panel keeps the
// new position in scheme units) and gone when the panel is hidden.

#include <QKeyEvent>
#include <QMouseEvent>

#include "editor/ui/scheme_panel_frames.h"
#include "editor/ui/sys_win_block_panels.h"
#include "helper_objects/block_panel_helper.h"
#include "helper_objects/block_panel_window_hooks.h"
#include "helper_objects/helper_objects_set.h"
#include "helper_objects/ui/block_helper_frame.h"
#include "service_api/zpx_model_api.h"
#include "sys_win_geometry_test_support.h"

namespace {

class SysWinBlockPanelFrames : public SysWinGeometryFixture {
 protected:
  void SetUp() override {
    InstallSchemeWindowBlockPanels();
    SysWinGeometryFixture::SetUp();
  }
  void TearDown() override {
    HelperObjects().DeleteAll();
    Settle();
    SysWinGeometryFixture::TearDown();
    InstallSchemePanelFrames(nullptr);
    InstallBlockPanelWindowHooks(nullptr);
  }
  void Populate() override { gauge = AddModelBlock(root, "Gauge", 100, 100, 40, 30); }

  static void Settle() {
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  // The frames in the window's work area.
  QList<TBlockHelperFrame*> Frames() {
    return box->findChildren<TBlockHelperFrame*>(QString(), Qt::FindDirectChildrenOnly);
  }
  // A press on the frame's drawing surface, moves and the release, at
  // points of the work area (the surface moves with the frame meanwhile).
  static void SendFrameMouse(TBlockHelperFrame* frame, QEvent::Type type, QPoint inArea,
                             Qt::MouseButton button) {
    QWidget* surface = frame->PaintBox1;
    const QPoint at = surface->mapFrom(frame->parentWidget(), inArea);
    const Qt::MouseButtons held =
        type == QEvent::MouseButtonRelease || type == QEvent::MouseMove ? Qt::MouseButtons()
                                                                          : Qt::MouseButtons(button);
    QMouseEvent event(type, QPointF(at), QPointF(surface->mapToGlobal(at)), button,
                      type == QEvent::MouseMove ? Qt::MouseButtons(Qt::LeftButton) : held,
                      Qt::NoModifier);
    QApplication::sendEvent(surface, &event);
  }
  static void DragFrame(TBlockHelperFrame* frame, QPoint from, QPoint to) {
    SendFrameMouse(frame, QEvent::MouseButtonPress, from, Qt::LeftButton);
    SendFrameMouse(frame, QEvent::MouseMove, (from + to) / 2, Qt::NoButton);
    SendFrameMouse(frame, QEvent::MouseMove, to, Qt::NoButton);
    SendFrameMouse(frame, QEvent::MouseButtonRelease, to, Qt::LeftButton);
  }

  TEditTestBlock* gauge = nullptr;
};

constexpr uint32_t kFramedPanel = bpfBorder | bpfCaptionBar | bpfSizeable | bpfMoveable;

}  // namespace

TEST_F(SysWinBlockPanelFrames, APanelShowsInTheWindowMovesWithTheMouseAndGoesWhenHidden) {
  window->SetZoomInt(200, -1, -1, true, false);
  Settle();
  const int32_t scrollX = window->View().ScrollX;
  const int32_t scrollY = window->View().ScrollY;

  auto* panel = new TBlockPanelHelper(gauge, 0, 120, 80, 200, 150, kFramedPanel, "Шкала");
  LinkNewHelperObject(panel);
  Settle();

  // One frame, in the work area, at the panel's scheme position times the
  // zoom less the scroll offset; its size in pixels (not scalable).
  const QList<TBlockHelperFrame*> frames = Frames();
  ASSERT_EQ(frames.size(), 1);
  TBlockHelperFrame* frame = frames.front();
  EXPECT_EQ(panel->Frame(), frame);
  EXPECT_EQ(frame->Panel(), panel);
  EXPECT_TRUE(frame->objectName().startsWith(QStringLiteral("_helperframe")));
  EXPECT_TRUE(frame->isVisible());
  EXPECT_EQ(frame->geometry(), QRect(240 - scrollX, 160 - scrollY, 200, 150));
  EXPECT_GE(gate.Count(ZPX_BFM_BLOCKPANEL), 1);

  // The caption bar drags the frame; the panel keeps where it went in
  // scheme units, and placing it again from there keeps it put.
  const QPoint grip = frame->pos() + QPoint(60, 12);
  DragFrame(frame, grip, grip + QPoint(40, 30));
  Settle();
  EXPECT_EQ(frame->pos(), QPoint(280 - scrollX, 190 - scrollY));
  EXPECT_EQ(panel->PLeft, 140);
  EXPECT_EQ(panel->PTop, 95);
  window->HelperFrames().PlaceAllHelperFrames();
  EXPECT_EQ(frame->pos(), QPoint(280 - scrollX, 190 - scrollY));
  EXPECT_EQ(panel->PLeft, 140);

  // The window keeps it inside the work area's left edge.
  DragFrame(frame, frame->pos() + QPoint(60, 12), frame->pos() + QPoint(60 - 1000, 12));
  EXPECT_EQ(frame->x(), -scrollX);
  EXPECT_EQ(panel->PLeft, 0);
  EXPECT_EQ(panel->PTop, 95);

  // A model hiding its panel takes the frame away.
  zpxSetObjectInt(panel, 0, 0, 0);
  Settle();
  EXPECT_EQ(panel->Frame(), nullptr);
  EXPECT_TRUE(Frames().isEmpty());

  // Shown again, it comes back where it was left.
  zpxSetObjectInt(panel, 0, 0, 1);
  Settle();
  ASSERT_EQ(Frames().size(), 1);
  EXPECT_EQ(Frames().front()->pos(), QPoint(-scrollX, 190 - scrollY));
}

TEST_F(SysWinBlockPanelFrames, AFrameScrollsWithTheWorkAreaWhateverScrollsIt) {
  window->SetZoomInt(200, -1, -1, true, false);
  Settle();
  auto* panel = new TBlockPanelHelper(gauge, 0, 120, 80, 200, 150, kFramedPanel, "Шкала");
  LinkNewHelperObject(panel);
  Settle();
  ASSERT_EQ(Frames().size(), 1);
  TBlockHelperFrame* frame = Frames().front();
  window->SetScrollPos(100, 60);
  ASSERT_EQ(window->View().ScrollX, 100);
  EXPECT_EQ(frame->pos(), QPoint(240 - 100, 160 - 60));
  // Shift+Home goes back to the work area's corner; the frame comes along
  // and the panel keeps its scheme position.
  for (QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
    QKeyEvent key(type, Qt::Key_Home, Qt::ShiftModifier);
    QApplication::sendEvent(window->Widgets().ScrollBox1, &key);
  }
  ASSERT_EQ(window->View().ScrollX, 0);
  EXPECT_EQ(frame->pos(), QPoint(240, 160));
  EXPECT_EQ(panel->PLeft, 120);
  EXPECT_EQ(panel->PTop, 80);
}

TEST_F(SysWinBlockPanelFrames, AWindowOpenedAgainShowsThePanelsThatAreShown) {
  auto* panel = new TBlockPanelHelper(gauge, 0, 120, 80, 200, 150, kFramedPanel, "Шкала");
  LinkNewHelperObject(panel);
  Settle();
  ASSERT_EQ(Frames().size(), 1);
  root->CloseOwnWindow();
  Settle();
  ASSERT_EQ(root->Window, nullptr);
  EXPECT_EQ(panel->Frame(), nullptr);
  EXPECT_TRUE(panel->Visible);
  root->ShowWindow();
  QApplication::processEvents();
  window = root->Window;
  ASSERT_NE(window, nullptr);
  box = window->Widgets().ScrollBox1->viewport();
  const QList<TBlockHelperFrame*> frames = Frames();
  ASSERT_EQ(frames.size(), 1);
  EXPECT_EQ(panel->Frame(), frames.front());
  EXPECT_TRUE(frames.front()->isVisible());
  EXPECT_EQ(frames.front()->pos(),
            QPoint(120 - window->View().ScrollX, 80 - window->View().ScrollY));
}

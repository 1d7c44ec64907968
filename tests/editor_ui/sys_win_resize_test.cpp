// Resizing the selected block at its grips and dragging the print zone at
// its handles with real mouse events: the size the release applies, the
// model's answers while dragging, one undo step, and a zone dragged off the
// workspace.

#include <QImage>

#include "editor/print_zone_editing.h"
#include "editor/ui/sys_win_input.h"
#include "foundation/selection_frames.h"
#include "model_api/zpx_call_modes.h"
#include "model_api/zpx_event_records.h"
#include "pictures/block_simple_disp.h"
#include "pictures/graph_box.h"
#include "pictures/graph_container.h"
#include "pictures/graph_line.h"
#include "pictures/picture_library_hooks.h"
#include "scheme/picture_hooks.h"
#include "sys_win_geometry_test_support.h"

namespace {

class SysWinResize : public SysWinGeometryFixture {
 protected:
  void Populate() override {
    block = AddModelBlock(root, "A", 100, 100, 30, 30);
    block->Options |= boSizeable;
    // A block with its model's names, whose text carries its size.
    block->Model.SetSlotNames(TDllFunction::NativeSlot, "geometry.so", "GeometryTestModel");
  }
  // The middle of a grip of the selection frame.
  QPoint Grip(int32_t code) {
    const TPoint corner = ResizeHandleCorners(window->State().SelectionFrame, 5)[size_t(code - 2)];
    return QPoint(corner.x + 2, corner.y + 2);
  }
  void Select() {
    Click(Centre(block));
    ASSERT_EQ(block->Selected, 1);
    ASSERT_TRUE(window->State().SelResizable);
  }
  TERect Rect() { return block->GetDrawRect(0, 0, 1.0, false, false, false); }

  TEditTestBlock* block = nullptr;
};

}  // namespace

TEST_F(SysWinResize, TheRightGripWidensThePlainBlockInOneUndoStep) {
  Select();
  const std::string before = Text();
  const QImage shown = window->View().Screen.copy();
  const QPoint grip = Grip(5);
  Send(QEvent::MouseButtonPress, Qt::LeftButton, grip);
  EXPECT_EQ(window->State().MouseMode, kSysWinModeResize);
  Send(QEvent::MouseMove, Qt::NoButton, grip + QPoint(10, 3));
  // The outline is on the screen while the mouse moves.
  EXPECT_NE(window->View().Screen, shown);
  Send(QEvent::MouseMove, Qt::NoButton, grip + QPoint(20, 3));
  Send(QEvent::MouseButtonRelease, Qt::LeftButton, grip + QPoint(20, 3));
  EXPECT_EQ(window->State().MouseMode, kSysWinModeIdle);
  EXPECT_EQ(Rect().Left, 100);
  EXPECT_EQ(Rect().Width, 50);
  EXPECT_EQ(Rect().Height, 30);
  EXPECT_GE(gate.Count(ZPX_BFM_RESIZING), 2);
  EXPECT_EQ(gate.Count(ZPX_BFM_RESIZE), 1);
  EXPECT_EQ(gate.Count(ZPX_BFM_RESIZED), 1);
  EXPECT_EQ(undoHost.Modified, (std::vector<int32_t>{1}));
  ExpectOneUndoStep(before);
}

// A block shown by a simple text appearance: while its right grip is
// dragged, the inverted outline is the appearance laid out for the dragged
// size, its frame and around its text (not a bare frame); the release gives
// the appearance the new size.
TEST_F(SysWinResize, ASimpleAppearanceOutlinesItsTextWhileItsSizeIsDragged) {
  InstallPictureLibraryHooks();
  // The appearance goes while the hooks that delete it are still there.
  struct TDropLook {
    TBlock* Block;
    ~TDropLook() {
      Block->SetSimpleDispParams(nullptr);
      InstallBlockPictureHooks(nullptr);
    }
  } dropLook{block};
  auto* look = new TBlockSimpleDispParams;
  look->Width = 60;
  look->Height = 30;
  TSharedTextRectParams value;
  value.Text = QStringLiteral("AB");
  look->TextRect.Assign(value);
  block->SetSimpleDispParams(look);
  block->ModelFlags &= ~bmDraw;  // shown by its appearance, not by its model
  window->ObjectsChanged();
  window->Refresh(true);
  Select();
  const QImage shown = window->View().Screen.copy();
  const QPoint grip = Grip(5);
  Send(QEvent::MouseButtonPress, Qt::LeftButton, grip);
  ASSERT_EQ(window->State().MouseMode, kSysWinModeResize);
  Send(QEvent::MouseMove, Qt::NoButton, grip + QPoint(10, 0));
  const QImage dragged = window->View().Screen.copy();
  // Pixels changed well inside the dragged rectangle: the text's outline.
  const TERect r = window->ResizeTool().DragOutline;
  EXPECT_EQ(r.Width, 70);
  int inside = 0;
  for (int32_t y = r.Top + 3 - window->View().ScrollY; y < r.Top + r.Height - 3 - window->View().ScrollY; ++y)
    for (int32_t x = r.Left + 3 - window->View().ScrollX; x < r.Left + r.Width - 3 - window->View().ScrollX; ++x)
      if (dragged.pixel(x, y) != shown.pixel(x, y)) ++inside;
  EXPECT_GT(inside, 0);
  Send(QEvent::MouseButtonRelease, Qt::LeftButton, grip + QPoint(10, 0));
  EXPECT_EQ(window->State().MouseMode, kSysWinModeIdle);
  ASSERT_EQ(block->SimpleDisp, look);
  EXPECT_EQ(look->Width, 70);
  EXPECT_EQ(look->Height, 30);
}

TEST_F(SysWinResize, TheLeftGripStopsAtTheMinimumWidthKeepingTheRightEdge) {
  Select();
  const QPoint grip = Grip(9);
  Drag(grip, grip + QPoint(40, 0));
  EXPECT_EQ(Rect().Width, 2);
  EXPECT_EQ(Rect().Right(), 130);
}

TEST_F(SysWinResize, ALockedWidthKeepsTheRightGripFromChangingAnything) {
  block->ModelFlags |= bmLockW;
  Select();
  const QPoint grip = Grip(5);
  Drag(grip, grip + QPoint(30, 0));
  EXPECT_EQ(Rect().Width, 30);
  EXPECT_EQ(Rect().Left, 100);
}

TEST_F(SysWinResize, SnappingPutsTheDraggedEdgeOnTheGrid) {
  root->EditorFlags |= efSnap;
  Select();
  const QPoint grip = Grip(5);
  // Right edge from 130 to 157: snapped to 160.
  Drag(grip, grip + QPoint(27, 0));
  EXPECT_EQ(Rect().Right(), 160);
  EXPECT_EQ(Rect().Left, 100);
}

TEST_F(SysWinResize, TheModelsAnswerWhileDraggingShapesTheOutlineAndTheResult) {
  gate.Answer = [](const TModelCall& call) -> int32_t {
    if (call.Mode == ZPX_BFM_RESIZING || call.Mode == ZPX_BFM_RESIZE)
      static_cast<ZPX_RESIZEDATA*>(call.Record)->newWidth = 100;
    return 0;
  };
  Select();
  const QPoint grip = Grip(9);
  Send(QEvent::MouseButtonPress, Qt::LeftButton, grip);
  Send(QEvent::MouseMove, Qt::NoButton, grip + QPoint(5, 0));
  EXPECT_EQ(window->ResizeTool().DragOutline.Width, 100);
  EXPECT_EQ(window->ResizeTool().DragOutline.Right(), 130);  // the left grip keeps the right edge
  Send(QEvent::MouseButtonRelease, Qt::LeftButton, grip + QPoint(5, 0));
  EXPECT_EQ(Rect().Width, 100);
  EXPECT_EQ(Rect().Right(), 130);
}

// A model that refuses the size on the release keeps the block as it was;
// the outline while dragging still follows the mouse.
TEST_F(SysWinResize, AModelThatRefusesTheSizeKeepsThePlainBlockAsItWas) {
  gate.Answer = [](const TModelCall& call) -> int32_t { return call.Mode == ZPX_BFM_RESIZE ? 1 : 0; };
  Select();
  const TERect before = Rect();
  const QPoint grip = Grip(9);
  Send(QEvent::MouseButtonPress, Qt::LeftButton, grip);
  Send(QEvent::MouseMove, Qt::NoButton, grip + QPoint(-20, 0));
  EXPECT_EQ(window->ResizeTool().DragOutline.Width, before.Width + 20);
  Send(QEvent::MouseButtonRelease, Qt::LeftButton, grip + QPoint(-20, 0));
  EXPECT_EQ(gate.Count(ZPX_BFM_RESIZE), 1);
  EXPECT_EQ(window->State().MouseMode, kSysWinModeIdle);
  EXPECT_EQ(Rect().Left, before.Left);
  EXPECT_EQ(Rect().Top, before.Top);
  EXPECT_EQ(Rect().Width, before.Width);
  EXPECT_EQ(Rect().Height, before.Height);
  EXPECT_EQ(block->GetPos().x, 100);
}

// A plain block whose model cannot be asked keeps its place and size on
// the release: its size is its model's to accept. The outline still
// follows the mouse while the grip is dragged.
TEST_F(SysWinResize, APlainBlockWithoutAWorkingModelKeepsItsSize) {
  struct TCase {
    const char* Name;
    bool Function;  // the block has its model function
    uint8_t State;  // 2 callable, 1 refused
  } cases[] = {
      {"no model function", false, 2},
      {"a model that refused the block", true, 1},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    void* const function = block->ModelFunc;
    if (!c.Function) block->ModelFunc = nullptr;
    block->ModelState = c.State;
    block->SetPos(100, 100);
    block->BlockData.Width = 30;
    block->BlockData.Height = 30;
    window->ObjectsChanged();
    window->Refresh(true);
    Select();
    const QPoint grip = Grip(6);
    Send(QEvent::MouseButtonPress, Qt::LeftButton, grip);
    ASSERT_EQ(window->State().MouseMode, kSysWinModeResize);
    Send(QEvent::MouseMove, Qt::NoButton, grip + QPoint(20, 10));
    EXPECT_EQ(window->ResizeTool().DragOutline.Width, 50);
    EXPECT_EQ(window->ResizeTool().DragOutline.Height, 40);
    Send(QEvent::MouseButtonRelease, Qt::LeftButton, grip + QPoint(20, 10));
    EXPECT_EQ(window->State().MouseMode, kSysWinModeIdle);
    EXPECT_EQ(gate.Count(ZPX_BFM_RESIZE), 0);
    EXPECT_EQ(block->GetPos().x, 100);
    EXPECT_EQ(block->GetPos().y, 100);
    EXPECT_EQ(block->BlockData.Width, 30);
    EXPECT_EQ(block->BlockData.Height, 30);
    block->ModelFunc = function;
    block->ModelState = 2;
  }
}

TEST_F(SysWinResize, AReleaseWithoutMovingChangesNothing) {
  Select();
  const std::string before = Text();
  Click(Grip(6));
  EXPECT_EQ(window->State().MouseMode, kSysWinModeIdle);
  EXPECT_EQ(Text(), before);
  EXPECT_FALSE(SysUndoHolder().CanUndo());
}

TEST_F(SysWinResize, APrintZoneEdgeFollowsTheMouseAndAZoneOffTheWorkspaceGoes) {
  struct TCase {
    const char* Name;
    TERect Zone;
    int32_t Grip;
    QPoint Offset;
    TERect Expected;  // empty: the zone is gone and no longer shown
  } cases[] = {
      {"bottom-right handle", {100, 100, 200, 100}, 6, {30, 20}, {100, 100, 230, 120}},
      {"left edge moved off the workspace", {780, 100, 100, 100}, 9, {30, 0}, {}},
      {"cut down to the workspace's edge", {790, 100, 20, 100}, 9, {10, 0}, {}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    root->PrintZone.Active = true;
    root->PrintZone.Left = c.Zone.Left;
    root->PrintZone.Top = c.Zone.Top;
    root->PrintZone.Width = c.Zone.Width;
    root->PrintZone.Height = c.Zone.Height;
    root->EditorFlags |= efShowPrintZone;
    window->Refresh(true);
    QPoint at;
    bool found = false;
    for (int32_t y = 0; y < 600 && !found; ++y)
      for (int32_t x = 0; x < 800 && !found; ++x)
        if (PrintZoneHandleAt(root, x, y) == c.Grip) {
          at = QPoint(x, y);
          found = true;
        }
    ASSERT_TRUE(found);
    Send(QEvent::MouseButtonPress, Qt::LeftButton, at);
    ASSERT_EQ(window->State().MouseMode, kSysWinModePrintZoneEdge);
    Send(QEvent::MouseMove, Qt::NoButton, at + c.Offset / 2);
    Send(QEvent::MouseMove, Qt::NoButton, at + c.Offset);
    Send(QEvent::MouseButtonRelease, Qt::LeftButton, at + c.Offset);
    EXPECT_EQ(window->State().MouseMode, kSysWinModeIdle);
    const TERect zone = SubsystemPrintZoneRect(root);
    if (c.Expected.IsEmpty()) {
      EXPECT_TRUE(zone.IsEmpty());
      EXPECT_FALSE(root->PrintZone.Active);
      EXPECT_EQ(root->EditorFlags & efShowPrintZone, 0u);
    } else {
      EXPECT_EQ(zone.Left, c.Expected.Left);
      EXPECT_EQ(zone.Top, c.Expected.Top);
      EXPECT_EQ(zone.Width, c.Expected.Width);
      EXPECT_EQ(zone.Height, c.Expected.Height);
      EXPECT_NE(root->EditorFlags & efShowPrintZone, 0u);
    }
  }
}

namespace {

// Takes the block's picture and the picture hooks away when a test ends.
struct TDropPicture {
  TBlock* Block;
  ~TDropPicture() {
    Block->SetPicture(nullptr);
    InstallBlockPictureHooks(nullptr);
  }
};

}  // namespace

// A block drawn by a picture shows the picture scaled into the outline while
// the grip is dragged, and each outline is taken off exactly.
TEST_F(SysWinResize, APictureBlockShowsItsPictureScaledWhileDragged) {
  InstallPictureLibraryHooks();
  const TDropPicture dropPicture{block};
  auto* picture = new TGraphContainer;
  (new TGraphBox(picture))->Rect = TERect{0, 0, 40, 20};
  auto* stroke = new TGraphLine(picture);
  stroke->Points[0] = TPoint{0, 0};
  stroke->Points[3] = TPoint{40, 20};
  block->ModelFlags &= ~uint32_t(bmDraw);
  block->SetPicture(picture);
  window->ObjectsChanged();
  window->Refresh(true);
  Select();
  const QPoint grip = Grip(5);
  const QImage before = window->View().Screen.copy();
  Send(QEvent::MouseButtonPress, Qt::LeftButton, grip);
  Send(QEvent::MouseMove, Qt::NoButton, grip + QPoint(10, 0));
  const QImage first = window->View().Screen.copy();
  const TERect outline = window->ResizeTool().DragOutline;
  int changed = 0;
  for (int y = 0; y < first.height(); ++y)
    for (int x = 0; x < first.width(); ++x) changed += first.pixel(x, y) != before.pixel(x, y);
  // More than the frame of the rectangle: the picture's diagonal too.
  EXPECT_GT(changed, 2 * (outline.Width + outline.Height) + 20);
  Send(QEvent::MouseMove, Qt::NoButton, grip + QPoint(20, 0));
  Send(QEvent::MouseMove, Qt::NoButton, grip + QPoint(10, 0));
  EXPECT_EQ(window->View().Screen, first);
  Send(QEvent::MouseButtonRelease, Qt::LeftButton, grip + QPoint(10, 0));
  EXPECT_EQ(window->State().MouseMode, kSysWinModeIdle);
}

// A picture keeps its proportions: the release scales it into the dragged
// rectangle whatever the model answers to the new size, accepting another
// width or refusing. The model is told of the rectangle once.
TEST_F(SysWinResize, APictureBlockTakesTheDraggedSizeWhateverTheModelAnswers) {
  InstallPictureLibraryHooks();
  const TDropPicture dropPicture{block};
  block->ModelFlags &= ~uint32_t(bmDraw);
  struct TCase {
    const char* Name;
    int32_t Answer;
  } cases[] = {
      {"the model accepts half the width", 0},
      {"the model refuses", 1},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    auto* picture = new TGraphContainer;
    (new TGraphBox(picture))->Rect = TERect{0, 0, 40, 20};
    block->SetPicture(picture);
    block->SetPos(100, 100);
    window->ObjectsChanged();
    window->Refresh(true);
    const int32_t answer = c.Answer;
    gate.Answer = [answer](const TModelCall& call) -> int32_t {
      if (call.Mode != ZPX_BFM_RESIZE) return 0;
      static_cast<ZPX_RESIZEDATA*>(call.Record)->newWidth /= 2;
      return answer;
    };
    const int32_t resizes = gate.Count(ZPX_BFM_RESIZE);
    Select();
    const TERect before = Rect();
    ASSERT_EQ(before.Width, 40);
    ASSERT_EQ(before.Height, 20);
    // The right grip by 20: 60 wide, the height growing by 5 up and down.
    Drag(Grip(5), Grip(5) + QPoint(20, 0));
    EXPECT_EQ(window->State().MouseMode, kSysWinModeIdle);
    EXPECT_EQ(gate.Count(ZPX_BFM_RESIZE), resizes + 1);
    const TERect after = Rect();
    EXPECT_EQ(after.Left, before.Left);
    EXPECT_EQ(after.Top, before.Top - 5);
    EXPECT_EQ(after.Width, 60);
    EXPECT_EQ(after.Height, 30);
  }
}

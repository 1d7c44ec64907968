#include <gtest/gtest.h>

#include <QPainter>

#include "editor/scheme_view.h"
#include "editor_test_scheme.h"

namespace {

constexpr uint32_t kRefreshOff = 0x08;
constexpr uint32_t kRefreshMissed = 0x10;

// A block that counts its drawing calls.
class TCountingBlock : public TBlock {
 public:
  TCountingBlock(TMacroBlock* parent, const std::string& name, int32_t* draws)
      : TBlock(parent, name), draws_(draws) {}
  bool CallDraw(QPainter* canvas, int32_t originX, int32_t originY, double zoom, bool calcMode,
                TDrawnEntry* entry, int32_t fullDraw, int32_t redraw) override {
    ++*draws_;
    return TBlock::CallDraw(canvas, originX, originY, zoom, calcMode, entry, fullDraw, redraw);
  }

 private:
  int32_t* draws_;
};

class SchemeViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = new TMacroBlock(nullptr, "root", false);
    SetEditorTestWorkspace(root_, 1000, 800);
    view_.System = root_;
    view_.ScrollBoxColor = QColor(0x80, 0x80, 0x80);
    view_.SetClientSize(300, 200);
  }
  void TearDown() override { delete root_; }

  void ShowGrid(int32_t step, double zoom) {
    root_->EditorFlags |= efGrid;
    root_->GridX = root_->GridY = step;
    root_->GridColor = 0x0000FF;  // red
    root_->Zoom = zoom;
  }
  // Where two pictures first differ, for the failure message.
  static std::string FirstDifference(const QImage& a, const QImage& b) {
    if (a.size() != b.size()) return "sizes differ";
    for (int y = 0; y < a.height(); ++y)
      for (int x = 0; x < a.width(); ++x)
        if (a.pixel(x, y) != b.pixel(x, y))
          return std::to_string(x) + "," + std::to_string(y) + ": " +
                 QString::number(a.pixel(x, y), 16).toStdString() + " vs " +
                 QString::number(b.pixel(x, y), 16).toStdString();
    return "none";
  }
  static bool IsGridPoint(const QImage& image, int x, int y) {
    return image.pixel(x, y) == qRgb(255, 0, 0);
  }

  TMacroBlock* root_ = nullptr;
  TSchemeView view_;
};

TEST(GridThinningTest, PointsAreNeverCloserThanTenPixels) {
  const struct {
    double step;
    int32_t k;
  } cases[] = {{5.0, 2}, {3.0, 4}, {9.99, 2}, {10.0, 1}, {25.0, 1}, {1.0, 10}, {0.0, 1}};
  for (const auto& c : cases) EXPECT_EQ(GridThinning(c.step), c.k) << c.step;
}

TEST_F(SchemeViewTest, GridStepTenAtHalfZoomDrawsEverySecondPoint) {
  ShowGrid(10, 0.5);
  view_.PaintDirect();
  const QImage& s = view_.Screen;
  EXPECT_TRUE(IsGridPoint(s, 0, 0));
  EXPECT_TRUE(IsGridPoint(s, 10, 0));
  EXPECT_TRUE(IsGridPoint(s, 10, 20));
  EXPECT_FALSE(IsGridPoint(s, 5, 0));   // the thinned line between
  EXPECT_FALSE(IsGridPoint(s, 0, 5));
  EXPECT_FALSE(IsGridPoint(s, 3, 3));
}

TEST_F(SchemeViewTest, BufferedDirectAndScrolledPaintsGiveTheSamePicture) {
  ShowGrid(3, 1.0);  // thinned: every fourth line
  root_->EditorFlags |= efBlockNames;
  for (int32_t i = 0; i < 30; ++i)
    AddEditorTestBlock(root_, "B" + std::to_string(i), 20 + (i % 6) * 150, 15 + (i / 6) * 150);
  AddEditorTestLine(root_, {{35, 30}, {800, 30}, {800, 700}});
  // Views whose edges cut no block: the raster engine leaves out a corner
  // pixel of an outline that leaves the picture, so a block cut by the edge
  // differs between a picture and a bigger buffer by that pixel.
  const struct {
    int32_t x, y;
  } scrolls[] = {{0, 0}, {67, 53}, {150, 101}, {401, 355}};
  for (const auto& sc : scrolls) {
    view_.ScrollX = sc.x;
    view_.ScrollY = sc.y;
    view_.PaintDirect();
    const QImage direct = view_.Screen.copy();
    view_.Screen.fill(Qt::black);
    view_.Repaint(TPaintBuffer(), true, nullptr);
    EXPECT_EQ(FirstDifference(view_.Screen, direct), "none") << "buffered at " << sc.x << "," << sc.y;
  }
  // Scrolling moves the picture and draws the uncovered strips only; the
  // result is the picture a full paint gives at the new place.
  view_.ScrollX = view_.ScrollY = 0;
  view_.PaintDirect();
  const struct {
    int32_t x, y;
  } steps[] = {{100, 0}, {100, 60}, {67, 90}, {250, 90}, {250, 360}, {400, 210}, {0, 0}};
  for (const auto& st : steps) {
    view_.ScrollTo(st.x, st.y);
    const QImage scrolled = view_.Screen.copy();
    view_.PaintDirect();
    EXPECT_EQ(FirstDifference(scrolled, view_.Screen), "none") << "scrolled to " << st.x << "," << st.y;
  }
}

// A scroll moves only a picture the view holds of the place it leaves: one
// before the first paint (a window that opens on a block it scrolls to), or
// after the size changed (and changed back), draws the whole view.
TEST_F(SchemeViewTest, AScrollWithoutAPictureOfThePlaceLeftDrawsTheWholeView) {
  AddEditorTestBlock(root_, "A", 200, 150);
  const QColor gray = view_.ScrollBoxColor;
  const struct {
    const char* Name;
    bool PaintFirst;
    bool Resize;
  } cases[] = {{"never painted", false, false}, {"resized since", true, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    view_.SetClientSize(0, 0);
    view_.SetClientSize(300, 200);
    view_.ScrollX = view_.ScrollY = 0;
    if (c.PaintFirst) view_.Refresh(false);
    if (c.Resize) {
      view_.SetClientSize(310, 200);
      view_.SetClientSize(300, 200);
    }
    view_.ScrollTo(120, 90);
    const QImage scrolled = view_.Screen.copy();
    // The block's middle and bare field away from the uncovered strips.
    EXPECT_EQ(scrolled.pixel(95, 75), qRgb(192, 192, 192));
    EXPECT_EQ(scrolled.pixel(20, 20), qRgb(255, 255, 255));
    EXPECT_NE(scrolled.pixel(20, 20), gray.rgb());
    view_.PaintDirect();
    EXPECT_EQ(FirstDifference(scrolled, view_.Screen), "none");
  }
}

TEST_F(SchemeViewTest, PaintingDrawsOnlyTheObjectsOfTheVisibleArea) {
  int32_t draws = 0;
  for (int32_t i = 0; i < 400; ++i)
    new TCountingBlock(root_, "B" + std::to_string(i), &draws);
  int32_t i = 0;
  for (TBlock* b = root_->FirstChild; b; b = b->Next, ++i) {
    b->X = (i % 20) * 50;
    b->Y = (i / 20) * 40;
  }
  view_.PaintDirect();  // 300 x 200 pixels: about 6 x 5 blocks
  EXPECT_GT(draws, 20);
  EXPECT_LT(draws, 60);
  EXPECT_EQ(root_->PaintState, 2);
  // A block moved out of view leaves its place bare; one moved into view
  // is drawn there.
  EXPECT_EQ(view_.Screen.pixel(15, 15), qRgb(192, 192, 192));
  root_->FirstChild->SetPos(2000, 2000);
  view_.PaintDirect();
  EXPECT_EQ(view_.Screen.pixel(15, 15), qRgb(255, 255, 255));
  root_->LastChild->SetPos(0, 0);
  view_.PaintDirect();
  EXPECT_EQ(view_.Screen.pixel(15, 15), qRgb(192, 192, 192));
}

TEST_F(SchemeViewTest, OutsideTheWorkspaceTheScrollBoxColourShows) {
  SetEditorTestWorkspace(root_, 100, 50);
  root_->FieldColor = 0x00FF00;
  view_.PaintDirect();
  EXPECT_EQ(view_.Screen.pixel(50, 25), qRgb(0, 255, 0));
  EXPECT_EQ(view_.Screen.pixel(150, 25), view_.ScrollBoxColor.rgb());
  EXPECT_EQ(view_.Screen.pixel(50, 120), view_.ScrollBoxColor.rgb());
}

TEST_F(SchemeViewTest, AnyDynamicBlockAsksTheBlocksOnlyWhileTheCalculationRuns) {
  TFakeEngineHost engine;
  TBlock* a = AddEditorTestBlock(root_, "A", 10, 10);
  AddEditorTestBlock(root_, "B", 100, 10);
  const struct {
    bool running;
    bool forced;
    bool any;
  } cases[] = {{false, false, true}, {false, true, true}, {true, false, false}, {true, true, true}};
  for (const auto& c : cases) {
    engine.InCalcMode = engine.Running = c.running;
    if (c.forced)
      a->Options |= boRedrawForced;
    else
      a->Options &= ~uint32_t(boRedrawForced);
    EXPECT_EQ(view_.AnyDynamicBlock(), c.any) << c.running << c.forced;
  }
  // Without a subsystem nothing is dynamic while running.
  engine.Running = true;
  view_.System = nullptr;
  EXPECT_FALSE(view_.AnyDynamicBlock());
  view_.System = root_;
}

TEST_F(SchemeViewTest, RefreshesAreSkippedAndRecordedWhileTheCalculationForbidsThem) {
  TFakeEngineHost engine;
  AddEditorTestBlock(root_, "A", 10, 10);
  view_.PaintDirect();
  const QImage before = view_.Screen.copy();
  engine.InCalcMode = engine.Running = true;

  // A model switched the refresh off: nothing is drawn, the miss is noted.
  root_->BlockData.Flags |= kRefreshOff;
  view_.Screen.fill(Qt::black);
  const QImage black = view_.Screen.copy();
  view_.Repaint(TPaintBuffer(), true, nullptr);
  EXPECT_TRUE(root_->BlockData.Flags & kRefreshMissed);
  EXPECT_TRUE(view_.RefreshPending);
  EXPECT_EQ(view_.Screen, black);
  root_->BlockData.Flags &= ~(kRefreshOff | kRefreshMissed);

  // Running without events: a buffered repaint leaves the screen, a direct
  // paint shows only the scroll-box colour; both keep the refresh pending.
  engine.EventsOffDepth = 1;
  view_.Screen = before.copy();
  view_.Repaint(TPaintBuffer(), true, nullptr);
  EXPECT_EQ(view_.Screen, before);
  EXPECT_TRUE(view_.RefreshPending);
  view_.PaintDirect();
  EXPECT_TRUE(view_.RefreshPending);
  EXPECT_EQ(view_.Screen.pixel(20, 20), view_.ScrollBoxColor.rgb());
  EXPECT_EQ(view_.Screen.pixel(299, 199), view_.ScrollBoxColor.rgb());

  engine.EventsOffDepth = 0;
  root_->PaintState = 0;
  view_.Repaint(TPaintBuffer(), true, nullptr);
  EXPECT_FALSE(view_.RefreshPending);
  EXPECT_EQ(view_.Screen, before);
  EXPECT_EQ(root_->PaintState, 2);
}

TEST_F(SchemeViewTest, RefreshChoosesTheBufferedPathOnlyForAnUnchangedView) {
  AddEditorTestBlock(root_, "A", 10, 10);
  view_.Refresh(false);  // first: direct
  EXPECT_EQ(view_.LastScrollX, 0);
  EXPECT_EQ(view_.BufferZoom, -1.0);
  // The cached path during the calculation keeps its picture between
  // refreshes and redraws only the blocks with visual bindings.
  TFakeEngineHost engine;
  engine.InCalcMode = engine.Running = true;
  root_->EditorFlags |= efDashboard;
  view_.Refresh(true);
  EXPECT_TRUE(view_.BackBitmapValid);
  const QImage first = view_.Screen.copy();
  view_.Refresh(true);
  EXPECT_TRUE(view_.BackBitmapValid);
  EXPECT_EQ(view_.Screen, first);
  // A scroll makes the kept picture useless.
  view_.ScrollTo(20, 0);
  EXPECT_FALSE(view_.BackBitmapValid);
}

TEST_F(SchemeViewTest, AShownPrintZoneIsFramedWhereItLiesInTheView) {
  root_->PrintZone.Left = 10;
  root_->PrintZone.Top = 10;
  root_->PrintZone.Width = 100;
  root_->PrintZone.Height = 50;
  const QRgb white = qRgb(255, 255, 255);
  view_.PaintDirect();
  EXPECT_EQ(view_.Screen.pixel(8, 8), white);  // not shown: no frame
  root_->EditorFlags |= efShowPrintZone;
  view_.PaintDirect();
  // The frame lies one pixel outside the zone; its corner grips invert the
  // white workspace, the zone itself stays as it was.
  EXPECT_EQ(view_.Screen.pixel(8, 8), qRgb(0, 0, 0));
  EXPECT_EQ(view_.Screen.pixel(60, 35), white);
  // Scrolled, the frame moves with the objects.
  view_.ScrollTo(5, 5);
  EXPECT_EQ(view_.Screen.pixel(3, 3), qRgb(0, 0, 0));
  EXPECT_EQ(view_.Screen.pixel(8, 8), white);
}

TEST_F(SchemeViewTest, TheCalculationModeKeepsTheBlocksOfAWholeViewPaintForTheMouse) {
  TBlock* a = AddEditorTestBlock(root_, "A", 20, 20);
  TBlock* b = AddEditorTestBlock(root_, "B", 30, 30);
  TFakeEngineHost engine;
  view_.PaintDirect();
  EXPECT_EQ(view_.RectCache.Count(), 0);  // editing: nothing kept
  engine.InCalcMode = true;
  view_.ScrollTo(2, 2);
  view_.PaintDirect();
  ASSERT_EQ(view_.RectCache.Count(), 2);
  // Workspace pixels whatever the scroll; the later block is on top where
  // the two overlap.
  const int32_t onBoth = view_.RectCache.BlockAt(32, 32, false);
  ASSERT_GE(onBoth, 0);
  EXPECT_EQ(view_.RectCache.Item(onBoth).Block, b);
  const int32_t onA = view_.RectCache.BlockAt(21, 21, false);
  ASSERT_GE(onA, 0);
  EXPECT_EQ(view_.RectCache.Item(onA).Block, a);
  // A paint of a strip knows only some blocks: nothing is kept rather than
  // a part.
  view_.PaintArea(TERect(0, 0, 5, 5));
  EXPECT_EQ(view_.RectCache.Count(), 0);
}

}  // namespace

TEST_F(SchemeViewTest, ARedrawAfterAnEditPaintsThePlacesOfWhatCameAndWent) {
  // Blocks in a row, two of them on one place; one goes from the middle of
  // the list, one joins on a place another holds.
  for (int32_t i = 0; i < 5; ++i) AddEditorTestBlock(root_, "B" + std::to_string(i), 10 + i * 50, 20);
  AddEditorTestBlock(root_, "Twin", 110, 20);
  view_.PaintDirect();
  const auto rectOf = [](TBlock* b) {
    const TERect r = b->GetTotalRect(0, 0, 1.0, false, true);
    return QRect(r.Left, r.Top, r.Width, r.Height);
  };
  TBlock* gone = root_->FindBlockByName("B1");
  const QRect goneRect = rectOf(gone);
  const QRect kept = rectOf(root_->FindBlockByName("B3"));
  delete gone;
  QRegion drawn = view_.RedrawChangedObjects({});
  EXPECT_TRUE(drawn.contains(goneRect.center()));
  EXPECT_FALSE(drawn.contains(kept.center()));
  // On a place two blocks held already: the place is drawn again.
  TBlock* third = AddEditorTestBlock(root_, "Third", 110, 20);
  drawn = view_.RedrawChangedObjects({});
  EXPECT_TRUE(drawn.contains(rectOf(third).center()));
  EXPECT_FALSE(drawn.contains(kept.center()));
  const QImage partly = view_.Screen.copy();
  view_.PaintDirect();
  EXPECT_EQ(partly, view_.Screen) << FirstDifference(partly, view_.Screen);
}

TEST_F(SchemeViewTest, BlocksThatLeaveOutsideTheWindowDrawNothingThere) {
  // One block in the window, many beyond its right edge (300 x 200 shown).
  TBlock* shown = AddEditorTestBlock(root_, "Shown", 20, 20);
  for (int32_t i = 0; i < 6; ++i) AddEditorTestBlock(root_, "Far" + std::to_string(i), 400 + i * 60, 300);
  view_.PaintDirect();
  for (int32_t i = 0; i < 6; ++i) delete root_->FindBlockByName("Far" + std::to_string(i));
  // The lists differ, but nothing that left was in the window: no place is
  // drawn, and the window is not drawn whole either.
  EXPECT_TRUE(view_.RedrawChangedObjects({}).isEmpty());
  // One leaving in the window with others beyond it: only its place.
  AddEditorTestBlock(root_, "FarAgain", 500, 300);
  view_.PaintDirect();
  const TERect r = shown->GetTotalRect(0, 0, 1.0, false, true);
  const QPoint centre(r.Left + r.Width / 2, r.Top + r.Height / 2);
  delete shown;
  delete root_->FindBlockByName("FarAgain");
  const QRegion drawn = view_.RedrawChangedObjects({});
  EXPECT_TRUE(drawn.contains(centre));
  EXPECT_FALSE(drawn.contains(QPoint(250, 150)));
  const QImage partly = view_.Screen.copy();
  view_.PaintDirect();
  EXPECT_EQ(partly, view_.Screen) << FirstDifference(partly, view_.Screen);
}

/*
 * Draws blocks into memory images, or with no painter at all, and checks the pixels, the
 * rectangles and the calls made to the model. The fixture makes a fresh root for each test, and
 * blocks are created under it. AttachFakeModel gives a block a model whose answers come from the
 * function put in FakeModelBehaviour, while gate_ keeps the mode and a record of each call for
 * later reading. Screen positions follow origin + position * zoom throughout. An image is read
 * only after the scope of its painter has closed, except where a test looks at the painter itself.
 */
#include <gtest/gtest.h>

#include <QFontInfo>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <tuple>

#include "foundation/installed_slot.h"
#include "recording_model_gate.h"
#include "scheme/block.h"
#include "scheme/block_draw_context.h"
#include "scheme/macro_block.h"
#include "scheme/picture_hooks.h"
#include "scheme_test_support.h"
#include "tests/common/fake_block_picture_hooks.h"

namespace {

// Painting text needs the application object.
void EnsureGuiApp() {
  // Qt allows one application object per process, so later tests reuse the first. It is left alive
  // until the process ends.
  if (QGuiApplication::instance()) return;
  // QGuiApplication keeps referring to argc and argv for as long as it lives, so they must be
  // static and not locals of this call.
  static int argc = 1;
  static char name[] = "scheme_tests";
  static char* argv[] = {name, nullptr};
  new QGuiApplication(argc, argv);
}

// Dark means a gray below 100, which leaves out the white background (255) and the default body
// fill (192). The rectangle is cut to the image, so one lying partly outside is counted for its
// visible part and one wholly outside gives 0. The right and bottom edges are exclusive.
int CountDarkPixels(const QImage& image, const TERect& r) {
  int dark = 0;
  for (int y = std::max(0, r.Top); y < std::min(image.height(), r.Bottom()); ++y)
    for (int x = std::max(0, r.Left); x < std::min(image.width(), r.Right()); ++x)
      if (qGray(image.pixel(x, y)) < 100) ++dark;
  return dark;
}

class BlockDrawingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The application has to exist before the root, which carries a QFont for the block names.
    EnsureGuiApp();
    root_ = new TMacroBlock(nullptr, "root", false);
  }
  // Runs before the fixture's members are destroyed, so the program services and the gate are
  // still in place while the root goes.
  void TearDown() override { delete root_; }

  TFakeSchemeProgramServices program_;
  TRecordingModelGate gate_;
  TMacroBlock* root_ = nullptr;
};

TEST_F(BlockDrawingTest, ModelDrawnRectangleFollowsOriginAndZoom) {
  TBlock* b = new TBlock(root_, "M");
  b->ModelFlags |= bmDraw;
  b->X = 10;
  b->Y = 10;
  // With the origin at (100, 50) and zoom 0.5, position 10 gives 100 + 5 = 105 and 50 + 5 = 55;
  // the block's size of 30 becomes 15.
  const TERect r = b->GetDrawRect(100, 50, 0.5, false, false, false);
  EXPECT_EQ(r.Left, 105);
  EXPECT_EQ(r.Top, 55);
  EXPECT_EQ(r.Width, 15);
  EXPECT_EQ(r.Height, 15);
  b->BlockData.Flags |= 0x20;  // no geometry
  EXPECT_TRUE(b->GetDrawRect(100, 50, 0.5, false, false, false).IsEmpty());
}

TEST_F(BlockDrawingTest, ModelAskingForARepeatIsDrawnTwiceAndAdditionalFollowsTheLastZero) {
  for (const int32_t secondAnswer : {0, 1}) {
    // The gate lives through both rounds, so calls of the first would otherwise be counted in the
    // second.
    gate_.Calls.clear();
    TBlock* b = new TBlock(root_, "M");
    b->ModelFlags |= bmDraw;
    b->X = 10;
    b->Y = 10;
    AttachFakeModel(*b);
    FakeModelBehaviour() = [secondAnswer](int32_t mode, ZPX_BLOCKDATA*, void* record) -> int32_t {
      if (mode != ZPX_BFM_DRAW) return 0;
      // The first pass (Redraw 0) answers 1 and so asks for a repeat; the answer to the repeat is
      // what varies between the rounds.
      return static_cast<ZPX_DRAWDATA*>(record)->Redraw == 0 ? 1 : secondAnswer;
    };
    root_->DrawObjects(nullptr, 100, 50, 0.5, false, nullptr);
    std::vector<int32_t> expected{ZPX_BFM_DRAW, ZPX_BFM_DRAW};
    // A repeat that answers 0 is followed by the additional call. One that answers 1 gets neither
    // that call nor a third pass, so a model that keeps asking cannot loop the drawing.
    if (secondAnswer == 0) expected.push_back(ZPX_BFM_DRAWADDITIONAL);
    EXPECT_EQ(gate_.Modes(), expected) << secondAnswer;
    ASSERT_GE(gate_.Calls.size(), 2u);
    const auto& first = gate_.Calls[0].Record;
    // Slot 96 tells the model which pass it is in: 0 first, then 1 for the repeat.
    EXPECT_EQ(ReadRecordSlot<int32_t>(first, 96), 0);
    EXPECT_EQ(ReadRecordSlot<int32_t>(gate_.Calls[1].Record, 96), 1);
    // The record carries the rectangle already in screen units: 100 + 10 * 0.5 = 105, and a width
    // of 15.
    EXPECT_EQ(ReadRecordSlot<int32_t>(first, 16), 105);
    EXPECT_EQ(ReadRecordSlot<int32_t>(first, 64), 15);
    EXPECT_EQ(ReadRecordSlot<int32_t>(first, 88), 1);
    EXPECT_DOUBLE_EQ(ReadRecordSlot<double>(first, 32), 0.5);
    EXPECT_DOUBLE_EQ(ReadRecordSlot<double>(first, 104), -1.0);
    EXPECT_EQ(gate_.Calls[0].HookList, bhlDraw);
    // The next round draws the whole root, and a block left here would add its own calls to those
    // expected.
    delete b;
  }
}

TEST_F(BlockDrawingTest, DrawOptionWithoutModelGivesADashedFrameAndFalse) {
  TBlock* b = new TBlock(root_, "M");
  b->ModelFlags |= bmDraw;
  b->X = 10;
  b->Y = 10;
  QImage image(100, 100, QImage::Format_RGB32);
  image.fill(Qt::white);
  {
    QPainter p(&image);
    EXPECT_FALSE(b->CallDraw(&p, 0, 0, 1.0, false, nullptr, 1, 0));
  }
  EXPECT_TRUE(gate_.Calls.empty());
  // The top edge from x 10 to 40 is dashed: some of it painted, not all.
  int dark = 0;
  for (int x = 10; x <= 40; ++x)
    if (qGray(image.pixel(x, 10)) < 100) ++dark;
  // Of the 31 pixels sampled, the bounds accept many dash patterns but reject both a missing edge
  // and a solid one.
  EXPECT_GT(dark, 5);
  EXPECT_LT(dark, 30);
  EXPECT_EQ(qGray(image.pixel(25, 25)), 255);  // no fill
}

TEST_F(BlockDrawingTest, BlockWithoutModelIsDrawnByDefaultWithItsNameLabel) {
  for (const bool namesShown : {true, false}) {
    root_->EditorFlags = namesShown ? uint32_t{efBlockNames} : 0u;
    TBlock* b = new TBlock(root_, "Sum");
    b->X = 40;
    b->Y = 20;
    b->PlaceNameLabel();
    QImage image(160, 120, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
      QPainter p(&image);
      root_->DrawObjects(&p, 0, 0, 1.0, false, nullptr);
    }
    const TERect body = b->GetDrawRect(0, 0, 1.0, false, false, false);
    // The default look fills the body with gray 192 inside a dark frame.
    EXPECT_EQ(qGray(image.pixel(body.CenterX(), body.CenterY())), 192);
    EXPECT_LT(qGray(image.pixel(body.Left, body.Top)), 100);  // its frame
    const TERect label = b->GetNameRect(0, 0, 1.0, false);
    // The label has a rectangle whether or not names are shown; the editor flag decides only
    // whether it is painted.
    ASSERT_FALSE(label.IsEmpty());
    EXPECT_GT(label.Top, body.Bottom());  // under the block
    if (namesShown) {
      EXPECT_GT(CountDarkPixels(image, label), 0);
    } else {
      EXPECT_EQ(CountDarkPixels(image, label), 0);
    }
    delete b;
  }
}

TEST_F(BlockDrawingTest, ModelMovesTheLabelUntilTheNextFirstPass) {
  TBlock* b = new TBlock(root_, "M");
  b->ModelFlags |= bmDraw;
  AttachFakeModel(*b);
  bool moveLabel = true;
  FakeModelBehaviour() = [&moveLabel](int32_t mode, ZPX_BLOCKDATA*, void* record) -> int32_t {
    auto* d = static_cast<ZPX_DRAWDATA*>(record);
    if (mode == ZPX_BFM_DRAW && moveLabel) {
      // Bit 1 of OutFlags says that the shift fields are filled in.
      d->OutFlags |= 1;
      d->NameShiftDx = 200;
      d->NameShiftDy = 300;
    }
    return 0;
  };
  const TERect before = b->GetNameRect(0, 0, 1.0, false);
  // No painter is needed: the model is called all the same and its answer about the label is
  // taken.
  b->CallDraw(nullptr, 0, 0, 1.0, false, nullptr, 1, 0);
  const TERect moved = b->GetNameRect(0, 0, 1.0, false);
  // The model's shift takes the place of the block's own NameDx and is not added to it, hence the
  // difference of 200 - NameDx.
  EXPECT_EQ(moved.CenterX() - before.CenterX(), 200 - b->NameDx);
  moveLabel = false;
  // A repeat pass hands the model its point back.
  gate_.Calls.clear();
  b->CallDraw(nullptr, 0, 0, 1.0, false, nullptr, 1, 1);
  // Slot 112 says that a shift is in force and slot 120 holds its x, the 200 set in the first
  // pass, though the model no longer sets it.
  EXPECT_EQ(ReadRecordSlot<int32_t>(gate_.Calls[0].Record, 112), 1);
  EXPECT_EQ(ReadRecordSlot<int32_t>(gate_.Calls[0].Record, 120), 200);
  // A first pass drops the earlier shift, and as the model gives no new one the label returns to
  // its own place.
  b->CallDraw(nullptr, 0, 0, 1.0, false, nullptr, 1, 0);
  EXPECT_TRUE(b->GetNameRect(0, 0, 1.0, false).Equals(before));
}

// The label fields live apart from the block: a model that leaves the label
// alone draws without making them.
TEST_F(BlockDrawingTest, ModelLeavingTheLabelAloneKeepsTheBlockSmall) {
  TBlock* b = new TBlock(root_, "M");
  b->ModelFlags |= bmDraw;
  AttachFakeModel(*b);
  FakeModelBehaviour() = [](int32_t, ZPX_BLOCKDATA*, void*) -> int32_t { return 0; };
  b->CallDraw(nullptr, 0, 0, 1.0, false, nullptr, 1, 0);
  b->CallDraw(nullptr, 0, 0, 1.0, false, nullptr, 1, 1);
  // The repeat pass hands a label point to the model, and reading it must not create the side part
  // either.
  EXPECT_FALSE(b->HasSidePart());
}

// The name's size is measured once and kept: a new name or font is measured
// anew, and the rectangle is what the drawn name takes.
TEST_F(BlockDrawingTest, TheNameRectFollowsTheNameAndTheFont) {
  TBlock* b = new TBlock(root_, "A");
  b->X = 40;
  b->Y = 20;
  b->PlaceNameLabel();
  const TERect first = b->GetNameRect(0, 0, 1.0, false);
  const TERect again = b->GetNameRect(0, 0, 1.0, false);
  EXPECT_EQ(std::tie(again.Left, again.Top, again.Width, again.Height),
            std::tie(first.Left, first.Top, first.Width, first.Height));
  b->SetName("A much longer name");
  const TERect renamed = b->GetNameRect(0, 0, 1.0, false);
  EXPECT_GT(renamed.Width, first.Width);
  // One pixel is left for rounding between the kept size and a fresh measurement.
  EXPECT_NEAR(renamed.Width, QFontMetrics(root_->BlockNameFont).horizontalAdvance(b->NameUnicode()),
              1);
  QFont larger = root_->BlockNameFont;
  // QFontInfo gives the size in pixels even where the font was set in points, for which
  // QFont::pixelSize() answers -1.
  larger.setPixelSize(3 * QFontInfo(root_->BlockNameFont).pixelSize());
  // The font is assigned straight to the root's field and no call tells the block, so a kept size
  // has to be checked against the current font when it is used.
  root_->BlockNameFont = larger;
  const TERect enlarged = b->GetNameRect(0, 0, 1.0, false);
  EXPECT_GT(enlarged.Height, renamed.Height);
  EXPECT_GT(enlarged.Width, renamed.Width);
}

TEST_F(BlockDrawingTest, HitTestOfNameAndBody) {
  TBlock* b = new TBlock(root_, "Block");
  b->X = 40;
  b->Y = 20;
  b->PlaceNameLabel();
  const TERect label = b->GetNameRect(0, 0, 1.0, false);
  const TERect body = b->GetDrawRect(0, 0, 1.0, false, false, false);
  struct Case {
    int32_t x, y;
    bool calcMode, skipName, noGeometry;
    bool hit, nameHit;
  };
  // In calculation mode the body is not hit but the name still is. With skipName a point on the
  // label misses altogether, as the label lies outside the body, and a block without geometry is
  // hit nowhere.
  const Case cases[] = {
      {body.CenterX(), body.CenterY(), false, false, false, true, false},
      {body.CenterX(), body.CenterY(), true, false, false, false, false},  // body: edit only
      {label.CenterX(), label.CenterY(), true, false, false, true, true},
      {label.CenterX(), label.CenterY(), false, true, false, false, false},
      {body.CenterX(), body.CenterY(), false, false, true, false, false},
      {label.CenterX(), label.CenterY(), false, false, true, false, false},
  };
  for (const Case& c : cases) {
    // The whole flag word is set anew, so nothing carries over from the case before.
    b->BlockData.Flags = c.noGeometry ? 0x20 : 0;
    bool nameHit = false;
    EXPECT_EQ(b->HitTest(c.x, c.y, 0, 0, 1.0, c.calcMode, c.skipName, nameHit), c.hit)
        << c.x << "," << c.y << " calc " << c.calcMode;
    EXPECT_EQ(nameHit, c.nameHit);
  }
}

TEST_F(BlockDrawingTest, DrawnListCollectsRectanglesAndNameLabels) {
  root_->EditorFlags = efBlockNames;
  TBlock* model = new TBlock(root_, "Model");
  model->ModelFlags |= bmDraw;
  model->X = 10;
  model->Y = 10;
  AttachFakeModel(*model);
  FakeModelBehaviour() = [](int32_t mode, ZPX_BLOCKDATA*, void* record) -> int32_t {
    auto* d = static_cast<ZPX_DRAWDATA*>(record);
    if (mode == ZPX_BFM_DRAW && d->Redraw == 0) {
      // RectValid makes the drawn list take the model's rectangle instead of the block's own; the
      // entry's position still comes from X, which is why PosX stays 10.
      d->RectValid = 1;
      d->Left = 1;
      d->Top = 2;
      d->Width = 3;
      d->Height = 4;
    }
    return 0;
  };
  TBlock* plain = new TBlock(root_, "Plain");
  plain->X = 100;
  plain->Y = 10;
  plain->PlaceNameLabel();
  // Showing names is not enough for a label to be collected: Model lacks this bit and its entry
  // has no name rectangle.
  plain->BlockData.Flags |= 0x400000;  // its name label is collected
  TBlock* ghost = new TBlock(root_, "Ghost");
  ghost->X = 200;
  // A block without geometry still gets an entry, with an empty rectangle, so the entries keep
  // step with the blocks in order of creation.
  ghost->BlockData.Flags |= 0x20;
  std::vector<TDrawnEntry> drawn;
  root_->DrawObjects(nullptr, 0, 0, 1.0, false, &drawn);
  ASSERT_EQ(drawn.size(), 3u);
  EXPECT_TRUE(drawn[0].Rect.Equals(TERect(1, 2, 3, 4)));
  EXPECT_EQ(drawn[0].PosX, 10);
  EXPECT_FALSE(drawn[0].NameRectValid);
  EXPECT_TRUE(drawn[1].Rect.Equals(plain->GetDrawRect(0, 0, 1.0, false, false, false)));
  ASSERT_TRUE(drawn[1].NameRectValid);
  EXPECT_TRUE(drawn[1].NameRect.Equals(plain->GetNameRect(0, 0, 1.0, false)));
  EXPECT_TRUE(drawn[2].Rect.IsEmpty());
  EXPECT_EQ(drawn[2].PosX, 200);
}

TEST_F(BlockDrawingTest, NameLabelScaleFollowsZoomCappedAtOneUnlessAllowed) {
  TBlock* b = new TBlock(root_, "LongBlockName");
  const int32_t atOne = b->GetNameRect(0, 0, 1.0, false).Width;
  struct Case {
    double zoom;
    bool namesZoom;
    double modelScale;
    double expectedFactor;
  };
  // A model scale of -1 means none is set, and the factor is then the zoom, cut to 1 unless
  // efNamesZoom is on: zoom 2 gives 1 without the flag and 2 with it, and zoom 0.5 gives 0.5. In
  // the last case the model's 0.5 is used at zoom 2, where the cap alone would give 1.
  const Case cases[] = {
      {2.0, false, -1.0, 1.0}, {2.0, true, -1.0, 2.0}, {0.5, false, -1.0, 0.5},
      {2.0, false, 0.5, 0.5},  // the model's scale wins
  };
  for (const Case& c : cases) {
    root_->EditorFlags = c.namesZoom ? uint32_t{efNamesZoom} : 0u;
    b->Side().NameFontScale = c.modelScale;
    const int32_t w = b->GetNameRect(0, 0, c.zoom, false).Width;
    // Text width does not grow exactly with the font size, so a fifth of the width at zoom 1 is
    // allowed either way.
    EXPECT_NEAR(w, atOne * c.expectedFactor, atOne * 0.2) << c.zoom << " " << c.namesZoom;
  }
}

TEST_F(BlockDrawingTest, DrawOverOnlyForModelsThatTakePartAndRestoresThePenMode) {
  TBlock* b = new TBlock(root_, "M");
  AttachFakeModel(*b);
  QImage image(50, 50, QImage::Format_RGB32);
  QPainter p(&image);
  EXPECT_FALSE(b->CallDrawOver(&p, 1, 2, 3, 4, 1.0));  // not model-drawn
  b->ModelFlags |= bmDraw;
  EXPECT_FALSE(b->CallDrawOver(&p, 1, 2, 3, 4, 1.0));  // bit 26 clear
  // This is bit 26. Together with bmDraw it lets the call through; each alone is not enough.
  b->BlockData.Flags |= 0x4000000;
  QPainter::CompositionMode inside = QPainter::CompositionMode_SourceOver;
  FakeModelBehaviour() = [&](int32_t, ZPX_BLOCKDATA*, void*) -> int32_t {
    inside = p.compositionMode();
    return 0;  // the answer is not looked at
  };
  EXPECT_TRUE(b->CallDrawOver(&p, 1, 2, 3, 4, 1.0));
  // This mode inverts what lies under the pen whatever its color, so drawing the same thing twice
  // brings the pixels back.
  EXPECT_EQ(inside, QPainter::RasterOp_NotDestination);
  EXPECT_EQ(p.compositionMode(), QPainter::CompositionMode_SourceOver);
  ASSERT_EQ(gate_.Modes(), std::vector<int32_t>{ZPX_BFM_DRAWOVER});
  // Slots 48 and 72 hold the first and the last of the four rectangle arguments, 1 and 4.
  EXPECT_EQ(ReadRecordSlot<int32_t>(gate_.Calls[0].Record, 48), 1);
  EXPECT_EQ(ReadRecordSlot<int32_t>(gate_.Calls[0].Record, 72), 4);
  // An exception from the model must not leave the call, and the painter must get its mode back on
  // this path too; otherwise later drawing would go on inverting.
  FakeModelBehaviour() = [](int32_t, ZPX_BLOCKDATA*, void*) -> int32_t { throw 1; };
  EXPECT_FALSE(b->CallDrawOver(&p, 1, 2, 3, 4, 1.0));
  EXPECT_EQ(p.compositionMode(), QPainter::CompositionMode_SourceOver);
}

TEST_F(BlockDrawingTest, ClipSetByTheModelIsRemovedAfterTheCall) {
  TBlock* b = new TBlock(root_, "M");
  b->ModelFlags |= bmDraw;
  AttachFakeModel(*b);
  QImage image(50, 50, QImage::Format_RGB32);
  QPainter p(&image);
  FakeModelBehaviour() = [&p](int32_t mode, ZPX_BLOCKDATA*, void*) -> int32_t {
    if (mode == ZPX_BFM_DRAW) {
      EXPECT_TRUE(BlockDrawContext().Drawing);
      p.setClipRect(0, 0, 5, 5);
      // The model reports its clip through the shared draw context, and CallDraw then takes the
      // clip off the painter. Left in place, it would cut everything drawn after this block to 5
      // by 5 pixels.
      BlockDrawContext().ModelClip = true;
    }
    return 0;
  };
  b->CallDraw(&p, 0, 0, 1.0, false, nullptr, 1, 0);
  EXPECT_FALSE(p.hasClipping());
  // The Drawing mark holds only while the model is being called.
  EXPECT_FALSE(BlockDrawContext().Drawing);
}

// Notes the shift and the block name of each call and paints nothing, so what changes in the image
// comes from the block alone.
class OutlineConnection : public TConnection {
 public:
  explicit OutlineConnection(TMacroBlock* parent) : TConnection(parent) {}
  bool CanDrawMovingOutline() override { return true; }
  void DrawMovingOutline(QPainter*, int32_t dx, int32_t, int32_t, int32_t, double,
                         const std::string& blockName) override {
    Shifts.push_back(dx);
    Names.push_back(blockName);
  }
  std::vector<int32_t> Shifts;
  std::vector<std::string> Names;
};

TEST_F(BlockDrawingTest, MovingOutlinesUndoThemselves) {
  for (const bool modelDrawn : {false, true}) {
    TBlock* b = new TBlock(root_, "B");
    if (modelDrawn) b->ModelFlags |= bmDraw;
    b->Options |= boShowCross;
    b->X = 20;
    b->Y = 20;
    auto* c = new OutlineConnection(root_);
    b->AddConnListEntry(c, true, nullptr);
    // The same connection is now in the list twice, yet its outline must be asked for once: an
    // inverting outline drawn twice in one pass would cancel itself.
    b->AddConnListEntry(c, false, nullptr);  // both ends on the block
    QImage image(100, 100, QImage::Format_RGB32);
    image.fill(Qt::white);
    const QImage before = image.copy();
    {
      QPainter p(&image);
      // The outline is shifted by (5, 0). It inverts the image, so white at (30, 30) turns to 0
      // now and back to 255 in the second, identical pass.
      b->DrawBody(false, 5, 0, &p, 0, 0, 1.0, false);
    }
    EXPECT_NE(image, before);
    EXPECT_EQ(qGray(image.pixel(30, 30)), 0);  // inside the shifted outline
    {
      QPainter p(&image);
      b->DrawBody(false, 5, 0, &p, 0, 0, 1.0, false);
    }
    EXPECT_EQ(image, before) << modelDrawn;
    // Two passes give two shifts, one from each, in spite of the two list entries.
    EXPECT_EQ(c->Shifts, (std::vector<int32_t>{5, 5}));  // once per outline
    EXPECT_EQ(c->Names, (std::vector<std::string>{"B", "B"}));
    delete b;
  }
}

TEST_F(BlockDrawingTest, PositionCrossOnlyInEditModeWithTheOption) {
  // Red sits in the low byte here, the reverse of Qt's qRgb order used in the checks below.
  root_->CrossColor = 0x0000FF;  // red
  TBlock* b = new TBlock(root_, "B");
  b->X = 50;
  b->Y = 50;
  struct Case {
    bool option, calcMode, drawn;
  };
  for (const Case c : {Case{true, false, true}, Case{false, false, false}, Case{true, true, false}}) {
    b->Options = c.option ? uint32_t{boShowCross} : 0u;
    QImage image(100, 100, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
      QPainter p(&image);
      b->DrawPositionCross(&p, 0, 0, 1.0, c.calcMode);
    }
    // The cross is centred on the block's position (50, 50); the points tested are 8 pixels to the
    // right and 8 pixels up.
    EXPECT_EQ(image.pixel(58, 50) == qRgb(255, 0, 0), c.drawn);
    EXPECT_EQ(image.pixel(50, 42) == qRgb(255, 0, 0), c.drawn);
  }
}

TEST_F(BlockDrawingTest, InvertedNameLabelOnlyWhereNamesAreShown) {
  TBlock* b = new TBlock(root_, "Name");
  b->X = 20;
  b->Y = 10;
  b->PlaceNameLabel();
  const TERect r = b->GetNameRect(0, 0, 1.0, false);
  for (const bool shown : {true, false}) {
    root_->EditorFlags = shown ? uint32_t{efBlockNames} : 0u;
    QImage image(120, 120, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
      QPainter p(&image);
      b->InvertName(&p, 0, 0, 1.0, false);
    }
    // The inverted area is one pixel wider than the label on each side: Left - 1 and Right() turn
    // from white to black, while Right() + 1 stays white.
    EXPECT_EQ(qGray(image.pixel(r.Left - 1, r.Top)) == 0, shown);
    EXPECT_EQ(qGray(image.pixel(r.Right(), r.Bottom() - 1)) == 0, shown);
    EXPECT_EQ(qGray(image.pixel(r.Right() + 1, r.Top)), 255);
  }
}

TEST_F(BlockDrawingTest, PictureLookIsDrawnByThePictureAndItsFailureReported) {
  TFakeBlockPictureHooks hooks;
  hooks.PictureRect = TERect(0, 0, 7, 8);
  int pictureTag = 0;
  TBlock* b = new TBlock(root_, "P");
  // The address of a local int serves as the picture, so the hooks must only note its deletion and
  // not free it.
  b->Picture = reinterpret_cast<TGraphContainer*>(&pictureTag);
  b->X = 3;
  b->Y = 4;
  TDrawnEntry entry;
  EXPECT_FALSE(b->CallDraw(nullptr, 10, 10, 1.0, false, &entry, 1, 0));
  // The place comes from the block, 10 + 3 and 10 + 4, and the size of 7 by 8 from the picture.
  EXPECT_TRUE(entry.Rect.Equals(TERect(13, 14, 7, 8)));
  hooks.DrawThrows = true;
  // A throwing picture does not break the drawing: the exception is caught and reported with the
  // full name of the block, here ":P".
  b->CallDraw(nullptr, 10, 10, 1.0, false, &entry, 1, 0);
  EXPECT_EQ(hooks.Reports, std::vector<std::string>{"EX: TBlock::PictureDraw\n:P"});
  // Deleted while the local hooks still exist, so that they see the picture go; TearDown would
  // come too late for that.
  delete b;
  EXPECT_EQ(hooks.DeletedPictures.size(), 1u);
}

}  // namespace

namespace {

TEST_F(BlockDrawingTest, DrawRectInsideTakesTheDrawingRectangleOnly) {
  TBlock* b = new TBlock(root_, "A");
  b->X = 40;
  b->Y = 20;
  const TERect r = b->GetDrawRect(10, 5, 2.0, false, false, false);
  // The block's rectangle must lie wholly within the given one. Moving that one pixel to the right
  // leaves the block's left edge outside, and making it one pixel lower in height leaves out the
  // bottom edge; an empty rectangle holds nothing.
  const struct {
    TERect rect;
    bool inside;
  } cases[] = {
      {r, true},  // the edges may touch
      {TERect(r.Left - 1, r.Top - 1, r.Width + 2, r.Height + 2), true},
      {TERect(r.Left + 1, r.Top, r.Width, r.Height), false},
      {TERect(r.Left, r.Top, r.Width, r.Height - 1), false},
      {TERect(), false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(b->DrawRectInside(c.rect, 10, 5, 2.0, false), c.inside)
        << c.rect.Left << "," << c.rect.Top << " " << c.rect.Width << "x" << c.rect.Height;
}

TEST_F(BlockDrawingTest, UpdateNameLabelLeavesALabelPlacedByHand) {
  for (const bool byHand : {false, true}) {
    TBlock* b = new TBlock(root_, byHand ? "Hand" : "Auto");
    b->X = 40;
    b->Y = 20;
    b->PlaceNameLabel();
    const int32_t placed = b->NameDy;
    // Moves the label 33 away from its automatic place, so that an update which recomputes it can
    // be told from one that leaves it alone.
    b->NameDy = static_cast<int16_t>(placed + 33);
    // This option marks the offset as chosen by hand; without it the update puts the label back at
    // the placed value.
    if (byHand) b->Options |= boNameAtOffset;
    b->UpdateNameLabel();
    EXPECT_EQ(b->NameDy, byHand ? placed + 33 : placed) << byHand;
  }
}

}  // namespace

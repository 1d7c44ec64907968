// The XG drawing functions on offscreen images: pen, brush and mix modes,
// fonts and texts, shapes, clipping, icons and block coordinates, checked
// by the pixels they leave.

#include <gtest/gtest.h>

#include <QFont>
#include <QImage>
#include <QPainter>

#include <cstring>
#include <memory>
#include <vector>

#include "execution/block_call_stack.h"
#include "execution/fp_state.h"
#include "foundation/color_refs.h"
#include "foundation/installed_slot.h"
#include "scheme/block.h"
#include "scheme/block_draw_context.h"
#include "scheme/macro_block.h"
#include "service_api/xg_canvas_state.h"
#include "service_api/xg_drawing_hooks.h"
#include "service_api/zpx_model_api.h"
#include "service_test_blocks.h"

namespace {

// Calls the exported drawing functions on small in-memory images and judges them by pixels,
// painter settings and returned values. TXGCanvasScope pushes its painter on the block call stack,
// where the drawing functions find their canvas, and pops it when it ends. Colours here keep red
// in the lowest byte, so 0x0000FF is red and 0xFF0000 is blue, and At() converts pixels to the
// same order. The block draw context outlives a test, so tests that change it copy it first and
// put it back. For icons and block pictures, TFakeXGHooks answers in place of the program.
constexpr uint32_t kXGRed = 0x0000FF;
constexpr uint32_t kXGBlack = 0x000000;
constexpr uint32_t kXGWhite = 0xFFFFFF;

// A white image whose painter is the current canvas while the scope lives.
class TXGCanvasScope {
 public:
  explicit TXGCanvasScope(int w = 64, int h = 64, TBlock* block = nullptr)
      : image_(w, h, QImage::Format_RGB32) {
    image_.fill(Qt::white);
    painter_ = std::make_unique<QPainter>(&image_);
    // Drawing state is looked up by painter pointer, and a new painter may get the address of an
    // earlier one. Forgetting first keeps an old colour or angle from passing to this canvas.
    XGForgetState();
    BFStack().Push(block, painter_.get(), fp_);
  }
  ~TXGCanvasScope() {
    // Popped before the painter ends, so that the stack does not name a painter that can no longer
    // draw. Scopes may nest, but must end in reverse order, as locals do.
    BFStack().Pop(fp_);
    painter_->end();
    XGForgetState();
  }
  QPainter& Painter() { return *painter_; }
  // The image as painted so far (the raster painter draws into it at once).
  const QImage& Image() const { return image_; }
  // Returns the pixel with red in the lowest byte, ready to compare with the constants above; the
  // image itself keeps blue there.
  uint32_t At(int x, int y) { return QColorToColorRef(QColor(Image().pixel(x, y))); }

 private:
  // Declared before the painter, so it is destroyed after it: a painter must not outlive the image
  // it paints on.
  QImage image_;
  std::unique_ptr<QPainter> painter_;
  TFPState fp_;
};

// Ink: any pixel that is not white.
QRect XGInkBounds(const QImage& image) {
  // Starts as a null rectangle, which uniting with a pixel replaces. An image that is all white
  // thus gives an empty result. The 0xFFFFFF mask drops the unused top byte of the pixel.
  QRect bounds;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if ((image.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF) bounds |= QRect(x, y, 1, 1);
  return bounds;
}

}  // namespace

TEST(XGPen, MaskZeroSetsNoLineRedWidthOneAndExclusiveOr) {
  TXGCanvasScope canvas;
  // Mask 0 applies all the parts at once. Style 9 is recorded as 5, the style without a line, yet
  // the colour, width and mix mode of the same call still take effect.
  zpxXGSetPenStyle(0, 9, 1, kXGRed, 7);
  const TBFPen* record = BFStack().CurrentPen();
  EXPECT_EQ(record->Color, kXGRed);
  EXPECT_EQ(record->Width, 1);
  EXPECT_EQ(record->Style, 5);
  EXPECT_EQ(canvas.Painter().pen().style(), Qt::NoPen);
  EXPECT_EQ(canvas.Painter().pen().color(), QColor(Qt::red));
  EXPECT_EQ(canvas.Painter().compositionMode(), QPainter::RasterOp_SourceXorDestination);
}

TEST(XGPen, PartsChangeOnlyWhatTheirBitsSelect) {
  TXGCanvasScope canvas;
  zpxXGSetPenStyle(0, 0, 3, kXGRed, 13);
  // Width 9, black and mode 7 are passed as decoys: with only bit 1 set, the checks must still
  // find width 3, red and the plain copy mode.
  zpxXGSetPenStyle(1, 2, 9, kXGBlack, 7);  // style only
  const TBFPen* record = BFStack().CurrentPen();
  EXPECT_EQ(record->Style, 2);
  EXPECT_EQ(record->Width, 3);
  EXPECT_EQ(record->Color, kXGRed);
  EXPECT_EQ(canvas.Painter().compositionMode(), QPainter::CompositionMode_SourceOver);
  zpxXGSetPenStyle(4, 0, 0, kXGBlack, 0);  // colour only
  EXPECT_EQ(BFStack().CurrentPen()->Color, kXGBlack);
  EXPECT_EQ(BFStack().CurrentPen()->Width, 3);
}

TEST(XGPen, ExclusiveOrLineTwiceLeavesTheCanvasAsItWas) {
  TXGCanvasScope canvas;
  zpxXGSetPenStyle(0, 0, 1, kXGRed, 7);
  zpxXGMoveTo(5, 10);
  zpxXGLineTo(30, 10);
  EXPECT_EQ(canvas.At(15, 10), 0xFFFF00u);  // white xor red: cyan
  // Goes back to the same start so that both lines cover the same pixels: 0xFFFFFF xor 0x0000FF is
  // 0xFFFF00, and a second xor with 0x0000FF gives 0xFFFFFF again.
  zpxXGMoveTo(5, 10);
  zpxXGLineTo(30, 10);
  EXPECT_EQ(canvas.At(15, 10), kXGWhite);
}

// Every binary raster operation on source 0xCC and destination 0xAA (each
// channel), drawn as the inside of a rectangle.
TEST(XGPen, MixModesFollowTheClassicRasterOperations) {
  // In binary 11001100 and 10101010: together they hold all four pairings of a source and a
  // destination bit, so each of the sixteen operations gives a different byte. Operation 7, for
  // example, gives 0x66 and operation 9 gives 0x88. The & 0xFF in the table cuts off the high bits
  // that ~ sets, which would otherwise spill into the other channels.
  const uint32_t s = 0xCC, d = 0xAA;
  const struct {
    int32_t Rop;
    uint32_t Expected;
  } cases[] = {
      {1, 0x00},          {2, ~(s | d) & 0xFF}, {3, d & ~s & 0xFF}, {4, ~s & 0xFF},
      {5, s & ~d & 0xFF}, {6, ~d & 0xFF},       {7, s ^ d},         {8, ~(s & d) & 0xFF},
      {9, s & d},         {10, ~(s ^ d) & 0xFF}, {11, d},          {12, (d | ~s) & 0xFF},
      {13, s},            {14, (s | ~d) & 0xFF}, {15, s | d},      {16, 0xFF},
  };
  for (const auto& c : cases) {
    TXGCanvasScope canvas(16, 16);
    // Painted straight through the painter, before a mix mode is set, so the destination is
    // exactly 0xAA in each channel.
    canvas.Painter().fillRect(0, 0, 16, 16, QColor(d, d, d));
    const uint32_t grey = s | s << 8 | s << 16;
    zpxXGSetBrushStyle(0, 1, grey);
    zpxXGSetPenStyle(0, 0, 1, grey, c.Rop);
    zpxXGRectangle(2, 2, 12, 12);
    // The point lies well inside the one-pixel outline, so it shows the brush fill mixed once with
    // the ground.
    EXPECT_EQ(canvas.At(6, 6), c.Expected | c.Expected << 8 | c.Expected << 16)
        << "operation " << c.Rop;
  }
}

TEST(XGBrush, StyleNoneKeepsTheColourAndColourPartKeepsTheStyle) {
  TXGCanvasScope canvas;
  zpxXGSetBrushStyle(0, 1, kXGRed);
  // Bit 1 selects the style alone, so the green passed along is ignored and red stays behind the
  // empty brush.
  zpxXGSetBrushStyle(1, 0, 0x00FF00);
  EXPECT_EQ(canvas.Painter().brush().style(), Qt::NoBrush);
  EXPECT_EQ(canvas.Painter().brush().color(), QColor(Qt::red));
  zpxXGSetBrushStyle(0, 9, 0x00FF00);  // both parts, no fill: colour not set
  EXPECT_EQ(canvas.Painter().brush().color(), QColor(Qt::red));
  // Bit 4 selects the colour alone. It is stored although the brush fills nothing, unlike in the
  // call above, where the empty style came with it.
  zpxXGSetBrushStyle(4, 0, 0xFF0000);
  EXPECT_EQ(canvas.Painter().brush().style(), Qt::NoBrush);
  EXPECT_EQ(canvas.Painter().brush().color(), QColor(Qt::blue));
}

// Hatches as the classic brushes draw them: "/" backward, "\" forward.
TEST(XGBrush, HatchesRunInTheirClassicDirections) {
  enum class TLine { Horizontal, Vertical, Slash, Backslash };
  const struct {
    int32_t Style;
    TLine Line;
  } cases[] = {{2, TLine::Slash}, {5, TLine::Backslash}, {6, TLine::Horizontal},
               {7, TLine::Vertical}};
  for (const auto& c : cases) {
    TXGCanvasScope canvas(32, 32);
    zpxXGSetBrushStyle(0, c.Style, kXGBlack);
    zpxXGFillRect(0, 0, 32, 32);
    const QImage& image = canvas.Image();
    int inked = 0, followed = 0;
    // The margin of 4 keeps the neighbour looked up below inside the image.
    for (int y = 4; y < 28; ++y)
      for (int x = 4; x < 28; ++x) {
        // Only fully black pixels count as part of a line; the gaps between the lines are skipped.
        if ((image.pixel(x, y) & 0xFFFFFF) != 0) continue;
        ++inked;
        int nx = x, ny = y;
        switch (c.Line) {
          case TLine::Horizontal: nx = x + 1; break;
          case TLine::Vertical: ny = y + 1; break;
          // Rows are numbered downward, so a "/" continues one pixel right and one row up.
          case TLine::Slash: nx = x + 1, ny = y - 1; break;
          case TLine::Backslash: nx = x + 1, ny = y + 1; break;
        }
        if ((image.pixel(nx, ny) & 0xFFFFFF) == 0) ++followed;
      }
    // Without this check a brush that drew nothing would pass, since 0 equals 0 below.
    EXPECT_GT(inked, 0) << c.Style;
    // Each black pixel must have a black neighbour in the line's direction. A crossed hatch fails
    // as well, because the pixels of its other lines lack that neighbour.
    EXPECT_EQ(followed, inked) << "style " << c.Style;
  }
}

TEST(XGShapes, RectangleKeepsItsRightAndBottomEdgesInside) {
  TXGCanvasScope canvas;
  zpxXGSetPenStyle(0, 0, 1, kXGBlack, 13);
  zpxXGSetBrushStyle(0, 1, kXGRed);
  // Right and bottom are exclusive: 10 to 20 covers pixels 10 to 19, with the outline on 10 and 19
  // and the brush between them.
  zpxXGRectangle(10, 10, 20, 20);
  EXPECT_EQ(canvas.At(10, 10), kXGBlack);
  EXPECT_EQ(canvas.At(19, 19), kXGBlack);
  EXPECT_EQ(canvas.At(15, 15), kXGRed);
  EXPECT_EQ(canvas.At(20, 20), kXGWhite);
  EXPECT_EQ(canvas.At(20, 15), kXGWhite);
}

TEST(XGShapes, FillRectFillsWithoutOutlineAndInvertRectInverts) {
  TXGCanvasScope canvas;
  zpxXGSetPenStyle(0, 0, 1, kXGBlack, 7);  // the mix mode does not apply to fills
  zpxXGSetBrushStyle(0, 1, kXGRed);
  zpxXGFillRect(5, 5, 8, 8);
  EXPECT_EQ(canvas.At(5, 5), kXGRed);
  EXPECT_EQ(canvas.At(7, 7), kXGRed);
  EXPECT_EQ(canvas.At(8, 8), kXGWhite);
  zpxXGInvertRect(6, 6, 10, 10);
  EXPECT_EQ(canvas.At(7, 7), 0xFFFF00u);  // red inverted: cyan
  EXPECT_EQ(canvas.At(9, 9), kXGBlack);   // white inverted
  EXPECT_EQ(canvas.At(10, 10), kXGWhite);
}

TEST(XGShapes, PieGoesCounterClockwiseFromTheFirstRayToTheSecond) {
  TXGCanvasScope canvas;
  // Style 5 draws no outline, so the four sampled pixels tell of the fill alone. Each lies 10
  // right or left of and 10 above or below the centre (20, 20), inside the radius of about 20.
  zpxXGSetPenStyle(0, 5, 1, kXGBlack, 13);
  zpxXGSetBrushStyle(0, 1, kXGBlack);
  // From the ray to the right (0°) to the ray upward (90°): the upper right
  // quarter.
  zpxXGPie(0, 0, 41, 41, 60, 20, 20, -10);
  EXPECT_EQ(canvas.At(30, 10), kXGBlack);
  EXPECT_EQ(canvas.At(10, 10), kXGWhite);
  EXPECT_EQ(canvas.At(30, 30), kXGWhite);
  EXPECT_EQ(canvas.At(10, 30), kXGWhite);
}

TEST(XGShapes, ArcAnglesOfRaysOnAnEllipseAndEqualRaysGiveTheWholeEllipse) {
  int32_t start = 0, span = 0;
  // A wide ellipse: the ray to (100, 0) from the centre (50, 25) is its
  // upper right corner direction, which meets the ellipse at 45° of its
  // parameter.
  XGArcAngles(QRect(0, 0, 100, 50), 100, 0, 0, 25, &start, &span);
  // Angles are in sixteenths of a degree, as Qt takes them. The offsets 50 and 25 are first
  // divided by the half axes 50 and 25, giving 1 and 1 and so 45°, not the 27° seen on screen. The
  // second ray points left, at 180°, which leaves a span of 180 − 45 = 135.
  EXPECT_EQ(start, 45 * 16);
  EXPECT_EQ(span, 135 * 16);
  // Both rays point right. The difference of their angles is 0, but the span must come out as a
  // full turn, not as nothing.
  XGArcAngles(QRect(0, 0, 40, 40), 40, 20, 40, 20, &start, &span);
  EXPECT_EQ(start, 0);
  EXPECT_EQ(span, 360 * 16);
}

TEST(XGShapes, PolygonsRefuseMissingPointsAndDrawWithTheBrush) {
  TXGCanvasScope canvas;
  zpxXGSetBrushStyle(0, 1, kXGRed);
  zpxXGSetPenStyle(0, 5, 1, kXGRed, 13);
  EXPECT_EQ(zpxXGPolygon(nullptr, 3), 0);
  const ZPX_XGPOINT points[] = {{0, 0}, {40, 0}, {0, 40}};
  EXPECT_EQ(zpxXGPolygon(points, -1), 0);
  EXPECT_EQ(zpxXGPolygon(points, 3), 1);
  // The long side runs along x + y = 40: (5, 5) lies inside it and (35, 35) far outside.
  EXPECT_EQ(canvas.At(5, 5), kXGRed);
  EXPECT_EQ(canvas.At(35, 35), kXGWhite);
  zpxXGSetBrushStyle(0, 1, kXGBlack);
  zpxXGTriangle(63, 63, 43, 63, 63, 43);
  EXPECT_EQ(canvas.At(60, 60), kXGBlack);
}

TEST(XGShapes, LineToLeavesItsEndPixelAndSetPixelIgnoresTheMixMode) {
  TXGCanvasScope canvas;
  zpxXGSetPenStyle(0, 0, 1, kXGBlack, 13);
  zpxXGMoveTo(2, 5);
  zpxXGLineTo(10, 5);
  EXPECT_EQ(canvas.At(2, 5), kXGBlack);
  EXPECT_EQ(canvas.At(9, 5), kXGBlack);
  // The end pixel is left out, so a following line can start there without painting the joint
  // twice, which under exclusive-or would erase it.
  EXPECT_EQ(canvas.At(10, 5), kXGWhite);
  zpxXGSetPenStyle(0, 0, 1, kXGRed, 7);
  // With the exclusive-or pen a mixed pixel on white would be 0xFFFF00; plain red shows that the
  // mode was passed over.
  zpxXGSetPixel(20, 20);
  EXPECT_EQ(canvas.At(20, 20), kXGRed);
}

TEST(XGFont, AngleInTenthsAndInDegreesTurnTheTextAlike) {
  const char* text = "MMMM";
  QImage tenths, degrees;
  // Bit 0x4000 takes the angle in tenths of a degree and bit 0x100 in whole degrees, so 900 and 90
  // mean the same turn. Bit 0x4 adds the colour.
  for (uint32_t mask : {0x4000u | 0x4u, 0x100u | 0x4u}) {
    TXGCanvasScope canvas(100, 100);
    const int32_t angle = (mask & 0x4000) ? 900 : 90;
    zpxXGSetFontA(0x10 | 0x40, "DejaVu Sans", -14, 0, 1, 0, 0, 0, 0, 0);
    // The null name and height 0 are not selected by the mask, so the font chosen in the call
    // before stays in use.
    zpxXGSetFontA(mask, nullptr, 0, kXGBlack, 1, angle, 0, 0, 0, 0);
    zpxXGTextOutA(40, 90, text);
    (mask & 0x4000 ? tenths : degrees) = canvas.Image().copy();
  }
  EXPECT_EQ(tenths, degrees);
  const QRect ink = XGInkBounds(tenths);
  ASSERT_FALSE(ink.isEmpty());
  // Turned counter-clockwise by 90°: the text runs upward from (40, 90) and
  // its top (the reference corner) faces left.
  EXPECT_GT(ink.height(), ink.width());
  EXPECT_LE(ink.bottom(), 90);
  EXPECT_GE(ink.left(), 40);
}

TEST(XGFont, MaskZeroTakesTheAngleInDegrees) {
  TXGCanvasScope canvas;
  zpxXGSetFontA(0, "DejaVu Sans", -12, kXGRed, 1, 45, 1, 0, 0, 0);
  // The state keeps the angle in tenths whichever unit came in: 45 degrees become 450.
  EXPECT_EQ(XGStateOf(&canvas.Painter()).FontAngle, 450);
  EXPECT_EQ(XGStateOf(&canvas.Painter()).FontColor, kXGRed);
  EXPECT_TRUE(canvas.Painter().font().bold());
  EXPECT_EQ(canvas.Painter().font().pixelSize(), 12);
}

TEST(XGFont, RecordBelowItsSizeIsIgnoredAndZoomScalesTheHeight) {
  TXGCanvasScope canvas;
  zpxXGSetFontA(0x40, nullptr, -10, 0, 1, 0, 0, 0, 0, 0);
  ZPX_SERVFONTPARAMS record{};
  std::strcpy(record.NameA, "DejaVu Sans");
  record.Height = 12;
  record.Italic = 1;
  // A record that states 800 as its size is turned down whole, so the pixel size of 10 set before
  // must survive.
  record.servSize = 800;
  zpxXGSetFontByParStrA(&record, 2.0);
  EXPECT_EQ(canvas.Painter().font().pixelSize(), 10);
  record.servSize = sizeof(record);
  // Now the stated size matches and the record is taken: height 12 times zoom 2.0 gives 24 pixels.
  zpxXGSetFontByParStrA(&record, 2.0);
  EXPECT_EQ(canvas.Painter().font().pixelSize(), 24);
  EXPECT_TRUE(canvas.Painter().font().italic());
}

TEST(XGText, TextOutStartsAtTheTopLeftCornerAndTextRectClips) {
  TXGCanvasScope canvas(100, 60);
  zpxXGSetFontA(0x10 | 0x40 | 0x4, "DejaVu Sans", -16, kXGBlack, 1, 0, 0, 0, 0, 0);
  zpxXGTextOutA(10, 10, "Hx");
  QRect ink = XGInkBounds(canvas.Image());
  ASSERT_FALSE(ink.isEmpty());
  // The given point is the top of the text, not its baseline: with the baseline at 10, the letters
  // would stand above row 10.
  EXPECT_GE(ink.top(), 10);
  EXPECT_LT(ink.top(), 10 + 8);
  EXPECT_GE(ink.left(), 10);
  zpxXGTextOutA(10, 10, nullptr);  // nothing for a null text

  // Pushed on top of the first canvas, which stays alive below it; from here on the functions draw
  // on this one. The font is set again because it belongs to the canvas.
  TXGCanvasScope clipped(100, 60);
  zpxXGSetFontA(0x10 | 0x40 | 0x4, "DejaVu Sans", -16, kXGBlack, 1, 0, 0, 0, 0, 0);
  const ZPX_XGRECT rect{0, 0, 12, 60};
  // Six wide letters at 16 pixels need far more than 12 columns, so ink that ends before column 12
  // shows the clipping at work.
  zpxXGTextRectA(2, 2, "WWWWWW", &rect);
  ink = XGInkBounds(clipped.Image());
  ASSERT_FALSE(ink.isEmpty());
  EXPECT_LT(ink.right(), 12);
}

TEST(XGText, OpaqueBrushFillsTheTextBox) {
  TXGCanvasScope canvas(100, 60);
  zpxXGSetBrushStyle(0, 1, kXGRed);
  zpxXGSetFontA(0x10 | 0x40 | 0x4, "DejaVu Sans", -16, kXGBlack, 1, 0, 0, 0, 0, 0);
  zpxXGTextOutA(10, 10, "i");
  // The corner of the text box has the brush colour, while the column at 10 + w, the first one
  // past the measured width, stays white. This ties the filled box to the size that the measuring
  // function reports.
  EXPECT_EQ(canvas.At(10, 10), kXGRed);
  int32_t w = 0, h = 0;
  zpxXGGetTextSizeA("i", &w, &h);
  EXPECT_GT(w, 0);
  EXPECT_EQ(canvas.At(10 + w, 10), kXGWhite);
  int32_t wideW = 0, wideH = 0;
  zpxXGGetTextSizeW(u"i", &wideW, &wideH);
  EXPECT_EQ(wideW, w);
  EXPECT_EQ(wideH, h);
}

// The visible rectangle starts at (10, 20): the canvas's device origin.
TEST(XGClip, ClipRectIsTakenInDrawingCoordinatesAndNullRemovesIt) {
  TBlockDrawContext saved = BlockDrawContext();
  TXGCanvasScope canvas(40, 40);
  // Moves drawing point (10, 20) to device pixel (0, 0); the visible rectangle set below has to
  // name the same origin. At() reads device pixels, so the clip from (15, 25) to (20, 30) covers
  // pixels 5 to 9 both ways.
  canvas.Painter().translate(-10, -20);
  BlockDrawContext().VisibleRect[0] = 10;
  BlockDrawContext().VisibleRect[1] = 20;
  const ZPX_XGRECT clip{15, 25, 20, 30};
  zpxXGSetClipRect(&clip);
  EXPECT_TRUE(BlockDrawContext().ModelClip);
  zpxXGSetBrushStyle(0, 1, kXGBlack);
  // Covers the whole image, so whatever stays white was held back by the clip.
  zpxXGFillRect(0, 0, 100, 100);
  EXPECT_EQ(canvas.At(5, 5), kXGBlack);
  EXPECT_EQ(canvas.At(9, 9), kXGBlack);
  EXPECT_EQ(canvas.At(10, 10), kXGWhite);
  EXPECT_EQ(canvas.At(4, 4), kXGWhite);
  zpxXGSetClipRect(nullptr);
  EXPECT_FALSE(BlockDrawContext().ModelClip);
  EXPECT_FALSE(canvas.Painter().hasClipping());
  ZPX_XGRECT visible{};
  // The function returns the caller's own pointer after filling the rectangle.
  EXPECT_EQ(zpxXGGetVisibleRect(&visible), &visible);
  EXPECT_EQ(visible.left, 10);
  EXPECT_EQ(visible.top, 20);
  BlockDrawContext() = saved;
}

TEST(XGClip, NullWithoutAModelClipLeavesTheWindowsClip) {
  TBlockDrawContext saved = BlockDrawContext();
  TXGCanvasScope canvas(40, 40);
  canvas.Painter().setClipRect(QRect(0, 0, 10, 10));
  // Marks the present clip as not set by a model. A null rectangle then has nothing of the model's
  // to remove and must leave the painter's clip alone.
  BlockDrawContext().ModelClip = false;
  zpxXGSetClipRect(nullptr);
  EXPECT_TRUE(canvas.Painter().hasClipping());
  BlockDrawContext() = saved;
}

namespace {

// Serves one list of two equal red 10 × 6 icons under silMain and null for other numbers, and
// records the arguments of picture calls for the tests to check. It installs itself on
// construction, so a test only has to keep one alive while it draws.
class TFakeXGHooks : public TXGDrawingHooks {
 public:
  TFakeXGHooks() {
    QPixmap red(10, 6);
    red.fill(Qt::red);
    main_.Width = 10;
    main_.Height = 6;
    main_.Images = {red, red};
  }
  const TStdImageList* StdImageList(int32_t number) override {
    return number == silMain ? &main_ : nullptr;
  }
  void DrawBlockPicture(TBlock* block, QPainter* canvas, int32_t x, int32_t y, double angle,
                        double scale, double zoom, bool useVariables) override {
    ++pictureCalls;
    lastBlock = block;
    lastX = x;
    lastAngle = angle;
    lastVariables = useVariables;
    canvas->setPen(Qt::green);  // must not reach the model's canvas
  }
  int pictureCalls = 0;
  TBlock* lastBlock = nullptr;
  int32_t lastX = 0;
  double lastAngle = 0;
  bool lastVariables = false;

 private:
  TStdImageList main_;
  // Declared after main_, so it is destroyed first, while the images still exist.
  const TInstallScope<TXGDrawingHooks*> installed_{InstallXGDrawingHooks, this};
};

}  // namespace

TEST(XGIcons, SizeOfUnknownListsAndIndicesIsZero) {
  TFakeXGHooks hooks;
  int32_t w = -1, h = -1;
  // The upper 16 bits choose the list and the lower 16 the picture in it. The sizes start at -1 to
  // show that a refused call writes zeros.
  EXPECT_EQ(zpxXGGetStdIconSize(0x70001, &w, &h), 0);
  EXPECT_EQ(w, 0);
  EXPECT_EQ(h, 0);
  EXPECT_EQ(zpxXGGetStdIconSize(0x20002, &w, &h), 0);  // index past the list
  EXPECT_EQ(zpxXGGetStdIconSize(0x10000, &w, &h), 0);  // no drawing list
  // Index 1 is the last valid one, as the list holds two pictures.
  EXPECT_EQ(zpxXGGetStdIconSize(0x20001, &w, &h), 1);
  EXPECT_EQ(w, 10);
  EXPECT_EQ(h, 6);
}

TEST(XGIcons, PlaceOnABlockByAlignment) {
  // The centred row also passes an offset of 3, yet expects 100 + 5: the offset counts only when
  // aligning to an edge.
  const struct {
    int32_t Align;
    int32_t Delta;
    double Zoom;
    int32_t Expected;
  } cases[] = {
      {-1, 3, 1.0, 103},  // left + dx
      {-1, 3, 1.5, 105},  // dx × zoom rounded (4.5 → 5)
      {1, 3, 1.0, 108},   // left + width − icon − dx
      {0, 3, 1.0, 105},   // (21 − 10) / 2 = 5: the odd pixel goes to the right
  };
  for (const auto& c : cases)
    EXPECT_EQ(XGIconPlace(100, 21, 10, c.Delta, c.Zoom, c.Align), c.Expected)
        << c.Align << " " << c.Zoom;
  // An icon wider than its block starts before it: (5 − 10) / 2 is −2.5 and becomes −2, where
  // rounding down would give −3.
  EXPECT_EQ(XGIconPlace(0, 5, 10, 0, 1.0, 0), -2);  // truncated toward zero
}

TEST(XGIcons, IconOnTheCallingBlockIsCentred) {
  TFakeXGHooks hooks;
  TMacroBlock root(nullptr, "", false);
  TBlock* block = NewServiceTestBlock(&root, "B", {});
  block->X = 10;
  block->Y = 10;
  block->ModelFlags |= bmDraw;  // a block its model draws
  block->BlockData.Width = 21;
  block->BlockData.Height = 9;
  TXGCanvasScope canvas(64, 64, block);
  // A null block stands for the calling one, which the canvas scope pushed together with the
  // painter.
  zpxXGDrawStdIconOnBlock(nullptr, 0, 0, 0x20000, 0, 0);
  // Left 10 + (21 − 10) / 2 = 15, top 10 + (9 − 6) / 2 = 11.
  EXPECT_EQ(canvas.At(15, 11), kXGRed);
  EXPECT_EQ(canvas.At(14, 11), kXGWhite);
  EXPECT_EQ(canvas.At(15, 10), kXGWhite);
  // The last icon pixel: 15 + 10 − 1 = 24 across and 11 + 6 − 1 = 16 down.
  EXPECT_EQ(canvas.At(24, 16), kXGRed);
  EXPECT_EQ(canvas.At(25, 16), kXGWhite);
  // A handle that is no live block draws nothing.
  int junk = 0;
  zpxXGDrawStdIconOnBlock(&junk, -1, -1, 0x20000, 0, 0);
  EXPECT_EQ(canvas.At(0, 0), kXGWhite);
}

TEST(XGBlocks, PointCoordinatesInAndOutsideADrawCall) {
  TMacroBlock root(nullptr, "", false);
  TBlock* block = NewServiceTestBlock(&root, "B", {});
  block->X = 10;
  block->Y = 20;
  int32_t x = -7, y = -7;
  // Without a calling block the result is 0 and the output stays untouched.
  EXPECT_EQ(zpxXGCalcBlockPointCoords(1, 1, &x, &y), 0);  // no calling block
  EXPECT_EQ(x, -7);
  TServiceCallerScope caller(block);
  // The y coordinate is the return value and x goes through the pointer. Outside a draw call the
  // block's own position comes back, and the (1, 1) passed in is not added.
  EXPECT_EQ(zpxXGCalcBlockPointCoords(1, 1, &x, &y), 20);
  EXPECT_EQ(x, 10);
  const TBlockDrawContext saved = BlockDrawContext();
  BlockDrawContext().Drawing = true;
  BlockDrawContext().OriginX = 100;
  BlockDrawContext().OriginY = 50;
  BlockDrawContext().PosX = 10;
  BlockDrawContext().PosY = 20;
  BlockDrawContext().Zoom = 1.5;
  // While drawing, the point is added to the block's position, scaled and then moved by the
  // origin: (5 + 20) × 1.5 = 37.5 rounds to 38, plus 50 gives 88. A null y pointer is allowed, as
  // the value is returned anyway.
  EXPECT_EQ(zpxXGCalcBlockPointCoords(5, 5, &x, nullptr), 50 + 38);  // 25 × 1.5 = 37.5
  EXPECT_EQ(x, 100 + 23);                                              // 15 × 1.5 = 22.5
  BlockDrawContext() = saved;
}

TEST(XGBlocks, BlockPictureNeedsAPictureAndKeepsTheModelsPen) {
  TFakeXGHooks hooks;
  TMacroBlock root(nullptr, "", false);
  TBlock* block = NewServiceTestBlock(&root, "B", {});
  TXGCanvasScope canvas(16, 16, block);
  zpxXGSetPenStyle(0, 0, 1, kXGRed, 13);
  zpxXGDrawBlockPicture(3, 4, 30.0, 1.0, 1.0, 1);
  // The block has no picture yet, so the request ends before it reaches the hook.
  EXPECT_EQ(hooks.pictureCalls, 0);
  int fakePicture = 0;
  // Only a non-null marker: the fake hook does not look at the picture. It has to be cleared again
  // before the block is destroyed, because no real container lies behind it.
  block->Picture = reinterpret_cast<TGraphContainer*>(&fakePicture);
  zpxXGDrawBlockPicture(3, 4, 30.0, 1.0, 1.0, 1);
  block->Picture = nullptr;
  EXPECT_EQ(hooks.pictureCalls, 1);
  EXPECT_EQ(hooks.lastBlock, block);
  EXPECT_EQ(hooks.lastX, 3);
  EXPECT_DOUBLE_EQ(hooks.lastAngle, 30.0);
  EXPECT_TRUE(hooks.lastVariables);
  // The hook left a green pen on the painter it was given; the model's red one must be in place
  // afterwards.
  EXPECT_EQ(canvas.Painter().pen().color(), QColor(Qt::red));
}

TEST(XGShapes, InsideFramePenKeepsAWideLineWithinTheCorners) {
  TXGCanvasScope canvas;
  zpxXGSetBrushStyle(0, 0, kXGWhite);
  // Style 6 puts the full width inside the rectangle: 4 pixels from 10 inward on the left and up
  // to 29 on the right. A pen centred on the edge would also colour pixel 9.
  zpxXGSetPenStyle(0, 6, 4, kXGBlack, 13);
  zpxXGRectangle(10, 10, 30, 30);
  EXPECT_EQ(canvas.At(10, 20), kXGBlack);
  EXPECT_EQ(canvas.At(29, 20), kXGBlack);
  EXPECT_EQ(canvas.At(9, 20), kXGWhite);
  EXPECT_EQ(canvas.At(30, 20), kXGWhite);
  EXPECT_EQ(canvas.At(20, 20), kXGWhite);
}

namespace {

// A 4 × 3 red bitmap with a blue top-left pixel.
QImage XGSampleBitmap() {
  QImage bitmap(4, 3, QImage::Format_RGB32);
  bitmap.fill(QColor(Qt::red));
  // The one pixel of another colour shows whether the copy is shifted or mirrored.
  bitmap.setPixel(0, 0, qRgb(0, 0, 255));
  return bitmap;
}

}  // namespace

TEST(XGBitmap, CopiesTheWholeBitmapAtItsPlaceInDrawingCoordinates) {
  TXGCanvasScope canvas(40, 40);
  canvas.Painter().translate(-10, -20);  // drawing coordinates of a scrolled window
  QImage bitmap = XGSampleBitmap();
  // Drawing point (15, 25) is device pixel (5, 5), so the 4 × 3 bitmap covers columns 5 to 8 and
  // rows 5 to 7.
  EXPECT_NE(zpxXGDrawBitmap(15, 25, &bitmap), 0);
  EXPECT_EQ(canvas.At(5, 5), 0xFF0000u);  // blue
  EXPECT_EQ(canvas.At(6, 5), kXGRed);
  EXPECT_EQ(canvas.At(8, 7), kXGRed);   // the bottom-right pixel
  EXPECT_EQ(canvas.At(9, 7), kXGWhite);  // nothing beyond
  EXPECT_EQ(canvas.At(8, 8), kXGWhite);
  EXPECT_EQ(canvas.At(4, 5), kXGWhite);
  EXPECT_EQ(canvas.At(5, 4), kXGWhite);
}

TEST(XGBitmap, PlainCopyIgnoresThePenModeAndLeavesTheCanvasSettings) {
  TXGCanvasScope canvas(16, 16);
  zpxXGSetPenStyle(0, 0, 1, kXGBlack, 7);  // exclusive-or pen
  const QPainter::CompositionMode penMode = canvas.Painter().compositionMode();
  const QPen pen = canvas.Painter().pen();
  zpxXGSetBrushStyle(0, 1, kXGBlack);
  zpxXGFillRect(0, 0, 16, 16);
  QImage bitmap(2, 2, QImage::Format_RGB32);
  bitmap.fill(QColor(Qt::green));
  // On black, an exclusive-or copy would also give green, so this first draw cannot tell the two
  // modes apart. The second one can: green xor green would be black.
  EXPECT_NE(zpxXGDrawBitmap(3, 3, &bitmap), 0);
  EXPECT_EQ(canvas.At(3, 3), 0x00FF00u);
  EXPECT_EQ(canvas.At(4, 4), 0x00FF00u);
  EXPECT_EQ(canvas.At(5, 5), kXGBlack);
  // Drawing the same bitmap again leaves it as it was: no exclusive-or.
  EXPECT_NE(zpxXGDrawBitmap(3, 3, &bitmap), 0);
  EXPECT_EQ(canvas.At(3, 3), 0x00FF00u);
  EXPECT_EQ(canvas.Painter().compositionMode(), penMode);
  EXPECT_EQ(canvas.Painter().pen(), pen);
}

TEST(XGBitmap, ResultWithoutABitmapOrACanvasAndForAnEmptyBitmap) {
  QImage bitmap = XGSampleBitmap();
  QImage empty;
  // An empty bitmap counts as drawn although it leaves no ink; only a missing bitmap or canvas
  // gives 0.
  struct TCase {
    const char* Name;
    bool WithCanvas;
    QImage* Bitmap;
    bool Drawn;  // the result is nonzero
  } cases[] = {
      {"no canvas", false, &bitmap, false},
      {"no bitmap", true, nullptr, false},
      {"empty bitmap", true, &empty, true},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    if (!c.WithCanvas) {
      // This case holds only if no canvas is left on the stack, so a scope that earlier code
      // failed to pop stops the test here.
      ASSERT_EQ(BFStack().CurrentCanvas(), nullptr);
      EXPECT_EQ(zpxXGDrawBitmap(0, 0, c.Bitmap) != 0, c.Drawn);
      continue;
    }
    TXGCanvasScope canvas(8, 8);
    EXPECT_EQ(zpxXGDrawBitmap(0, 0, c.Bitmap) != 0, c.Drawn);
    EXPECT_TRUE(XGInkBounds(canvas.Image()).isEmpty());
  }
}

TEST(XGBitmap, ACanvasThatPaintsNothingMakesNoDrawingContext) {
  // The current canvas is then not null but not active either, so a check for null alone would not
  // be enough to return 0.
  QPainter idle;  // on no surface
  TFPState fp;
  BFStack().Push(nullptr, &idle, fp);
  QImage bitmap = XGSampleBitmap();
  EXPECT_EQ(zpxXGDrawBitmap(0, 0, &bitmap), 0);
  // Taken off the stack before the local painter goes out of scope, with the same state object
  // that the push received.
  BFStack().Pop(fp);
}

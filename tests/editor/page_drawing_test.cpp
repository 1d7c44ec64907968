// Drawing a sheet of a printout: which decorations a sheet gets by its
// place in the grid, the glue-mark triangles, and the content pass that
// whitens what lies outside the print zone on the outer sheets.

#include "editor/page_drawing.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPaintEngine>
#include <QPainter>

#include "editor_test_scheme.h"
#include "foundation/font_heights.h"
#include "foundation/font_params.h"
#include "scheme/print_layout.h"
#include "scheme_files/subsystem_print_layout.h"

namespace {

// A paint device that only records what is drawn on it.
class TRecordingPaintEngine : public QPaintEngine {
 public:
  TRecordingPaintEngine() : QPaintEngine(QPaintEngine::AllFeatures) {}
  bool begin(QPaintDevice*) override { return true; }
  bool end() override { return true; }
  void updateState(const QPaintEngineState& state) override {
    if (state.state() & QPaintEngine::DirtyPen) pen_ = state.pen();
  }
  void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
  void drawLines(const QLine*, int count) override { RecordLines(count); }
  void drawLines(const QLineF*, int count) override { RecordLines(count); }
  void drawPolygon(const QPoint*, int, PolygonDrawMode) override { ++Polygons; }
  void drawPolygon(const QPointF*, int, PolygonDrawMode) override { ++Polygons; }
  void drawRects(const QRect*, int count) override { RecordRects(count); }
  void drawRects(const QRectF*, int count) override { RecordRects(count); }
  void drawTextItem(const QPointF&, const QTextItem& item) override { Texts << item.text(); }
  Type type() const override { return QPaintEngine::User; }

  int Lines = 0;
  int Polygons = 0;
  int FramedRects = 0;
  QStringList Texts;
  QList<int> LineWidths;

 private:
  void RecordLines(int count) {
    Lines += count;
    for (int i = 0; i < count; ++i) LineWidths << pen_.width();
  }
  void RecordRects(int count) {
    if (pen_.style() != Qt::NoPen) FramedRects += count;
  }
  QPen pen_;
};

class TRecordingPaintDevice : public QPaintDevice {
 public:
  QPaintEngine* paintEngine() const override { return &engine_; }
  TRecordingPaintEngine& Engine() { return engine_; }

 protected:
  int metric(PaintDeviceMetric metric) const override {
    switch (metric) {
      case PdmWidth: return 4760;
      case PdmHeight: return 6775;
      case PdmDpiX:
      case PdmDpiY:
      case PdmPhysicalDpiX:
      case PdmPhysicalDpiY: return 600;
      case PdmDepth: return 32;
      case PdmDevicePixelRatio: return 1;
      case PdmDevicePixelRatioScaled: return int(devicePixelRatioFScale());
      default: return 1000;
    }
  }

 private:
  mutable TRecordingPaintEngine engine_;
};

class PageDrawingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = new TMacroBlock(nullptr, "root", false);
    SetEditorTestWorkspace(root_, 400, 300);
    drawing_.System = root_;
    TPrinterParameters& p = drawing_.Printer;
    p.PhysicalWidth = 4960;
    p.PhysicalHeight = 7015;
    p.PhysicalOffsetX = 100;
    p.PhysicalOffsetY = 120;
    p.ResolutionX = p.ResolutionY = 600;
    p.PageWidth = 4760;
    p.PageHeight = 6775;
  }
  void TearDown() override { delete root_; }

  // A grid of sheets with 5 mm overlaps and glue reserves.
  void PlanGrid(int32_t columns, int32_t rows) {
    TPagePlan& plan = drawing_.Plan;
    plan.ContentLeft = 218;
    plan.ContentWidth = 4524;
    plan.MarginTopPx = 238;
    plan.ContentTop = 238;
    plan.ContentHeight = 6539;
    plan.OverlapXPx = plan.OverlapYPx = 118;
    plan.RefTextHeight = 40;
    plan.RefHalfWidth = 12;
    plan.PageCols = columns;
    plan.PageRows = rows;
  }

  TMacroBlock* root_ = nullptr;
  TPageDrawing drawing_;
};

TEST_F(PageDrawingTest, DecorationsFollowTheSheetsPlaceInTheGrid) {
  TPrintLayout& layout = SubsystemPrintLayout(root_);
  layout.Flags = plGlueMarks | plPageLinks;
  layout.LineStyle = 0;
  layout.LineWidth = 0;  // still one pixel
  struct TCase {
    const char* What;
    int32_t Columns, Rows, Row, Column, Page;
    int Lines, Marks;
    QStringList Texts;
  };
  const TCase cases[] = {
      {"single sheet", 1, 1, 0, 0, 1, 0, 0, {}},
      {"middle of 3 x 3", 3, 3, 1, 1, 5, 4, 8,
       {"4", "6", "2", "8", "отрезать (Г4)", "приклеить (Г5)", "отрезать (В2)",
        "приклеить (В5)"}},
      {"top left corner", 3, 3, 0, 0, 1, 2, 4, {"2", "4", "приклеить (Г1)", "приклеить (В1)"}},
      {"bottom right corner", 3, 3, 2, 2, 9, 2, 4,
       {"8", "6", "отрезать (Г8)", "отрезать (В6)"}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.What);
    PlanGrid(c.Columns, c.Rows);
    TRecordingPaintDevice device;
    {
      QPainter painter(&device);
      drawing_.DrawPageDecorations(&painter, 0, 0, c.Row, c.Column, -1, c.Page);
    }
    const TRecordingPaintEngine& e = device.Engine();
    EXPECT_EQ(e.Lines, c.Lines);
    EXPECT_EQ(e.Polygons, c.Marks);
    EXPECT_EQ(e.Texts, c.Texts);
    // One white box with a frame behind every reference.
    EXPECT_EQ(e.FramedRects, c.Lines);
    for (int width : e.LineWidths) EXPECT_EQ(width, 1);
  }
}

TEST_F(PageDrawingTest, NoLineStyleOrNoOverlapDrawsNoOverlapLines) {
  TPrintLayout& layout = SubsystemPrintLayout(root_);
  layout.Flags = 0;
  PlanGrid(3, 3);
  for (bool noStyle : {true, false}) {
    layout.LineStyle = noStyle ? kPrintNoLine : 1;
    drawing_.Plan.OverlapXPx = drawing_.Plan.OverlapYPx = noStyle ? 118 : 0;
    TRecordingPaintDevice device;
    {
      QPainter painter(&device);
      drawing_.DrawPageDecorations(&painter, 0, 0, 1, 1, -1, 5);
    }
    EXPECT_EQ(device.Engine().Lines, 0) << noStyle;
  }
}

TEST_F(PageDrawingTest, TheTitleGoesBelowThePageNumberOnTheSameSide) {
  TPrintLayout& layout = SubsystemPrintLayout(root_);
  layout.Flags = plPageNumber;
  layout.LabelText = "T";
  layout.LabelAlign = 0x02;  // bottom, left
  layout.PageNumAlign = 0x02;
  PlanGrid(1, 1);
  drawing_.Plan.PageNumHeight = 20;
  drawing_.Plan.TitleHeight = 20;
  drawing_.Plan.ContentHeight = 200;
  drawing_.Plan.ContentTop = 120;  // content from 0 to 200 on the canvas
  QImage image(500, 400, QImage::Format_RGB32);
  image.fill(Qt::white);
  {
    QPainter painter(&image);
    drawing_.DrawPageDecorations(&painter, 0, 0, 0, 0, -1, 1);
  }
  // Dark pixels of the number in the band from 200 to 220, of the title
  // below it.
  auto inkRows = [&](int top, int bottom) {
    for (int y = top; y < bottom; ++y)
      for (int x = 0; x < image.width(); ++x)
        if (qGray(image.pixel(x, y)) < 128) return true;
    return false;
  };
  EXPECT_TRUE(inkRows(200, 220));
  EXPECT_TRUE(inkRows(222, 245));
  EXPECT_FALSE(inkRows(0, 200));
}

// The dark rows of `image`: the height of its ink, 0 when there is none.
int InkHeight(const QImage& image) {
  int first = -1, last = -1;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (qGray(image.pixel(x, y)) < 128) {
        if (first < 0) first = y;
        last = y;
        break;
      }
  return first < 0 ? 0 : last - first + 1;
}

// The page number and the title print at the size their fonts give: a size
// in points as that many points on the printer's resolution, a height
// alone as the screen's pixels it stands for; the preview shows the same
// text scaled with the sheet. A digit's ink is about three quarters of the
// font's em.
// A printed sheet carries the scheme inside its content area only, also in
// the strips outside the printable area that a PDF file keeps (the white
// margins cover the printable area alone): here a tiled wallpaper whose
// sheet of the grid begins left of and above the printable area.
TEST_F(PageDrawingTest, APrintedSheetDrawsTheSchemeInsideTheContentAreaOnly) {
  PlanGrid(1, 1);
  TPrinterParameters& p = drawing_.Printer;
  TPrintLayout& layout = SubsystemPrintLayout(root_);
  layout.Flags = plPortrait | plWallpaper;
  TBitmapPicture tile;
  tile.Image = QImage(16, 16, QImage::Format_RGB32);
  tile.Image.fill(Qt::black);
  root_->Wallpaper.SetBitmap(&tile);
  root_->EditorFlags |= efWallpaperTile;
  QImage sheet(p.PhysicalWidth, p.PhysicalHeight, QImage::Format_RGB32);
  sheet.fill(Qt::white);
  {
    QPainter painter(&sheet);
    painter.translate(p.PhysicalOffsetX, p.PhysicalOffsetY);
    drawing_.DrawPrintedSheet(&painter, -p.PhysicalOffsetX, -p.PhysicalOffsetY, 0, 0, 1);
  }
  const TPagePlan& plan = drawing_.Plan;
  const QPoint inside(plan.ContentLeft + plan.ContentWidth / 2, plan.ContentTop + plan.ContentHeight / 2);
  EXPECT_EQ(sheet.pixel(inside), qRgb(0, 0, 0));
  // Left of the printable area, above it, and right of the content.
  for (const QPoint at : {QPoint(p.PhysicalOffsetX / 2, inside.y()), QPoint(inside.x(), p.PhysicalOffsetY / 2),
                          QPoint(plan.ContentLeft + plan.ContentWidth + 10, inside.y())})
    EXPECT_EQ(sheet.pixel(at), qRgb(255, 255, 255)) << at.x() << "," << at.y();
}

TEST_F(PageDrawingTest, BandTextsPrintAtTheSizeTheirFontsGive) {
  constexpr int kDpi = 1200;
  constexpr double kPreviewScale = 0.1;
  struct TCase {
    const char* What;
    bool Title;
    int32_t Size, Height;
    double EmPixels;  // on the printer
  };
  const double screenToPrinter = double(kDpi) / ScreenPixelsPerInch();
  const TCase cases[] = {
      {"page number in points", false, 12, -11, 12.0 * kDpi / 72},
      {"page number by its height", false, 0, -20, 20 * screenToPrinter},
      {"title in points", true, 9, -30, 9.0 * kDpi / 72},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.What);
    TPrinterParameters& p = drawing_.Printer;
    // A sheet of 40 by 25 mm, printable to its edges.
    p.ResolutionX = p.ResolutionY = kDpi;
    p.PhysicalOffsetX = p.PhysicalOffsetY = 0;
    p.PhysicalWidth = p.PageWidth = p.MmToPixelsX(40);
    p.PhysicalHeight = p.PageHeight = p.MmToPixelsY(25);
    TPrintLayout& layout = SubsystemPrintLayout(root_);
    layout.Flags = plPortrait | plPageLinks | (c.Title ? 0 : plPageNumber);
    layout.LabelText = c.Title ? "8" : "";
    layout.LabelAlign = layout.PageNumAlign = 0x03;  // top, left
    TFontParams font;
    font.Size = c.Size;
    font.Height = c.Height;
    (c.Title ? layout.LabelFont : layout.PageNumFont) = font;
    layout.LinksFont = font;

    QImage sheet(p.PhysicalWidth, p.PhysicalHeight, QImage::Format_RGB32);
    sheet.setDotsPerMeterX(qRound(kDpi / 0.0254));
    sheet.setDotsPerMeterY(qRound(kDpi / 0.0254));
    sheet.fill(Qt::white);
    ASSERT_TRUE(drawing_.ComputePlan(&sheet));
    // The band holds the text's cell; the references' digit is as tall.
    const int32_t band = c.Title ? drawing_.Plan.TitleHeight : drawing_.Plan.PageNumHeight;
    EXPECT_GT(band, c.EmPixels);
    EXPECT_LT(band, 1.5 * c.EmPixels);
    EXPECT_EQ(drawing_.Plan.RefTextHeight, band);
    {
      QPainter painter(&sheet);
      drawing_.DrawPageDecorations(&painter, 0, 0, 0, 0, -1, 8);
    }
    const int printed = InkHeight(sheet);
    EXPECT_GT(printed, 0.6 * c.EmPixels);
    EXPECT_LT(printed, 0.85 * c.EmPixels);

    QImage preview(int(p.PhysicalWidth * kPreviewScale), int(p.PhysicalHeight * kPreviewScale),
                   QImage::Format_RGB32);
    preview.fill(Qt::white);
    {
      QPainter painter(&preview);
      drawing_.DrawPageDecorations(&painter, 0, 0, 0, 0, kPreviewScale, 8);
    }
    const int shown = InkHeight(preview);
    EXPECT_NEAR(shown, printed * kPreviewScale, 3);
    EXPECT_GT(shown, 0.6 * c.EmPixels * kPreviewScale);
  }
}

TEST_F(PageDrawingTest, GlueMarkTriangles) {
  struct TCase {
    int32_t Direction;
    QPoint Tip, BaseA, BaseB, Open;
  };
  // Square (10, 20) to (30, 40).
  const TCase cases[] = {
      {kGlueMarkUp, {20, 20}, {10, 40}, {30, 40}, {10, 20}},
      {kGlueMarkRight, {30, 30}, {10, 20}, {10, 40}, {30, 20}},
      {kGlueMarkDown, {20, 40}, {10, 20}, {30, 20}, {10, 40}},
      {kGlueMarkLeft, {10, 30}, {30, 20}, {30, 40}, {10, 20}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Direction);
    QImage image(50, 60, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
      QPainter painter(&image);
      TPageDrawing::DrawGlueMark(&painter, 10, 20, c.Direction, 20);
    }
    // The outline reaches every corner (within the pixel the pen may leave
    // out at a line's end).
    auto inkNear = [&image](QPoint p) {
      for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
          if (image.pixel(p + QPoint(dx, dy)) == qRgb(0, 0, 0)) return true;
      return false;
    };
    for (QPoint p : {c.Tip, c.BaseA, c.BaseB}) EXPECT_TRUE(inkNear(p)) << p.x() << "," << p.y();
    EXPECT_EQ(image.pixel(c.Open), qRgb(255, 255, 255));
    EXPECT_EQ(image.pixel(20, 30), qRgb(255, 255, 255));  // outlined only
  }
}

TEST_F(PageDrawingTest, OutsideThePrintZoneIsWhitenedOnTheOuterSheetsOnly) {
  TPrintLayout& layout = SubsystemPrintLayout(root_);
  layout.Flags = plFillBackground | plUsePrintZone;
  root_->FieldColor = 0x0000FF;  // red
  root_->PrintZone = {true, 100, 100, 200, 100};
  struct TCase {
    const char* What;
    int32_t Columns, Rows, Row, Column;
    bool LeftWhite, TopWhite, RightWhite, BottomWhite;
  };
  const TCase cases[] = {
      {"single sheet", 1, 1, 0, 0, true, true, true, true},
      {"middle sheet", 3, 3, 1, 1, false, false, false, false},
      {"top left sheet", 3, 3, 0, 0, true, true, false, false},
      {"bottom right sheet", 3, 3, 2, 2, false, false, true, true},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.What);
    PlanGrid(c.Columns, c.Rows);
    QImage image(400, 300, QImage::Format_RGB32);
    image.fill(Qt::black);
    {
      QPainter painter(&image);
      drawing_.DrawPageContent(&painter, 0, 0, c.Row, c.Column, 1.0, image.rect());
    }
    const QRgb white = qRgb(255, 255, 255), red = qRgb(255, 0, 0);
    EXPECT_EQ(image.pixel(150, 150), red);
    EXPECT_EQ(image.pixel(50, 150), c.LeftWhite ? white : red);
    EXPECT_EQ(image.pixel(150, 50), c.TopWhite ? white : red);
    EXPECT_EQ(image.pixel(350, 150), c.RightWhite ? white : red);
    EXPECT_EQ(image.pixel(150, 250), c.BottomWhite ? white : red);
    // The zone's right and bottom edges stay.
    EXPECT_EQ(image.pixel(300, 150), red);
    EXPECT_EQ(image.pixel(150, 200), red);
  }
  EXPECT_EQ(root_->Zoom, 1.0);
}

}  // namespace

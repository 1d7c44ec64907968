// Printing a scheme over several sheets into a PDF file through Qt's print
// support; the file is rendered back with pdftoppm and every sheet must
// show its own part of the scheme, and only that.

#include "editor/ui/scheme_printing.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <vector>

#include "../editor/editor_test_scheme.h"
#include "editor/page_drawing.h"
#include "foundation/ui/printer_query.h"
#include "scheme/print_layout.h"
#include "scheme_files/subsystem_print_layout.h"

namespace {

constexpr int kPrintDpi = 150;
constexpr int kRenderDpi = 50;

struct TPrintedSheet {
  int Row, Column;
  QPoint BlockCentre;  // sheet pixels of the printer
};

class SchemePrintingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    pdftoppm_ = QStandardPaths::findExecutable(QStringLiteral("pdftoppm"));
    if (pdftoppm_.isEmpty()) GTEST_SKIP() << "pdftoppm is not installed";
    ASSERT_TRUE(dir_.isValid());
    root_ = new TMacroBlock(nullptr, "root", false);
    SetEditorTestWorkspace(root_, 1000, 1000);
    printer_.setOutputFormat(QPrinter::PdfFormat);
    printer_.setResolution(kPrintDpi);
    printer_.setPageSize(QPageSize(QPageSize::A4));
    printer_.setPageOrientation(QPageLayout::Portrait);
    printer_.setOutputFileName(dir_.filePath(QStringLiteral("scheme.pdf")));
    drawing_.System = root_;
    TPrintLayout& layout = SubsystemPrintLayout(root_);
    layout.Flags = plPortrait;
    // Two sheets across; the square scheme then needs two rows as well.
    ReadPrinterGeometry(printer_, drawing_.Printer);
    drawing_.Plan.SetPageCount(layout, drawing_.Printer, 1000, 1000,
                               PageTextMeasureOn(&printer_), true, 2);
  }
  void TearDown() override { delete root_; }

  // A block near the middle of the content area of every sheet, each a
  // little further right than the one before, so that sheets tell apart.
  std::vector<TPrintedSheet> PlaceABlockOnEverySheet() {
    const TPagePlan& p = drawing_.Plan;
    std::vector<TPrintedSheet> sheets;
    for (int row = 0; row < p.PageRows; ++row)
      for (int column = 0; column < p.PageCols; ++column) {
        const int shift = int(sheets.size()) * 100;
        const double stripX = p.ContentWidth / 2.0 + shift + column * p.ColumnStep() - p.OffsetX;
        const double stripY = p.ContentHeight / 2.0 + row * p.RowStep() - p.OffsetY;
        const int x = int(stripX / p.PrintScale);
        const int y = int(stripY / p.PrintScale);
        AddEditorTestBlock(root_, "B" + std::to_string(sheets.size()), x - 15, y - 15);
        sheets.push_back({row, column,
                          QPoint(p.ContentLeft + p.ContentWidth / 2 + shift,
                                 p.ContentTop + p.ContentHeight / 2)});
      }
    return sheets;
  }

  // The PDF's pages as images at kRenderDpi.
  std::vector<QImage> RenderedPages() {
    QProcess render;
    render.start(pdftoppm_, {QStringLiteral("-r"), QString::number(kRenderDpi),
                             QStringLiteral("-png"), printer_.outputFileName(),
                             dir_.filePath(QStringLiteral("page"))});
    EXPECT_TRUE(render.waitForFinished(60000));
    std::vector<QImage> pages;
    const QStringList files =
        QDir(dir_.path()).entryList({QStringLiteral("page*.png")}, QDir::Files, QDir::Name);
    for (const QString& file : files) pages.emplace_back(dir_.filePath(file));
    return pages;
  }

  static bool IsBlockGrey(QRgb pixel) {
    return qAbs(qRed(pixel) - 192) < 12 && qAbs(qGreen(pixel) - 192) < 12 &&
           qAbs(qBlue(pixel) - 192) < 12;
  }
  // Grey block pixels farther than `radius` from `centre`.
  static int GreyPixelsAwayFrom(const QImage& page, QPoint centre, int radius) {
    int count = 0;
    for (int y = 0; y < page.height(); ++y)
      for (int x = 0; x < page.width(); ++x)
        if (IsBlockGrey(page.pixel(x, y)) && (QPoint(x, y) - centre).manhattanLength() > radius)
          ++count;
    return count;
  }

  QString pdftoppm_;
  QTemporaryDir dir_;
  QPrinter printer_{QPrinter::HighResolution};
  TMacroBlock* root_ = nullptr;
  TPageDrawing drawing_;
};

TEST_F(SchemePrintingTest, EverySheetHoldsItsOwnPartOfTheScheme) {
  ASSERT_EQ(drawing_.Plan.PageCols, 2);
  ASSERT_EQ(drawing_.Plan.PageRows, 2);
  const std::vector<TPrintedSheet> sheets = PlaceABlockOnEverySheet();
  EXPECT_EQ(PrintSchemePages(drawing_, printer_, false, 0, 0), 4);
  const std::vector<QImage> pages = RenderedPages();
  ASSERT_EQ(pages.size(), 4u);
  const double toImage = double(kRenderDpi) / kPrintDpi;
  for (size_t i = 0; i < pages.size(); ++i) {
    SCOPED_TRACE("sheet " + std::to_string(i));
    const QPoint centre(int(sheets[i].BlockCentre.x() * toImage),
                        int(sheets[i].BlockCentre.y() * toImage));
    EXPECT_TRUE(IsBlockGrey(pages[i].pixel(centre)));
    // The blocks of the other sheets lie off this one.
    EXPECT_EQ(GreyPixelsAwayFrom(pages[i], centre, 40), 0);
    // The margins stay white.
    EXPECT_EQ(pages[i].pixel(2, 2), qRgb(255, 255, 255));
  }
}

TEST_F(SchemePrintingTest, APageRangeCountsFromTheFirstPageNumber) {
  SubsystemPrintLayout(root_).FirstPageNum = 2;
  const std::vector<TPrintedSheet> sheets = PlaceABlockOnEverySheet();
  // Pages 2 and 3 of a 2 × 2 grid numbered from 2: the first row.
  EXPECT_EQ(PrintSchemePages(drawing_, printer_, true, 2, 3), 2);
  const std::vector<QImage> pages = RenderedPages();
  ASSERT_EQ(pages.size(), 2u);
  ASSERT_EQ(sheets[1].Row, 0);
  const double toImage = double(kRenderDpi) / kPrintDpi;
  for (size_t i = 0; i < pages.size(); ++i) {
    const QPoint centre(int(sheets[i].BlockCentre.x() * toImage),
                        int(sheets[i].BlockCentre.y() * toImage));
    EXPECT_TRUE(IsBlockGrey(pages[i].pixel(centre))) << i;
    EXPECT_EQ(GreyPixelsAwayFrom(pages[i], centre, 40), 0) << i;
  }
}

}  // namespace

/*
 * Draws one sheet of a subsystem's printout and prints the chosen sheets. ComputePlan has to run
 * first, because both drawing passes and PrintPages read page counts, content area and text
 * heights from Plan. PrintPages walks the rows and columns, works out where the scheme's origin
 * falls on each sheet and hands it to DrawPrintedSheet, which runs the content pass and then the
 * decorations. The content pass changes the subsystem's zoom and the shared block draw context
 * while it draws and puts both back. Positions are relative to the printable area, so the
 * printer's physical offsets are subtracted from the plan's values.
 */
#include "editor/page_drawing.h"

#include <QFont>
#include <QFontMetrics>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPen>
#include <QPixmap>
#include <QPolygon>

#include <algorithm>
#include <cmath>

#include "execution/engine_host.h"
#include "foundation/font_heights.h"
#include "foundation/font_params.h"
#include "foundation/placeholders.h"
#include "foundation/system_colors.h"
#include "foundation/utf_codec.h"
#include "scheme/block_draw_context.h"
#include "scheme/macro_block.h"
#include "scheme/print_layout.h"
#include "scheme_files/subsystem_print_layout.h"

namespace {

// Casting a double outside the int32_t range is undefined in C++, so large values stop at the
// limits and a NaN gives 0. Fractions are cut towards zero: 88.5 gives 88 and -88.5 gives -88.
int32_t TruncPageValue(double value) {
  // Only a NaN differs from itself.
  if (!(value == value)) return 0;
  if (value >= 2147483647.0) return 2147483647;
  if (value <= -2147483648.0) return -2147483647 - 1;
  return static_cast<int32_t>(value);
}

Qt::PenStyle OverlapPenStyle(uint8_t style) {
  switch (style) {
    case 0: return Qt::SolidLine;
    case 1: return Qt::DashLine;
    case 2: return Qt::DotLine;
    case 3: return Qt::DashDotLine;
    case 4: return Qt::DashDotDotLine;
    default: return Qt::NoPen;
  }
}

// The font of a text whose cell is `height` device pixels high (at least
// one pixel): the heights the plan measured and the glue labels' height.
QFont PageFontAtHeight(const TFontParams& params, int32_t height, QColor* color) {
  QFont font;
  ApplyFontParams(&font, params, false, color);
  // Set after the parameters, so that the measured height replaces the size they carry.
  SetFontHeight(font, std::max(height, 1));
  return font;
}

// A font's height in the pixels of a device of `dpi` pixels per inch: a
// size in points is that many points there, a height alone the screen's
// pixels it stands for (the program keeps heights in the screen's pixels).
// A pixel height is drawn as so many device pixels whatever the device, so
// it must be converted before it is measured on a printer.
int32_t PageFontHeightAt(const TFontParams& params, int32_t dpi) {
  // 10 points at 600 dpi give -83.3, rounded to -83. A Height of -13 on a 96 dpi screen gives
  // -81.25 there, rounded to -81. The size in points wins when both are set.
  const double height = params.Size != 0 ? -double(params.Size) * dpi / 72.0
                                         : double(params.Height) * dpi / ScreenPixelsPerInch();
  return static_cast<int32_t>(std::lround(std::clamp(height, -32767.0, 32767.0)));
}

// Draws `text` with its cell's top-left corner at (x, y); rotated texts read
// upwards and their cell extends to the right of x and above y.
void DrawPageTextAt(QPainter* canvas, int32_t x, int32_t y, const QString& text, bool rotated) {
  const QFontMetrics metrics(canvas->font(), canvas->device());
  // Moving the origin to (x, y) before turning makes the text rotate about its own corner.
  // drawText takes the baseline, so the ascent brings the top of the cell to the given point.
  canvas->save();
  canvas->translate(x, y);
  if (rotated) canvas->rotate(-90);
  canvas->drawText(0, metrics.ascent(), text);
  canvas->restore();
}

// A number placed into a label text ("%d").
QString PageLabelText(const QString& pattern, int64_t number) {
  return QString::fromStdString(InsertNumber(UStrChars(pattern), number));
}

// x of a band text of width `width` by the alignment bits 0x06.
int32_t PageBandTextX(int32_t align, int32_t left, int32_t right, int32_t width) {
  // For a band from 100 to 500 and a text 100 wide, 0x02 gives 100, 0x04 gives 400 and the other
  // two values centre it at 250.
  switch (align & 0x06) {
    case 0x02: return left;
    case 0x04: return right - width;
    default: return (left + right - width) / 2;
  }
}

}  // namespace

TPageTextMeasure PageTextMeasureOn(QPaintDevice* device) {
  // Without a device, or with one that reports no resolution, the screen's resolution is used.
  const int32_t dpi =
      device && device->logicalDpiY() > 0 ? device->logicalDpiY() : ScreenPixelsPerInch();
  // The returned function keeps the bare device pointer, so the device must outlive it.
  return [device, dpi](const TFontParams& params, const QString& text) {
    QFont font;
    ApplyFontParams(&font, params, false);
    SetFontHeight(font, PageFontHeightAt(params, dpi));
    const QFontMetrics metrics = device ? QFontMetrics(font, device) : QFontMetrics(font);
    return QSize(metrics.horizontalAdvance(text), metrics.height());
  };
}

// System is not tested here; the methods of this class that call it return early when it is null.
TPrintLayout& TPageDrawing::Layout() const { return SubsystemPrintLayout(System); }

bool TPageDrawing::UsesPrintZone() const { return System && System->PrintZoneActive(); }

int32_t TPageDrawing::ExtentWidth() const { return System ? System->PrintWidth() : 0; }

int32_t TPageDrawing::ExtentHeight() const { return System ? System->PrintHeight() : 0; }

bool TPageDrawing::ComputePlan(QPaintDevice* device) {
  if (!System) return false;
  // Printer must be filled in before this call, and the plan computed again after a change to
  // Printer, the layout or the print zone.
  return Plan.Compute(Layout(), Printer, ExtentWidth(), ExtentHeight(), PageTextMeasureOn(device));
}

void TPageDrawing::DrawPageContent(QPainter* canvas, int32_t x, int32_t y, int32_t row,
                                   int32_t column, double scale, const QRect& clip) {
  if (!System || !canvas) return;
  const TPrintLayout& layout = Layout();
  // Zoom and the draw context are shared with other drawing, so the old values are kept until the
  // objects are drawn. A return added between here and the restoring lines would leave the print
  // scale behind.
  const double savedZoom = System->Zoom;
  TBlockDrawContext& context = BlockDrawContext();
  const TBlockDrawContext savedContext = context;
  System->Zoom = scale;
  context.NamesAtDrawingScale = true;
  context.VisibleRect[0] = clip.left();
  context.VisibleRect[1] = clip.top();
  // These edges are left plus width, one past the last pixel, whereas QRect::right() gives the
  // last pixel itself.
  context.VisibleRect[2] = clip.left() + clip.width();
  context.VisibleRect[3] = clip.top() + clip.height();
  canvas->save();
  // The fill needs both conditions: the subsystem has a field colour of its own and the layout
  // asks for the background.
  if (!(System->EditorFlags & efSystemFieldColor) && (layout.Flags & plFillBackground))
    canvas->fillRect(clip, ResolveColorRef(System->FieldColor));
  if (const QImage* picture = System->Wallpaper.Image();
      picture && !picture->isNull() && (layout.Flags & plWallpaper)) {
    // The wallpaper starts at the scheme's origin and runs to the clip's last pixel. When the
    // origin lies beyond the clip the rectangle is invalid and nothing is drawn.
    const QRect area(QPoint(x, y), QPoint(clip.right(), clip.bottom()));
    if (area.isValid()) {
      if (System->EditorFlags & efWallpaperTile)
        canvas->drawTiledPixmap(area, QPixmap::fromImage(*picture));
      else
        canvas->drawImage(area, *picture);
    }
  }
  System->DrawObjects(canvas, x, y, scale, EngineHost()->CalcMode(), nullptr);
  canvas->restore();
  context = savedContext;
  System->Zoom = savedZoom;

  if (!UsesPrintZone()) return;
  // What lies outside the zone is whitened on the outer sheets.
  const auto& zone = System->PrintZone;
  // The zone is in scheme units: with x 50, a zone starting at 20 and scale 2 its left edge lies
  // at 90. The scale parameter is used because System->Zoom already has its old value again.
  const int32_t zoneLeft = TruncPageValue(x + zone.Left * scale);
  const int32_t zoneTop = TruncPageValue(y + zone.Top * scale);
  const int32_t zoneRight = TruncPageValue(x + (zone.Left + zone.Width) * scale);
  const int32_t zoneBottom = TruncPageValue(y + (zone.Top + zone.Height) * scale);
  const int32_t clipRight = clip.left() + clip.width();
  const int32_t clipBottom = clip.top() + clip.height();
  auto whiten = [canvas](int32_t left, int32_t top, int32_t right, int32_t bottom) {
    // An edge outside the clip gives an empty or reversed strip, which is skipped.
    if (right > left && bottom > top) canvas->fillRect(QRect(left, top, right - left, bottom - top), Qt::white);
  };
  if (column == 0) whiten(clip.left(), clip.top(), zoneLeft, clipBottom);
  if (row == 0) whiten(clip.left(), clip.top(), clipRight, zoneTop);
  if (column == Plan.PageCols - 1) whiten(zoneRight + 1, clip.top(), clipRight, clipBottom);
  if (row == Plan.PageRows - 1) whiten(clip.left(), zoneBottom + 1, clipRight, clipBottom);
}

void TPageDrawing::DrawPageDecorations(QPainter* canvas, int32_t ox, int32_t oy, int32_t row,
                                       int32_t column, double scale, int32_t pageNumber) {
  if (!System || !canvas) return;
  const TPrintLayout& layout = Layout();
  const TPagePlan& p = Plan;
  // Every length goes through this one conversion. DrawPrintedSheet passes -1, which leaves
  // printer pixels as they are; a preview scale of 0.1 turns 4960 into 496.
  auto sc = [scale](double value) {
    return scale > 0 ? TruncPageValue(value * scale) : TruncPageValue(value);
  };
  const int32_t pw = sc(Printer.PageWidth);
  const int32_t ph = sc(Printer.PageHeight);
  // The plan measures from the corner of the paper and the canvas from the printable area. A
  // content edge at 300 with an offset of 100 is drawn at 200.
  const int32_t clRaw = p.ContentLeft - Printer.PhysicalOffsetX;
  const int32_t crRaw = p.ContentLeft + p.ContentWidth - Printer.PhysicalOffsetX;
  const int32_t ctRaw = p.ContentTop - Printer.PhysicalOffsetY;
  const int32_t cbRaw = p.ContentTop + p.ContentHeight - Printer.PhysicalOffsetY;
  const int32_t cl = sc(clRaw);
  const int32_t cr = sc(crRaw);
  const int32_t ct = sc(ctRaw);
  const int32_t cb = sc(cbRaw);
  const int32_t mt = sc(p.MarginTopPx - Printer.PhysicalOffsetY);
  // The cut lines lie one overlap inside the left and top content edges, the glue lines one
  // overlap inside the right and bottom ones. Without an overlap they fall on the edges
  // themselves.
  const int32_t cutX = sc(clRaw + p.OverlapXPx);
  const int32_t glueX = sc(crRaw - p.OverlapXPx);
  const int32_t cutY = sc(ctRaw + p.OverlapYPx);
  const int32_t glueY = sc(cbRaw - p.OverlapYPx);
  const int32_t lw = sc(TruncPageValue(layout.LineWidth));
  const int32_t glueSize = sc(Printer.MmToPixelsX(5));
  const bool firstColumn = column == 0;
  const bool lastColumn = column >= p.PageCols - 1;
  const bool firstRow = row == 0;
  const bool lastRow = row >= p.PageRows - 1;
  const bool overlapX = p.OverlapXPx != 0;
  const bool overlapY = p.OverlapYPx != 0;

  canvas->save();
  canvas->translate(ox, oy);

  // 1. Overlap lines (a width below one pixel still draws one).
  if ((overlapX || overlapY) && layout.LineStyle != kPrintNoLine) {
    QPen pen(ResolveColorRef(layout.LineColor));
    pen.setWidth(std::max(lw, 1));
    pen.setStyle(OverlapPenStyle(layout.LineStyle));
    canvas->setPen(pen);
    canvas->setBrush(Qt::NoBrush);
    if (overlapX) {
      // The outer edges of the whole printout have no neighbour to be joined to, so they get no
      // line.
      if (!firstColumn) canvas->drawLine(cutX, ct, cutX, cb);
      if (!lastColumn) canvas->drawLine(glueX, ct, glueX, cb);
    }
    if (overlapY) {
      if (!firstRow) canvas->drawLine(cl, cutY, cr, cutY);
      if (!lastRow) canvas->drawLine(cl, glueY, cr, glueY);
    }
  }

  // 2. White margins hide what the content pass drew outside the content.
  canvas->setPen(Qt::NoPen);
  // The margins must be whitened before the steps below, because the page number, the title and
  // the glue labels may lie in them and would be painted over.
  if (cl > 0) canvas->fillRect(QRect(0, 0, cl, ph), Qt::white);
  if (cr < pw) canvas->fillRect(QRect(cr, 0, pw - cr, ph), Qt::white);
  if (ct > 0) canvas->fillRect(QRect(0, 0, pw, ct), Qt::white);
  if (cb < ph) canvas->fillRect(QRect(0, cb, pw, ph - cb), Qt::white);
  canvas->setBrush(Qt::NoBrush);

  // 3. References to the neighbouring sheets.
  if (layout.Flags & plPageLinks) {
    const QFont font = PageFontAtHeight(layout.LinksFont, sc(p.RefTextHeight), nullptr);
    const int32_t half = sc(p.RefHalfWidth);
    canvas->setFont(font);
    canvas->setPen(QPen(Qt::black, 1));
    canvas->setBrush(Qt::white);
    const QFontMetrics screen(font);
    auto reference = [&](int32_t number, bool rotated, int32_t x, int32_t y) {
      const QString text = QString::number(number);
      const int32_t w = screen.horizontalAdvance(text);
      const int32_t h = screen.height();
      if (rotated) {
        // A rotated text starts at its lower end, so its box reaches up from y by the text width,
        // plus half a reference margin at each end. The 4 extra pixels leave 2 on either side of
        // the text.
        canvas->drawRect(QRect(QPoint(x, y - w - half), QPoint(x + h + 4, y + half)));
        DrawPageTextAt(canvas, x + 2, y, text, true);
      } else {
        canvas->drawRect(QRect(QPoint(x - half, y), QPoint(x + w + half, y + h + 4)));
        DrawPageTextAt(canvas, x, y + 2, text, false);
      }
    };
    auto sideY = [&](int32_t number) {
      // The text width is added, not subtracted, since the text runs upwards: with content from 0
      // to 1000 and a width of 40 it starts at 520 and ends at 480.
      return (ct + cb + screen.horizontalAdvance(QString::number(number))) / 2;
    };
    auto topX = [&](int32_t number) {
      return (cl + cr - screen.horizontalAdvance(QString::number(number))) / 2;
    };
    const int32_t h = screen.height();
    if (!firstColumn) {
      const int32_t n = pageNumber - 1;
      // With an overlap the box sits about the middle of the overlap strip, otherwise just inside
      // the content edge. The other three sides follow the same rule.
      reference(n, true, overlapX ? (cl + cutX - h - 2) / 2 : cl, sideY(n));
    }
    if (!lastColumn) {
      const int32_t n = pageNumber + 1;
      reference(n, true, overlapX ? (cr + glueX - h - 2) / 2 : cr - h - 4, sideY(n));
    }
    if (!firstRow) {
      // Sheets are numbered row by row, so the one above is a whole row back: with 3 columns,
      // sheet 5 has 2 above it and 8 below.
      const int32_t n = pageNumber - p.PageCols;
      reference(n, false, topX(n), overlapY ? (ct + cutY - h - 2) / 2 : ct);
    }
    if (!lastRow) {
      const int32_t n = pageNumber + p.PageCols;
      reference(n, false, topX(n), overlapY ? (cb + glueY - h - 2) / 2 : cb - h - 4);
    }
    canvas->setBrush(Qt::NoBrush);
  }

  // 4. The page number and 5. the title.
  const bool numberShown = (layout.Flags & plPageNumber) != 0;
  // Stays 0 when no number is drawn; the title below uses it to step past the number.
  int32_t numberHeight = 0;
  if (numberShown) {
    QColor color;
    // This call also fills in the colour, so it must come before the pen is set.
    canvas->setFont(PageFontAtHeight(layout.PageNumFont, sc(p.PageNumHeight), &color));
    canvas->setPen(color);
    const QString text = QString::fromStdString(layout.PageNumBefore) +
                         QString::number(pageNumber) + QString::fromStdString(layout.PageNumAfter);
    const QFontMetrics metrics(canvas->font(), canvas->device());
    numberHeight = metrics.height();
    const int32_t x = PageBandTextX(layout.PageNumAlign, cl, cr, metrics.horizontalAdvance(text));
    // Bit 1 of the alignment chooses the top band, which starts at the top margin; without it the
    // text starts at the lower content edge.
    DrawPageTextAt(canvas, x, (layout.PageNumAlign & 1) ? mt : cb, text, false);
  }
  if (!layout.LabelText.empty()) {
    QColor color;
    canvas->setFont(PageFontAtHeight(layout.LabelFont, sc(p.TitleHeight), &color));
    canvas->setPen(color);
    const QString text = QString::fromStdString(layout.LabelText);
    const QFontMetrics metrics(canvas->font(), canvas->device());
    const int32_t x = PageBandTextX(layout.LabelAlign, cl, cr, metrics.horizontalAdvance(text));
    int32_t y = (layout.LabelAlign & 1) ? mt : cb;
    // When both texts share a band and the layout does not combine them, the title goes under the
    // number: a band at 100 and a number 40 high put the title at 140.
    if (numberShown && !(layout.Flags & plCombineBands) &&
        (layout.LabelAlign & 1) == (layout.PageNumAlign & 1))
      y += numberHeight;
    DrawPageTextAt(canvas, x, y, text, false);
  }

  // 6. Glue marks and their labels.
  if (layout.Flags & plGlueMarks) {
    const int32_t d = glueSize;
    // The labels are three quarters of a mark high: marks of 120 pixels give labels of 90.
    const int32_t labelHeight = TruncPageValue(0.75 * d);
    TFontParams tahoma;
    tahoma.Name = QStringLiteral("Tahoma");
    tahoma.Color = 0;
    tahoma.Style = 0;
    tahoma.Charset = 204;
    const QFont font = PageFontAtHeight(tahoma, labelHeight, nullptr);
    canvas->setFont(font);
    canvas->setBrush(Qt::NoBrush);
    const QFontMetrics screen(font);
    auto label = [&](const QString& text, int32_t x, int32_t y, bool rotated) {
      canvas->setPen(Qt::black);
      DrawPageTextAt(canvas, x, y, text, rotated);
    };
    if (!firstColumn) {
      // The square ends at the cut line, so the tip touches it. One mark goes at the top of the
      // sheet and one at the bottom.
      DrawGlueMark(canvas, cutX - d, d, kGlueMarkRight, 0);
      DrawGlueMark(canvas, cutX - d, d, kGlueMarkRight, ph - d);
      // A seam carries the same number on both sheets: the crop label names the sheet before, the
      // glue label its own. Sheet 4 says 4 on its right edge and sheet 5 says 4 on its left.
      // Across rows the crop label goes back by PageCols for the same reason.
      const QString text = PageLabelText(Labels.CropHorz, pageNumber - 1);
      const int32_t w = screen.horizontalAdvance(text);
      // Rotated text starts at its lower end, hence the added width: a height of 1000 and a text
      // of 200 start it at 600 and end it at 400.
      label(text, 0, (ph - w) / 2 + w, true);
    }
    if (!lastColumn) {
      DrawGlueMark(canvas, glueX, d, kGlueMarkLeft, 0);
      DrawGlueMark(canvas, glueX, d, kGlueMarkLeft, ph - d);
      const QString text = PageLabelText(Labels.GlueHorz, pageNumber);
      const int32_t w = screen.horizontalAdvance(text);
      // Leaves a strip as wide as the label is high, so the label ends at the right edge of the
      // sheet.
      label(text, TruncPageValue(pw - 0.75 * d), (ph - w) / 2 + w, true);
    }
    if (!firstRow) {
      DrawGlueMark(canvas, 0, d, kGlueMarkDown, cutY - d);
      DrawGlueMark(canvas, pw - d, d, kGlueMarkDown, cutY - d);
      const QString text = PageLabelText(Labels.CropVert, pageNumber - p.PageCols);
      const QFontMetrics metrics(font, canvas->device());
      label(text, (pw - metrics.horizontalAdvance(text)) / 2, 0, false);
    }
    if (!lastRow) {
      DrawGlueMark(canvas, 0, d, kGlueMarkUp, glueY);
      DrawGlueMark(canvas, pw - d, d, kGlueMarkUp, glueY);
      const QString text = PageLabelText(Labels.GlueVert, pageNumber);
      const QFontMetrics metrics(font, canvas->device());
      label(text, (pw - metrics.horizontalAdvance(text)) / 2, TruncPageValue(ph - 0.75 * d), false);
    }
  }
  canvas->restore();
}

void TPageDrawing::DrawGlueMark(QPainter* canvas, int32_t x, int32_t size, int32_t direction,
                                int32_t y) {
  if (!canvas) return;
  const int32_t half = size / 2;
  QPolygon triangle;
  switch (direction) {
    case kGlueMarkRight:
      // The tip comes first, then the two corners of the opposite side. A size of 10 at (0, 0)
      // gives the tip (10, 5) and the corners (0, 0) and (0, 10).
      triangle << QPoint(x + size, y + half) << QPoint(x, y) << QPoint(x, y + size);
      break;
    case kGlueMarkDown:
      triangle << QPoint(x + half, y + size) << QPoint(x, y) << QPoint(x + size, y);
      break;
    case kGlueMarkLeft:
      triangle << QPoint(x, y + half) << QPoint(x + size, y) << QPoint(x + size, y + size);
      break;
    // Takes kGlueMarkUp and any value that is not one of the other three directions.
    default:
      triangle << QPoint(x + half, y) << QPoint(x, y + size) << QPoint(x + size, y + size);
      break;
  }
  // The caller goes on drawing labels between marks, so its pen and brush are kept.
  canvas->save();
  canvas->setPen(QPen(Qt::black, 1));
  canvas->setBrush(Qt::NoBrush);
  canvas->drawPolygon(triangle);
  canvas->restore();
}

int32_t TPageDrawing::PrintPages(QPagedPaintDevice* device, bool useRange, int32_t from,
                                 int32_t to) {
  if (!System || !device) return 0;
  const TPrintLayout& layout = Layout();
  const TPagePlan& p = Plan;
  const double u = p.PrintScale;
  double shiftX = 0, shiftY = 0;
  if (UsesPrintZone()) {
    // Moves the zone's corner to where the subsystem's origin would otherwise be: a zone starting
    // at 50 with scale 2 shifts the drawing by -100.
    shiftX = -u * System->PrintZone.Left;
    shiftY = -u * System->PrintZone.Top;
  }
  QPainter painter;
  int32_t printed = 0;
  int32_t page = layout.FirstPageNum;
  for (int32_t row = 0; row < p.PageRows; ++row) {
    // Each further row pulls the scheme up by one row step, and each column pulls it left by one
    // column step, so the next part comes under the content area.
    const double y = p.OffsetY - double(row) * p.RowStep();
    for (int32_t column = 0; column < p.PageCols; ++column, ++page) {
      const double x = p.OffsetX - double(column) * p.ColumnStep();
      // The page number is advanced by the loop header, so skipped sheets count too. With
      // FirstPageNum 5 and a range from 6, the first sheet is passed over and the second prints as
      // 6.
      if (useRange && (page < from || page > to)) continue;
      if (printed == 0) {
        // The painter begins only when a sheet is really due, so a range that matches nothing
        // leaves the device untouched and gives 0.
        if (!painter.begin(device)) return 0;
      } else if (!device->newPage()) {
        break;
      }
      ++printed;
      DrawPrintedSheet(&painter,
                       TruncPageValue(p.ContentLeft + x - Printer.PhysicalOffsetX + shiftX),
                       TruncPageValue(p.ContentTop + y - Printer.PhysicalOffsetY + shiftY), row,
                       column, page);
    }
  }
  // Ends the painter only if it was begun, which a count above 0 shows.
  if (printed > 0) painter.end();
  return printed;
}

void TPageDrawing::DrawPrintedSheet(QPainter* canvas, int32_t x, int32_t y, int32_t row,
                                    int32_t column, int32_t pageNumber) {
  const TPagePlan& p = Plan;
  // The white margins of the decorations cover the printable area only: on
  // a sheet that is printed to its edges (a PDF file) what the content pass
  // drew into the unprintable strips would stay, so it draws inside the
  // content area alone.
  const QRect content(p.ContentLeft - Printer.PhysicalOffsetX, p.ContentTop - Printer.PhysicalOffsetY,
                      p.ContentWidth, p.ContentHeight);
  canvas->save();
  canvas->setClipRect(content);
  DrawPageContent(canvas, x, y, row, column, p.PrintScale,
                  QRect(0, 0, Printer.PhysicalWidth, Printer.PhysicalHeight));
  // The content clip has to go before the decorations, which draw in the margins outside it.
  canvas->restore();
  DrawPageDecorations(canvas, 0, 0, row, column, -1, pageNumber);
}

#pragma once
// One sheet of a subsystem's printout and the printing of all chosen
// sheets. A sheet is drawn in two passes: the content pass draws the
// subsystem (background, wallpaper, objects) shifted to the sheet's place
// on the paper strip; the decoration pass whitens the margins and adds the
// overlap lines, the references to the neighbouring sheets, the page
// number, the title and the glue marks with their labels. The preview
// passes a scale; the printer passes none and works in its own pixels.

#include <QRect>
#include <QString>

#include <cstdint>

#include "editor/page_plan.h"
#include "foundation/printer_parameters.h"

class QPagedPaintDevice;
class QPaintDevice;
class QPainter;
class TMacroBlock;
class TPrintLayout;

// The labels at the glue marks; "%d" takes a page number.
struct TGlueLabelTexts {
  QString CropHorz = QStringLiteral("отрезать (Г%d)");
  QString GlueHorz = QStringLiteral("приклеить (Г%d)");
  QString CropVert = QStringLiteral("отрезать (В%d)");
  QString GlueVert = QStringLiteral("приклеить (В%d)");
};

// Glue-mark directions (degrees): the way the triangle's tip points.
enum : int32_t { kGlueMarkUp = 0, kGlueMarkRight = 90, kGlueMarkDown = 180, kGlueMarkLeft = 270 };

// Measures texts on `device` (null: the screen) with their fonts at its
// resolution: the heights come out in its pixels.
TPageTextMeasure PageTextMeasureOn(QPaintDevice* device);

class TPageDrawing {
 public:
  TMacroBlock* System = nullptr;
  TPrinterParameters Printer;
  TPagePlan Plan;
  TGlueLabelTexts Labels;

  // The subsystem's layout (its own, made on first use).
  TPrintLayout& Layout() const;
  // True when the subsystem's print zone is used and not empty.
  bool UsesPrintZone() const;
  // The printed extent in scheme units: the zone or the workspace.
  int32_t ExtentWidth() const;
  int32_t ExtentHeight() const;
  // Recomputes the plan from the layout and `Printer`, measuring on
  // `device` (the printer's canvas).
  bool ComputePlan(QPaintDevice* device);

  // Content pass: the scheme's origin at device (x, y), `scale` device
  // pixels per scheme unit; `clip` is the device area this output covers.
  void DrawPageContent(QPainter* canvas, int32_t x, int32_t y, int32_t row, int32_t column,
                       double scale, const QRect& clip);
  // Decoration pass relative to the printable area's origin (ox, oy); a
  // `scale` above 0 shrinks every length (the preview), else printer pixels.
  void DrawPageDecorations(QPainter* canvas, int32_t ox, int32_t oy, int32_t row, int32_t column,
                           double scale, int32_t pageNumber);
  // An outlined triangle in the square (x, y, size, size) pointing the way
  // `direction` says.
  static void DrawGlueMark(QPainter* canvas, int32_t x, int32_t size, int32_t direction,
                           int32_t y);

  // One printed sheet (row, column) onto a painter whose origin is the
  // printable area's: the content pass, kept inside the content area, and
  // the decorations. (x, y) is the scheme's origin on the sheet.
  void DrawPrintedSheet(QPainter* canvas, int32_t x, int32_t y, int32_t row, int32_t column,
                        int32_t pageNumber);
  // Prints the sheets row by row onto `device`, whose printable area is the
  // painter's origin; with `useRange` only the page numbers from `from` to
  // `to`. The first printed sheet begins the document, every further one a
  // new page. Gives the number of sheets printed (0: no document begun).
  int32_t PrintPages(QPagedPaintDevice* device, bool useRange, int32_t from, int32_t to);
};

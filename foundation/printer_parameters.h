#pragma once
// A snapshot of the current printer's geometry with millimetre conversions.
// The snapshot comes from an installed printer query (the widget layer
// installs the one that asks Qt's printer support); with no query or no
// printer the numbers stay as they were: at first an A4 page at 600 pixels
// per inch without margins, so conversions stay meaningful.

#include <QString>

#include <cstdint>

class TPrinterParameters {
 public:
  TPrinterParameters();  // takes the snapshot
  // Empties the name, then asks the installed query for the current printer.
  void Refresh();

  double PixelsToMmX(int32_t pixels) const;  // pixels × 25.4 / resolution
  double PixelsToMmY(int32_t pixels) const;
  int32_t MmToPixelsX(double mm) const;  // resolution × mm / 25.4, truncated
  int32_t MmToPixelsY(double mm) const;

  // Device pixels unless said otherwise.
  int32_t PhysicalWidth = 4960;
  int32_t PhysicalHeight = 7015;
  int32_t PhysicalOffsetX = 0;  // unprintable margin at the left
  int32_t PhysicalOffsetY = 0;  // and at the top
  int32_t ResolutionX = 600;    // pixels per inch
  int32_t ResolutionY = 600;
  int32_t PageWidth = 4960;  // the printable area
  int32_t PageHeight = 7015;
  QString PrinterName;
};

// Fills the snapshot from the current printer; false (nothing changed) when
// there is none.
using TPrinterQuery = bool (*)(TPrinterParameters& snapshot);
// Installs the query (null: none).
TPrinterQuery InstallPrinterQuery(TPrinterQuery query);

/*
 * Converts between printer pixels and millimetres, separately for each axis, using the resolutions
 * that the installed query last put into the snapshot.
 */
#include "foundation/printer_parameters.h"

#include <cmath>

#include "foundation/installed_slot.h"

namespace {

TInstalledSlot<TPrinterQuery> gPrinterQuery;

double PrinterPixelsToMm(int32_t pixels, int32_t resolution) {
  return resolution == 0 ? 0.0 : pixels * 25.4 / resolution;
}

// At 600 pixels per inch, 210 mm gives 4960.6 and so 4960. NaN and values beyond the int32_t range
// are handled before the cast, which would be undefined for them.
int32_t PrinterMmToPixels(double mm, int32_t resolution) {
  const double v = resolution * mm * 0.039370078740157482516;
  if (std::isnan(v)) return 0;
  if (v >= 2147483647.0) return 2147483647;
  if (v <= -2147483648.0) return -2147483647 - 1;
  return static_cast<int32_t>(v);
}

}  // namespace

TPrinterQuery InstallPrinterQuery(TPrinterQuery query) { return gPrinterQuery.Install(query); }

// The member defaults are already set here, so the query overwrites them and not the reverse.
TPrinterParameters::TPrinterParameters() { Refresh(); }

void TPrinterParameters::Refresh() {
  PrinterName.clear();
  if (gPrinterQuery != nullptr) gPrinterQuery(*this);
}

double TPrinterParameters::PixelsToMmX(int32_t pixels) const { return PrinterPixelsToMm(pixels, ResolutionX); }
double TPrinterParameters::PixelsToMmY(int32_t pixels) const { return PrinterPixelsToMm(pixels, ResolutionY); }
int32_t TPrinterParameters::MmToPixelsX(double mm) const { return PrinterMmToPixels(mm, ResolutionX); }
int32_t TPrinterParameters::MmToPixelsY(double mm) const { return PrinterMmToPixels(mm, ResolutionY); }

/*
 * Reads the printer's geometry before planning, since the plan relies on it; without a subsystem
 * or a plan, 0 sheets are printed.
 */
#include "editor/ui/scheme_printing.h"

#include <QPrinter>

#include "editor/page_drawing.h"
#include "foundation/ui/printer_query.h"

int32_t PrintSchemePages(TPageDrawing& drawing, QPrinter& printer, bool useRange, int32_t from,
                         int32_t to) {
  if (!drawing.System) return 0;
  ReadPrinterGeometry(printer, drawing.Printer);
  if (!drawing.ComputePlan(&printer)) return 0;
  return drawing.PrintPages(&printer, useRange, from, to);
}

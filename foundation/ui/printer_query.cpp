#include "foundation/ui/printer_query.h"

#include <QPrinter>
#include <QPrinterInfo>

#include "foundation/printer_parameters.h"
#include "foundation/ui/program_printer.h"

void ReadPrinterGeometry(QPrinter& printer, TPrinterParameters& snapshot) {
  const QRect paper = printer.paperRect(QPrinter::DevicePixel).toRect();
  const QRect page = printer.pageRect(QPrinter::DevicePixel).toRect();
  snapshot.PhysicalWidth = paper.width();
  snapshot.PhysicalHeight = paper.height();
  snapshot.PhysicalOffsetX = page.x() - paper.x();
  snapshot.PhysicalOffsetY = page.y() - paper.y();
  snapshot.ResolutionX = printer.resolution();
  snapshot.ResolutionY = printer.resolution();
  snapshot.PageWidth = page.width();
  snapshot.PageHeight = page.height();
  snapshot.PrinterName = printer.printerName();
}

bool QueryQtPrinter(TPrinterParameters& snapshot) {
  const QList<QPrinterInfo> printers = QPrinterInfo::availablePrinters();
  if (printers.isEmpty()) return false;
  // The current printer is the program's one, as the printer setup left it.
  if (QPrinter* chosen = ProgramPrinter()) {
    ReadPrinterGeometry(*chosen, snapshot);
    return true;
  }
  QPrinterInfo info = QPrinterInfo::defaultPrinter();
  if (info.isNull()) info = printers.first();
  QPrinter printer(info, QPrinter::HighResolution);
  ReadPrinterGeometry(printer, snapshot);
  snapshot.PrinterName = info.printerName();
  return true;
}

void InstallQtPrinterQuery() { InstallPrinterQuery(&QueryQtPrinter); }

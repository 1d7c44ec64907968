/*
 * Fills a printer snapshot from Qt, taking the program's printer first, then an installed one,
 * then PDF output. The program's printer goes through UsePdfWhenNoPrinter before it is measured,
 * so a query can change its output format and file name. InstallQtPrinterQuery registers
 * QueryQtPrinter as the source of these snapshots.
 */
#include "foundation/ui/printer_query.h"

#include <QDir>
#include <QFileInfo>
#include <QPrinter>
#include <QPrinterInfo>

#include "foundation/printer_parameters.h"
#include "foundation/shell_services.h"
#include "foundation/ui/program_printer.h"
#include "platform/file_system.h"

QString PrinterShownName(const QPrinter& printer) {
  const QString name = printer.printerName();
  if (name.isEmpty() && printer.outputFormat() == QPrinter::PdfFormat) return QStringLiteral("PDF");
  return name;
}

void ReadPrinterGeometry(QPrinter& printer, TPrinterParameters& snapshot) {
  const QRect paper = printer.paperRect(QPrinter::DevicePixel).toRect();
  const QRect page = printer.pageRect(QPrinter::DevicePixel).toRect();
  snapshot.PhysicalWidth = paper.width();
  snapshot.PhysicalHeight = paper.height();
  // Offsets are the unprintable left and top margins in device pixels: paper at x 0 and page at x
  // 100 give 100.
  snapshot.PhysicalOffsetX = page.x() - paper.x();
  snapshot.PhysicalOffsetY = page.y() - paper.y();
  snapshot.ResolutionX = printer.resolution();
  snapshot.ResolutionY = printer.resolution();
  snapshot.PageWidth = page.width();
  snapshot.PageHeight = page.height();
  snapshot.PrinterName = PrinterShownName(printer);
}

bool AnyPrinterInstalled() { return !QPrinterInfo::availablePrinters().isEmpty(); }

namespace {

// The file name the last call gave; a printer still writing to it follows
// the scheme that is open now.
QString& DefaultPdfOutputName() {
  static QString name;
  return name;
}

}  // namespace

bool UsePdfWhenNoPrinter(QPrinter& printer) {
  // A name counts as chosen only when it differs from the last default given here, so a default
  // name is worked out again at each call.
  const bool chosenFile = printer.outputFormat() == QPrinter::PdfFormat &&
                          !printer.outputFileName().isEmpty() &&
                          printer.outputFileName() != DefaultPdfOutputName();
  if (chosenFile) return true;
  // A printer already set to PDF goes on past this test even when printers are installed.
  if (printer.outputFormat() != QPrinter::PdfFormat && AnyPrinterInstalled()) return false;
  const QString scheme = SchemeFilePath.FileName.GetUnicode();
  // Only the last suffix is dropped: plan.v2.abc gives plan.v2, and so plan.v2.pdf.
  const QString base =
      scheme.isEmpty() ? QStringLiteral("scheme") : QFileInfo(scheme).completeBaseName();
  QString folder = SchemeFilePath.Folder.GetUnicode();
  if (folder.isEmpty() || !IsFolderPath(folder)) folder = QDir::homePath();
  DefaultPdfOutputName() = QDir(folder).filePath(base + QStringLiteral(".pdf"));
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(DefaultPdfOutputName());
  return true;
}

bool QueryQtPrinter(TPrinterParameters& snapshot) {
  // The current printer is the program's one, as the printer setup left it.
  if (QPrinter* chosen = ProgramPrinter()) {
    UsePdfWhenNoPrinter(*chosen);
    ReadPrinterGeometry(*chosen, snapshot);
    return true;
  }
  const QList<QPrinterInfo> printers = QPrinterInfo::availablePrinters();
  if (printers.isEmpty()) {
    // This temporary printer is only measured; nothing is printed to it.
    QPrinter pdf(QPrinter::HighResolution);
    pdf.setOutputFormat(QPrinter::PdfFormat);
    ReadPrinterGeometry(pdf, snapshot);
    snapshot.PrinterName = QStringLiteral("PDF");
    return true;
  }
  QPrinterInfo info = QPrinterInfo::defaultPrinter();
  // Printers can exist without one being the default.
  if (info.isNull()) info = printers.first();
  QPrinter printer(info, QPrinter::HighResolution);
  ReadPrinterGeometry(printer, snapshot);
  snapshot.PrinterName = info.printerName();
  return true;
}

void InstallQtPrinterQuery() { InstallPrinterQuery(&QueryQtPrinter); }

#pragma once
// The current printer's geometry from Qt's printer support.

#include <QString>

class QPrinter;
class TPrinterParameters;

// The name the program shows for `printer`: "PDF" for Qt's PDF output.
QString PrinterShownName(const QPrinter& printer);

// Sheet and printable area, offsets, resolution and name of `printer`.
void ReadPrinterGeometry(QPrinter& printer, TPrinterParameters& snapshot);

// Whether the system has a printer installed.
bool AnyPrinterInstalled();

// With no printer installed, `printer` writes Qt's PDF output: a PDF file,
// named after the open scheme file (in its folder) until a name is chosen;
// the print dialog offers it as its printer. A printer that already writes a
// file keeps its name. Gives whether the printer writes PDF.
bool UsePdfWhenNoPrinter(QPrinter& printer);

// The program's printer (without one: the default printer, or the first
// one; with no printer installed: Qt's PDF output) into the snapshot.
bool QueryQtPrinter(TPrinterParameters& snapshot);
// Makes TPrinterParameters ask Qt's printer support.
void InstallQtPrinterQuery();

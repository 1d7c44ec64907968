#pragma once
// The current printer's geometry from Qt's printer support.

class QPrinter;
class TPrinterParameters;

// Sheet and printable area, offsets, resolution and name of `printer`.
void ReadPrinterGeometry(QPrinter& printer, TPrinterParameters& snapshot);

// The program's printer (without one: the default printer, or the first
// one) into the snapshot; false when no printer is installed.
bool QueryQtPrinter(TPrinterParameters& snapshot);
// Makes TPrinterParameters ask Qt's printer support.
void InstallQtPrinterQuery();

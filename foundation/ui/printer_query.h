#pragma once
// The current printer's geometry from Qt's printer support.

class TPrinterParameters;

// The default printer (or the first one) into the snapshot; false when no
// printer is installed.
bool QueryQtPrinter(TPrinterParameters& snapshot);
// Makes TPrinterParameters ask Qt's printer support.
void InstallQtPrinterQuery();

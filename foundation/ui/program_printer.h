#pragma once
// The program's printer: the one printer whose choice (device, paper,
// orientation, output file) the printer setup, every print preview and
// every printout share, so that a choice made once holds for the rest of
// the session. The main window owns it and installs the source that gives
// it (made when first asked for: finding the printers takes time the
// start-up need not spend); until then (and in tests without a main
// window) there is none and each user falls back to a printer of its own.

class QPrinter;

using TProgramPrinterSource = QPrinter* (*)();

// The installed source's printer, or null.
QPrinter* ProgramPrinter();
// Installs `source` (null: none).
TProgramPrinterSource InstallProgramPrinterSource(TProgramPrinterSource source);

#include "foundation/ui/program_printer.h"

namespace {

TProgramPrinterSource gProgramPrinterSource = nullptr;

}  // namespace

QPrinter* ProgramPrinter() { return gProgramPrinterSource ? gProgramPrinterSource() : nullptr; }

void InstallProgramPrinterSource(TProgramPrinterSource source) { gProgramPrinterSource = source; }

/*
 * Holds the installed source function and calls it at each request; the printer pointer itself is
 * not kept here.
 */
#include "foundation/ui/program_printer.h"

#include "foundation/installed_slot.h"

namespace {

TInstalledSlot<TProgramPrinterSource> gProgramPrinterSource;

}  // namespace

QPrinter* ProgramPrinter() { return gProgramPrinterSource ? gProgramPrinterSource() : nullptr; }

TProgramPrinterSource InstallProgramPrinterSource(TProgramPrinterSource source) {
  return gProgramPrinterSource.Install(source);
}

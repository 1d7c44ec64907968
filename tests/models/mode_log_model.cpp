// ModeLog {Start, Ready}: appends the name of every notice of the scheme's
// life it gets (loaded, editing, leaving editing, calculation, start, stop,
// unload, cleanup) as one line to the file $ZPX_MODE_LOG, so that a test
// can compare the sequences of a run with windows and of one without.

#include <cstdio>
#include <cstdlib>

#include "model_binding.h"

namespace {

const char* ModeLogName(int32_t mode) {
  switch (mode) {
    case ZPX_BFM_CLEANUP: return "CLEANUP";
    case ZPX_BFM_STARTCALC: return "STARTCALC";
    case ZPX_BFM_STOPCALC: return "STOPCALC";
    case ZPX_BFM_EDITMODE: return "EDITMODE";
    case ZPX_BFM_CALCMODE: return "CALCMODE";
    case ZPX_BFM_UNLOADSYSTEM: return "UNLOADSYSTEM";
    case ZPX_BFM_LEAVINGEDITMODE: return "LEAVINGEDITMODE";
    case ZPX_BFM_AFTERLOAD: return "AFTERLOAD";
    default: return nullptr;
  }
}

}  // namespace

__attribute__((constructor)) static void ModeLogLibraryLoaded() {
  ZpxBindAndReport(0x00010000, false, nullptr);
}

ZPX_MODEL_EXPORT int32_t ModeLog(int32_t mode, ZPX_BLOCKDATA* data, void*) {
  if (mode == ZPX_BFM_MODEL && data) static_cast<char*>(data->VarTreeData)[1] = 1;
  const char* name = ModeLogName(mode);
  const char* path = std::getenv("ZPX_MODE_LOG");
  if (name && path) {
    if (std::FILE* log = std::fopen(path, "a")) {
      std::fprintf(log, "%s\n", name);
      std::fclose(log);
    }
  }
  return 0;
}

// A model whose blocks ask, during a run without windows, for what the
// main window carries out for them, and print what they hear on standard
// error, one "windowless run: key: value" line each. The block's function
// names its part:
//   WlrWatcher  makes a connection watcher on its own variable 2 in its
//     first step ("watcher": made or null);
//   WlrReset  asks for the reset of the whole scheme in its second step; it
//     prints each start of a run ("start": the starts so far) and each
//     reset ("reset": the resets so far);
//   WlrSetup  asks for its own setup in its second step, once, and prints
//     the setup call ("setup": the calls so far);
//   WlrSetupAtLoad  asks for its own setup in its after-load call and
//     prints the setup call as WlrSetup does;
//   WlrBitmap  saves, in its first step, the area 0 0 100 80 of its
//     subsystem at zoom 1 into the picture file named by the environment's
//     WLR_BITMAP ("bitmap": the answer).

#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "model_binding.h"

namespace {

using TCwCreate = void*(ZPX_CALL*)(void*, const ZPX_WCHAR*, int32_t, int32_t,
                                   const ZPX_CWCREATEDATA*, uint32_t);
using TBlockCall = void(ZPX_CALL*)(void*);

TCwCreate gCwCreate = nullptr;
TBlockCall gReset = nullptr;
TBlockCall gSetup = nullptr;
using TSaveBitmap = int32_t(ZPX_CALL*)(ZPX_SAVESYSBMPDATA*);
TSaveBitmap gSaveBitmap = nullptr;
int gBitmapSteps = 0;

int gWatcherSteps = 0;
int gResetSteps = 0;
int gStarts = 0;
int gResets = 0;
int gSetupSteps = 0;
int gSetups = 0;

void Print(const char* key, const char* format, ...) __attribute__((format(printf, 2, 3)));
void Print(const char* key, const char* format, ...) {
  char text[200];
  va_list args;
  va_start(args, format);
  std::vsnprintf(text, sizeof text, format, args);
  va_end(args);
  std::fprintf(stderr, "windowless run: %s: %s\n", key, text);
  std::fflush(stderr);
}

}  // namespace

__attribute__((constructor)) static void WindowlessRunLoaded() {
  const char* const needed[] = {"zpxCWCreateW", "zpxResetSystemState", "zpxExecuteBlockSetup",
                                "zpxSaveSystemBitmapA", nullptr};
  if (!ZpxBindAndReport(0x00010000, false, needed)) return;
  gCwCreate = reinterpret_cast<TCwCreate>(ZpxServiceFunction("zpxCWCreateW"));
  gReset = reinterpret_cast<TBlockCall>(ZpxServiceFunction("zpxResetSystemState"));
  gSetup = reinterpret_cast<TBlockCall>(ZpxServiceFunction("zpxExecuteBlockSetup"));
  gSaveBitmap = reinterpret_cast<TSaveBitmap>(ZpxServiceFunction("zpxSaveSystemBitmapA"));
}

ZPX_MODEL_EXPORT int32_t WlrWatcher(int32_t mode, ZPX_BLOCKDATA*, void*) {
  if (!gCwCreate || mode != ZPX_BFM_MODEL || ++gWatcherSteps != 1) return 0;
  const bool made = gCwCreate(nullptr, nullptr, 2, 1, nullptr, 0) != nullptr;
  Print("watcher", "%s", made ? "made" : "null");
  return 0;
}

ZPX_MODEL_EXPORT int32_t WlrReset(int32_t mode, ZPX_BLOCKDATA*, void*) {
  if (!gReset) return 0;
  if (mode == ZPX_BFM_STARTCALC) Print("start", "%d", ++gStarts);
  if (mode == ZPX_BFM_RESETCALC) Print("reset", "%d", ++gResets);
  if (mode == ZPX_BFM_MODEL && ++gResetSteps == 2) gReset(nullptr);
  return 0;
}

ZPX_MODEL_EXPORT int32_t WlrSetup(int32_t mode, ZPX_BLOCKDATA* data, void*) {
  if (!gSetup) return 0;
  if (mode == ZPX_BFM_SETUP) Print("setup", "%d", ++gSetups);
  if (mode == ZPX_BFM_MODEL && ++gSetupSteps == 2) gSetup(data->Block);
  return 0;
}

ZPX_MODEL_EXPORT int32_t WlrSetupAtLoad(int32_t mode, ZPX_BLOCKDATA* data, void*) {
  if (!gSetup) return 0;
  if (mode == ZPX_BFM_SETUP) Print("setup", "%d", ++gSetups);
  if (mode == ZPX_BFM_AFTERLOAD) gSetup(data->Block);
  return 0;
}

ZPX_MODEL_EXPORT int32_t WlrBitmap(int32_t mode, ZPX_BLOCKDATA* data, void*) {
  if (!gSaveBitmap || mode != ZPX_BFM_MODEL || ++gBitmapSteps != 1) return 0;
  ZPX_SAVESYSBMPDATA record{};
  record.servSize = sizeof record;
  record.Block = data->Parent;
  record.Width = 100;
  record.Height = 80;
  const char* file = std::getenv("WLR_BITMAP");
  record.FileNameA = file ? file : "";
  record.Zoom = 1;
  Print("bitmap", "%d", gSaveBitmap(&record));
  return 0;
}

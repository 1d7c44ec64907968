// A model that, in its first calculation step, asks for window objects as
// a model does that shows its state while it runs, and writes what it saw
// into the file named by ZPX_WINDOW_WORK_REPORT (one "key: value" line
// each):
//   WindowWork (no variables):
//     first step: "step thread: N" (zpxCallerThreadType: 1 on the
//       calculation thread); a block panel made hidden (flags border,
//       inner paint box, hidden) at (100, 250), 137 by 71, and then shown
//       (property 0 := 1); a second panel made shown at (300, 250),
//       141 by 73; a progress bar (range 100, caption "window work")
//       shown (command 1) and moved to 40.
//     later steps go on when the file named by ZPX_WINDOW_WORK_CUE (read
//       at most every 50 ms) holds a line "80": the bar moved to 80 and
//       "bar at 80"; then when it holds a line "close": the bar closed
//       (command 2) and "bar closed: N" with the command's answer; the
//       first panel hidden (property 0 := 0), the second one deleted
//       (zpxDeleteObject), and "panels gone". The one who watches the
//       windows writes the lines once it has seen what came before, so
//       no step outruns a slow look at the screen.
//     a panel's frame closed (operation 1): "panel closed: N" with the
//       thread type of that call.
//     a panel's frame made (mode 29, operation 0): "panel made: N" with
//       the thread type of that call.
//     a paint of a panel's inner box (operation 4): the box filled with
//       magenta (255, 0, 255), the small library icon of a subsystem
//       (standard icon 0x50002) drawn at (4, 4), and "panel painted" once.
//     the end of a run (its stop call): "stopped".

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "model_binding.h"

namespace {

using TPANCreate = void*(ZPX_CALL*)(int32_t, int32_t, int32_t, int32_t, int32_t, uint32_t,
                                   const char*);
using TSetObjectInt = void(ZPX_CALL*)(void*, int32_t, int32_t, int32_t);
using TCommandObject = int32_t(ZPX_CALL*)(void*, int32_t);
using TPBARCreate = void*(ZPX_CALL*)(int32_t, const char*);
using TCallerThreadType = int32_t(ZPX_CALL*)();
using TSetBrushStyle = void(ZPX_CALL*)(uint32_t, int32_t, uint32_t);
using TSetPenStyle = void(ZPX_CALL*)(uint32_t, int32_t, int32_t, uint32_t, int32_t);
using TFillRect = void(ZPX_CALL*)(int32_t, int32_t, int32_t, int32_t);
using TDeleteObject = void(ZPX_CALL*)(void*);
using TDrawStdIcon = void(ZPX_CALL*)(int32_t, int32_t, int32_t);

TPANCreate gPANCreate = nullptr;
TSetObjectInt gSetObjectInt = nullptr;
TCommandObject gCommandObject = nullptr;
TPBARCreate gPBARCreate = nullptr;
TCallerThreadType gCallerThreadType = nullptr;
TSetBrushStyle gSetBrushStyle = nullptr;
TSetPenStyle gSetPenStyle = nullptr;
TFillRect gFillRect = nullptr;
TDeleteObject gDeleteObject = nullptr;
TDrawStdIcon gDrawStdIcon = nullptr;
bool gStepped = false;
void* gBar = nullptr;
bool gBarAt80 = false;
void* gHiddenPanel = nullptr;
void* gShownPanel = nullptr;
std::chrono::steady_clock::time_point gLastCueLook;
bool gPainted = false;

// The panel flags: border, inner paint box, hidden.
constexpr uint32_t kBorder = 1, kInnerPaintBox = 128, kHidden = 32;
// Magenta as a colour reference (0x00BBGGRR).
constexpr uint32_t kMagenta = 0x00FF00FF;
// The standard icon of a subsystem in the main window's small library
// icons (list 5, image 2).
constexpr int32_t kSmallSubsystemIcon = 0x50002;

void Report(const std::string& line) {
  const char* path = std::getenv("ZPX_WINDOW_WORK_REPORT");
  if (!path) return;
  if (std::FILE* file = std::fopen(path, "ab")) {
    std::fprintf(file, "%s\n", line.c_str());
    std::fclose(file);
  }
}

void FirstStep() {
  Report("step thread: " + std::to_string(gCallerThreadType()));
  void* hidden = gPANCreate(0, 100, 250, 137, 71, kBorder | kInnerPaintBox | kHidden, "hidden");
  if (hidden) gSetObjectInt(hidden, 0, 0, 1);
  void* shown = gPANCreate(1, 300, 250, 141, 73, kBorder | kInnerPaintBox, "shown");
  Report(std::string("panels made: ") + (hidden && shown ? "1" : "0"));
  gHiddenPanel = hidden;
  gShownPanel = shown;
  gBar = gPBARCreate(100, "window work");
  if (gBar) {
    Report("bar shown: " + std::to_string(gCommandObject(gBar, 1)));
    gSetObjectInt(gBar, 1, 0, 40);
  }
}

// True when the cue file holds this line.
bool Cued(const char* word) {
  const char* path = std::getenv("ZPX_WINDOW_WORK_CUE");
  if (!path) return false;
  std::FILE* file = std::fopen(path, "rb");
  if (!file) return false;
  char line[64];
  bool found = false;
  while (!found && std::fgets(line, sizeof line, file)) {
    std::string text(line);
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
    found = text == word;
  }
  std::fclose(file);
  return found;
}

// The 80 % comes once the bar's window has been seen painted with the 40 %
// (a change of a window on screen), the close once the 80 % has been seen.
void LaterStep() {
  if (!gBar) return;
  const auto now = std::chrono::steady_clock::now();
  if (now - gLastCueLook < std::chrono::milliseconds(50)) return;
  gLastCueLook = now;
  if (!gBarAt80 && Cued("80")) {
    gSetObjectInt(gBar, 1, 0, 80);
    Report("bar at 80");
    gBarAt80 = true;
    return;
  }
  if (gBarAt80 && Cued("close")) {
    Report("bar closed: " + std::to_string(gCommandObject(gBar, 2)));
    gBar = nullptr;
    if (gHiddenPanel) gSetObjectInt(gHiddenPanel, 0, 0, 0);
    if (gShownPanel) gDeleteObject(gShownPanel);
    Report("panels gone");
  }
}

void PanelCall(const ZPX_PANOPERATION* op) {
  if (!op) return;
  if (op->Operation == 0) Report("panel made: " + std::to_string(gCallerThreadType()));
  if (op->Operation == 1) Report("panel closed: " + std::to_string(gCallerThreadType()));
  if (op->Operation != 4) return;
  gSetPenStyle(0, 0, 1, kMagenta, 0);
  gSetBrushStyle(0, 1, kMagenta);
  gFillRect(0, 0, 2000, 2000);
  gDrawStdIcon(4, 4, kSmallSubsystemIcon);
  if (!gPainted) Report("panel painted");
  gPainted = true;
}

}  // namespace

__attribute__((constructor)) static void WindowWorkLoaded() {
  const char* const needed[] = {"zpxPANCreateA",      "zpxSetObjectInt",   "zpxCommandObject",
                                "zpxPBARCreateA",     "zpxCallerThreadType",
                                "zpxXGSetBrushStyle", "zpxXGSetPenStyle",  "zpxXGFillRect",
                                "zpxDeleteObject",    "zpxXGDrawStdIcon",  nullptr};
  if (!ZpxBindAndReport(0x00010000, false, needed)) return;
  gPANCreate = reinterpret_cast<TPANCreate>(ZpxServiceFunction("zpxPANCreateA"));
  gSetObjectInt = reinterpret_cast<TSetObjectInt>(ZpxServiceFunction("zpxSetObjectInt"));
  gCommandObject = reinterpret_cast<TCommandObject>(ZpxServiceFunction("zpxCommandObject"));
  gPBARCreate = reinterpret_cast<TPBARCreate>(ZpxServiceFunction("zpxPBARCreateA"));
  gCallerThreadType =
      reinterpret_cast<TCallerThreadType>(ZpxServiceFunction("zpxCallerThreadType"));
  gSetBrushStyle = reinterpret_cast<TSetBrushStyle>(ZpxServiceFunction("zpxXGSetBrushStyle"));
  gSetPenStyle = reinterpret_cast<TSetPenStyle>(ZpxServiceFunction("zpxXGSetPenStyle"));
  gFillRect = reinterpret_cast<TFillRect>(ZpxServiceFunction("zpxXGFillRect"));
  gDeleteObject = reinterpret_cast<TDeleteObject>(ZpxServiceFunction("zpxDeleteObject"));
  gDrawStdIcon = reinterpret_cast<TDrawStdIcon>(ZpxServiceFunction("zpxXGDrawStdIcon"));
}

ZPX_MODEL_EXPORT int32_t WindowWork(int32_t mode, ZPX_BLOCKDATA*, void* modeData) {
  if (!gPANCreate) return 0;
  switch (mode) {
    case ZPX_BFM_MODEL:
      if (gStepped) {
        LaterStep();
      } else {
        FirstStep();
        gStepped = true;
      }
      break;
    case ZPX_BFM_STOPCALC:
      Report("stopped");
      break;
    case ZPX_BFM_BLOCKPANEL:
      PanelCall(static_cast<const ZPX_PANOPERATION*>(modeData));
      break;
    default:
      break;
  }
  return 0;
}

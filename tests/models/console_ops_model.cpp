// A model that opens the program's console in its first calculation step,
// writes into it, renames and hides it, closes it in its second step, and
// writes the answers it got into the file named by ZPX_CONSOLE_REPORT (one
// "key: value" line each, a handle as "null" or "window"):
//   ConsoleOps {}:
//     step thread: zpxCallerThreadType() of the step;
//     open: the answer of zpxConsoleWindowOpA(0, SW_SHOWNORMAL, "ZpxConsoleOps");
//     title: the answer of the rename to "ZpxConsoleOpsRenamed" (code 3),
//       and "same window: 1" when it is the open's window;
//     hide: the answer of code 2 with SW_HIDE;
//     wide title: the answer of zpxConsoleWindowOpW(3, 0, "ZpxConsoleOpsWide");
//     close: the answer of code 1 (in the second step), then "done".
//   While the console is open it writes "console-ops stdout line" to standard
//   output and "console-ops stderr line" to standard error, and, with
//   ZPX_CONSOLE_BOX set, asks for a message box with the text
//   "console-ops box".

#include <cstdio>
#include <cstdlib>
#include <string>

#include "model_binding.h"

namespace {

using TConsoleOpA = void*(ZPX_CALL*)(int32_t, int32_t, const char*);
using TConsoleOpW = void*(ZPX_CALL*)(int32_t, int32_t, const ZPX_WCHAR*);
using TThreadType = int32_t(ZPX_CALL*)();
using TMessageBox = int32_t(ZPX_CALL*)(const char*, const char*, int32_t);

TConsoleOpA gConsoleOpA = nullptr;
TConsoleOpW gConsoleOpW = nullptr;
TThreadType gThreadType = nullptr;
TMessageBox gMessageBox = nullptr;
int gSteps = 0;

void Report(const std::string& line) {
  const char* path = std::getenv("ZPX_CONSOLE_REPORT");
  if (!path) return;
  if (std::FILE* file = std::fopen(path, "ab")) {
    std::fprintf(file, "%s\n", line.c_str());
    std::fclose(file);
  }
}

const char* Shown(void* handle) { return handle ? "window" : "null"; }

void ConsoleSteps() {
  Report("step thread: " + std::to_string(gThreadType()));
  void* opened = gConsoleOpA(0, 1, "ZpxConsoleOps");
  Report(std::string("open: ") + Shown(opened));
  std::fputs("console-ops stdout line\n", stdout);
  std::fflush(stdout);
  std::fputs("console-ops stderr line\n", stderr);
  std::fflush(stderr);
  if (std::getenv("ZPX_CONSOLE_BOX")) gMessageBox("console-ops box", "ConsoleOps", 64);
  void* renamed = gConsoleOpA(3, 0, "ZpxConsoleOpsRenamed");
  Report(std::string("title: ") + Shown(renamed));
  Report(std::string("same window: ") + (renamed && renamed == opened ? "1" : "0"));
  void* hidden = gConsoleOpA(2, 0, nullptr);
  Report(std::string("hide: ") + Shown(hidden));
  const ZPX_WCHAR wide[] = {'Z', 'p', 'x', 'C', 'o', 'n', 's', 'o', 'l', 'e', 'O', 'p', 's',
                            'W', 'i', 'd', 'e', 0};
  Report(std::string("wide title: ") + Shown(gConsoleOpW(3, 0, wide)));
}

void CloseConsole() {
  Report(std::string("close: ") + Shown(gConsoleOpA(1, 0, nullptr)));
  Report("done");
}

}  // namespace

__attribute__((constructor)) static void ConsoleOpsLoaded() {
  const char* const needed[] = {"zpxConsoleWindowOpA", "zpxConsoleWindowOpW",
                                "zpxCallerThreadType", "zpxMessageBoxA", nullptr};
  if (!ZpxBindAndReport(0x00010000, false, needed)) return;
  gConsoleOpA = reinterpret_cast<TConsoleOpA>(ZpxServiceFunction("zpxConsoleWindowOpA"));
  gConsoleOpW = reinterpret_cast<TConsoleOpW>(ZpxServiceFunction("zpxConsoleWindowOpW"));
  gThreadType = reinterpret_cast<TThreadType>(ZpxServiceFunction("zpxCallerThreadType"));
  gMessageBox = reinterpret_cast<TMessageBox>(ZpxServiceFunction("zpxMessageBoxA"));
}

ZPX_MODEL_EXPORT int32_t ConsoleOps(int32_t mode, ZPX_BLOCKDATA*, void*) {
  if (mode == ZPX_BFM_MODEL) {
    ++gSteps;
    if (gSteps == 1) ConsoleSteps();
    if (gSteps == 2) CloseConsole();
  }
  return 0;
}

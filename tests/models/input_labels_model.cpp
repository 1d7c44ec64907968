// A model that, once its scheme is loaded, asks for a text three times
// through zpxInputStringA, each dialog captioned "Ввод N" with the same
// edit label "ШШШШШШШШШШ" and an empty field, the field's width 0 (the
// default), 121 and 60 in turn. Each answer is written into the file named
// by ZPX_INPUT_LABELS_REPORT: "answer N: <text>" or "answer N: null".
//   InputLabels {Start, Ready}

#include <cstdio>
#include <cstdlib>
#include <string>

#include "model_binding.h"

namespace {

using TInputString = char*(ZPX_CALL*)(const char*, const char*, const char*, int32_t);
using TFree = void(ZPX_CALL*)(void*);

TInputString gInputString = nullptr;
TFree gFree = nullptr;

void Report(const std::string& line) {
  const char* path = std::getenv("ZPX_INPUT_LABELS_REPORT");
  if (!path) return;
  if (std::FILE* file = std::fopen(path, "ab")) {
    std::fprintf(file, "%s\n", line.c_str());
    std::fclose(file);
  }
}

void AfterLoad() {
  const int32_t widths[] = {0, 121, 60};
  for (int i = 0; i < 3; ++i) {
    const std::string caption = "Ввод " + std::to_string(i + 1);
    char* text = gInputString(caption.c_str(), "ШШШШШШШШШШ", "", widths[i]);
    Report("answer " + std::to_string(i + 1) + ": " + (text ? text : "null"));
    gFree(text);
  }
}

}  // namespace

__attribute__((constructor)) static void InputLabelsLoaded() {
  const char* const needed[] = {"zpxInputStringA", "zpxFree", nullptr};
  if (!ZpxBindAndReport(0x00010000, false, needed)) return;
  gInputString = reinterpret_cast<TInputString>(ZpxServiceFunction("zpxInputStringA"));
  gFree = reinterpret_cast<TFree>(ZpxServiceFunction("zpxFree"));
}

ZPX_MODEL_EXPORT int32_t InputLabels(int32_t mode, ZPX_BLOCKDATA*, void*) {
  if (gInputString && mode == ZPX_BFM_AFTERLOAD) AfterLoad();
  return 0;
}

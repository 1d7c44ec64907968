// A model that asks, while the scheme loads, how the program answers a
// panel description of each record size and which documents it would open,
// and writes what it saw into the file named by ZPX_PANEL_DOCS_REPORT (one
// "key: value" line each, "end" last):
//   PanelDocuments {Start}:
//     makes a hidden panel with the caption "Шкала" (zpxPANCreateA) and
//     describes it (zpxPANGetDescr) into records of each size of
//     ZPX_PANEL_DOCS_SIZES (blank-separated), filled with 0xAB before:
//       "pan <size>: <answer> A=<caption or untouched> W=<caption or
//       untouched> beyond=<untouched or written>", where beyond tells
//       whether a byte past the declared size changed;
//     asks zpxShowHelpFileA in test mode for each file of
//       ZPX_PANEL_DOCS_FILES (blank-separated paths): "doc <name>: <code>".

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <string>

#include "model_binding.h"

namespace {

using TPanCreate = void*(ZPX_CALL*)(int32_t, int32_t, int32_t, int32_t, int32_t, uint32_t,
                                    const char*);
using TPanGetDescr = int32_t(ZPX_CALL*)(void*, ZPX_PANDESCRIPTION*);
using TShowHelpFile = int32_t(ZPX_CALL*)(const char*, const char*, int32_t);

TPanCreate gPanCreate = nullptr;
TPanGetDescr gPanGetDescr = nullptr;
TShowHelpFile gShowHelpFile = nullptr;

void Report(const std::string& line) {
  const char* path = std::getenv("ZPX_PANEL_DOCS_REPORT");
  if (!path) return;
  if (std::FILE* file = std::fopen(path, "ab")) {
    std::fprintf(file, "%s\n", line.c_str());
    std::fclose(file);
  }
}

constexpr unsigned char kFill = 0xAB;
constexpr uint32_t kHiddenFramedPanel = 1 | 4 | 8 | 32 | 64;

std::string CaptionA(const ZPX_PANDESCRIPTION& d, const ZPX_PANDESCRIPTION& before) {
  if (d.CaptionASlot == before.CaptionASlot) return "untouched";
  return d.CaptionA ? d.CaptionA : "null";
}

std::string CaptionW(const ZPX_PANDESCRIPTION& d, const ZPX_PANDESCRIPTION& before) {
  if (d.CaptionWSlot == before.CaptionWSlot) return "untouched";
  if (!d.CaptionW) return "null";
  std::string units;  // the caption's units as hexadecimal numbers
  for (const ZPX_WCHAR* c = d.CaptionW; *c; ++c) {
    char unit[8];
    std::snprintf(unit, sizeof unit, "%s%04x", units.empty() ? "" : ",", unsigned(*c));
    units += unit;
  }
  return units;
}

void DescribePanel(void* panel, int32_t size) {
  // The record the model declares, inside a larger buffer whose bytes
  // past the declared size must stay as they were.
  unsigned char buffer[sizeof(ZPX_PANDESCRIPTION) + 16];
  std::memset(buffer, kFill, sizeof buffer);
  ZPX_PANDESCRIPTION before;
  std::memcpy(&before, buffer, sizeof before);
  auto* d = reinterpret_cast<ZPX_PANDESCRIPTION*>(buffer);
  d->servSize = size;
  const int32_t answer = gPanGetDescr(panel, d);
  bool beyond = false;
  for (size_t i = size_t(size); i < sizeof buffer; ++i) beyond = beyond || buffer[i] != kFill;
  ZPX_PANDESCRIPTION after;
  std::memcpy(&after, buffer, sizeof after);
  Report("pan " + std::to_string(size) + ": " + std::to_string(answer) +
         " A=" + CaptionA(after, before) + " W=" + CaptionW(after, before) +
         " beyond=" + (beyond ? "written" : "untouched"));
}

void AfterLoad() {
  if (const char* sizes = std::getenv("ZPX_PANEL_DOCS_SIZES")) {
    void* panel = gPanCreate(0, 10, 10, 120, 80, kHiddenFramedPanel, "Шкала");
    Report(std::string("pan made: ") + (panel ? "1" : "0"));
    std::istringstream list(sizes);
    for (int32_t size; panel && list >> size;) DescribePanel(panel, size);
  }
  if (const char* files = std::getenv("ZPX_PANEL_DOCS_FILES")) {
    std::istringstream list(files);
    for (std::string path; list >> path;) {
      const size_t slash = path.rfind('/');
      Report("doc " + path.substr(slash == std::string::npos ? 0 : slash + 1) + ": " +
             std::to_string(gShowHelpFile(path.c_str(), "", 1)));
    }
  }
  Report("end");
}

}  // namespace

__attribute__((constructor)) static void PanelDocumentsLoaded() {
  const char* const needed[] = {"zpxPANCreateA", "zpxPANGetDescr", "zpxShowHelpFileA", nullptr};
  if (!ZpxBindAndReport(0x00010000, false, needed)) return;
  gPanCreate = reinterpret_cast<TPanCreate>(ZpxServiceFunction("zpxPANCreateA"));
  gPanGetDescr = reinterpret_cast<TPanGetDescr>(ZpxServiceFunction("zpxPANGetDescr"));
  gShowHelpFile = reinterpret_cast<TShowHelpFile>(ZpxServiceFunction("zpxShowHelpFileA"));
}

ZPX_MODEL_EXPORT int32_t PanelDocuments(int32_t mode, ZPX_BLOCKDATA*, void*) {
  if (!gPanCreate) return 0;
  if (mode == ZPX_BFM_AFTERLOAD) AfterLoad();
  return 0;
}

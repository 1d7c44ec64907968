// A model that asks, while the scheme loads, how the program answers
// descriptions into records of each size and which documents it would
// open, and writes what it saw into the file named by ZPX_RULES_REPORT (one
// "key: value" line each, "end" last):
//   RecordRules {Start}:
//     makes a hidden panel with the caption "Шкала" (zpxPANCreateA) and
//     describes it (zpxPANGetDescr) into records of each size of
//     ZPX_RULES_PAN_SIZES (blank-separated), filled with 0xAB before:
//       "pan <size>: <answer> A=<caption or untouched> W=<caption or
//       untouched> beyond=<untouched or written>", where beyond tells
//       whether a byte past the declared size changed;
//     describes its variable 0 (zpxGetBlockVar) into records of each size
//       of ZPX_RULES_VAR_SIZES: "var <size>: Rank=<value or untouched>";
//     reads its text rectangle (zpxGetBlockTextRectParams) into records of
//       each size of ZPX_RULES_RECT_SIZES: "rect <size>: <answer>
//       Fill=<value or untouched>";
//     describes the root's first connection (zpxGetConnDescription) into
//       records of each size of ZPX_RULES_CONN_SIZES: "conn <size>:
//       <answer> NumLines=<value or untouched>";
//     asks zpxShowHelpFileA in test mode for each file of
//       ZPX_RULES_DOCS (blank-separated paths): "doc <name>: <code>".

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
using TGetBlockVar = void*(ZPX_CALL*)(void*, int32_t, ZPX_VARDESCRIPTION*);
using TGetRootSystem = void*(ZPX_CALL*)(ZPX_BLOCKDESCRIPTION*);
using TGetFirstConn = void*(ZPX_CALL*)(void*, int32_t, ZPX_CONNDESCRIPTION*);
using TGetConnDescription = int32_t(ZPX_CALL*)(void*, ZPX_CONNDESCRIPTION*);
using TGetTextRect = int32_t(ZPX_CALL*)(void*, ZPX_BLOCKTEXTRECTDATA*, ZPX_SERVFONTPARAMS*);

TPanCreate gPanCreate = nullptr;
TPanGetDescr gPanGetDescr = nullptr;
TShowHelpFile gShowHelpFile = nullptr;
TGetBlockVar gGetBlockVar = nullptr;
TGetRootSystem gGetRootSystem = nullptr;
TGetFirstConn gGetFirstConn = nullptr;
TGetConnDescription gGetConnDescription = nullptr;
TGetTextRect gGetTextRect = nullptr;

void Report(const std::string& line) {
  const char* path = std::getenv("ZPX_RULES_REPORT");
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

// A 32-bit field as the record has it, or "untouched".
std::string Field32(int32_t value) {
  return value == int32_t(0xABABABAB) ? std::string("untouched") : std::to_string(value);
}

void DescribeVariable(void* block, int32_t size) {
  ZPX_VARDESCRIPTION d;
  std::memset(&d, kFill, sizeof d);
  d.servSize = size;
  gGetBlockVar(block, 0, &d);
  Report("var " + std::to_string(size) + ": Rank=" + Field32(d.Rank));
}

void DescribeConnection(void* connection, int32_t size) {
  ZPX_CONNDESCRIPTION d;
  std::memset(&d, kFill, sizeof d);
  d.servSize = size;
  const int32_t answer = gGetConnDescription(connection, &d);
  Report("conn " + std::to_string(size) + ": " + std::to_string(answer) +
         " NumLines=" + Field32(d.NumLines));
}

void DescribeTextRect(void* block, int32_t size) {
  ZPX_BLOCKTEXTRECTDATA d;
  std::memset(&d, kFill, sizeof d);
  d.servSize = size;
  const int32_t answer = gGetTextRect(block, &d, nullptr);
  Report("rect " + std::to_string(size) + ": " + std::to_string(answer) +
         " Fill=" + Field32(int32_t(d.Fill)));
}

void EachSize(const char* variable, void (*ask)(void*, int32_t), void* object) {
  const char* sizes = std::getenv(variable);
  if (!sizes || !object) return;
  std::istringstream list(sizes);
  for (int32_t size; list >> size;) ask(object, size);
}

void AfterLoad(ZPX_BLOCKDATA* data) {
  if (const char* sizes = std::getenv("ZPX_RULES_PAN_SIZES")) {
    void* panel = gPanCreate(0, 10, 10, 120, 80, kHiddenFramedPanel, "Шкала");
    Report(std::string("pan made: ") + (panel ? "1" : "0"));
    std::istringstream list(sizes);
    for (int32_t size; panel && list >> size;) DescribePanel(panel, size);
  }
  EachSize("ZPX_RULES_VAR_SIZES", DescribeVariable, data->Block);
  EachSize("ZPX_RULES_RECT_SIZES", DescribeTextRect, data->Block);
  EachSize("ZPX_RULES_CONN_SIZES", DescribeConnection,
           gGetFirstConn(gGetRootSystem(nullptr), 0, nullptr));
  if (const char* files = std::getenv("ZPX_RULES_DOCS")) {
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

__attribute__((constructor)) static void RecordRulesLoaded() {
  const char* const needed[] = {"zpxPANCreateA",       "zpxPANGetDescr", "zpxShowHelpFileA",
                                "zpxGetBlockVar",      "zpxGetRootSystem", "zpxGetFirstConn",
                                "zpxGetConnDescription", "zpxGetBlockTextRectParams", nullptr};
  if (!ZpxBindAndReport(0x00010000, false, needed)) return;
  gPanCreate = reinterpret_cast<TPanCreate>(ZpxServiceFunction("zpxPANCreateA"));
  gPanGetDescr = reinterpret_cast<TPanGetDescr>(ZpxServiceFunction("zpxPANGetDescr"));
  gShowHelpFile = reinterpret_cast<TShowHelpFile>(ZpxServiceFunction("zpxShowHelpFileA"));
  gGetBlockVar = reinterpret_cast<TGetBlockVar>(ZpxServiceFunction("zpxGetBlockVar"));
  gGetRootSystem = reinterpret_cast<TGetRootSystem>(ZpxServiceFunction("zpxGetRootSystem"));
  gGetFirstConn = reinterpret_cast<TGetFirstConn>(ZpxServiceFunction("zpxGetFirstConn"));
  gGetConnDescription =
      reinterpret_cast<TGetConnDescription>(ZpxServiceFunction("zpxGetConnDescription"));
  gGetTextRect = reinterpret_cast<TGetTextRect>(ZpxServiceFunction("zpxGetBlockTextRectParams"));
}

ZPX_MODEL_EXPORT int32_t RecordRules(int32_t mode, ZPX_BLOCKDATA* data, void*) {
  if (!gPanCreate) return 0;
  if (mode == ZPX_BFM_AFTERLOAD) AfterLoad(data);
  return 0;
}

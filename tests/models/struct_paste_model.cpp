// A model that copies and pastes the blocks of its subsystem through the
// service calls, once per program run, after the scheme is loaded:
//   StructPaste:
//     with ZPX_PASTE_COPY_TO: selects every object of its subsystem and
//       writes what zpxCopySelectedToMem gives into that file;
//     with ZPX_PASTE_FROM: pastes the fragment of that file into its
//       subsystem twice (zpxPasteFromMem, two operations) and writes the
//       two answers as "paste: A B" into the file ZPX_PASTE_REPORT.
// The copies a paste brings run the same function; the first call of the
// run is the only one that acts.

#include <cstdio>
#include <cstdlib>
#include <string>

#include "model_binding.h"

namespace {

using TSelectAll = void(ZPX_CALL*)(void*, int32_t, int32_t);
using TCopySelected = void*(ZPX_CALL*)(void*, int32_t*, int32_t);
using TPaste = int32_t(ZPX_CALL*)(void*, const void*, int32_t, int32_t);
using TFree = void(ZPX_CALL*)(void*);

bool gBound = false;
bool gActed = false;

void Report(const std::string& line) {
  const char* path = std::getenv("ZPX_PASTE_REPORT");
  if (!path) return;
  if (std::FILE* file = std::fopen(path, "ab")) {
    std::fprintf(file, "%s\n", line.c_str());
    std::fclose(file);
  }
}

void CopyTo(void* subsystem, const char* path) {
  auto selectAll = reinterpret_cast<TSelectAll>(ZpxServiceFunction("zpxSelectAll"));
  auto copy = reinterpret_cast<TCopySelected>(ZpxServiceFunction("zpxCopySelectedToMem"));
  auto release = reinterpret_cast<TFree>(ZpxServiceFunction("zpxFree"));
  selectAll(subsystem, 1, 0);
  int32_t size = 0;
  void* buffer = copy(subsystem, &size, 0);
  if (buffer && size > 0) {
    if (std::FILE* file = std::fopen(path, "wb")) {
      std::fwrite(buffer, 1, static_cast<size_t>(size), file);
      std::fclose(file);
    }
  }
  release(buffer);
}

void PasteTwice(void* subsystem, const char* path) {
  auto paste = reinterpret_cast<TPaste>(ZpxServiceFunction("zpxPasteFromMem"));
  std::string fragment;
  if (std::FILE* file = std::fopen(path, "rb")) {
    char chunk[4096];
    size_t read = 0;
    while ((read = std::fread(chunk, 1, sizeof chunk, file)) > 0) fragment.append(chunk, read);
    std::fclose(file);
  }
  const auto length = static_cast<int32_t>(fragment.size());
  const int32_t first = paste(subsystem, fragment.data(), length, 0);
  const int32_t second = paste(subsystem, fragment.data(), length, 0);
  Report("paste: " + std::to_string(first) + " " + std::to_string(second));
}

}  // namespace

__attribute__((constructor)) static void StructPasteLoaded() {
  const char* const needed[] = {"zpxSelectAll", "zpxCopySelectedToMem", "zpxPasteFromMem",
                                "zpxFree", nullptr};
  gBound = ZpxBindAndReport(0x00010000, false, needed);
}

ZPX_MODEL_EXPORT int32_t StructPaste(int32_t mode, ZPX_BLOCKDATA* data, void*) {
  if (!gBound || mode != ZPX_BFM_AFTERLOAD || gActed) return 0;
  gActed = true;
  if (const char* to = std::getenv("ZPX_PASTE_COPY_TO")) CopyTo(data->Parent, to);
  if (const char* from = std::getenv("ZPX_PASTE_FROM")) PasteTwice(data->Parent, from);
  return 0;
}

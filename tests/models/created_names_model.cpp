// A model that, after the scheme is loaded and when ZPX_NAMES_REPORT names
// a file, creates blocks beside its own through the creation services under
// names no scheme file can hold (":", "$" and "@" in them), and writes the
// name each one got into that file, one "service: name" line each:
//   CreatedNames {}:
//     zpxCreateBlockA / W: a model block "Bad:Na$me@" / "Wi:d$e@";
//     zpxCreateBlockA: an input block "In$put"; zpxCreateSystemA / W: a
//     subsystem "S:y$s@" / "Sy@s:W".
// A block it could not create is written as "(none)".

#include <cstdio>
#include <cstdlib>
#include <string>

#include "model_binding.h"

namespace {

using TCreateBlockA = void*(ZPX_CALL*)(void*, int32_t, const char*, int32_t, int32_t);
using TCreateBlockW = void*(ZPX_CALL*)(void*, int32_t, const ZPX_WCHAR*, int32_t, int32_t);
using TCreateSystemA = void*(ZPX_CALL*)(void*, const char*, int32_t, int32_t, void*, int32_t);
using TCreateSystemW = void*(ZPX_CALL*)(void*, const ZPX_WCHAR*, int32_t, int32_t, void*, int32_t);
using TDescription = int32_t(ZPX_CALL*)(void*, ZPX_BLOCKDESCRIPTION*);

TCreateBlockA gCreateBlockA = nullptr;
TCreateBlockW gCreateBlockW = nullptr;
TCreateSystemA gCreateSystemA = nullptr;
TCreateSystemW gCreateSystemW = nullptr;
TDescription gDescription = nullptr;

std::string NameOf(void* block) {
  ZPX_BLOCKDESCRIPTION description{};
  description.servSize = sizeof description;
  if (!block || !gDescription(block, &description) || !description.BlockNameA) return "(none)";
  return description.BlockNameA;
}

void CreateAndReport(ZPX_BLOCKDATA* data, const char* path) {
  std::FILE* file = std::fopen(path, "ab");
  if (!file) return;
  auto line = [&](const char* service, void* block) {
    std::fprintf(file, "%s: %s\n", service, NameOf(block).c_str());
  };
  void* parent = data->Parent;
  line("zpxCreateBlockA", gCreateBlockA(parent, 2, "Bad:Na$me@", 200, 20));
  line("zpxCreateBlockW", gCreateBlockW(parent, 2, reinterpret_cast<const ZPX_WCHAR*>(u"Wi:d$e@"),
                                        200, 80));
  line("zpxCreateBlockA input", gCreateBlockA(parent, 4, "In$put", 200, 140));
  line("zpxCreateSystemA", gCreateSystemA(parent, "S:y$s@", 300, 20, nullptr, 0));
  line("zpxCreateSystemW", gCreateSystemW(parent, reinterpret_cast<const ZPX_WCHAR*>(u"Sy@s:W"),
                                          300, 80, nullptr, 0));
  std::fclose(file);
}

}  // namespace

__attribute__((constructor)) static void CreatedNamesLoaded() {
  const char* const needed[] = {"zpxCreateBlockA", "zpxCreateBlockW", "zpxCreateSystemA",
                                "zpxCreateSystemW", "zpxGetBlockDescription", nullptr};
  if (!ZpxBindAndReport(0x00010000, false, needed)) return;
  gCreateBlockA = reinterpret_cast<TCreateBlockA>(ZpxServiceFunction("zpxCreateBlockA"));
  gCreateBlockW = reinterpret_cast<TCreateBlockW>(ZpxServiceFunction("zpxCreateBlockW"));
  gCreateSystemA = reinterpret_cast<TCreateSystemA>(ZpxServiceFunction("zpxCreateSystemA"));
  gCreateSystemW = reinterpret_cast<TCreateSystemW>(ZpxServiceFunction("zpxCreateSystemW"));
  gDescription = reinterpret_cast<TDescription>(ZpxServiceFunction("zpxGetBlockDescription"));
}

ZPX_MODEL_EXPORT int32_t CreatedNames(int32_t mode, ZPX_BLOCKDATA* data, void*) {
  if (!gCreateBlockA) return 0;
  if (mode == ZPX_BFM_AFTERLOAD) {
    if (const char* path = std::getenv("ZPX_NAMES_REPORT")) CreateAndReport(data, path);
  }
  return 0;
}

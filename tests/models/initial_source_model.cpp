// InitialSource {Start, Ready, k, y, n, e, a} (signals one byte each, then
// doubles, packed): asks to start the initial calculation; every step gives
// y = k and sets "Ready". The steps of an initial calculation count in n
// (kept in its data) and leave in e what zpxSystemInEditMode answered then;
// a counts the after-load calls, each adding the number of the temporary
// global record "InitialSource" of type "k" when the program holds one.

#include <cstdlib>

#include "model_binding.h"

namespace {

constexpr int kFirstDouble = 2;

double SourceValue(ZPX_BLOCKDATA* data, int index) {
  double value;
  __builtin_memcpy(&value, static_cast<char*>(data->VarTreeData) + kFirstDouble + 8 * index,
                   sizeof value);
  return value;
}

void SourceSet(ZPX_BLOCKDATA* data, int index, double value) {
  char* values = static_cast<char*>(data->VarTreeData);
  __builtin_memcpy(values + kFirstDouble + 8 * index, &value, sizeof value);
  values[1] = 1;
}

decltype(&zpxSystemInEditMode) editMode = nullptr;
decltype(&zpxReadTempGlobalA) readGlobal = nullptr;

}  // namespace

__attribute__((constructor)) static void InitialSourceLibraryLoaded() {
  static const char* const used[] = {"zpxSystemInEditMode", "zpxReadTempGlobalA", nullptr};
  if (!ZpxBindAndReport(0x00010000, false, used)) return;
  editMode = reinterpret_cast<decltype(&zpxSystemInEditMode)>(ZpxServiceFunction("zpxSystemInEditMode"));
  readGlobal = reinterpret_cast<decltype(&zpxReadTempGlobalA)>(ZpxServiceFunction("zpxReadTempGlobalA"));
}

ZPX_MODEL_EXPORT int32_t InitialSource(int32_t mode, ZPX_BLOCKDATA* data, void* extra) {
  switch (mode) {
    case ZPX_BFM_INIT:
      data->Flags |= 0x2000;
      data->BlockData = std::calloc(1, sizeof(int64_t));
      return data->BlockData ? 0 : 1;
    case ZPX_BFM_CLEANUP:
      std::free(data->BlockData);
      data->BlockData = nullptr;
      return 0;
    case ZPX_BFM_VARCHECK:
      return ZpxTypeIs(extra, "{SSDDDDD}") ? 0 : 2;
    case ZPX_BFM_AFTERLOAD: {
      int32_t kept = 0;
      if (!readGlobal || !readGlobal("InitialSource", "k", &kept, nullptr, nullptr, nullptr))
        kept = 0;
      SourceSet(data, 4, SourceValue(data, 4) + 1 + kept);
      return 0;
    }
    case ZPX_BFM_MODEL: {
      SourceSet(data, 1, SourceValue(data, 0));
      auto* count = static_cast<int64_t*>(data->BlockData);
      if (extra && count) {
        ++*count;
        SourceSet(data, 2, static_cast<double>(*count));
        SourceSet(data, 3, editMode ? editMode() : -1);
      }
      return 0;
    }
    default:
      return 0;
  }
}

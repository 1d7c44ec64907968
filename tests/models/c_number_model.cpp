// A model that keeps a number in the scheme through the C library, as
// model libraries written for other hosts do: it writes the number with
// printf's %g and std::to_string and reads it back with strtod and
// std::stod, and so works only where the process keeps the "C" number
// form.
//   KeptFraction {Start, Ready, n, y}: its data text is
//     "fraction <%.17g> fixed <std::to_string>"; y is the sum of the two
//     numbers read (a fraction of 0.25 shows 0.5), 0 until a text is read.

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>

#include "model_binding.h"

namespace {

constexpr int kKeptFractionFirstDouble = 2;

struct TKeptFraction {
  double Fraction = 0.0;
  double Fixed = 0.0;
};

using TKeptFractionWrite = void(ZPX_CALL*)(const char*, int32_t);
TKeptFractionWrite gKeptFractionWrite = nullptr;

void KeptFractionSet(ZPX_BLOCKDATA* data, int index, double value) {
  char* values = static_cast<char*>(data->VarTreeData);
  __builtin_memcpy(values + kKeptFractionFirstDouble + 8 * index, &value, sizeof value);
  values[1] = 1;
}

// The number after `word` in `text`; 0 when there is none.
double KeptFractionNumber(const char* text, const char* word, bool stod) {
  const char* at = text ? std::strstr(text, word) : nullptr;
  if (!at) return 0.0;
  at += std::strlen(word);
  if (!stod) return std::strtod(at, nullptr);
  try {
    return std::stod(at);
  } catch (...) {
    return 0.0;
  }
}

}  // namespace

__attribute__((constructor)) static void CNumberLibraryLoaded() {
  const char* const needed[] = {"zpxWriteBlockDataTextA", nullptr};
  if (!ZpxBindAndReport(0x00010000, false, needed)) return;
  gKeptFractionWrite = reinterpret_cast<TKeptFractionWrite>(ZpxServiceFunction("zpxWriteBlockDataTextA"));
}

ZPX_MODEL_EXPORT int32_t KeptFraction(int32_t mode, ZPX_BLOCKDATA* data, void* extra) {
  auto* kept = static_cast<TKeptFraction*>(data->BlockData);
  switch (mode) {
    case ZPX_BFM_INIT:
      data->BlockData = new (std::nothrow) TKeptFraction;
      return data->BlockData ? 0 : 1;
    case ZPX_BFM_CLEANUP:
      delete kept;
      data->BlockData = nullptr;
      return 0;
    case ZPX_BFM_LOADTXT:
      if (kept) {
        const char* text = static_cast<const char*>(extra);
        kept->Fraction = KeptFractionNumber(text, "fraction", false);
        kept->Fixed = KeptFractionNumber(text, "fixed", true);
      }
      return 0;
    case ZPX_BFM_SAVETXT:
      if (kept && gKeptFractionWrite) {
        char text[64];
        std::snprintf(text, sizeof text, "fraction %.17g", kept->Fraction);
        gKeptFractionWrite(text, 0);
        gKeptFractionWrite(("fixed " + std::to_string(kept->Fixed)).c_str(), 0);
      }
      return 0;
    case ZPX_BFM_MODEL:
      if (kept) KeptFractionSet(data, 1, kept->Fraction + kept->Fixed);
      return 0;
    default:
      return 0;
  }
}

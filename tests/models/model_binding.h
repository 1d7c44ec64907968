#pragma once
// What every test model does while it is being loaded: bind the service
// functions it uses by name from the program and report its version. A
// model that misses a function declares itself incompatible.

#include <dlfcn.h>

#include "service_api/zpx_model_api.h"

#define ZPX_MODEL_EXPORT extern "C" __attribute__((visibility("default")))

// A service function of the program, or null.
inline void* ZpxServiceFunction(const char* name) {
  void* program = dlopen(nullptr, RTLD_NOW);
  return program ? dlsym(program, name) : nullptr;
}

// Binds the report functions and `extra` (null-terminated list of further
// names); reports `version` (and the debug flag) when all are there, or
// calls zpxIncompatibleDll when one is missing. True when bound.
inline bool ZpxBindAndReport(int32_t version, bool debug, const char* const* extra) {
  auto report = reinterpret_cast<zpxReportVersion_t>(ZpxServiceFunction("zpxReportVersion"));
  auto debugMark =
      reinterpret_cast<zpxThisIsDebugVersion_t>(ZpxServiceFunction("zpxThisIsDebugVersion"));
  auto incompatible =
      reinterpret_cast<zpxIncompatibleDll_t>(ZpxServiceFunction("zpxIncompatibleDll"));
  bool bound = report && debugMark;
  for (const char* const* name = extra; bound && name && *name; ++name) {
    if (!ZpxServiceFunction(*name)) bound = false;
  }
  if (!bound) {
    if (incompatible) incompatible();
    return false;
  }
  report(version, ZPX_SERVICE_VERSION_DATE);
  if (debug) debugMark();
  return true;
}

// Values of the block's variables (doubles, one after the other).
inline double ZpxInput(ZPX_BLOCKDATA* data, int index) {
  double value;
  __builtin_memcpy(&value, static_cast<char*>(data->VarTreeData) + 8 * index, sizeof value);
  return value;
}
inline void ZpxOutput(ZPX_BLOCKDATA* data, int index, double value) {
  __builtin_memcpy(static_cast<char*>(data->VarTreeData) + 8 * index, &value, sizeof value);
}

inline bool ZpxTypeIs(void* modeData, const char* expected) {
  const char* text = static_cast<const char*>(modeData);
  if (!text) return false;
  while (*text && *text == *expected) {
    ++text;
    ++expected;
  }
  return *text == *expected;
}

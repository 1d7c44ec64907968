// A tool module for the tests: every call is handed to the function
// "ToolModuleTestEvent" that the loading test program exports, which
// records it and gives the answer (or throws). Its own static counter shows
// whether the library was loaded afresh.

#include "model_binding.h"

namespace {

using TToolEventFn = int32_t (*)(int32_t module, int32_t mode, ZPX_TOOLMODULEDATA* data,
                                 void* param, int32_t loads);
int32_t gToolModuleLoads = 0;

int32_t ToolModuleForward(int32_t module, int32_t mode, ZPX_TOOLMODULEDATA* data, void* param) {
  if (mode == ZPX_TOOLM_INIT) ++gToolModuleLoads;
  auto event = reinterpret_cast<TToolEventFn>(ZpxServiceFunction("ToolModuleTestEvent"));
  return event ? event(module, mode, data, param, gToolModuleLoads) : 1;
}

}  // namespace

ZPX_MODEL_EXPORT int32_t ToolA(int32_t mode, ZPX_TOOLMODULEDATA* data, void* param) {
  return ToolModuleForward(0, mode, data, param);
}

ZPX_MODEL_EXPORT int32_t ToolB(int32_t mode, ZPX_TOOLMODULEDATA* data, void* param) {
  return ToolModuleForward(1, mode, data, param);
}

__attribute__((constructor)) static void ToolModuleBind() {
  ZpxBindAndReport(0x00010000, false, nullptr);
}

// A compiler module for the program tests of compiling and saving: it
// reports every call mode it gets ("comp names: mode N"), the format and
// data file of its description at INIT, the compile requests and the saves
// of blocks that use its models as lines "comp names: ..." into the file
// named by ZPX_COMP_NAMES_LOG, counts every model valid after its
// preparation (so that only a rebuild that makes them invalid compiles
// them), builds each model into the function Gain of the test library
// beside it (or the library and function that ZPX_COMP_NAMES_TARGET and
// ZPX_COMP_NAMES_FUNCTION name), and asks for the names "Stored" and
// "storedAlt" to be kept when a block is written.
#include <cstdio>
#include <cstdlib>
#include <dlfcn.h>
#include <string>

#include "model_api/zpx_compiler_records.h"
#include "model_binding.h"

namespace {

void Log(const char* format, int a, int b) {
  const char* path = std::getenv("ZPX_COMP_NAMES_LOG");
  if (!path) return;
  if (std::FILE* f = std::fopen(path, "a")) {
    std::fprintf(f, "comp names: ");
    std::fprintf(f, format, a, b);
    std::fprintf(f, "\n");
    std::fclose(f);
  }
}

// The library the models are built into: Gain beside this library (a
// library of its own, which the program may unload while it compiles), or
// the one ZPX_COMP_NAMES_TARGET names there ("ChainLink.dll").
std::string TargetFile() {
  Dl_info info;
  if (!dladdr(reinterpret_cast<void*>(&TargetFile), &info) || !info.dli_fname) return {};
  const std::string own = info.dli_fname;
  const char* target = std::getenv("ZPX_COMP_NAMES_TARGET");
  return own.substr(0, own.find_last_of('/') + 1) + (target && *target ? target : "Gain.dll");
}

// The function the models are built into: Gain, or the one
// ZPX_COMP_NAMES_FUNCTION names.
const char* TargetFunction() {
  const char* function = std::getenv("ZPX_COMP_NAMES_FUNCTION");
  return function && *function ? function : "Gain";
}

void LogText(const char* what, const char* text) {
  const char* path = std::getenv("ZPX_COMP_NAMES_LOG");
  if (!path) return;
  if (std::FILE* f = std::fopen(path, "a")) {
    std::fprintf(f, "comp names: %s \"%s\"\n", what, text ? text : "");
    std::fclose(f);
  }
}

}  // namespace

__attribute__((constructor)) static void Loaded() { ZpxBindAndReport(0x00010000, false, nullptr); }

ZPX_MODEL_EXPORT int32_t CompNamesModule(int32_t mode, ZPX_COMPMODULEDATA* module, void* data) {
  Log("mode %d", mode, 0);
  switch (mode) {
    case ZPX_COMPM_INIT:
      if (module) {
        LogText("format", module->ModelFormatA);
        LogText("data file", module->DataFileA);
      }
      return 0;
    case ZPX_COMPM_PREPARE:
      static_cast<ZPX_COMPPREPAREDATA*>(data)->Model->Valid = 1;
      return 0;
    case ZPX_COMPM_COMPILE: {
      auto* compile = static_cast<ZPX_COMPILEDATA*>(data);
      Log("compile count %d rebuild %d", compile->IMCount, compile->Rebuild);
      auto setFunction = reinterpret_cast<decltype(&zpxcompSetModelFunctionA)>(
          ZpxServiceFunction("zpxcompSetModelFunctionA"));
      for (int i = 0; i < compile->IMCount && setFunction; ++i)
        setFunction(compile->InvalidModels[i]->Model, TargetFile().c_str(), TargetFunction());
      return 0;
    }
    case ZPX_COMPM_SAVEBLOCK: {
      auto* save = static_cast<ZPX_COMPSAVEBLOCKDATA*>(data);
      Log("save block action %d single %d", save->SaveAction, save->SaveSingleBlock);
      auto attachDifferent = reinterpret_cast<decltype(&zpxcompAttachDifferentModelA)>(
          ZpxServiceFunction("zpxcompAttachDifferentModelA"));
      if (attachDifferent) {
        attachDifferent("Stored", "storedAlt");
        save->ChangeName = 1;
      }
      return 0;
    }
    default:
      return 0;
  }
}

// The test compiler module. Every call first goes to the hook the test
// program exports (ZpxTestCompModuleHook), which may answer it; otherwise:
// GETOPTIONS answers 0x20, SETUPISOK 1, PREPARE finds a model valid when its
// library exists, and COMPILE builds each listed model: the model's
// alternative name is its "source" (a number), written into a small model
// library from a template and compiled with g++ (found by PATH, started
// without a shell) in the folder named by ZPX_TEST_COMP_DIR. A built model
// answers call mode 777 with its number.

#include <dlfcn.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "service_api/zpx_model_api.h"

#define TEST_COMP_EXPORT extern "C" __attribute__((visibility("default")))

extern char** environ;

namespace {

using THook = int32_t (*)(const char* function, int32_t mode, ZPX_COMPMODULEDATA* module,
                          void* record, int32_t* handled);

void* ProgramSymbol(const char* name) { return dlsym(RTLD_DEFAULT, name); }

std::string WorkFolder() {
  const char* folder = std::getenv("ZPX_TEST_COMP_DIR");
  return folder && *folder ? folder : "/tmp";
}

std::string LibraryOf(const ZPX_COMPMODELDATA* model) {
  return WorkFolder() + "/" + (model->ModelNameUCA ? model->ModelNameUCA : "MODEL") + ".so";
}

void BindModel(ZPX_COMPMODELDATA* model, const std::string& library) {
  auto set = reinterpret_cast<void (*)(void*, const char*, const char*)>(
      ProgramSymbol("zpxcompSetModelFunctionA"));
  if (set) set(model->Model, library.c_str(), "ModelEntry");
}

bool FileExists(const std::string& path) {
  struct stat info {};
  return stat(path.c_str(), &info) == 0;
}

bool BuildModel(ZPX_COMPMODELDATA* model) {
  const std::string library = LibraryOf(model);
  const std::string source = library.substr(0, library.size() - 3) + ".cpp";
  const long value = std::strtol(model->AltModelNameA ? model->AltModelNameA : "0", nullptr, 10);
  FILE* out = std::fopen(source.c_str(), "w");
  if (!out) return false;
  std::fprintf(out,
               "extern \"C\" __attribute__((visibility(\"default\")))\n"
               "int ModelEntry(int mode, void*, void*) { return mode == 777 ? %ld : 0; }\n",
               value);
  std::fclose(out);
  const std::string temporary = library + ".part";
  std::string args[] = {"g++", "-shared", "-fPIC", "-O0", "-o", temporary, source};
  char* argv[8];
  for (int i = 0; i < 7; ++i) argv[i] = args[i].data();
  argv[7] = nullptr;
  pid_t pid = 0;
  if (posix_spawnp(&pid, "g++", nullptr, nullptr, argv, environ) != 0) return false;
  int status = 0;
  if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
    return false;
  // A new file, never the one a block may still have mapped.
  std::remove(library.c_str());
  if (std::rename(temporary.c_str(), library.c_str()) != 0) return false;
  BindModel(model, library);
  return true;
}

int32_t DefaultAnswer(int32_t mode, void* record) {
  switch (mode) {
    case ZPX_COMPM_GETOPTIONS:
      return ZPX_COMPOPT_BYFORMAT;
    case ZPX_COMPM_SETUPISOK:
      return 1;
    case ZPX_COMPM_PREPARE: {
      auto* data = static_cast<ZPX_COMPPREPAREDATA*>(record);
      const std::string library = LibraryOf(data->Model);
      if (!data->Rebuild && FileExists(library)) {
        data->Model->Valid = 1;
        BindModel(data->Model, library);
      }
      return 0;
    }
    case ZPX_COMPM_COMPILE: {
      auto* data = static_cast<ZPX_COMPILEDATA*>(record);
      for (int32_t i = 0; i < data->IMCount; ++i) BuildModel(data->InvalidModels[i]);
      return 0;
    }
    default:
      return 0;
  }
}

int32_t Dispatch(const char* function, int32_t mode, ZPX_COMPMODULEDATA* module, void* record) {
  if (auto hook = reinterpret_cast<THook>(ProgramSymbol("ZpxTestCompModuleHook"))) {
    int32_t handled = 0;
    const int32_t answer = hook(function, mode, module, record, &handled);
    if (handled) return answer;
  }
  return DefaultAnswer(mode, record);
}

}  // namespace

TEST_COMP_EXPORT int32_t CompModule(int32_t mode, ZPX_COMPMODULEDATA* module, void* record) {
  return Dispatch("CompModule", mode, module, record);
}

TEST_COMP_EXPORT int32_t CompModuleB(int32_t mode, ZPX_COMPMODULEDATA* module, void* record) {
  return Dispatch("CompModuleB", mode, module, record);
}

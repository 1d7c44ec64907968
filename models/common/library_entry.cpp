// The library's load-time entry: runs inside dlopen, so that the version
// report reaches the record the program keeps of the library being loaded.

#include <dlfcn.h>

#include "common_services.h"

namespace {

constexpr int32_t kCommonLibraryVersion = 0x00010000;

void* LookUpProgramService(const char* name, void* program) {
  return program ? dlsym(program, name) : nullptr;
}

__attribute__((constructor)) void CommonLibraryLoaded() {
  void* program = dlopen(nullptr, RTLD_NOW);
  const bool bound = zpxcommon::BindCommonServices(LookUpProgramService, program);
  if (program) dlclose(program);
  if (!bound) {
    if (zpxcommon::Svc.IncompatibleDll) zpxcommon::Svc.IncompatibleDll();
    return;
  }
  zpxcommon::Svc.ReportVersion(kCommonLibraryVersion, ZPX_SERVICE_VERSION_DATE);
}

}  // namespace

// The library's load-time entry: runs inside dlopen, so that the version
// report reaches the record the program keeps of the library being loaded.

#include <dlfcn.h>

#include "service_table.h"

namespace {

void* LookUpProgramService(const char* name, void* program) {
  return program ? dlsym(program, name) : nullptr;
}

__attribute__((constructor)) void StovikLibraryLoaded() {
  void* program = dlopen(nullptr, RTLD_NOW);
  // Nothing may leave a function the loader calls: a binding that fails
  // this way leaves the library declining every model call.
  try {
    stovik::StovikProcessAttach(LookUpProgramService, program, nullptr);
  } catch (...) {
  }
  if (program) dlclose(program);
}

}  // namespace

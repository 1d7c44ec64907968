// The library's load-time entry: runs inside dlopen, so that the version
// report reaches the record the program keeps of the library being loaded.

#include <dlfcn.h>

#include <QString>
#include <cstdlib>

#include "library_state.h"

namespace {

void* LookUpWv3ProgramService(const char* name, void* program) {
  return program ? dlsym(program, name) : nullptr;
}

// The full path of this library's own file.
QString Wv3OwnFilePath() {
  Dl_info info{};
  if (!dladdr(reinterpret_cast<void*>(&LookUpWv3ProgramService), &info) || !info.dli_fname)
    return QString();
  char* real = realpath(info.dli_fname, nullptr);
  const QString path = QString::fromUtf8(real ? real : info.dli_fname);
  std::free(real);
  return path;
}

__attribute__((constructor)) void Wv3LibraryLoaded() {
  void* program = dlopen(nullptr, RTLD_NOW);
  wv3::LibraryProcessAttach(LookUpWv3ProgramService, program, Wv3OwnFilePath(), nullptr);
  if (program) dlclose(program);
}

__attribute__((destructor)) void Wv3LibraryUnloaded() { wv3::LibraryProcessDetach(); }

}  // namespace

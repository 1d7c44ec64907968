// A library whose load-time code crashes when a descriptor named in the
// environment is open in the loading process: a trial load must not keep
// the program's descriptors (and with them its file locks).

#include <fcntl.h>

#include <cstdlib>

#include "model_binding.h"

namespace {
int* volatile gHeldTarget = nullptr;
}  // namespace

__attribute__((constructor)) static void LoadFdCheckLibraryLoaded() {
  const char* held = std::getenv("ZPX_TEST_HELD_FD");
  if (held && fcntl(std::atoi(held), F_GETFD) != -1) *gHeldTarget = 1;
}

ZPX_MODEL_EXPORT int32_t NeverCalled(int32_t, ZPX_BLOCKDATA*, void*) { return 0; }

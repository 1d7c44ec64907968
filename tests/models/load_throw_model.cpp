// A library whose load-time code throws: the program must refuse it and go
// on loading others.

#include <stdexcept>

#include "model_binding.h"

namespace {

struct TLoadThrowOnStart {
  TLoadThrowOnStart() { throw std::runtime_error("load-time failure"); }
};

}  // namespace

// The exception leaves the library's static initialisation.
__attribute__((constructor)) static void LoadThrowLibraryLoaded() {
  static TLoadThrowOnStart start;
}

ZPX_MODEL_EXPORT int32_t NeverCalled(int32_t, ZPX_BLOCKDATA*, void*) { return 0; }

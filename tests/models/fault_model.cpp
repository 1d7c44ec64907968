// Models that fail: by a C++ exception in their model step, in their
// initialisation or in their variable check, or by a memory fault in their
// model step (only a gate that catches faults may call that one).

#include <stdexcept>

#include "model_binding.h"

__attribute__((constructor)) static void FaultLibraryLoaded() {
  ZpxBindAndReport(0x00010000, false, nullptr);
}

ZPX_MODEL_EXPORT int32_t FaultThrow(int32_t mode, ZPX_BLOCKDATA*, void*) {
  if (mode == ZPX_BFM_MODEL) throw std::runtime_error("model step failed");
  return 0;
}

ZPX_MODEL_EXPORT int32_t FaultInit(int32_t mode, ZPX_BLOCKDATA*, void*) {
  if (mode == ZPX_BFM_INIT) throw std::runtime_error("initialisation failed");
  return 0;
}

ZPX_MODEL_EXPORT int32_t FaultCheck(int32_t mode, ZPX_BLOCKDATA*, void*) {
  if (mode == ZPX_BFM_VARCHECK) throw std::runtime_error("variable check failed");
  return 0;
}

ZPX_MODEL_EXPORT int32_t FaultSegv(int32_t mode, ZPX_BLOCKDATA* data, void*) {
  if (mode == ZPX_BFM_MODEL) {
    volatile int* nowhere = nullptr;
    *nowhere = static_cast<int>(data->Width);
  }
  return 0;
}

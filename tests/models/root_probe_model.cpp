// A model that asks the program for the open scheme, as a model library
// walks the scheme it belongs to:
//   RootProbe {Start, Ready}: when it is about to be deleted by hand, notes
//     whether zpxGetRootSystem names the scheme the block is in (a root that
//     holds a block of the probe's own name).

#include "model_binding.h"

namespace {

using TRootProbeGetRoot = void*(ZPX_CALL*)(ZPX_BLOCKDESCRIPTION*);
using TRootProbeGetChild = void*(ZPX_CALL*)(void*, const char*, ZPX_BLOCKDESCRIPTION*);
TRootProbeGetRoot gRootProbeGetRoot = nullptr;
TRootProbeGetChild gRootProbeGetChild = nullptr;

// -1 not asked yet, 0 no root or another scheme's, 1 the probe's own root.
int32_t gRootProbeAtDelete = -1;

int32_t RootProbeSees(ZPX_BLOCKDATA* data) {
  void* root = gRootProbeGetRoot(nullptr);
  if (!root || !data || !data->BlockNameA) return 0;
  return gRootProbeGetChild(root, data->BlockNameA, nullptr) ? 1 : 0;
}

}  // namespace

__attribute__((constructor)) static void RootProbeLibraryLoaded() {
  const char* const needed[] = {"zpxGetRootSystem", "zpxGetChildBlockByNameA", nullptr};
  if (!ZpxBindAndReport(0x00010000, false, needed)) return;
  gRootProbeGetRoot = reinterpret_cast<TRootProbeGetRoot>(ZpxServiceFunction("zpxGetRootSystem"));
  gRootProbeGetChild =
      reinterpret_cast<TRootProbeGetChild>(ZpxServiceFunction("zpxGetChildBlockByNameA"));
}

ZPX_MODEL_EXPORT int32_t RootProbe(int32_t mode, ZPX_BLOCKDATA* data, void*) {
  if (!gRootProbeGetRoot) return 0;
  if (mode == ZPX_BFM_MANUALDELETE) gRootProbeAtDelete = RootProbeSees(data);
  return 0;
}

// What the probe saw, for a test that processes the scheme in its own
// process; the next scheme starts from "not asked".
ZPX_MODEL_EXPORT int32_t RootProbeAtDelete() { return gRootProbeAtDelete; }
ZPX_MODEL_EXPORT void RootProbeForget() { gRootProbeAtDelete = -1; }

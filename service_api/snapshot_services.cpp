// Service functions over saved block states: numbered slots of snapshots
// and the flat state buffer of one block.

#include <cstdlib>
#include <cstring>
#include <vector>

#include "execution/snapshot_store.h"
#include "scheme/block.h"
#include "scheme/block_state.h"
#include "service_api/model_text_results.h"
#include "service_api/program_value_host.h"
#include "service_api/service_handles.h"
#include "service_api/zpx_model_api.h"

extern "C" {

// A refused handle gives -1, while any nonzero `nested` counts as true.
int32_t zpxSaveSystemState(void* block, int32_t slot, int32_t nested, ZPX_SNAPSHOTFILTER filter) {
  TBlock* target = ServiceBlock(block);
  if (!target) return -1;
  return SaveSystemState(target, slot, nested != 0, filter);
}

int32_t zpxLoadSystemState(int32_t slot, ZPX_SNAPSHOTFILTER filter) {
  if (!LoadSystemState(slot, filter)) return 0;
  TProgramValueHost* host = ProgramValueHost();
  // Reached only after a successful load: a failed one returns earlier and leaves the
  // never-started mark as it was.
  if (host->NeverStarted()) host->ClearNeverStarted();
  return 1;
}

void zpxDeleteSystemState(int32_t slot) { DeleteSystemState(slot); }

void* zpxBlockStateToBuffer(void* block, int32_t* size) {
  // Zeroed before any check, so each early return pairs its null pointer with size 0.
  if (size) *size = 0;
  TBlock* target = ServiceBlock(block);
  if (!target) return nullptr;
  const std::vector<uint8_t> bytes = BlockStateToBuffer(target);
  if (bytes.empty()) return nullptr;
  // The vector dies with this call, so the model gets a separate copy; its size is reported only
  // once that allocation has succeeded.
  void* out = AllocModelBytes(bytes.data(), bytes.size());
  if (!out) return nullptr;
  if (size) *size = static_cast<int32_t>(bytes.size());
  return out;
}

int32_t zpxBlockStateFromBuffer(void* block, const void* buffer, int32_t size) {
  TBlock* target = ServiceBlock(block);
  if (!target) return 0;
  // Zero covers both a refused handle and a buffer the block did not take.
  return BlockStateFromBuffer(target, buffer, size) ? 1 : 0;
}

}  // extern "C"

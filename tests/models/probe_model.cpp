// Probe: logs every call into the record its block's Tag points at and
// answers the initialisation and the variable check as the record says.

#include <cstring>

#include "model_binding.h"
#include "probe_record.h"

__attribute__((constructor)) static void ProbeLibraryLoaded() {
  ZpxBindAndReport(0x00010000, false, nullptr);
}

ZPX_MODEL_EXPORT int32_t Probe(int32_t mode, ZPX_BLOCKDATA* data, void* modeData) {
  auto* record = static_cast<TProbeRecord*>(data->Tag);
  if (!record) return 0;
  if (record->Count < 64) record->Modes[record->Count] = mode;
  ++record->Count;
  if (mode == ZPX_BFM_INIT) return record->InitAnswer;
  if (mode == ZPX_BFM_VARCHECK) {
    std::strncpy(record->CheckText, static_cast<const char*>(modeData), 63);
    return record->CheckAnswer;
  }
  return 0;
}

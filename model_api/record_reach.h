#pragma once
// The program's C++ conveniences over the model records: how far a record a
// library declared reaches, and the model function under the program's
// name. Model libraries never include this header.

#include <cstddef>
#include <cstdint>

#include "model_api/zpx_block_records.h"
#include "model_api/zpx_service_records.h"

using ZpxModelFn = ZPX_MODELFUNC;

// Whether a record of `servSize` bytes holds the `size` bytes at `offset`.
inline bool ServStructHasField(int32_t servSize, size_t offset, size_t size) {
  return servSize >= 0 && static_cast<size_t>(servSize) >= offset + size;
}

// Whether a record of the declared size `servSize` holds the 8-byte slot at
// `fieldOffset`.
inline bool ServRecordHolds(int32_t servSize, size_t fieldOffset) {
  return ServStructHasField(servSize, fieldOffset, 8);
}

// Whether a global parameter record reaches its `Exists` field; records that
// do not are neither read nor written.
inline bool SgpRecordUsable(const ZPX_SGPDATA* record) {
  return record != nullptr &&
         ServStructHasField(record->servSize, offsetof(ZPX_SGPDATA, Exists), sizeof(int32_t));
}

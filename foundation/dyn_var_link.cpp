#include "foundation/dyn_var_link.h"

#include <cstring>

namespace {
// Byte offsets of the slots cleared, fixed by the service interface.
constexpr size_t kDataSlot = 0;
constexpr size_t kProviderSlot = 40;  // Provider, UID and Var follow each other
constexpr size_t kSlotSize = 8;
}  // namespace

void InitDynVarLink(ZPX_DYNVARLINK* link) {
  if (!link) return;
  auto* bytes = reinterpret_cast<unsigned char*>(link);
  std::memset(bytes + kDataSlot, 0, kSlotSize);
  std::memset(bytes + kProviderSlot, 0, 3 * kSlotSize);
}

void ClearDynVarHandle(int32_t& handle) { handle = 0; }

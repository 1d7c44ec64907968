#pragma once
// What the library's small blocks share: reaching a block variable by its
// number, and a block-variable structure check by its signature's start.

#include <cstdint>

#include "service_api/zpx_model_api.h"

namespace wv3 {

// The address of variable `index` of `block` when it holds at least `size`
// bytes; null otherwise.
void* SmallBlockVar(void* block, int32_t index, int32_t size);
template <typename T>
T SmallBlockValue(void* block, int32_t index, T fallback = T{}) {
  void* p = SmallBlockVar(block, index, static_cast<int32_t>(sizeof(T)));
  return p ? *static_cast<const T*>(p) : fallback;
}
template <typename T>
void SetSmallBlockValue(void* block, int32_t index, T value) {
  if (void* p = SmallBlockVar(block, index, static_cast<int32_t>(sizeof(T))))
    *static_cast<T*>(p) = value;
}

// The answer of the structure check: 0 when the signature (mode data)
// begins with `prefix`, else 2.
int32_t StructureCheckAnswer(const void* signature, const char* prefix);

}  // namespace wv3

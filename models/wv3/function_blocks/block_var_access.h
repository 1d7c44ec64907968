#pragma once
// The bytes of one block variable, checked against the size the block's
// structure gives it, so that a block whose variables are not (yet) the
// ones its model declares is never written out of place.

#include <cstdint>

namespace wv3 {

// The variable's bytes when it exists with exactly `size` bytes; else null.
char* BlockVarBytes(void* block, int32_t index, int32_t size);

}  // namespace wv3

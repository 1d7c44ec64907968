#pragma once
// The pool model blocks are made from (TDllBlock's own operator new): whole
// cache lines per block, blocks side by side in the order they are made.

#include <cstddef>
#include <cstdint>

// A block starts on a cache line; the fields a model step reads lie on the
// two lines from its Options on.
inline constexpr size_t kModelBlockAlignment = 64;

// Model blocks living in the pool (0 in builds that leave them to the heap).
int64_t LiveModelBlocksInPool();

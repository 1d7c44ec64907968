#pragma once
// What a writer puts into a memory stream, as bytes: the text writers'
// output compared line by line in the tests.

#include <gtest/gtest.h>

#include <string>

#include "foundation/local_mem_io.h"

namespace stream_test {

// Runs `write` on a fresh memory stream and gives everything it wrote.
template <typename TWrite>
std::string Written(TWrite write) {
  TLocalMemIO io;
  io.Create(0, 0);
  EXPECT_TRUE(write(&io));
  return std::string(io.Buffer() ? io.Buffer() : "", size_t(io.GetPosition()));
}

}  // namespace stream_test

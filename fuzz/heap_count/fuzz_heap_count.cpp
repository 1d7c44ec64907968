// The heap count the other targets bound their readers' memory with: a
// block allocated between two readings must show as growth of at least
// its size, and freeing it must give that back, in the plain build (the C
// library's count) and under AddressSanitizer (its allocator's). A count
// that stays 0 would let every memory bound pass unchecked.
//
// Input: four bytes, the block's size (2 KiB to 4 MiB, so that both blocks
// of the heap and those the allocator maps on their own are seen; smaller
// ones may come from or go to the C library's thread cache, which its count
// takes for memory in use).
//
// The target sets up no application: with one thread nothing else
// allocates between the readings.

#include <cstring>
#include <memory>

#include "fuzz_support.h"

namespace {

// Keeps the block out of the optimiser's reach: an allocation that is
// never seen outside may be left out altogether.
char* volatile g_fuzzHeapKept = nullptr;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) { return 0; }

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  TFuzzInput input(data, size);
  const size_t bytes = input.Word() % (4u << 20) + 2048;
  const size_t before = FuzzHeapInUse();
  char* block = new char[bytes];
  std::memset(block, 0x5A, bytes);
  g_fuzzHeapKept = block;
  const size_t during = FuzzHeapInUse();
  FUZZ_CHECK(during >= before + bytes);
  delete[] g_fuzzHeapKept;
  g_fuzzHeapKept = nullptr;
  const size_t after = FuzzHeapInUse();
  FUZZ_CHECK(after + bytes <= during);
  return 0;
}

// Service probe: binds the given service functions by name from the program
// that loaded it, as a model library does, and uses a few of them through
// the pointers it found.

#include <cstring>

#include "model_binding.h"

// How many of `names` (null-terminated list) the program does not export;
// the first missing name is copied to `missing` (64 bytes).
ZPX_MODEL_EXPORT int32_t ServiceProbeMissing(const char* const* names, char* missing) {
  int32_t count = 0;
  for (; *names; ++names) {
    if (ZpxServiceFunction(*names)) continue;
    if (count == 0 && missing) std::strncpy(missing, *names, 63);
    ++count;
  }
  return count;
}

// The version, the joined text of "ab" and "cd" built and freed with the
// program's allocator (written to `out`, 16 bytes) through bound pointers.
ZPX_MODEL_EXPORT int32_t ServiceProbeUse(char* out) {
  auto version = reinterpret_cast<zpxServiceVersion_t>(ZpxServiceFunction("zpxServiceVersion"));
  auto cat = reinterpret_cast<char* (*)(const char*, const char*, int32_t)>(
      ZpxServiceFunction("zpxDynStrCatA"));
  auto release = reinterpret_cast<void (*)(void*)>(ZpxServiceFunction("zpxFree"));
  if (!version || !cat || !release) return 0;
  char* joined = cat("ab", "cd", 1);
  if (joined) std::strncpy(out, joined, 15);
  release(joined);
  return version();
}

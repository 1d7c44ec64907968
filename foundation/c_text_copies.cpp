#include "foundation/c_text_copies.h"

#include <cstdlib>
#include <cstring>

char* AllocCTextCopy(const char* text, bool nullIfEmpty) {
  if (!text) text = "";
  if (nullIfEmpty && !*text) return nullptr;
  const size_t size = std::strlen(text) + 1;
  char* copy = static_cast<char*>(std::malloc(size));
  if (copy) std::memcpy(copy, text, size);
  return copy;
}

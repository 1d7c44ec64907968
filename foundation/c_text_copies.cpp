/*
 * Allocates small C texts with std::malloc; each function returns a block the caller must free, or
 * null when the allocation fails.
 */
#include "foundation/c_text_copies.h"

#include <cstdlib>
#include <cstring>

char* AllocCTextCopy(const char* text, bool nullIfEmpty) {
  if (!text) text = "";
  if (!*text) return nullIfEmpty ? nullptr : NewEmptyCText();
  // Counts the terminating 0, so memcpy brings it along.
  const size_t size = std::strlen(text) + 1;
  char* copy = static_cast<char*>(std::malloc(size));
  if (copy) std::memcpy(copy, text, size);
  return copy;
}

char* NewEmptyCText() {
  char* text = static_cast<char*>(std::malloc(1));
  if (text) *text = 0;
  return text;
}

char16_t* NewEmptyWideCText() {
  char16_t* text = static_cast<char16_t*>(std::malloc(sizeof(char16_t)));
  if (text) *text = 0;
  return text;
}

/*
 * Keeps a private copy of a text in memory from the service table, with null standing for an empty
 * text.
 */
#include "wv3_string.h"

#include <cstring>

#include "service_table.h"

namespace wv3 {

Wv3_String::~Wv3_String() { Assign(nullptr); }

// `text` must not point into the current value, which is freed first.
void Wv3_String::Assign(const char* text) {
  if (Value && Svc.zpxFree) Svc.zpxFree(Value);
  Value = nullptr;
  if (!text || !*text) return;
  const int32_t length = Svc.zpxStrLenA(text);
  auto* copy = static_cast<char*>(Svc.zpxAllocate(length + 1));
  if (!copy) return;
  std::memcpy(copy, text, static_cast<size_t>(length) + 1);
  Value = copy;
}

bool Wv3_String::IsBlank() const {
  if (!Value) return true;
  for (const char* p = Value; *p; ++p)
    if (*p != ' ' && *p != '\t' && *p != '\r' && *p != '\n') return false;
  return true;
}

}  // namespace wv3

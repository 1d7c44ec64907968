/*
 * Walks a text with the program's word reader, advancing one shared position. After each key its
 * value has to be read, or the value comes back as the next key.
 */
#include "function_blocks/state_words.h"

#include <cstdlib>

#include "number_texts.h"
#include "service_table.h"

namespace wv3 {

bool TStateWordReader::Next(std::string* key) {
  for (;;) {
    char kind = 0;
    const char* word = Svc.zpxGetTextWordA(Text_, &Position_, &kind, 1);
    if (!word || kind == 0) return false;
    if (kind == '\n') continue;
    *key = word;
    return true;
  }
}

std::string TStateWordReader::Text() {
  char kind = 0;
  const int32_t before = Position_;
  const char* word = Svc.zpxGetTextWordA(Text_, &Position_, &kind, 0);
  if (!word || kind == 0) return std::string();
  if (kind == '\n') {
    // A key without its value: the line end stays for the next key.
    Position_ = before;
    return std::string();
  }
  return word;
}

// Reads a leading decimal number: "12x" gives 12, and an empty or non-numeric value gives 0.
int32_t TStateWordReader::Integer() {
  const std::string text = Text();
  return static_cast<int32_t>(std::strtol(text.c_str(), nullptr, 10));
}

double TStateWordReader::Double() { return ParseDoubleUtf8(Text()); }

}  // namespace wv3

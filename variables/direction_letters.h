#pragma once
// Direction letters of variables: 'I' input shown in the connection menu, 'i'
// input not shown, 'O' output shown, 'o' output not shown; 0 (or any other
// value) an internal variable. The case of the letter is the menu mark.

#include <cstdint>

#include "foundation/ascii_case.h"

inline bool IsInputLetter(uint8_t letter) { return letter == 'I' || letter == 'i'; }
inline bool IsOutputLetter(uint8_t letter) { return letter == 'O' || letter == 'o'; }
inline bool IsInternalLetter(uint8_t letter) {
  return !IsInputLetter(letter) && !IsOutputLetter(letter);
}
// The menu mark is on.
inline bool IsUpperDirLetter(uint8_t letter) { return letter == 'I' || letter == 'O'; }

// The direction without the menu mark: 'i', 'o' or 0.
inline uint8_t PlainDirLetter(uint8_t letter) {
  if (IsInputLetter(letter)) return 'i';
  if (IsOutputLetter(letter)) return 'o';
  return 0;
}

// Sets the menu mark; other values stay as they are.
inline uint8_t ToUpperLetter(uint8_t letter) {
  return static_cast<uint8_t>(AsciiUpper(static_cast<char>(letter)));
}
// Clears the menu mark; other values stay as they are.
inline uint8_t ToLowerLetter(uint8_t letter) {
  return static_cast<uint8_t>(AsciiLower(static_cast<char>(letter)));
}

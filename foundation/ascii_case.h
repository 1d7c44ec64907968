#pragma once
// ASCII-only case folding for keywords and names held as 8-bit text: other
// bytes (UTF-8 sequences, legacy code pages) pass unchanged.

#include <string>

inline char AsciiLower(char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; }

inline std::string AsciiLower(std::string text) {
  for (char& c : text) c = AsciiLower(c);
  return text;
}

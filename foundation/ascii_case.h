#pragma once
// ASCII-only case folding for keywords and names held as 8-bit text: other
// bytes (UTF-8 sequences, legacy code pages) pass unchanged, whatever the
// locale.

#include <string>
#include <string_view>

inline char AsciiLower(char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; }
inline char AsciiUpper(char c) { return (c >= 'a' && c <= 'z') ? char(c - 'a' + 'A') : c; }

inline std::string AsciiLower(std::string text) {
  for (char& c : text) c = AsciiLower(c);
  return text;
}
inline std::string AsciiLower(std::string_view text) { return AsciiLower(std::string(text)); }
inline std::string AsciiLower(const char* text) { return AsciiLower(std::string(text)); }

inline std::string AsciiUpper(std::string text) {
  for (char& c : text) c = AsciiUpper(c);
  return text;
}
inline std::string AsciiUpper(std::string_view text) { return AsciiUpper(std::string(text)); }
inline std::string AsciiUpper(const char* text) { return AsciiUpper(std::string(text)); }

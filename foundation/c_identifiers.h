#pragma once
// C identifiers for variable names that model libraries and generated source
// use: the test, and two ways of turning any name into one.

#include <cstdint>
#include <string>

// True for one or more ASCII letters, digits and '_', not starting with a
// digit, of at most `maxLength` bytes (no limit when maxLength < 1).
bool IsCIdentifier(const char* text, int32_t maxLength = 0);

// The name when it is an identifier (*changed false); otherwise "Var1" for an
// empty name, else the name with "_" in front when it starts with a digit,
// Cyrillic letters replaced by one Latin letter each ("Блок 1" gives
// "Blok_1"), and every other byte that is no letter, digit or '_' replaced by
// '_' (one per byte of a multi-byte character).
std::string MakeCIdentifier(const char* name, bool* changed = nullptr);

// As MakeCIdentifier, but Cyrillic letters are transliterated ("Щука" gives
// "Schuka", "ЩУКА" "SCHUKA") and every run of characters that are '_' or
// have no letter or digit form becomes one '_'.
std::string MakeCIdentifierTranslit(const char* name, bool* changed = nullptr);

// True when every byte of the text is `c`, and for an empty text; a null text
// only when c is 0.
bool IsAllChar(const char* text, char c);

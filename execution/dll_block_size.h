#pragma once
// The width and height of a block its model draws, as the size dialog reads
// them from its two fields.

#include <QString>

#include <cstdint>

// A decimal integer the way a C string-to-integer conversion reads it:
// leading blanks and one sign are taken, reading stops at the first
// character that is not a digit, and a text without leading digits gives 0.
// Values beyond the 32-bit range are held at its ends.
int32_t ReadBlockSizeText(const QString& text);

// The two values the dialog edits, owned by its caller.
struct TDllBlockSize {
  int32_t* Width = nullptr;
  int32_t* Height = nullptr;
  // OK: both fields are read into the values.
  void Store(const QString& widthText, const QString& heightText) const;
};

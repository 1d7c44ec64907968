#pragma once
// Font sizes as the program stores them: a height in the classic sense
// (negative: the character height in pixels; positive: the cell height) or a
// size in points, converted with the screen's logical resolution.

#include <cstdint>

class QFont;

// The primary screen's logical pixels per inch (vertical); 96 without one.
int32_t ScreenPixelsPerInch();
// -round(points × pixels per inch / 72).
int32_t FontHeightFromPoints(int32_t points);
// The size in points of a height: -round(height × 72 / pixels per inch).
int32_t FontPointsFromHeight(int32_t height);
// The font's height: minus its pixel size (a size in points is converted).
int32_t FontHeightOf(const QFont& font);
// Negative: that many pixels of character height; positive: a cell height,
// fitted with the font's metrics; 0 leaves the font's size alone.
void SetFontHeight(QFont& font, int32_t height);

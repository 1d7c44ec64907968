#pragma once
// Colours are stored as 32-bit COLORREF values: red in the low byte, then
// green and blue; the high byte is not a colour.

#include <QColor>

#include <cstdint>

inline QColor ColorRefToQColor(uint32_t color) {
  return QColor(int(color & 0xFF), int((color >> 8) & 0xFF), int((color >> 16) & 0xFF));
}

inline uint32_t QColorToColorRef(const QColor& color) {
  const QRgb rgb = color.rgb();
  return uint32_t(qRed(rgb)) | uint32_t(qGreen(rgb)) << 8 | uint32_t(qBlue(rgb)) << 16;
}

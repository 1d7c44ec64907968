#pragma once
// Stored colours are 32-bit COLORREF values (red in the low byte). A value
// whose top byte is 0xFF names a system colour by the index in its low byte
// (5 window, 8 window text, 12 application workspace, 15 button face, 16
// button shadow, 20 button highlight, ...); drawing resolves it through the
// application palette, files keep the raw value.

#include <QColor>

#include <cstdint>

inline bool IsSystemColorRef(uint32_t color) { return (color & 0xFF000000u) == 0xFF000000u; }

// The colour to draw: a system colour from the current palette (the
// default palette without an application), any other value from its three
// low bytes.
QColor ResolveColorRef(uint32_t color);

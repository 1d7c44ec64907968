#pragma once
// The program's own cursors, registered under the numbers the windows use:
// 5 the eyedropper, 6 the cross, 7 the magnifier.

#include <QCursor>

#include <cstdint>

inline constexpr int32_t kEyedropperCursor = 5;
inline constexpr int32_t kCrossCursor = 6;
inline constexpr int32_t kMagnifierCursor = 7;

// Registers the three cursors (again: replaces them). The first of the
// calls below registers them when nothing did before.
void LoadCustomCursors();
// The registered cursor of that number; the arrow for any other.
QCursor CustomCursor(int32_t number);
bool HasCustomCursor(int32_t number);

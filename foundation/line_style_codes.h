#pragma once
// Line-style codes shared by connections, pictures and frames: 0 solid,
// 1 dashed, 2 dotted, 3 dash-dot, 4 dash-dot-dot, 5 no line; they equal the
// pen style numbers (solid, dash, dot, dash-dot, dash-dot-dot, none).
//
// Connection line-style codes (0 solid, 1 dashed, 2 dotted, 3 dash-dot,
// 4 dash-dot-dot, 5 no line, 6) and their service-interface constants: the
// same numbers, every unknown value meaning 5.

#include <cstdint>

int32_t ConnLineStyleToApi(uint8_t style);
uint8_t ApiToConnLineStyle(uint32_t constant);

// Codes 0..4 give the same pen style, anything else 5 (no line).
int32_t LineStyleToPenStyle(int32_t code);
// Codes 0..4 give the same; anything else 5 when no line is allowed, else 0.
int32_t LineStyleToPenStyleEx(int32_t code, bool noLineAllowed);

#pragma once
// Connection line-style codes (0 solid, 1 dashed, 2 dotted, 3 dash-dot,
// 4 dash-dot-dot, 5 no line, 6) and their service-interface constants: the
// same numbers, every unknown value meaning 5.

#include <cstdint>

int32_t ConnLineStyleToApi(uint8_t style);
uint8_t ApiToConnLineStyle(uint32_t constant);

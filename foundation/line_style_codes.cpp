/*
 * Maps line-style codes between their numberings, sending unknown values to a fixed fallback.
 */
#include "foundation/line_style_codes.h"

namespace {
// 5 needs no entry, because the callers' fallback is 5 itself.
constexpr bool KnownStyle(uint32_t v) { return v <= 4 || v == 6; }
}  // namespace

int32_t ConnLineStyleToApi(uint8_t style) { return KnownStyle(style) ? style : 5; }

uint8_t ApiToConnLineStyle(uint32_t constant) {
  return KnownStyle(constant) ? static_cast<uint8_t>(constant) : 5;
}

int32_t LineStyleToPenStyle(int32_t code) { return code >= 0 && code <= 4 ? code : 5; }

int32_t LineStyleToPenStyleEx(int32_t code, bool noLineAllowed) {
  if (code >= 0 && code <= 4) return code;
  // Code 6 lands here too: 5 or solid 0.
  return noLineAllowed ? 5 : 0;
}

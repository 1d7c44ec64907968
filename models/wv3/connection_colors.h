#pragma once
// Colouring of the connections that carry an extended parameter value:
// the colour is kept as the connection's alternative appearance.

#include <cstdint>

namespace wv3 {

// For every connection (not bus) of `subsystem` whose integer extended
// parameter `paramId` exists and equals `value`: `on` switches on an
// alternative appearance that is its own with `color` as line colour, off
// switches the alternative appearance off. Other connections stay as they
// are.
void ColorConnectionsByParam(void* subsystem, int32_t paramId, int32_t value, uint32_t color,
                             bool on);
// Every connection of `subsystem` (the root subsystem when null) back to
// its normal appearance.
void ResetConnectionColors(void* subsystem);

}  // namespace wv3

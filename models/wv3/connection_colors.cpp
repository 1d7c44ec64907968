/*
 * Recolours the connections of a subsystem by giving each an alternative appearance and switching
 * it on, so the normal appearance stays available to go back to. Both functions walk connections
 * with the same first/next calls and hold no state of their own.
 */
#include "connection_colors.h"

#include "service_table.h"

namespace wv3 {

namespace {
constexpr int32_t kConnectionsOnly = 16;
constexpr int32_t kStoreAltAppearance = 0, kUseAltAppearance = 4, kNormalAppearance = 6;
}  // namespace

void ColorConnectionsByParam(void* subsystem, int32_t paramId, int32_t value, uint32_t color,
                             bool on) {
  for (void* c = Svc.zpxGetFirstConn(subsystem, kConnectionsOnly, nullptr); c;
       c = Svc.zpxGetNextConn(c, kConnectionsOnly, nullptr)) {
    int32_t present = 0;
    if (!Svc.zpxGetConnExtParamByIdExA(c, paramId, &present, nullptr, nullptr, nullptr) ||
        present != value)
      continue;
    if (!on) {
      Svc.zpxAltConnAppearanceOp(c, kNormalAppearance, 0, nullptr);
      continue;
    }
    // The current appearance is read first, so the stored alternative differs from it in line
    // colour only; the index returned by the store call selects it in the next call.
    ZPX_CONNAPPEARANCE appearance{};
    appearance.servSize = sizeof appearance;
    Svc.zpxGetConnAppearance(c, &appearance);
    appearance.LineColor = color;
    const int32_t index = Svc.zpxAltConnAppearanceOp(c, kStoreAltAppearance, 0, &appearance);
    Svc.zpxAltConnAppearanceOp(c, kUseAltAppearance, index, nullptr);
  }
}

void ResetConnectionColors(void* subsystem) {
  if (!subsystem) subsystem = Svc.zpxGetRootSystem(nullptr);
  if (!subsystem) return;
  for (void* c = Svc.zpxGetFirstConn(subsystem, kConnectionsOnly, nullptr); c;
       c = Svc.zpxGetNextConn(c, kConnectionsOnly, nullptr))
    Svc.zpxAltConnAppearanceOp(c, kNormalAppearance, 0, nullptr);
}

}  // namespace wv3

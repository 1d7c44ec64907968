// Criterion: the value a maximiser's scheme computes for a point, over the
// variables {Start, Ready, Go (signals), P (double array), a, b, Crit
// (doubles), CritReady (signal), Done (signal), Ends (double)}:
//   Crit = -(P[0] - a)^2 - (P[1] - b)^2   (a second term only when P has two
//          elements; an empty P gives the missing value -1.5e308),
// computed in every step in which Go arrives, with CritReady set in that
// step and cleared in the others. With b missing (-1.5e308) the block
// never answers: a scheme whose criterion does not come. Every step in
// which Done arrives counts one in Ends and stops the calculation.

#include <cstring>

#include "model_binding.h"

namespace {

constexpr double kMissing = -1.5e308;
enum { vStart, vReady, vGo, vP, vA, vB, vCrit, vCritReady, vDone, vEnds };

decltype(&zpxGetVarArrayAccessData) gAccess = nullptr;
decltype(&zpxGetBlockVarOffset) gOffset = nullptr;
decltype(&zpxStopCalc) gStop = nullptr;

char* Var(ZPX_BLOCKDATA* data, int index) {
  return static_cast<char*>(data->VarTreeData) + gOffset(data->Block, index, nullptr);
}
double Double(ZPX_BLOCKDATA* data, int index) {
  double value;
  std::memcpy(&value, Var(data, index), sizeof value);
  return value;
}

}  // namespace

__attribute__((constructor)) static void CriterionLibraryLoaded() {
  static const char* const names[] = {"zpxGetVarArrayAccessData", "zpxGetBlockVarOffset",
                                      "zpxStopCalc", nullptr};
  if (!ZpxBindAndReport(0x00010000, false, names)) return;
  gAccess = reinterpret_cast<decltype(gAccess)>(ZpxServiceFunction(names[0]));
  gOffset = reinterpret_cast<decltype(gOffset)>(ZpxServiceFunction(names[1]));
  gStop = reinterpret_cast<decltype(gStop)>(ZpxServiceFunction(names[2]));
}

ZPX_MODEL_EXPORT int32_t Criterion(int32_t mode, ZPX_BLOCKDATA* data, void* modeData) {
  switch (mode) {
    case ZPX_BFM_VARCHECK:
      return ZpxTypeIs(modeData, "{SSSMDDDDSSD}") ? 0 : 2;
    case ZPX_BFM_MODEL: {
      *Var(data, vCritReady) = 0;
      if (*Var(data, vDone)) {
        *Var(data, vDone) = 0;
        const double ends = Double(data, vEnds) + 1;
        std::memcpy(Var(data, vEnds), &ends, sizeof ends);
        gStop();
      }
      if (!*Var(data, vGo) || Double(data, vB) == kMissing) return 0;
      ZPX_ARRAYACCESSDATA array{};
      double crit = kMissing;
      if (gAccess(Var(data, vP), &array) && array.ItemSize == 8 && array.Data &&
          array.Rows * array.Cols > 0) {
        const auto* p = static_cast<const double*>(array.Data);
        const double d0 = p[0] - Double(data, vA);
        crit = -d0 * d0;
        if (array.Rows * array.Cols > 1) {
          const double d1 = p[1] - Double(data, vB);
          crit -= d1 * d1;
        }
      }
      std::memcpy(Var(data, vCrit), &crit, sizeof crit);
      *Var(data, vCritReady) = 1;
      *Var(data, vReady) = 1;
      return 0;
    }
    default:
      return 0;
  }
}

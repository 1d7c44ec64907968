// TConnWatcherHelper: the properties models read and set through the
// generic object accessors, and the copy of its parameters.

#include <cmath>
#include <cstddef>
#include <cstdlib>

#include "execution/conn_watchers.h"
#include "foundation/number_texts.h"
#include "variables/huge_double.h"

namespace {

// The ids models pass to the accessors. The two extra ids can only be written: they append to a
// list, and reading them gives 0.
enum : int32_t {
  kCwPropChanged = 0,
  kCwPropRelDelta = 1,
  kCwPropAbsDelta = 2,
  kCwPropTicks = 3,
  kCwPropMinDeltaRel = 4,
  kCwPropExtraIndex = 5,
  kCwPropExtraName = 6,
};

// Tolerances are off while negative; the huge value stores as off.
double CwStoredTolerance(double value) { return IsHugeDouble(value) ? -1.0 : value; }

// Toward zero, kept inside the 32-bit range (NaN gives 0).
int32_t CwTruncated(double value) {
  // NaN fails both range tests below, and casting it or an out-of-range value to an integer is
  // undefined, so these cases are settled before the cast.
  if (std::isnan(value)) return 0;
  if (value >= 2147483647.0) return 2147483647;
  if (value <= -2147483648.0) return int32_t(-2147483647 - 1);
  return static_cast<int32_t>(value);
}

// Reads leading decimal digits and drops the rest: "12ms" gives 12, "-3.7" gives -3, and null or
// text without a number gives 0. The limits matter where long has 64 bits.
int32_t CwDecimal(const char* text) {
  if (!text) return 0;
  const long value = std::strtol(text, nullptr, 10);
  if (value > 2147483647L) return 2147483647;
  if (value < -2147483647L - 1) return int32_t(-2147483647 - 1);
  return static_cast<int32_t>(value);
}

}  // namespace

// Tolerances lose their fraction here, so 0.25 reads as 0; GetDouble gives the stored value. A
// huge tolerance reads as -1, which means off.
int32_t TConnWatcherHelper::GetInt(int32_t id) const {
  switch (id) {
    case kCwPropChanged: return Changed;
    case kCwPropRelDelta: return IsHugeDouble(Params.RelDelta) ? -1 : CwTruncated(Params.RelDelta);
    case kCwPropAbsDelta: return IsHugeDouble(Params.AbsDelta) ? -1 : CwTruncated(Params.AbsDelta);
    case kCwPropTicks: return Params.Ticks;
    case kCwPropMinDeltaRel:
      return IsHugeDouble(Params.MinDeltaRel) ? -1 : CwTruncated(Params.MinDeltaRel);
    default: return 0;
  }
}

double TConnWatcherHelper::GetDouble(int32_t id) const {
  switch (id) {
    case kCwPropChanged: return Changed;
    case kCwPropRelDelta: return Params.RelDelta;
    case kCwPropAbsDelta: return Params.AbsDelta;
    case kCwPropTicks: return Params.Ticks;
    case kCwPropMinDeltaRel: return Params.MinDeltaRel;
    default: return 0.0;
  }
}

void TConnWatcherHelper::SetInt(int32_t id, int32_t value) {
  if (id == kCwPropTicks) {
    Params.Ticks = value;
  } else if (id == kCwPropExtraIndex) {
    ExtraIndices.push_back(value);
  } else if (id != kCwPropExtraName) {
    // The remaining ids share SetDouble's handling. Writing the changed property marks the watcher
    // changed whatever the value, even 0, since the value counts as the size of the difference.
    SetDouble(id, value);
  }
}

void TConnWatcherHelper::SetDouble(int32_t id, double value) {
  switch (id) {
    case kCwPropChanged: MarkChanged(value); break;
    case kCwPropRelDelta: Params.RelDelta = CwStoredTolerance(value); break;
    case kCwPropAbsDelta: Params.AbsDelta = CwStoredTolerance(value); break;
    case kCwPropTicks: Params.Ticks = CwTruncated(value); break;
    case kCwPropMinDeltaRel: Params.MinDeltaRel = CwStoredTolerance(value); break;
    case kCwPropExtraIndex: ExtraIndices.push_back(CwTruncated(value)); break;
    default: break;
  }
}

void TConnWatcherHelper::SetStr(int32_t id, const char* text) {
  // A leading '?' stands for an unknown value: as a change it becomes a difference of huge size,
  // as a tolerance it switches that tolerance off.
  const bool unknown = text && text[0] == '?';
  switch (id) {
    case kCwPropChanged: MarkChanged(unknown ? HugeDouble : TextToDouble(text)); break;
    case kCwPropRelDelta:
    case kCwPropAbsDelta:
    case kCwPropMinDeltaRel: SetDouble(id, unknown ? -1.0 : TextToDouble(text)); break;
    case kCwPropTicks: Params.Ticks = CwDecimal(text); break;
    case kCwPropExtraIndex: ExtraIndices.push_back(CwDecimal(text)); break;
    case kCwPropExtraName:
      if (text) ExtraNames.emplace_back(text);
      break;
    default: break;
  }
}

// Returns false and leaves the record untouched when it is too short, or when the watcher has lost
// its block.
bool TConnWatcherHelper::GetParameters(ZPX_CWCREATEDATA* record) const {
  if (!record || record->servSize < offsetof(ZPX_CWCREATEDATA, CheckBadProcess) || !Block ||
      Deleted)
    return false;
  record->Ticks = Params.Ticks;
  record->RelDelta = Params.RelDelta;
  record->MinDeltaRel = Params.MinDeltaRel;
  record->AbsDelta = Params.AbsDelta;
  // The caller's servSize decides how much is written. A record that ends right after
  // CheckBadProcess gets just the four base values.
  if (record->servSize >= offsetof(ZPX_CWCREATEDATA, MinBadProcessTicks) + 4) {
    record->CheckBadProcess = Params.CheckBadProcess;
    record->MinBadProcessTicks = Params.MinBadProcessTicks;
  }
  return true;
}

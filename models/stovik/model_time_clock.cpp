/*
 * Keeps a running time in a block and shares it through a dynamic variable. The guarded export
 * passes each mode to ModelTimeClockCall, which creates the clock on init, stores it in the
 * block's data and deletes it on cleanup. In between, a model call runs Tick, which adds the step
 * and publishes the sum, and a reset sets the time to 0. The time is held in the object, the
 * block's output and the dynamic variable, and these have to be kept equal.
 */
#include "model_call_guard.h"
#include "model_time_clock.h"

#include <cmath>
#include <cstring>

#include "service_table.h"
#include "str.h"
#include "value_area.h"

namespace stovik {

const char* const kClockSignature = "{SSDD";

namespace {
constexpr int32_t kClockReady = 1, kClockStep = 2, kClockTime = 10;
}  // namespace

TModelTimeClock::TModelTimeClock(ZPX_BLOCKDATA* block) : Block(block) {
  TimeLink = reinterpret_cast<ZPX_DYNVARLINK*>(
      Svc.zpxCreateAndSubscribeDVA(1, "DynTime", "D", 0, "0"));
}

TModelTimeClock::~TModelTimeClock() {
  if (TimeLink) Svc.zpxDeleteDVByLink(TimeLink);
}

void TModelTimeClock::Publish() {
  AreaSet<double>(Block->VarTreeData, kClockTime, Time);
  AreaSetFlag(Block->VarTreeData, kClockReady, true);
  // Without the dynamic variable, the block's own output and ready flag are still set.
  if (!TimeLink || !TimeLink->Data) return;
  std::memcpy(TimeLink->Data, &Time, sizeof Time);
  // Subscribers are told last, so they read the new time and not the previous one.
  Svc.zpxNotifyDynVarSubscribers(TimeLink);
}

void TModelTimeClock::Tick() {
  const double step = AreaGet<double>(Block->VarTreeData, kClockStep);
  // A step that would not move the time on leaves it where it is; a NaN
  // step is compared quietly, as the invalid-operation exception is a fault
  // in a model's call.
  if (!std::isgreater(step, 0.0)) return;
  // The sum is published after the step is added: from 0 with a step of 0.5, the first time
  // announced is 0.5.
  Time += step;
  Publish();
}

void TModelTimeClock::Reset() {
  Time = 0;
  AreaSet<double>(Block->VarTreeData, kClockTime, Time);
  // Unlike Publish, a reset writes the 0 without notifying subscribers and leaves the ready flag
  // as it is.
  if (TimeLink && TimeLink->Data) std::memcpy(TimeLink->Data, &Time, sizeof Time);
}

}  // namespace stovik

using stovik::TModelTimeClock;

namespace {

int32_t ModelTimeClockCall(int32_t mode, ZPX_BLOCKDATA* data, void* extra) {
  if (!stovik::ModelCallsAllowed() || !data) return 0;
  auto* clock = static_cast<TModelTimeClock*>(data->BlockData);
  switch (mode) {
    case ZPX_BFM_INIT:
      // A repeated init keeps the existing clock and its time.
      if (!clock) data->BlockData = new TModelTimeClock(data);
      return 0;
    case ZPX_BFM_CLEANUP:
      delete clock;
      data->BlockData = nullptr;
      return 0;
    case ZPX_BFM_VARCHECK: {
      const char* own = stovik::kClockSignature;
      // Only the beginning is compared, so a longer signature that starts with the clock's own is
      // accepted with 0; anything else gives 2.
      return stovik::StrStartsWith(static_cast<const char*>(extra), own,
                                   static_cast<int>(std::strlen(own)))
                 ? 0
                 : 2;
    }
    case ZPX_BFM_MODEL:
      if (clock) clock->Tick();
      return 0;
    case ZPX_BFM_RESETCALC:
      if (clock) clock->Reset();
      return 0;
    default: return 0;
  }
}

}  // namespace

int32_t ModelTimeClock(int32_t mode, ZPX_BLOCKDATA* data, void* extra) {
  return stovik::GuardedModelCall<ModelTimeClockCall>(mode, data, extra);
}

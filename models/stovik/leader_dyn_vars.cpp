/*
 * Holds the links to the leader's dynamic variables and replaces one only when its name, type or
 * owner changes. Recreate passes the names from the settings to the slots; each slot owns one
 * link, through which its matrix is read, resized and announced. Destroy drops the slots and ends
 * the time and content subscriptions once, whether it is called directly or by the destructor.
 */
#include "leader_dyn_vars.h"

#include <cstring>

#include "chain_settings.h"
#include "service_table.h"
#include "var_tables.h"

namespace stovik {

void TDynVarSlot::Set(const char* name, const char* defaultName, const char* type) {
  bool named = true;
  if (!name || !*name) {
    name = defaultName;
    named = false;
  }
  if (!name || !*name) {
    Drop();
    return;
  }
  // Keeping the link means that applying the same settings again does not delete the variable and
  // its matrix.
  if (Link && Named == named && SameOptText(Link->VarNameA, name) &&
      SameOptText(Link->VarTypeA, type))
    return;
  Drop();
  Named = named;
  Link = reinterpret_cast<ZPX_DYNVARLINK*>(
      Svc.zpxCreateAndSubscribeDVA(named ? 1 : 0, name, type, 0, nullptr));
}

void TDynVarSlot::Drop() {
  if (Link) Svc.zpxDeleteDVByLink(Link);
  Link = nullptr;
}

double* TDynVarSlot::Matrix(int32_t* rows, int32_t* cols) const {
  return VarArrayDims(Link ? Link->Data : nullptr, rows, cols);
}

double* TDynVarSlot::Resize(int32_t rows, int32_t cols) {
  if (!Link || !Link->Data) return nullptr;
  int32_t r = 0, c = 0;
  double* data = VarArrayDims(Link->Data, &r, &c);
  if (data && r == rows && c == cols) return data;
  if (Svc.zpxResizeVarArray(Link->Data, rows, cols, 0, nullptr) == 0) return nullptr;
  // The address is fetched again, since the one read before the resize may no longer be valid.
  return VarArrayDims(Link->Data, nullptr, nullptr);
}

void TDynVarSlot::Notify() const {
  if (Link) Svc.zpxNotifyDynVarSubscribers(Link);
}

TLeaderDynVars::TLeaderDynVars() {
  TimeLink = reinterpret_cast<ZPX_DYNVARLINK*>(Svc.zpxSubscribeToDynamicVarA(1, "DynTime", "D", 1));
  Svc.zpxSubscribeToContentChange(0);
}

void TLeaderDynVars::Recreate(const TGlobalData* settings) {
  if (!settings) {
    for (TDynVarSlot* slot : {&A, &P, &TP, &Calc, &RingBuffers}) slot->Drop();
    return;
  }
  A.Set(settings->IntensityName.Text(), "A", "MD");
  P.Set(settings->PName.Text(), "P", "MD");
  TP.Set(settings->TPName.Text(), "TP", "MD");
  Calc.Set(settings->CalcName.Text(), "Calc", "MD");
  // Passed as a name and not as a default, so Named is true, as for a name from the settings.
  RingBuffers.Set("RingBuffers", nullptr, "MD");
}

void TLeaderDynVars::Destroy() {
  if (Destroyed) return;
  // Set before the work, so a second call returns at once.
  Destroyed = true;
  Recreate(nullptr);
  if (TimeLink) Svc.zpxUnsubscribeFromDynamicVar(TimeLink);
  TimeLink = nullptr;
  Svc.zpxUnsubscribeFromContentChange();
}

double TLeaderDynVars::Time() const {
  double t = 0;
  if (HasTime()) std::memcpy(&t, TimeLink->Data, sizeof t);
  return t;
}

}  // namespace stovik

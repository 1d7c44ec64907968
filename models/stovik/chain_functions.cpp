/*
 * Registers by name the functions that the blocks call on each other, and reads and writes the
 * arcs of the graph. RegisterChainFunctions has to run first, because ArcEnds asks blocks through
 * ChainFn.IsPosition and the intensity functions use ChainFn.ValueParam.
 */
#include "chain_functions.h"

#include <cmath>
#include <cstring>

#include "chain_mmmn.h"
#include "control_block.h"
#include "num_int_state.h"
#include "service_table.h"

namespace stovik {

TChainFunctionIds ChainFn;

void RegisterChainFunctions() {
  // IsBlock stands for the whole set: once it has an id, nothing is registered again.
  if (ChainFn.IsBlock != 0) return;
  struct TChainFunctionName {
    int32_t* Id;
    const char* Name;
  };
  // Some of these ids live outside ChainFn. The loop below skips an entry that already has a
  // value, so an id set elsewhere is kept.
  const TChainFunctionName names[] = {
      {&ApplyNumIntSetupFunctionId, "QEL.Vekta.Stovik.ApplyNumIntSetup"},
      {&GetNumIntSetupFunctionId, "QEL.Vekta.Stovik.GetNumIntSetup"},
      {&ChainFn.BecomeLeader, "QEL.Vekta.Stovik.BecomeLeader"},
      {&ChainFn.IsBlock, "QEL.Vekta.Stovik.IsBlock"},
      {&IsControlBlockFunctionId, "QEL.Vekta.Stovik.IsControlBlock"},
      {&ChainFn.DynamicNamesChange, "QEL.Vekta.Stovik.DynamicNamesChange"},
      {&ChainFn.GetCalcData, "QEL.Vekta.Stovik.GetCalcData"},
      {&ChainFn.IsPosition, "QEL.Vekta.Stovik.IsPosition"},
      {&ChainFn.GetParams, "QEL.Vekta.Stovik.Position.GetParams"},
      {&ChainFn.SetPosNumber, "QEL.Vekta.Stovik.Position.SetPosNumber"},
      {&ChainFn.SetCurrentValue, "QEL.Vekta.Stovik.Position.SetCurrentValue"},
      {&ChainFn.GlobalDataChanged, "QEL.Vekta.Stovik.Position.GlobalDataChanged"},
      {&ChainFn.GetShape, "QEL.Vekta.Stovik.Position.GetShape"},
      {&ChainFn.CalcDataUpdate, "QEL.Vekta.Stovik.CalcDataUpdate"},
      {&ControlValueChangedFunctionId, "Common.ControlValueChanged"},
  };
  for (const TChainFunctionName& entry : names)
    if (*entry.Id == 0) *entry.Id = Svc.zpxRegisterFunctionA(entry.Name);
  ChainFn.ValueParam = Svc.zpxRegisterConnExtParamNameA("Value");
}

bool ArcEnds(void* connection, void** source, void** target) {
  *source = *target = nullptr;
  ZPX_CONNDESCRIPTION description;
  std::memset(&description, 0, sizeof description);
  description.servSize = sizeof description;
  if (!connection || !Svc.zpxGetConnDescription(connection, &description) ||
      !description.Active)
    return false;
  // Held in locals until all points have passed, so a failed check leaves both outputs null. An
  // arc with one loose end still succeeds, with null on that side, which is why BuildGraph tests
  // the target as well.
  void *from = nullptr, *to = nullptr;
  int32_t blockPoints = 0;
  for (int32_t i = 0; i < description.NumPoints; ++i) {
    ZPX_POINTDESCRIPTION point{};
    point.servSize = sizeof point;
    if (!Svc.zpxGetPointDescription(connection, i, &point) || point.PointType != 2) continue;
    if (point.VarType != 'H' ||
        Svc.zpxCallBlockFunction(point.Block, ChainFn.IsPosition, nullptr) == 0)
      return false;
    if (point.Source) {
      from = point.Block;
    } else {
      to = point.Block;
    }
    if (++blockPoints > 2) return false;
  }
  if (blockPoints == 0) return false;
  *source = from;
  *target = to;
  return true;
}

double ArcIntensity(void* connection) {
  int32_t intValue = 0, flags = 0;
  double doubleValue = 0;
  const char* text = nullptr;
  // The returned letter tells which output holds the value; any letter not listed counts as no
  // intensity.
  switch (Svc.zpxGetConnExtParamByIdExA(connection, ChainFn.ValueParam, &intValue, &doubleValue,
                                        &text, &flags)) {
    case 'D': return std::isnan(doubleValue) ? 0 : doubleValue;
    case 'I': return intValue;
    case 'A': {
      double value = 0;
      Svc.zpxAtoDA(text, &value);
      return std::isnan(value) ? 0 : value;
    }
    default: return 0;
  }
}

void SetArcIntensity(void* connection, double x) {
  // An intensity that is no number is none, as on an arc never given one.
  if (std::isnan(x) || x < 1e-12) {
    // Negative values end up here too: -3 is stored as 0.
    Svc.zpxSetConnExtParamByIdExA(connection, ChainFn.ValueParam, 'D', 0, 0.0, nullptr, 2);
    Svc.zpxSetConnTextA(connection, 5, "0", 0, 0, 0, 0);
    return;
  }
  Svc.zpxSetConnExtParamByIdExA(connection, ChainFn.ValueParam, 'D', 0, x, nullptr, 0);
  // The string from zpxDtoAA belongs to this function and is freed only after the connection's
  // text has been set from it.
  char* text = Svc.zpxDtoAA(x, -1, nullptr);
  Svc.zpxSetConnTextA(connection, 5, text ? text : "0", 0, 1, 0, 0);
  Svc.zpxFree(text);
}

}  // namespace stovik

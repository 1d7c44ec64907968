#pragma once
// The functions a state graph's blocks call on each other through the
// program, registered by name once per library load, and the extended
// parameter "Value" of the arcs that carries an arc's intensity.

#include <cstdint>

namespace stovik {

struct TChainFunctionIds {
  int32_t BecomeLeader = 0, IsBlock = 0, DynamicNamesChange = 0, GetCalcData = 0,
          IsPosition = 0, GetParams = 0, SetPosNumber = 0, SetCurrentValue = 0,
          GlobalDataChanged = 0, GetShape = 0, CalcDataUpdate = 0;
  // Id of the connection parameter "Value".
  int32_t ValueParam = 0;
};

// All ids 0 until RegisterChainFunctions ran.
extern TChainFunctionIds ChainFn;

// Registers every name once; later calls do nothing.
void RegisterChainFunctions();

// The arc a connection forms between two position blocks: the blocks at
// its source and target ends, both null when it is no arc (inactive, a
// point on something other than an H variable or a position, more than
// two block ends, or no block end at all).
bool ArcEnds(void* connection, void** source, void** target);
// The intensity stored on an arc, 0 when it has none or it is no number.
double ArcIntensity(void* connection);
// Stores `x` on the arc and shows it as the connection's text (below
// 1e-12 or no number: 0, stored untranslated, with the text "0" hidden).
void SetArcIntensity(void* connection, double x);

}  // namespace stovik

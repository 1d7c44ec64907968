#pragma once
// One user variable of a block: a named value (or matrix, array, table,
// program) with limits, step and end, each of which may come from a block
// input, the companion named by the variable's name and the part's suffix.

#include <QString>
#include <cstdint>
#include <string>

namespace wv3 {

// The parts of a variable: the value, then its companions "_0", "_min",
// "_max", "_step" and "_end".
enum : int32_t { kPartValue, kPartZero, kPartMin, kPartMax, kPartStep, kPartEnd, kPartCount };
// The suffix of a part ("" for the value itself, "" outside 0..5).
const char* VarPartSuffix(int32_t part);

struct TWv3UserVar {
  std::string Name;
  char Type = 'V';  // V value, M matrix, A array, 1 F(x), 2 F(x,y), P program
  std::string Value = "0";
  std::string Min = "0";
  std::string Max = "100";
  std::string Step = "10";
  std::string End = "1";
  bool ValueFromInput = false;
  bool MinFromInput = false;
  bool MaxFromInput = false;
  bool StepFromInput = false;
  bool EndFromInput = false;
  char ValueKind = 'D';  // for 'V': D number, B logical, 3 three-state logical
  bool InUse = false;
  bool KeepOnNewFunction = false;
  bool DeclareMarkedPartsOnly = false;
  int32_t Order = -1;
  int32_t NameId = -1;
  std::string SourceName;
};

// Same type letter and, for 'V', the same value kind.
bool SameVarType(char type, char kind, char otherType, char otherKind);

// The translated name of the variable's type ("?" for an unknown letter).
QString VarTypeName(const TWv3UserVar& var);
// Loads the translated type names once (while a translation is active).
void LoadVarTypeNames();
// Back to the default names, loaded again on next use (tests).
void ResetVarTypeNames();

}  // namespace wv3

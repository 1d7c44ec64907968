#pragma once
// The program's value copies between variables of different kinds: a copy
// converts the source into the destination's kind, a watched copy first
// offers both values (element by element for matrices and structures) to
// the end's compare object, and an ordering compares the second value
// converted into the first one's kind.

#include "variables/value_transfer_services.h"

class TConvertingValueTransfer : public TVarValueTransfer {
 public:
  void CopyValueFrom(TVar* dst, void* cell, void* srcCell, TVar* srcVar) override;
  // True when the compare object found every pair equal; without one the
  // values count as different.
  bool CompareValueFrom(TVar* dst, void* cell, void* srcCell, TDoubleCompare* comparer,
                        TVar* srcVar) override;
  void OrderValues(TVar* aVar, void* a, void* b, bool& greater, bool& less, TVar* bVar) override;
};

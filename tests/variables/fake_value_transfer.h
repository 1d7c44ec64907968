#pragma once
// The engine's data copy, as far as numbers need it, for the tests: values
// cross kinds through their value texts and are ordered as doubles; a
// comparison answers Equal. Every call is counted. The tests install it
// themselves.

#include "variables/value_transfer_services.h"
#include "variables/var.h"

class TFakeValueTransfer : public TVarValueTransfer {
 public:
  void CopyValueFrom(TVar* dst, void* cell, void* srcCell, TVar* srcVar) override {
    ++copies;
    dst->ParseValue(cell, srcVar->FormatValue(srcCell, false));
  }
  bool CompareValueFrom(TVar*, void*, void*, TDoubleCompare*, TVar*) override {
    ++compares;
    return Equal;
  }
  void OrderValues(TVar* aVar, void* a, void* b, bool& greater, bool& less, TVar* bVar) override {
    ++orders;
    greater = aVar->ValueAsDouble(a) > bVar->ValueAsDouble(b);
    less = aVar->ValueAsDouble(a) < bVar->ValueAsDouble(b);
  }

  bool Equal = true;
  int copies = 0, compares = 0, orders = 0;
};

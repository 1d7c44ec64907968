#pragma once
// The data-copy operations of variables: copying a value of any kind into a
// cell with conversion, comparing through a compare object, and ordering two
// values. An installed implementation takes them over; without one, copies
// follow the built-in conversion rules (value_conversion.h), comparisons
// answer false and orderings answer neither greater nor less.

class TVar;
class TDoubleCompare;  // the engine's compare objects

class TVarValueTransfer {
 public:
  virtual ~TVarValueTransfer();
  // Converts the source value (`srcCell` of `srcVar`) into `dst`'s kind and
  // stores it in `cell`.
  virtual void CopyValueFrom(TVar* dst, void* cell, void* srcCell, TVar* srcVar) = 0;
  // Converts the source value and hands both values to the compare object.
  virtual bool CompareValueFrom(TVar* dst, void* cell, void* srcCell, TDoubleCompare* comparer,
                                TVar* srcVar) = 0;
  // greater = a > b, less = a < b, with b converted to a's kind.
  virtual void OrderValues(TVar* aVar, void* a, void* b, bool& greater, bool& less,
                           TVar* bVar) = 0;
};

// The installed implementation, or null.
TVarValueTransfer* VarValueTransfer();
// Installs `transfer` (not owned); null removes it.
TVarValueTransfer* InstallVarValueTransfer(TVarValueTransfer* transfer);

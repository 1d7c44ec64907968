#pragma once
// The built-in data copy between variables of any two kinds: the conversion
// rules by which a value carried along a connection lands in a destination
// of another kind, and the stepping through run-time values. The variables'
// data-copy operation uses it when no other implementation is installed
// (value_transfer_services.h).

class TVar;

// Converts the value in `srcCell` of `srcVar` into `dst`'s kind and stores
// it in `cell`. Combinations without a rule leave the destination as it is.
// A signal source that is 0 changes nothing.
void CopyConvertedValue(TVar* dst, void* cell, void* srcCell, TVar* srcVar);

// While `var` is a run-time variable holding a value, steps to the held
// type and value. False (var and cell null) when a run-time value is empty.
bool ResolveRuntimeValue(TVar*& var, void*& cell);

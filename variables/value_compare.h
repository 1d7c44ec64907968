#pragma once
// The comparison a watched transfer makes before it copies: the source
// value converted to doubles and offered, together with the destination's
// present value, to a compare object, so that connection watchers see every
// new value. Matrices and structures are offered element by element.

class TVar;

// Answers whether the destination's present value and the converted source
// value count as equal.
using TValueOffer = bool (*)(void* context, double destination, double source);

// Offers the pairs of `dst` (value in `cell`) and `srcVar` (value in
// `srcCell`), run-time values resolved: a matrix element by element in row
// order, a structure field by field, stopping at the first pair that
// differs. A destination that lacks an element or field of the source, or
// an empty run-time value, is offered as the no-value double (+infinity),
// and a matrix of another size differs. True when every pair was equal.
bool CompareConvertedValue(TVar* dst, void* cell, void* srcCell, TVar* srcVar, TValueOffer offer,
                           void* context);

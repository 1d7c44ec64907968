#pragma once
// Comparison of two matrix variables of doubles.

namespace wv3 {

// Equal sizes and equal bytes. When either is no readable matrix of 8-byte
// doubles the result is true and `*notComparable` is set (cleared
// otherwise); a first matrix without data counts as equal to one of its
// size.
bool DoubleMatricesEqual(void* first, void* second, bool* notComparable);

}  // namespace wv3

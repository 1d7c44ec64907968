#pragma once
// The bindings an item may have (size, colour) are held behind a pointer,
// made on first use; in the binary form a presence byte written by the item
// says whether one follows.

#include <memory>

class TBaseIO;

template <typename T>
T& MadeBinding(std::unique_ptr<T>& binding) {
  if (!binding) binding = std::make_unique<T>();
  return *binding;
}

// Reads the binding when `present`, else drops the one held.
template <typename T>
bool LoadOptionalBindingBin(TBaseIO* stream, bool present, std::unique_ptr<T>& binding) {
  if (!present) {
    binding.reset();
    return true;
  }
  return MadeBinding(binding).LoadBin(stream);
}

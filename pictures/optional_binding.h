#pragma once
// The bindings an item may have (size, colour) are held behind a pointer,
// made on first use.

#include <memory>

template <typename T>
T& MadeBinding(std::unique_ptr<T>& binding) {
  if (!binding) binding = std::make_unique<T>();
  return *binding;
}

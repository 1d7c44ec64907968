#pragma once
// TSharedDllFunction: a block's model reference, held as a pointer to one
// shared copy per distinct reference. A scheme of many blocks names few
// models; each block holding its own four names cost it 160 bytes and a
// heap block per long library path. The shared copy never changes while it
// is shared (both text forms of its names are made when it is), so any
// thread may read it; assigning points the holder at the copy of the new
// value.

#include <cstdint>
#include <string>

#include "scheme/dll_function.h"

class TSharedDllFunction {
 public:
  TSharedDllFunction() = default;
  TSharedDllFunction(const TDllFunction& reference) { Assign(reference); }
  TSharedDllFunction(const TSharedDllFunction& other);
  TSharedDllFunction& operator=(const TSharedDllFunction& other);
  TSharedDllFunction& operator=(const TDllFunction& reference) {
    Assign(reference);
    return *this;
  }
  ~TSharedDllFunction() { Release(); }

  const TDllFunction& Get() const;
  // The reference with the file and function of one slot (0 the 32-bit,
  // 1 the 64-bit one) replaced.
  void SetSlotNames(int slot, const std::string& file, const std::string& function);
  operator const TDllFunction&() const { return Get(); }
  const TDllFunction* operator->() const { return &Get(); }
  // Whether both hold the same shared copy (equal references may be held
  // as separate copies when their names were given in other forms).
  bool SharesWith(const TSharedDllFunction& other) const { return entry_ == other.entry_; }

  struct TEntry;

 private:
  void Assign(const TDllFunction& reference);
  void Release();
  TEntry* entry_ = nullptr;  // null: the empty reference
};

// Shared copies alive (for tests).
int64_t SharedDllFunctionCount();

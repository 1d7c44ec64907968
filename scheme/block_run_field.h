#pragma once
// A block field that the calculation copies into its step table (the model
// function, its state, the bits of the options and model flags that decide
// whether and how a step calls the model). Every write goes through the
// field, and a write that changes a watched bit counts in the counter the
// engine installs: its passes read the blocks themselves once the count
// moved, and its tables are built again before the next pass. Reads cost
// what a plain field costs.

#include <atomic>
#include <cstdint>
#include <type_traits>

// The count of writes that changed a watched bit of a block's run fields.
// The engine points it at the word its passes look at after every call;
// until then it counts here.
inline constinit std::atomic<uint32_t> gBlockRunFieldWritesUntilInstalled{0};
inline constinit std::atomic<uint32_t>* gBlockRunFieldWrites = &gBlockRunFieldWritesUntilInstalled;

inline void NoteBlockRunFieldWrite() { gBlockRunFieldWrites->fetch_add(1, std::memory_order_relaxed); }

// `Watched`: the bits of an integer field whose change counts (a pointer
// counts every change).
template <class T, uint64_t Watched = ~uint64_t(0)>
class TBlockRunField {
 public:
  constexpr TBlockRunField() = default;
  constexpr TBlockRunField(T value) : value_(value) {}  // NOLINT: a plain field's initialiser
  TBlockRunField(const TBlockRunField&) = delete;
  TBlockRunField& operator=(const TBlockRunField& other) { return *this = other.value_; }

  operator T() const { return value_; }  // NOLINT: read as the plain field
  T Get() const { return value_; }

  TBlockRunField& operator=(T value) {
    if (Changes(value)) [[unlikely]] {
      value_ = value;
      NoteBlockRunFieldWrite();
    } else {
      value_ = value;
    }
    return *this;
  }
  template <class U>
  TBlockRunField& operator|=(U bits) {
    return *this = T(value_ | bits);
  }
  template <class U>
  TBlockRunField& operator&=(U bits) {
    return *this = T(value_ & bits);
  }
  template <class U>
  TBlockRunField& operator^=(U bits) {
    return *this = T(value_ ^ bits);
  }

 private:
  bool Changes(T value) const {
    if constexpr (std::is_pointer_v<T>)
      return value != value_;
    else
      return ((uint64_t(value) ^ uint64_t(value_)) & Watched) != 0;
  }
  T value_{};
};

#pragma once
// One seam through which a lower layer calls upward: the slot holds what the
// program installed (an interface pointer, a function, a set of functions).
// The layer keeps the slot private beside its Install…() function, which
// returns the slot's previous value; the program installs once per layer, and
// tests install through a TInstallScope, which puts the previous value back
// when the scope ends, so a fake never outlives the test that made it.
//
//   TInstalledSlot<TFooHooks*> gFooHooks;                      // foo.cpp
//   TFooHooks* InstallFooHooks(TFooHooks* h) { return gFooHooks.Install(h); }
//   TFooHooks* FooHooks() { return gFooHooks.Current(); }
//
//   const TInstallScope fake(InstallFooHooks, &testHooks);     // a test
//
// Inside its layer the slot reads like the plain variable it replaced
// (`if (gFooHooks) gFooHooks->Call();`, `gFooCall(args)`). Pointers (to
// objects or functions) are held atomically, since the calculation thread
// reads some seams; other values are plain.

#include <atomic>
#include <functional>
#include <type_traits>
#include <utility>

template <class T>
class TInstalledSlot {
  static constexpr bool kAtomic = std::is_pointer_v<T>;

 public:
  constexpr TInstalledSlot() = default;
  constexpr explicit TInstalledSlot(T initial) : value_(std::move(initial)) {}
  TInstalledSlot(const TInstalledSlot&) = delete;
  TInstalledSlot& operator=(const TInstalledSlot&) = delete;

  // Puts `value` in place and gives back what was there.
  T Install(T value) {
    if constexpr (kAtomic) {
      return value_.exchange(value, std::memory_order_acq_rel);
    } else {
      std::swap(value_, value);
      return value;
    }
  }

  std::conditional_t<kAtomic, T, const T&> Current() const {
    if constexpr (kAtomic) {
      return value_.load(std::memory_order_acquire);
    } else {
      return value_;
    }
  }
  operator std::conditional_t<kAtomic, T, const T&>() const { return Current(); }  // NOLINT
  explicit operator bool() const { return static_cast<bool>(Current()); }
  T operator->() const
    requires kAtomic
  {
    return Current();
  }
  template <class... TArgs>
  decltype(auto) operator()(TArgs&&... args) const {
    return std::invoke(Current(), std::forward<TArgs>(args)...);
  }

 private:
  std::conditional_t<kAtomic, std::atomic<T>, T> value_{};
};

// Installs a value for the life of the scope, then puts back the one it found.
template <class T>
class TInstallScope {
 public:
  [[nodiscard]] TInstallScope(TInstalledSlot<T>& slot, std::type_identity_t<T> value)
      : restore_([&slot](T previous) { slot.Install(std::move(previous)); }),
        previous_(slot.Install(std::move(value))) {}
  [[nodiscard]] TInstallScope(T (*install)(T), std::type_identity_t<T> value)
      : restore_([install](T previous) { install(std::move(previous)); }),
        previous_(install(std::move(value))) {}
  [[nodiscard]] TInstallScope(T (*install)(const T&), std::type_identity_t<T> value)
      : restore_([install](T previous) { install(previous); }), previous_(install(value)) {}
  ~TInstallScope() { restore_(std::move(previous_)); }
  TInstallScope(const TInstallScope&) = delete;
  TInstallScope& operator=(const TInstallScope&) = delete;

  // What was installed before the scope began.
  const T& Previous() const { return previous_; }

 private:
  std::function<void(T)> restore_;
  T previous_;
};

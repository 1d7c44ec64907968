#pragma once
// Window work of a model's helper objects (panel frames, progress and info
// windows, dialogs): widgets live on the main thread, so work asked for
// from another thread is queued for it (main_thread_window_work.h) and
// dropped when its object goes first.

#include <functional>
#include <utility>

#include "execution/main_thread_window_work.h"

class THelperObject;

inline void RunHelperWindowWork(const THelperObject* owner, std::function<void()> work,
                                bool refresh = false) {
  RunWindowWorkOnMainThread(owner, std::move(work), refresh);
}
inline bool HelperWindowWorkRunsNow() { return WindowWorkRunsNow(); }
// The object goes: its queued work is dropped.
inline void ForgetHelperWindowWork(const THelperObject* owner) { ForgetWindowWorkOf(owner); }

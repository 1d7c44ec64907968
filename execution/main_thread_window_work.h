#pragma once
// Window work that a service function is asked for: widgets live on the
// main thread. On the main thread the work runs at once; asked for from any
// other thread (a model's step on the calculation thread, a model's own
// thread) it is queued as a main-thread action, in the order asked, and
// runs there after the calculation's cycle (or soon, when no calculation
// runs). The caller never waits for it.

#include <functional>

// `owner` (may be null) is the object the work is about: a block or an
// object of a higher layer; its deletion drops the work still queued
// (blocks by the queue's own notice, other objects by
// ForgetWindowWorkOf). `refresh`: the work brings the owner's window up to
// the owner's state as it is when the work runs, so one waiting refresh of
// an owner is enough; a further one is dropped unless other work of the
// owner was queued after the waiting one.
void RunWindowWorkOnMainThread(const void* owner, std::function<void()> work,
                               bool refresh = false);
// True on the main thread, where window work runs at once.
bool WindowWorkRunsNow();
// The owner goes: its queued work is dropped.
void ForgetWindowWorkOf(const void* owner);

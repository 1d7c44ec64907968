#pragma once
// What runs at the very end of the after-stop step, once a stopped
// calculation has come to rest and its pending action was carried out: a
// session's command that waited for the stop goes on. Main thread.

// Null: nothing.
void SetAfterStopHook(void (*hook)());
void RunAfterStopHook();

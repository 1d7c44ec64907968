#pragma once
// A modal dialog that a model asks for in its step on the calculation
// thread (run mode 1). The dialog is a window of the main thread: it is
// shown there while the calculation thread waits for its answer, so the run
// stands still in that step until the user closes it. The waiting thread
// gives up its holds of the scheme lock meanwhile (the main thread draws
// the scheme and runs the dialog's callbacks) and takes them again after.
//
// Nothing deadlocks on it: the main thread never waits for the dialog's
// caller here, and its own bounded waits for the thread's end run the
// main-thread calls. A stop of the run (or the thread asked to end) before
// the dialog shows withdraws it, so a main thread that is waiting for the
// thread's end never opens it; while it shows, `close` runs on the main
// thread (the dialog ends as cancelled) and the thread goes on once it has
// closed. Other threads (the main-thread loop's auxiliary thread, a
// model's own threads) get no dialog: their callers cannot be paused or
// stopped this way.

#include <functional>

enum class TCalcThreadModal {
  NotCalcThread,  // the caller is not a calculation thread: nothing ran
  Withdrawn,      // the run stopped before the dialog showed: nothing ran
  Shown,          // `show` ran on the main thread to its end
};

// Runs `show` on the main thread and waits for its end, on a calculation
// thread only. `close` asks the dialog `show` opened to end as cancelled;
// it runs on the main thread while `show` runs, once the run stops (again
// now and then until the dialog has ended).
TCalcThreadModal ShowModalForCalcThread(std::function<void()> show, std::function<void()> close);

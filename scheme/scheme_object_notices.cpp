/*
 * Routes a notice about one block or connection to the listeners registered for its parent
 * subsystem. Registrations sit in one program-wide list behind a mutex, each with the thread it
 * was made on, and an atomic count lets a notice return early when the list is empty. Listeners of
 * the sending thread are called directly; if another thread listens to the same subsystem, the
 * geometry change count is moved on instead.
 */
#include "scheme/scheme_object_notices.h"

#include <algorithm>
#include <atomic>
#include <mutex>
#include <thread>
#include <vector>

#include "scheme/block.h"
#include "scheme/connection.h"
#include "scheme/scheme_geometry_stamp.h"

namespace {

struct TListening {
  const TMacroBlock* Subsystem;
  TSchemeBoundsListener* Listener;
  std::thread::id Thread;
};

std::mutex& ListenersLock() {
  static std::mutex lock;
  return lock;
}

std::vector<TListening>& Listeners() {
  static std::vector<TListening> listeners;
  return listeners;
}

// How many listen: none while no window shows a subsystem (a scheme being
// read), and the notices then cost no lock.
std::atomic<int32_t> gListening{0};

// Calls `tell` for each listener of `subsystem` on this thread; a
// subsystem some other thread listens to has its notice as a geometry
// change.
template <class TTell>
void Tell(const TMacroBlock* subsystem, TTell&& tell) {
  if (!subsystem || gListening.load(std::memory_order_acquire) == 0) return;
  bool elsewhere = false;
  {
    // The lock stays held while listeners run and is not recursive, so a callback must not
    // register, stop listening or send a notice itself: it would block on its own thread.
    std::lock_guard<std::mutex> guard(ListenersLock());
    const std::thread::id self = std::this_thread::get_id();
    for (const TListening& l : Listeners()) {
      if (l.Subsystem != subsystem) continue;
      if (l.Thread == self) {
        tell(l.Listener);
      } else {
        elsewhere = true;
      }
    }
  }
  // Sent once after the lock is released, however many listeners on other threads matched.
  if (elsewhere) NoteSchemeGeometryChange();
}

}  // namespace

void ListenToSubsystemObjects(const TMacroBlock* subsystem, TSchemeBoundsListener* listener) {
  std::lock_guard<std::mutex> guard(ListenersLock());
  auto& all = Listeners();
  // The old entry goes first, so a listener has at most one; registering again moves it to the new
  // subsystem and the calling thread.
  all.erase(std::remove_if(all.begin(), all.end(),
                           [listener](const TListening& l) { return l.Listener == listener; }),
            all.end());
  if (subsystem) all.push_back({subsystem, listener, std::this_thread::get_id()});
  gListening.store(static_cast<int32_t>(all.size()), std::memory_order_release);
}

void StopListeningToSubsystemObjects(TSchemeBoundsListener* listener) {
  // A null subsystem removes the entry and adds none.
  ListenToSubsystemObjects(nullptr, listener);
}

void NoteBlockPlaced(TBlock* block) {
  Tell(block->Parent, [block](TSchemeBoundsListener* l) { l->BlockPlaced(block); });
}

// The parent is read from the block, so this must be sent while Parent still names the subsystem
// being left.
void NoteBlockLeaving(TBlock* block) {
  Tell(block->Parent, [block](TSchemeBoundsListener* l) { l->BlockLeaving(block); });
}

void NoteBlockChanged(TBlock* block) {
  Tell(block->Parent, [block](TSchemeBoundsListener* l) { l->BlockChanged(block); });
}

void NoteConnectionPlaced(TConnection* connection) {
  Tell(connection->Parent, [connection](TSchemeBoundsListener* l) { l->ConnectionPlaced(connection); });
}

void NoteConnectionLeaving(TConnection* connection) {
  Tell(connection->Parent,
       [connection](TSchemeBoundsListener* l) { l->ConnectionLeaving(connection); });
}

void NoteConnectionChanged(TConnection* connection) {
  Tell(connection->Parent,
       [connection](TSchemeBoundsListener* l) { l->ConnectionChanged(connection); });
}

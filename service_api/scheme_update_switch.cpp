/*
 * Compiles a subsystem's links or connections at once, or defers the work while a program-wide
 * flag is set. Deferred requests collect in a shared list, one entry per subsystem, which is
 * drained later. Owed links are flagged on the subsystem itself, owed ends in its list entry.
 */
#include "service_api/scheme_update_switch.h"

#include <algorithm>
#include <vector>

#include "scheme/live_blocks.h"
#include "scheme/macro_block.h"

namespace {

struct TMarkedSubsystem {
  TMacroBlock* Subsystem;
  bool Ends;  // its connection ends too, not only its links
};

bool gSchemeUpdatesSuspended = false;
std::vector<TMarkedSubsystem> gMarkedSubsystems;

// The reference points into the vector, so use it before another mark is added.
TMarkedSubsystem& MarkSubsystemForUpdate(TMacroBlock* subsystem) {
  auto found = std::find_if(gMarkedSubsystems.begin(), gMarkedSubsystems.end(),
                            [subsystem](const TMarkedSubsystem& m) { return m.Subsystem == subsystem; });
  if (found != gMarkedSubsystems.end()) return *found;
  return gMarkedSubsystems.emplace_back(TMarkedSubsystem{subsystem, false});
}

}  // namespace

bool SchemeUpdatesSuspended() { return gSchemeUpdatesSuspended; }

void SetSchemeUpdates(bool on) {
  // Set before the rebuild, so requests raised during it compile at once.
  gSchemeUpdatesSuspended = !on;
  if (on) CompileMarkedSubsystems();
}

void CompileMarkedSubsystems() {
  std::vector<TMarkedSubsystem> marked;
  // Marks added while compiling land in the emptied list, not the one being walked.
  marked.swap(gMarkedSubsystems);
  for (const TMarkedSubsystem& m : marked) {
    if (!IsLiveBlock(m.Subsystem)) continue;
    // An exception ends this subsystem's rebuild only; the loop goes on.
    try {
      if (m.Subsystem->LinksPending) {
        m.Subsystem->LinksPending = false;
        m.Subsystem->CompileAllLinks();
      }
      if (m.Ends) m.Subsystem->CompileConnections();
    } catch (...) {
    }
  }
}

void CompileLinksOrMark(TMacroBlock* subsystem) {
  if (!subsystem) return;
  if (gSchemeUpdatesSuspended) {
    subsystem->LinksPending = true;
    MarkSubsystemForUpdate(subsystem);
    return;
  }
  subsystem->CompileAllLinks();
}

void CompileConnectionsOrMark(TMacroBlock* subsystem) {
  if (!subsystem) return;
  if (gSchemeUpdatesSuspended) {
    MarkSubsystemForUpdate(subsystem).Ends = true;
    return;
  }
  subsystem->CompileConnections();
}

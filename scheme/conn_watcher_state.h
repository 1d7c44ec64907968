#pragma once
// What blocks share with the connection watchers of the helper objects: the
// key of the watcher whose question a model is being asked right now, and
// the mark that a block has taken a new question (the watchers look at
// their list again and clear the mark).

#include <cstdint>

struct TConnWatcherState {
  int32_t CurrentKey = 0;
  bool ListChanged = false;
};

// The one program-wide state (main thread).
TConnWatcherState& ConnWatcherState();

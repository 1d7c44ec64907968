#pragma once
// Hooks that model libraries place on a block: callbacks run just before the
// block's model in a chosen call mode (or in every mode, mode -1). They are
// kept in twelve lists by mode so that a call only looks at the two lists
// that can apply (every-mode hooks, then the mode's own list); a block
// without hooks holds a null pointer. The handle of a hook is its record's
// address; handles are looked up, never dereferenced before that.
//
// A hook may delete hooks of its own block while they run: the deletion
// only frees the record and empties its slot, and the lists are packed when
// the run in progress ends.

#include <cstdint>

struct ZPX_BLOCKDATA;

typedef void (*TBlockHookCallback)(void* userData, int32_t mode, ZPX_BLOCKDATA* data,
                                   void* modeData);

struct TBlockHook {
  TBlockHookCallback Callback = nullptr;
  void* UserData = nullptr;
  int32_t Mode = -1;
  uint32_t Flags = 0;  // 0x1: deleted right after its first run
};

constexpr int32_t kBlockHookListCount = 12;
constexpr uint32_t kBlockHookOneShot = 0x1;

class TBlockHooksList;

// The block's holder of its hook lists.
class TBlockHooks {
 public:
  TBlockHooks() = default;
  ~TBlockHooks();
  TBlockHooks(const TBlockHooks&) = delete;
  TBlockHooks& operator=(const TBlockHooks&) = delete;

  bool Empty() const { return list_ == nullptr; }
  TBlockHooksList* List() const { return list_; }
  // Frees every list and record.
  void Clear();

 private:
  friend TBlockHook* AddBlockHook(TBlockHooks&, int32_t, TBlockHookCallback, void*, uint32_t);
  friend bool DeleteBlockHook(TBlockHooks&, TBlockHook*);
  friend void RunBlockHooksOfCall(TBlockHooks&, int32_t, ZPX_BLOCKDATA*, void*);
  friend void ResetBlockHookRuns(TBlockHooks&);
  friend void DeleteAllBlockHooks(TBlockHooks&);
  TBlockHooksList* list_ = nullptr;
};

// The list (0-based, 0 to 11) that holds hooks registered for `mode`.
int32_t BlockHookListOfMode(int32_t mode);

// Null (and nothing created) when `callback` is null.
TBlockHook* AddBlockHook(TBlockHooks& hooks, int32_t mode, TBlockHookCallback callback,
                         void* userData, uint32_t flags);
// Replaces callback, user data and flags; the mode and the place stay.
bool ChangeBlockHook(TBlockHooks& hooks, TBlockHook* handle, TBlockHookCallback callback,
                     void* userData, uint32_t flags);
bool DeleteBlockHook(TBlockHooks& hooks, TBlockHook* handle);
// Runs the every-mode hooks, then those of the mode's list, for one call.
// One-shot hooks are deleted after they ran; when no hook is left the lists
// are gone afterwards. An exception from a callback passes on at once (the
// hooks not yet run stay registered, a pack still happens).
void RunBlockHooksOfCall(TBlockHooks& hooks, int32_t mode, ZPX_BLOCKDATA* data, void* modeData);
// Deletes every hook of the block (its model is going); during a run of its
// hooks the records go at once and the lists when the run ends.
void DeleteAllBlockHooks(TBlockHooks& hooks);
// After a fault jumped out of a hook run: no run is in progress any more
// (deletions made during it are packed now).
void ResetBlockHookRuns(TBlockHooks& hooks);
// The number of hooks of one list (0-based), for inspection.
int32_t BlockHookCount(const TBlockHooks& hooks, int32_t list);

#pragma once
// Connections a caller destroys as one batch after it has detached the rest
// of the subsystem from all of them in a single pass. While the scope lives,
// the subsystem leaves out its per-connection walks (blocks' cached lists,
// bus ends of other connections) for the connections of the batch; it still
// sends everything else a destroyed connection causes. Scopes nest.

#include <unordered_set>

class TConnection;
class TMacroBlock;

class TConnDestroyBatchScope {
 public:
  TConnDestroyBatchScope(const TMacroBlock* subsystem,
                         const std::unordered_set<const TConnection*>& going)
      : subsystem_(subsystem), going_(going), outer_(active_) {
    active_ = this;
  }
  ~TConnDestroyBatchScope() { active_ = outer_; }
  TConnDestroyBatchScope(const TConnDestroyBatchScope&) = delete;
  TConnDestroyBatchScope& operator=(const TConnDestroyBatchScope&) = delete;

  // Whether the subsystem's walks for the connection were done by a batch.
  static bool Covers(const TMacroBlock* subsystem, const TConnection* connection) {
    for (const TConnDestroyBatchScope* s = active_; s; s = s->outer_)
      if (s->subsystem_ == subsystem && s->going_.count(connection)) return true;
    return false;
  }

 private:
  const TMacroBlock* subsystem_;
  const std::unordered_set<const TConnection*>& going_;
  const TConnDestroyBatchScope* outer_;
  static inline const TConnDestroyBatchScope* active_ = nullptr;
};

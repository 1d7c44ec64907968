// Walks over a subsystem's children that survive blocks leaving the list.

#include "scheme/child_walk.h"

#include "scheme/macro_block.h"

TChildWalk::TChildWalk(TMacroBlock* subsystem)
    : subsystem_(subsystem), next_(subsystem->FirstChild), outer_(subsystem->ChildWalks) {
  subsystem->ChildWalks = this;
}

TChildWalk::~TChildWalk() {
  // The subsystem may already be destroyed here, so its list must not be touched.
  if (gone_) return;
  // Searches for its own link instead of popping the head, so walks may end in any order.
  for (TChildWalk** link = &subsystem_->ChildWalks; *link; link = &(*link)->outer_) {
    if (*link == this) {
      *link = outer_;
      return;
    }
  }
}

TBlock* TChildWalk::Next() {
  current_ = nullptr;
  if (gone_ || !next_) return nullptr;
  current_ = next_;
  next_ = current_->Next;
  return current_;
}

void TMacroBlock::ChildUnlinking(TBlock* block) {
  if (lookupHint_ == block) lookupHint_ = nullptr;
  for (TChildWalk* walk = ChildWalks; walk; walk = walk->outer_) {
    // Reads the leaving block's Next, so this must run before that link is cleared or reused for
    // another list.
    if (walk->next_ == block) walk->next_ = block->Next;
    if (walk->current_ == block) walk->current_ = nullptr;
  }
}

void TMacroBlock::AbandonChildWalks() {
  for (TChildWalk* walk = ChildWalks; walk; walk = walk->outer_) {
    // Marks every walk before the list is dropped, so later Next calls return null and destructors
    // skip the subsystem.
    walk->gone_ = true;
    walk->next_ = nullptr;
    walk->current_ = nullptr;
  }
  ChildWalks = nullptr;
}

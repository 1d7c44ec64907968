#pragma once
// The scheme's object classes as they were before objects arrive by
// insertion, paste or drop. Arriving objects may bring classes the scheme
// did not have; the undo step of the insertion takes them away again with
// this copy. Taken only when undo is on and object classes are in use.

#include "scheme/object_class_holder.h"

class TInsertionClassSnapshot {
 public:
  TInsertionClassSnapshot();
  TInsertionClassSnapshot(const TInsertionClassSnapshot&) = delete;
  TInsertionClassSnapshot& operator=(const TInsertionClassSnapshot&) = delete;

  // The copy for the undo records; null when none was taken.
  const TObjectClassHolder* Classes() const { return taken_ ? &classes_ : nullptr; }
  // Copies the classes again (when a copy is kept): an insertion of several
  // blocks, one undo step each, gives every step the classes as they were
  // just before its own block, so that undoing only the later steps leaves
  // no block with a class the scheme no longer has.
  void Retake();

 private:
  bool taken_ = false;
  TObjectClassHolder classes_;
};

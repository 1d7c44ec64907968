#pragma once
// A walk over the children of one subsystem that calls models on the way.
// A model call may delete or move blocks (its own, a sibling, the whole
// subsystem) through the main-thread queue, which can run when the call
// returns. The walk is registered with its subsystem: a child leaving the
// list moves the walk past it, and a subsystem going away ends the walk
// without anything of it being read again.

class TBlock;
class TMacroBlock;

class TChildWalk {
 public:
  explicit TChildWalk(TMacroBlock* subsystem);
  ~TChildWalk();
  TChildWalk(const TChildWalk&) = delete;
  TChildWalk& operator=(const TChildWalk&) = delete;

  // The next child (its successor is remembered before it is handed out),
  // or null when the list ended or the subsystem went away.
  TBlock* Next();
  // The child Next handed out last, or null once it left the list.
  TBlock* Current() const { return current_; }
  // The subsystem was destroyed during the walk.
  bool SubsystemGone() const { return gone_; }

 private:
  friend class TMacroBlock;
  TMacroBlock* subsystem_;
  TBlock* next_;
  TBlock* current_ = nullptr;
  TChildWalk* outer_;  // the walk registered before this one
  bool gone_ = false;
};

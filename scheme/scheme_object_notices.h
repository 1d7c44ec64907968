#pragma once
// Notices of what happened to one object of a subsystem: it joined the
// subsystem's list or took another place in it, it is leaving it, or its
// bounds may have changed. A view that keeps where the objects of a
// subsystem lie (a window's spatial index) listens to that subsystem and
// brings only the objects it heard of up to date. The scheme sends the list
// notices itself; the editor sends the bound notices of what its edits
// change.
//
// Listeners hear the notices of their own thread only: a notice sent on
// another thread (a model moving its block while the calculation runs)
// moves the program-wide geometry count on instead, after which every index
// is built anew.

class TBlock;
class TConnection;
class TMacroBlock;

class TSchemeBoundsListener {
 public:
  virtual ~TSchemeBoundsListener() = default;
  // `block` is in the subsystem's list now, at a place it did not hold.
  virtual void BlockPlaced(TBlock* block) = 0;
  // `block` is about to leave the list; it may be destroyed next.
  virtual void BlockLeaving(TBlock* block) = 0;
  // What `block` covers on the screen may have changed.
  virtual void BlockChanged(TBlock* block) = 0;
  virtual void ConnectionPlaced(TConnection* connection) = 0;
  virtual void ConnectionLeaving(TConnection* connection) = 0;
  virtual void ConnectionChanged(TConnection* connection) = 0;
};

// `listener` hears the notices of `subsystem`'s objects sent on the calling
// thread until it stops listening. One listener listens to one subsystem.
void ListenToSubsystemObjects(const TMacroBlock* subsystem, TSchemeBoundsListener* listener);
void StopListeningToSubsystemObjects(TSchemeBoundsListener* listener);

// The notices; each names the subsystem the object is in (its parent).
void NoteBlockPlaced(TBlock* block);
void NoteBlockLeaving(TBlock* block);
void NoteBlockChanged(TBlock* block);
void NoteConnectionPlaced(TConnection* connection);
void NoteConnectionLeaving(TConnection* connection);
void NoteConnectionChanged(TConnection* connection);

#pragma once
// What the undo records share: they keep no pointers to scheme objects but
// the subsystem's full name, and they keep states as binary images.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "foundation/local_mem_io.h"

class TBaseIO;
class TBlock;

// The load context while a record captures states.
inline constexpr int32_t kUndoCaptureContext = 10;

class TConnection;
class TMacroBlock;

// The subsystem of that full name in the loaded scheme (empty: the root);
// null when it is gone or the name leads to a block that is no subsystem.
// With `subsystemsOnly` the walk passes through subsystems only.
TMacroBlock* FindUndoSubsystem(const std::string& path, bool subsystemsOnly = false);

// A state as a binary image of exactly its size: `write` gives the bytes.
// False (and no image) when writing failed.
bool CaptureUndoImage(const std::function<bool(TBaseIO*)>& write, std::string& image);

// A stored image as a stream. The bytes are copied: a read may run model
// code that records or drops undo steps meanwhile.
class TUndoImageReader {
 public:
  explicit TUndoImageReader(const std::string& image);
  TBaseIO* Stream() { return &io_; }
  bool AtEnd() { return io_.GetPosition() >= io_.GetSize(); }

 private:
  std::string bytes_;
  TLocalMemIO io_;
};

// The subsystem's change notices (renames and connection changes passed
// on) are off for the lifetime of the scope and come back as they were,
// also when the reading in between stops early. Null does nothing.
class TUndoNoticesOffScope {
 public:
  explicit TUndoNoticesOffScope(TMacroBlock* subsystem);
  ~TUndoNoticesOffScope();
  TUndoNoticesOffScope(const TUndoNoticesOffScope&) = delete;
  TUndoNoticesOffScope& operator=(const TUndoNoticesOffScope&) = delete;

 private:
  TMacroBlock* subsystem_;
  uint32_t saved_ = 0;
};

// The subsystem's open window (and, with `parentToo`, its parent's)
// updates its controls and, with `repaint`, draws anew; nothing unless
// `redraw`.
void UpdateUndoWindows(TMacroBlock* subsystem, bool redraw, bool parentToo, bool repaint = true);
// The same after a step that announced each object of `subsystem` it
// changed: its window draws only their places anew (the parent's window,
// whose subsystem block may show new ports, draws as after any step).
void UpdateAnnouncedUndoWindows(TMacroBlock* subsystem, bool redraw, bool parentToo);
// Objects an undo or redo brought back take the class and filter pass
// marks the scheme's present views give them, as inserted objects do: the
// marks their images hold date from when they were stored.
void MarkRestoredVisibility(TMacroBlock* subsystem, const std::vector<TBlock*>& blocks,
                            const std::vector<TConnection*>& connections);
// The same for every connection of `subsystem` (a step that read
// connections over without naming them).
void MarkRestoredConnsVisibility(TMacroBlock* subsystem);

// A connection's binary form for undo images. Points at blocks are kept
// relative to their blocks: an end that is not bound has no absolute
// position to keep.
bool WriteUndoConnection(TConnection* connection, TBaseIO* stream);
// Reads it back; `renumber`: a runtime id taken meanwhile gives way to the
// next free one.
bool ReadUndoConnection(TConnection* connection, TBaseIO* stream, bool renumber);
// Drawing order of a connection: directly behind `previous`, or first
// when null.
void PlaceUndoConnectionAfter(TConnection* connection, TConnection* previous);

// Destroy an object of the subsystem the way the window deletes it: the
// ends of other connections at it become free points first, so that no
// connection keeps a binding to it (also while notices are off).
void DestroyUndoBlock(TMacroBlock* subsystem, TBlock* block);
void DestroyUndoConnection(TMacroBlock* subsystem, TConnection* connection);
// The connections with these ids, in this order, as if one by one, but
// with the rest of the subsystem detached from all of them in one pass.
// `listers` (may be null): the only children whose lists can hold them
// (those at their ends); without it every child is asked.
void DestroyUndoConnections(TMacroBlock* subsystem, const std::vector<int32_t>& connIds,
                            const std::vector<TBlock*>* listers = nullptr);

// Whether a point of the connection lies on the bus with that runtime id.
bool UndoConnTouchesBus(TConnection* connection, int32_t busId);

// Compiles the auto-compiled models when compiler modules are loaded.
void CompileUndoModelsIfNeeded();

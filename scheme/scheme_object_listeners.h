#pragma once
// Notices that blocks, subsystems and connections are about to go away, for
// the program-wide holders that keep references to them: the main-thread
// action queue, delayed calls, helper objects, connection watchers, global
// block lists, the network window and the view ports. Each holder registers
// a listener at start-up; tests register recording fakes. A notice comes
// before anything of the object is freed.

class TBlock;
class TMacroBlock;
class TConnection;

class TSchemeObjectListener {
 public:
  virtual ~TSchemeObjectListener();
  // The block's destructor has started (its option bit 0x100 is set).
  virtual void BlockDestroying(TBlock* block) {}
  // The block's picture and model are gone; holders that list blocks for
  // their windows (the network window) drop it now.
  virtual void BlockDetached(TBlock* block) {}
  // The subsystem's destructor has started; view ports and the stack of
  // exclusively calculated subsystems drop it.
  virtual void SubsystemDestroying(TMacroBlock* subsystem) {}
  virtual void ConnectionDestroying(TConnection* connection) {}
  // The block's variable layout is about to change: stored states of the
  // block (snapshots) no longer fit it.
  virtual void BlockVarLayoutChanging(TBlock* block) {}
  // The block's variables changed (helper objects that show them look again).
  virtual void BlockVarsChanged(TBlock* block) {}
};

// Listeners are not owned; adding one twice has no further effect.
void AddSchemeObjectListener(TSchemeObjectListener* listener);
void RemoveSchemeObjectListener(TSchemeObjectListener* listener);

void NotifyBlockDestroying(TBlock* block);
void NotifyBlockDetached(TBlock* block);
void NotifySubsystemDestroying(TMacroBlock* subsystem);
void NotifyConnectionDestroying(TConnection* connection);
void NotifyBlockVarLayoutChanging(TBlock* block);
void NotifyBlockVarsChanged(TBlock* block);

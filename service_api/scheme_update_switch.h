#pragma once
// The models' switch over scheme updates (zpxSetSystemUpdate): while a model
// changes a scheme in many steps it may hold back the rebuilding of
// connection links. Meanwhile every change only marks its subsystem, and
// switching updates on again rebuilds each marked subsystem once. The
// switch is program-wide and stays until a model switches it back.

class TMacroBlock;

bool SchemeUpdatesSuspended();
// Off holds the rebuilding back; on rebuilds what was marked meanwhile
// (subsystems deleted since are skipped).
void SetSchemeUpdates(bool on);
// Rebuilds the subsystems marked so far and forgets the marks, the switch
// staying as it is: the switch between editing and calculation does it, so
// that neither mode works on links a model left pending.
void CompileMarkedSubsystems();
// A subsystem whose content changed: all its links compiled now, or,
// while updates are held back, the subsystem marked (links pending).
void CompileLinksOrMark(TMacroBlock* subsystem);
// A subsystem that lost a block or connection: the connection ends it
// routes compiled now, or marked while updates are held back.
void CompileConnectionsOrMark(TMacroBlock* subsystem);

#pragma once
// The program's running-copies control and running flag: one of each per
// program, started by the main window's construction and ended by its
// close and by the program's end routine (whichever comes first; the
// second end does nothing).

class TInstanceControlCopies;
class TInstanceControlHost;
class TInstanceControlRunningFlag;

TInstanceControlCopies& ProgramInstanceControl();

// Sets the control's enabled flag from the ReuseApp option, joins or founds
// the control when `reuseAllowed` (the start parameters), then takes the
// running flag whatever the options. `host` answers for the main window.
void StartRunningCopies(TInstanceControlHost* host, bool reuseOption, bool reuseAllowed);
// The ReuseApp option changed: off takes this copy out silently; on joins
// the control when the start parameters allow reuse.
void FollowReuseOption(bool reuseOption, bool reuseAllowed);
// Leaves the control, then gives the running flag up.
void EndRunningCopies();
// The main window is going: the control no longer asks it anything.
void DetachRunningCopiesHost(TInstanceControlHost* host);

#pragma once
// The windowed start hands work that the main thread would otherwise do
// (fontconfig's set-up, the platform libraries' load, the splash picture,
// the first text, the command icons) to threads of their own, which pays
// only when they can run beside the main thread. On a single processor they
// would take turns with it instead, and the threads' own cost (their making,
// their switches, their waits on the loader's and fontconfig's locks) comes
// on top: the start then does the same work on the main thread, each piece
// where it is first needed.

// Whether the process may run on more than one processor (its affinity).
bool StartSideThreadsPayOff();

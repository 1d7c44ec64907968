#pragma once
// A model library's load-time code (its constructors) runs inside the
// dynamic loader, under the loader's own lock and its half-built record of
// the library. A crash or exception there cannot be caught inside the
// process: jumping out of it leaves that lock held, so every later load or
// symbol lookup of another thread waits for ever. The library is therefore
// first loaded in a short-lived child process; only a library whose loading
// ends there normally (or whose trial does not end in time) is loaded by
// the program itself.

#include <string>

enum class TLibraryProbe { Loads, Crashes, Throws, Undecided };

// Loads `path` in a child process and tells how that went. `what` gets the
// signal's name for a crash. Undecided when no child could be made or it
// took longer than `timeoutMs` (it is then ended).
TLibraryProbe ProbeLibraryLoad(const std::string& path, int timeoutMs, std::string* what);

// The bound a probe waits for its child.
constexpr int kLibraryProbeTimeoutMs = 5000;

#pragma once
// The one list of host calls that the program's installed hosts leave on
// their interface's own body, each with why. Every other virtual call of an
// interface the main window installs is answered by the main window's host;
// a test goes through the installed hosts and fails on any call that is
// neither answered nor listed here, and on entries that no longer apply.

#include <span>

enum class TDefaultCallKind {
  // The call cannot do its work on this platform or in this program's
  // design; docs/platform_differences.md names it.
  NotPossibleHere,
  // Its feature is not built yet; docs/platform_differences.md names it.
  AwaitsFeature,
  // The interface's own body is the program's behaviour (it does the work
  // through services below the shell).
  OwnBodyDoesTheWork,
  // Still a stand-in: the program's answer is to be built.
  StandIn,
};

struct TDefaultHostCall {
  const char* Interface;
  const char* Call;
  TDefaultCallKind Kind;
  const char* Reason;
};

std::span<const TDefaultHostCall> DefaultHostCalls();
// The entry for the call, or null.
const TDefaultHostCall* FindDefaultHostCall(const char* interfaceName, const char* call);

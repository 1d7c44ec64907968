#pragma once
// The end of the program when its link with the controlling program fails
// (a command's argument that does not come, a reply the controller does not
// take within the streams' bound): the reason goes to standard error, once,
// the program's exit code becomes kControllerLinkFailedExitCode, and the
// link error is reported as always (its message unless messages are off,
// then the request to end the program).

#include <string>

inline constexpr int kControllerLinkFailedExitCode = 6;

void EndForControllerLinkError(const std::string& reason);

// The code the program ends with: 0, or the code of the failure that
// ended it.
int ProgramExitCode();

#pragma once
// The end of the program when its link with the controlling program fails
// (a command's argument that does not come, a reply the controller does not
// take within the streams' bound): the reason goes to standard error, once,
// the program's exit code becomes kControllerLinkFailedExitCode, and the
// link error is reported as always (its message unless messages are off,
// then the request to end the program).

#include <string>

#include "shell/program_exit_code.h"

void EndForControllerLinkError(const std::string& reason);

// The same reason line and exit code for a link refused before the program
// has its windows (a block or channel of another user, or open to
// others): nothing is shown, the caller ends the start.
void RefuseControllerLink(const std::string& reason);

#pragma once
// Running a program of the system without a shell: the executable found on
// PATH, its arguments handed over as a list, its standard output and error
// collected.

#include <string>
#include <vector>

namespace zpxcommon {

struct TProgramRun {
  bool Started = false;   // the program could be started
  bool Finished = false;  // it ended by itself within the time allowed
  int ExitCode = -1;      // its exit status when it ended normally
  std::string Output;     // standard output and error, cut at OutputLimit
};

// The full path of an executable file named `name` in a folder of PATH, or
// empty. A name with a "/" is taken as it stands.
std::string FindOnPath(const std::string& name);

// Starts `program` (a full path) with `arguments` (argument 0 included),
// standard input empty, and waits until it ends or `timeoutSeconds` have
// passed (then it is killed). Output beyond `outputLimit` bytes is read and
// dropped.
TProgramRun RunProgram(const std::string& program, const std::vector<std::string>& arguments,
                       int timeoutSeconds, size_t outputLimit);

}  // namespace zpxcommon

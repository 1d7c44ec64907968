#pragma once
// What the compiler-module functions need of the main window (installed by
// the shell): returning to calculation mode after a compile, invalidating
// the registered windows, and the queued compile command (command 9). The
// command's body is here, for the shell to run when the command comes up.

#include <cstdint>
#include <string>

class TAutoCompModel;

class TAutoCompCommandHooks {
 public:
  virtual ~TAutoCompCommandHooks();
  virtual void EnterCalcMode() {}
  virtual void InvalidateAllWindows() {}
  // Command 9: `moduleText` is the module's library file, a line feed and
  // its function with options.
  virtual void QueueCompileCommand(bool rebuild, const std::string& modelName,
                                   const std::string& moduleText) {}
};

TAutoCompCommandHooks* InstallAutoCompCommandHooks(TAutoCompCommandHooks* hooks);
TAutoCompCommandHooks* AutoCompCommandHooks();

// Compiles one model as zpxcompCompileModel does: 1 when it needed
// compiling, 0 otherwise or while a calculation runs.
int32_t CompileOneAutoCompModel(TAutoCompModel* model, bool rebuild);
// The body of command 9: finds the model by module text and name and
// compiles it; 0 when it is not there.
int32_t RunAutoCompCompileCommand(bool rebuild, const std::string& modelName,
                                  const std::string& moduleText);

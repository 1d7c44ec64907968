#pragma once
// What the service functions for program values, snapshots, block creation
// and selections need of the main window and the shell: program-wide
// values they do not keep themselves, the never-started mark, the screen
// cursor and the windows of subsystems. The shell installs its own; until
// then (and in tests) harmless defaults apply.

#include <cstdint>
#include <string>

class TMacroBlock;

class TProgramValueHost {
 public:
  virtual ~TProgramValueHost();
  // zpxGetSystemInt kinds 4, 5, 7, 8, 10, 12, 15, 16 and 18 to 25.
  virtual int32_t SystemInt(int32_t kind) { return 0; }
  // zpxSetSystemInt kinds 2 and 4 (the caller checked the kind).
  virtual void SetSystemInt(int32_t kind, int32_t value) {}
  // The hourglass: shown (true) over the saved cursor, or the saved cursor back.
  virtual void ShowWaitCursor(bool show) {}
  // The main window's mark that the calculation was never started.
  virtual bool NeverStarted() { return false; }
  virtual void ClearNeverStarted() {}
  // The subsystem's window (when open) updates its controls and draws anew.
  virtual void SubsystemWindowChanged(TMacroBlock* subsystem) {}
  // Queues a window refresh of the subsystem (while the calculation runs).
  virtual void QueueWindowRefresh(TMacroBlock* subsystem) {}
  // The folder of the current scheme file ("" without one).
  virtual std::string SchemeFolder() { return std::string(); }
};

// The installed host; never null.
TProgramValueHost* ProgramValueHost();
// Installs `host` (not owned); null restores the defaults.
TProgramValueHost* InstallProgramValueHost(TProgramValueHost* host);

// The program-wide paste flag (zpxGetSystemInt kind 13).
int32_t ServicePasteFlag();
void SetServicePasteFlag(int32_t value);

// While a block's model is set up from loaded scheme text, the flag its
// reader was opened with (1: ANSI text), else 0 (zpxGetSystemInt kind 21).
int32_t ModelSetupLoadFlag();
void SetModelSetupLoadFlag(int32_t value);

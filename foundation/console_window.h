#pragma once
// The program's one console, opened on demand for models that print
// diagnostics and, hidden, for console programs that sessions start (they
// share it). The console is whatever the installed backend makes it: the
// widget layer's in-process window fed by standard output and error, or the
// terminal the program was started from. With no backend installed the
// console is the terminal (or wherever standard output goes) and there is no
// window. Nothing here ever waits for a terminal.
//
// Main thread: the process-wide calls made on another thread are handed to
// the main thread, and the caller waits (bounded) for their answer; the main
// thread itself never waits for the console.

#include <QString>

#include <functional>

#include <cstdint>

// The console's window as models see it; null when none is known.
using TConsoleHandle = void*;

// What a console is made of on this platform. Every call comes on the main
// thread.
class TConsoleBackend {
 public:
  virtual ~TConsoleBackend();
  // Makes the console exist (a second call while it exists changes nothing).
  virtual void AllocateConsole() = 0;
  // Ends the console, whether or not this program made it.
  virtual void FreeConsole() = 0;
  virtual void SetConsoleTitle(const QString& title) = 0;
  // The console's window when its title is `title`, else null.
  virtual TConsoleHandle FindWindowByTitle(const QString& title) = 0;
  // Applies a show-window code (SW_HIDE …) to the window.
  virtual void ShowConsoleWindow(TConsoleHandle window, int32_t showCommand) = 0;
  // How long the window may take to appear after AllocateConsole, in
  // milliseconds; 0 when it exists at once (or never will).
  virtual int32_t WindowSearchMs() const { return 0; }
};

// The console's state and rules, over a backend.
class TConsoleWindow {
 public:
  explicit TConsoleWindow(TConsoleBackend* backend) : backend_(backend) {}

  // Opens the console titled "ZPX_CONSOLE (<process id>,<thread id>)", finds
  // its window, applies `showCommand` unless it is SW_SHOWNORMAL, then sets
  // `title` when one is given. With `onlyWhenNotOpen` an open console is left
  // as it is.
  void Open(int32_t showCommand, bool onlyWhenNotOpen, const QString* title);
  // Frees the console when this object opened it, or in any case when
  // `onlyWhenOpen` is false; then forgets it and its window.
  void Close(bool onlyWhenOpen);
  // Null when no console is open, else the window titled as the console.
  TConsoleHandle Find();
  // The service codes of models: 0 opens (only when not open), 1 closes
  // (only when open), 2 applies the show command `value` to a known window,
  // 3 sets the title (empty for null) of a known window. Every code answers
  // the console's window.
  TConsoleHandle ServiceOp(int32_t code, int32_t value, const QString* text);

  bool IsOpen() const { return open_; }
  TConsoleHandle Window() const { return window_; }
  const QString& Title() const { return title_; }

 private:
  TConsoleBackend* backend_;
  bool open_ = false;
  TConsoleHandle window_ = nullptr;
  QString title_;
};

// The title the console gets first: "ZPX_CONSOLE (%u,%u)".
QString ConsoleTitlePattern(uint32_t processId, uint32_t threadId);

// The backend of the process-wide console (null: the terminal), and the one
// it replaces. The widget layer installs its own at start-up, before the
// first console is opened; a new backend starts with a closed console (close
// the old one first).
TConsoleBackend* InstallConsoleBackend(TConsoleBackend* backend);
// The installed backend, or null (the terminal).
TConsoleBackend* ConsoleBackend();

// How a console action asked for on another thread is carried out on the
// main thread: `action` runs there and the caller waits at most `boundMs`
// for it; true when it ran in that time (later it still runs). The program
// installs the engine's hand-over, which the main thread serves also while
// it waits for the scheme and which lets the scheme go while waiting; without
// one the action is queued to the application's event loop.
using TConsoleMainThreadCall = bool (*)(std::function<void()> action, uint32_t boundMs);
TConsoleMainThreadCall InstallConsoleMainThreadCall(TConsoleMainThreadCall call);

void OpenConsoleWindow(int32_t showCommand, bool onlyWhenNotOpen, const QString* title);
void CloseConsoleWindow(bool onlyWhenOpen);
TConsoleHandle FindConsoleWindow();
// The service function of models (UTF-16 and UTF-8 forms of the text).
TConsoleHandle ConsoleWindowOp(int32_t code, int32_t value, const QString* text);
TConsoleHandle ConsoleWindowOpUtf8(int32_t code, int32_t value, const char* text);
// The current console title (sessions give it to the programs they start).
QString ConsoleTitle();

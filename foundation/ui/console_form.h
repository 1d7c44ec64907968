#pragma once
// The program's console as a window of its own: a read-only text view that
// shows what the program (its models, and the programs it starts) writes to
// standard output and error while the console is open. Closing the window
// only hides it.

#include <QWidget>

#include <cstdint>
#include <memory>

#include "foundation/console_window.h"

class QPlainTextEdit;
class QTimer;

class TConsoleForm : public QWidget {
 public:
  explicit TConsoleForm(QWidget* parent = nullptr);
  QPlainTextEdit* ConsoleText;
  QTimer* FlushTimer;  // pushes the C library's buffered output along

  // Appends text at the end and keeps the end in view.
  void AppendOutput(const QString& text);

 protected:
  void closeEvent(QCloseEvent* event) override;
};

// Where the console lives. Terminal: the program was started from one and
// writes there as it is, no window. Auto picks the terminal when standard
// output is one when the console is opened, the window otherwise.
enum class TConsoleMode { Auto, Window, Terminal };

// The console backend of the widget layer: a TConsoleForm fed by a pipe onto
// which standard output and error are redirected while the console is open.
class TConsoleFormBackend final : public TConsoleBackend {
 public:
  explicit TConsoleFormBackend(TConsoleMode mode = TConsoleMode::Auto);
  ~TConsoleFormBackend() override;

  void AllocateConsole() override;
  void FreeConsole() override;
  void SetConsoleTitle(const QString& title) override;
  TConsoleHandle FindWindowByTitle(const QString& title) override;
  void ShowConsoleWindow(TConsoleHandle window, int32_t showCommand) override;

  // The console window while one is open (Window mode), else null.
  TConsoleForm* Form() const;
  // Moves what the pipe delivered so far into the window (the reader thread
  // asks for this itself through the event loop).
  void DeliverPendingOutput();

 private:
  struct TImpl;
  std::unique_ptr<TImpl> impl_;
};

// Makes the widget console the program's console (InstallConsoleBackend)
// and gives back the backend it replaces; the widget backend lives until the
// program ends.
TConsoleBackend* InstallConsoleFormBackend(TConsoleMode mode = TConsoleMode::Auto);

#pragma once
// What one copier run keeps besides the block: which build it is, its own
// program path, the texts its window would show, the folders RDET failed to
// remove (normal build only), the show and self-delete flags and the
// writer's process id.
//
// With the show flag the window's text (start-up text and status text) is
// shown after every change: in the copier's window where the program could
// open one on a display, else on standard error.

#include <QString>
#include <QStringList>

#include <cstdint>

namespace copier {

enum class TCopierBuild { Normal, Elevated };

// The copier's window as the run sees it: the program installs one where a
// display is available.
class TCopierStatusView {
 public:
  virtual ~TCopierStatusView();
  // The title and the text (start-up text, then status text) to show.
  virtual void ShowText(const QString& title, const QString& text) = 0;
  // Handles the window's waiting messages; false once the user closed it,
  // which ends the main loop.
  virtual bool HandleMessages() = 0;
};

struct TCopierRun {
  TCopierBuild Build = TCopierBuild::Normal;
  QString OwnProgramPath;
  QString StartupText;
  QString StatusText;
  QStringList FailedFolders;
  bool Show = false;
  bool SelfDelete = false;
  bool HasWriterPid = false;
  uint32_t WriterPid = 0;
  // The window, when the program made one (not owned).
  TCopierStatusView* View = nullptr;

  bool KeepsFailedFolders() const { return Build == TCopierBuild::Normal; }
  // The build's message-box caption and window title.
  QString Caption() const;
  QString WindowTitle() const;
  // With the show flag: the window's text into the window, or to standard
  // error without one.
  void ShowStatus() const;
  // The window's messages; false once the user closed the window.
  bool HandleWindowMessages() const { return !View || View->HandleMessages(); }
  // Appends "\n" and the system's text for the error (the thread's last tool
  // error with `useLastError`, else `code`), "????" when it has none, to the
  // status text.
  void AppendSystemMessage(bool useLastError, uint32_t code);
};

}  // namespace copier

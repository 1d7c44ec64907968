#pragma once
// What one copier run keeps besides the block: which build it is, its own
// program path, the texts its window would show, the folders RDET failed to
// remove (normal build only), the show and self-delete flags and the
// writer's process id.
//
// The copier runs without a window here: with the show flag the window's
// text (start-up text and status text) goes to standard error after every
// change instead.

#include <QString>
#include <QStringList>

#include <cstdint>

namespace copier {

enum class TCopierBuild { Normal, Elevated };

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

  bool KeepsFailedFolders() const { return Build == TCopierBuild::Normal; }
  // The build's message-box caption and window title.
  QString Caption() const;
  QString WindowTitle() const;
  // The window's text, to standard error with the show flag.
  void ShowStatus() const;
};

}  // namespace copier

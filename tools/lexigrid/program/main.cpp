// Lexigrid, the editor of interpolation tables.

#include <QApplication>
#include <QStringList>

#include <cstdio>

#include "platform/display_server.h"
#include "platform/native_file_names.h"
#include "platform/number_locale.h"
#include "platform/user_runtime_folder.h"
#include "tools/lexigrid/command_line.h"
#include "tools/lexigrid/ui/lexigrid_start.h"

int main(int argc, char** argv) {
  // A run-time folder of this user's before Qt looks for one and warns.
  SetUpUserRuntimeFolder();
  // The arguments under their own bytes: a file name that is not UTF-8
  // names the very file given (Qt's own list would hold U+FFFD for it).
  QStringList arguments;
  for (int i = 0; i < argc; ++i) arguments << FileNameFromNative(argv[i]);
  if (!WindowsCanBeShown(arguments)) {
    // Qt would end the process without a word it could act on. The version
    // report needs no window: asked for alone, it is all there is to do.
    const lexigrid::TCommandLine line = lexigrid::ProcessCommandLine(arguments);
    if (line.VersionReported && line.FileName.isEmpty()) return 0;
    std::fputs("Lexigrid: no display to show its window on (neither DISPLAY nor WAYLAND_DISPLAY "
               "is set).\nStart it in a desktop session, or set QT_QPA_PLATFORM=offscreen for a "
               "run without a screen; \"Lexigrid reportversion FILE\" alone writes the version "
               "without one.\n",
               stderr);
    return kNoDisplayExitCode;
  }
  QApplication application(argc, argv);
  KeepCNumberLocale();
  return lexigrid::RunLexigrid(application, arguments);
}

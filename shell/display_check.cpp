/*
 * Turns the check for a usable display into text for the user; an empty string means windows can
 * be shown.
 */
#include "shell/display_check.h"

QString MissingDisplayMessage(const QStringList& arguments) {
  if (WindowsCanBeShown(arguments)) return QString();
  return QStringLiteral(
      "ZPX: no display to show windows on (neither DISPLAY nor WAYLAND_DISPLAY is set).\n"
      "Start the program in a desktop session, give it a scheme file to run that scheme "
      "without windows, or set QT_QPA_PLATFORM=offscreen for a run without a screen.\n");
}

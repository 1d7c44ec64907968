#include "shell/display_check.h"

#include <QtGlobal>

bool WindowingSystemReachable(const QByteArray& platform, const QByteArray& display,
                              const QByteArray& waylandDisplay) {
  // Only the name before the first ':' chooses the plugin ("xcb:...").
  const QByteArray name = platform.split(':').value(0).trimmed().toLower();
  if (name.isEmpty()) return !display.isEmpty() || !waylandDisplay.isEmpty();
  if (name == "xcb") return !display.isEmpty();
  if (name.startsWith("wayland")) return !waylandDisplay.isEmpty();
  // offscreen, minimal, vnc, eglfs, linuxfb ...: no display server needed.
  return true;
}

QByteArray RequestedQtPlatform(const QStringList& arguments) {
  const qsizetype at = arguments.indexOf(QStringLiteral("-platform"));
  if (at >= 0 && at + 1 < arguments.size()) return arguments.at(at + 1).toLocal8Bit();
  return qgetenv("QT_QPA_PLATFORM");
}

QString MissingDisplayMessage(const QStringList& arguments) {
  if (WindowingSystemReachable(RequestedQtPlatform(arguments), qgetenv("DISPLAY"),
                               qgetenv("WAYLAND_DISPLAY")))
    return QString();
  return QStringLiteral(
      "ZPX: no display to show windows on (neither DISPLAY nor WAYLAND_DISPLAY is set).\n"
      "Start the program in a desktop session, give it a scheme file to run that scheme "
      "without windows, or set QT_QPA_PLATFORM=offscreen for a run without a screen.\n");
}

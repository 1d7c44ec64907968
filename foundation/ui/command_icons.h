#pragma once
// The pictures of tool-bar buttons and tool buttons: one table maps each
// command (the object name of its action or button) to the name of an icon
// of a freedesktop icon theme, looked up through QIcon::fromTheme. The
// program ships the Adwaita theme as a dependency and falls back to it when
// the desktop's theme lacks an icon. Main thread only, but for
// LookUpCommandIcons.

#include <QIcon>
#include <QString>

class QWidget;

// The theme icon name of a command, or an empty text for a command the
// table does not know.
QString CommandIconName(const QString& command);

// The picture of a command: null when the table does not know the command
// or no installed theme holds the icon. Start and stop are drawn by the
// program (a green triangle, a red square), so that they read as enabled.
QIcon CommandIcon(const QString& command);

// Looks every theme icon of the table up once (the theme's folders are
// searched, the icons kept in Qt's cache of theme icons), so that the main
// window's first pictures come at once. Another thread may call it while
// the main thread uses no icon, before it uses any.
void LookUpCommandIcons();

// Gives every action and button under `root` (the root included) that the
// table knows and that has no picture yet its picture. A command whose icon
// no theme holds keeps its text.
void ApplyCommandIcons(QWidget* root);

#pragma once
// The shell's small windows installed where lower layers and the start ask
// for them: the picture editor's font dialog, text alignment menu and
// cursor option, the "/changelog" builder and the guide program's notices.

#include <QPoint>

#include <cstdint>

class QWidget;
class TFontParams;

void InstallShellWindowHooks();

// The picture editor's services as the shell answers them.
bool ShellPictureFontDialog(QWidget* owner, TFontParams& font);
// The main window's alignment menu: nine items AL_LT … AL_RB with the tags
// 0 … 8; the chosen tag, or −1.
int32_t ShellPopupAlignMenu(QWidget* owner, QPoint screenPoint);
bool ShellStdCursorsOnly();

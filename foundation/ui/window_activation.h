#pragma once
// Bringing one of the program's windows to the user.

class QWidget;

// A hidden or minimised window is shown restored; any other is raised and
// activated (the window manager may refuse the focus).
void RestoreOrActivateWindow(QWidget* window);

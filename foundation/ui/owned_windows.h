#pragma once
// Windows of the program that belong to another window as its tool
// windows do, without being its children. The window manager keeps such a
// window above its owner and gives it no task-bar entry of its own (a
// transient window of the owner's), yet the window is not disabled with
// its owner: the main window is disabled while it is hidden (/hide, a
// controlling program), and its library and layer windows go on taking
// input then.

class QWidget;

// Makes `window` (a window without a parent) a tool window kept over the
// top-level window of `owner`; a dialog stays a dialog. Call it before the
// window is first shown. Nothing for a null window or owner.
void KeepOverOwner(QWidget* window, QWidget* owner);
// The widget whose window `window` is kept over; null when none.
QWidget* OwnerOf(const QWidget* window);

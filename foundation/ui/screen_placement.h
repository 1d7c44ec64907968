#pragma once
// Where the program's top-level windows go on the screen: all of a window,
// its frame (title bar and borders) included, lies in the screen's
// available area, and a window that is larger than that area is made
// smaller rather than pushed off it.

#include <QMargins>
#include <QRect>

class QWidget;

// The client rectangle `client` of a window whose frame adds `frame`,
// moved so that the framed rectangle lies inside `area`, and shrunk first
// where it is wider or taller than the area allows (never below
// `minimum`). An empty area leaves the rectangle as it is.
QRect FitWindowInArea(const QRect& client, const QMargins& frame, const QRect& area,
                      const QSize& minimum = QSize(1, 1));

// The client rectangle `client` of a window whose frame adds `frame`,
// moved so that the framed rectangle leaves `keepClear` (another window's
// framed rectangle) uncovered: below it, or above it where there is more
// room there, inside `area` either way and shorter where it must be (never
// below `minimumHeight`). Unchanged when it does not meet `keepClear` or
// that is empty; an empty area puts it just below.
QRect PlaceClearOf(const QRect& client, const QMargins& frame, const QRect& keepClear,
                   const QRect& area, int minimumHeight);

// The frame the window system draws around `window`. A window not yet
// shown has none of its own: the frame of another shown top-level window of
// the program stands in for it (all get the same decoration), else none.
QMargins WindowFrameMargins(const QWidget* window);

// The frame `window` has while it is neither maximised nor minimised: its
// own then, else that of another such window of the program (a maximised
// window may lose its borders), else what WindowFrameMargins gives.
QMargins NormalFrameMargins(const QWidget* window);

// The client rectangle of the window's normal place: where it is, or where
// it goes back to when it is maximised, minimised or full screen.
QRect NormalClientRect(const QWidget* window);

// The left top corner of the frame of the window's normal place, with the
// frame NormalFrameMargins gives: what a place is saved by and set again.
QPoint NormalFrameCorner(const QWidget* window);

// The window's client rectangle with the frame WindowFrameMargins gives
// (the frame geometry the widget itself keeps may lag behind the window
// manager's framing).
QRect WindowFrameRect(const QWidget* window);

// The available area (without panels and docks) of the screen that holds
// the centre of `client`, or of the primary screen when none does; empty
// without screens.
QRect AvailableScreenArea(const QRect& client);

// Gives `window` the client rectangle `client` fitted on its screen.
void PlaceWindowOnScreen(QWidget* window, const QRect& client);

// The window has a frame of its own on the screen (a window manager framed
// it); false for a hidden window and on a screen without window manager.
bool WindowFramed(const QWidget* window);

// Lets the window system show the window just shown, `maxMs` at most: a
// window manager frames a window before it shows it, so its frame is known
// afterwards. Events other than the user's are handled meanwhile.
void WaitUntilShownOnScreen(QWidget* window, int maxMs);

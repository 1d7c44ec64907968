#pragma once
// The tool programs' dialogs that stand in the screen's middle: centred on
// the screen, frame included, whatever window they are shown over.

class QWidget;

// When `window` is first shown it is centred on its screen: by the client
// before the window manager framed it (the whole window where there is
// none), and once more by the frame when the window manager has told the
// frame it put round it. Shown again, it keeps its place.
void CentreOnScreenAtFirstShow(QWidget* window);

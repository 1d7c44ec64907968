#pragma once
// With ZPX_BUTTON_REPORT naming a file, the main window writes into it, each
// time its tool bars are painted and something moved, one line per named
// tool-bar button:
//   button: <action name> <x> <y> <width> <height>
// in the main window's own coordinates. Programs that drive the window from
// outside (xdotool) find a button there by its name instead of counting
// pixels; otherwise it costs one flag test.

class QWidget;

void StartToolButtonReportIfAsked(QWidget* mainWindow);

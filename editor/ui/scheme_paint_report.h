#pragma once
// With ZPX_PAINT_REPORT set, every finished paint of a scheme window's
// workspace writes one line on standard output:
//   paint: <screen x> <screen y>
// the screen position of the workspace's pixel (0, 0). Programs that measure
// the window from outside (how long an open or an edit takes until it is on
// screen, where to click) read it; otherwise it costs one flag test. The
// line comes once the paint is on the screen: after Qt has handed the
// painted picture to the display and, on X11, the X server has answered a
// request sent after it, so a grab taken once the line arrived shows it.

class QWidget;
class TSchemeView;

void ReportSchemePaint(const QWidget* viewport, const TSchemeView& view);

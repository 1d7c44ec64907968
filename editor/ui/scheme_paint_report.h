#pragma once
// With ZPX_PAINT_REPORT set, every finished paint of a scheme window's
// workspace writes one line on standard output:
//   paint: <screen x> <screen y>
// the screen position of the workspace's pixel (0, 0). Programs that measure
// the window from outside (how long an open or an edit takes until it is on
// screen, where to click) read it; otherwise it costs one flag test.

class QWidget;
class TSchemeView;

void ReportSchemePaint(const QWidget* viewport, const TSchemeView& view);

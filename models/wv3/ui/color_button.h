#pragma once
// A colour button of the library's windows: its colour is kept in the
// button's "Tag" property as an RGB value of the program (0x00BBGGRR), and
// its picture shows a swatch of it beside an etched empty frame.

#include <QColor>
#include <cstdint>

class QAbstractButton;

namespace wv3 {

QColor ColorFromColorRef(uint32_t color);
uint32_t ButtonColor(const QAbstractButton* button);
void SetButtonColor(QAbstractButton* button, uint32_t color);

// Paints the button's picture: 2(a+1) wide and h+1 high in the button
// face's colour, the swatch from (1,0) to (a,h) outlined in the button
// text's colour, and beside it the etched frame (highlight, then shadow).
void PaintColorGlyph(QAbstractButton* button, int a, int h);
// The program's colour dialog on the button's colour; on OK the button
// takes the new colour and its picture is painted again (30, 12).
bool PickButtonColor(QAbstractButton* button);

}  // namespace wv3

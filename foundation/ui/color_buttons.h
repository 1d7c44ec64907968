#pragma once
// Buttons that show and choose a colour: a swatch glyph and the colour
// dialog run for such a button. Colours are COLORREF values (red in the low
// byte).

#include <QImage>

#include <cstdint>

class QAbstractButton;
class QColorDialog;
class QDialog;

// The glyph: (2w + 2) x (h + 1) pixels of button face; the swatch, a
// rectangle from (1, 0) to (w, h) outlined in the button-text colour and
// filled with the colour (a system colour as the palette draws it); in the second cell an etched empty frame. The
// first cell is the button's icon, the second its disabled icon.
QImage ColorButtonGlyph(int32_t w, int32_t h, uint32_t color);
void SetColorButtonGlyph(QAbstractButton* button, int32_t w, int32_t h, uint32_t color);

// How the colour dialog is run, and the program's custom colours put into
// it before and taken back after a confirmed choice. The program installs
// them; without them the dialog runs on its own and no custom colours move.
struct TColorDialogServices {
  bool (*Execute)(QDialog* dialog) = nullptr;  // true when confirmed
  void (*FillCustomColors)(QColorDialog* dialog) = nullptr;
  void (*TakeCustomColors)(QColorDialog* dialog) = nullptr;
};
TColorDialogServices InstallColorDialogServices(const TColorDialogServices& services);

// Lets the user pick a colour starting from `color`. True when a different
// colour was confirmed: `color` then holds it and the button shows it (a
// 30 x 12 swatch). A cancelled dialog, one that throws, or the same colour
// changes nothing.
bool ExecColorDialogForButton(QColorDialog* dialog, QAbstractButton* button, uint32_t& color);

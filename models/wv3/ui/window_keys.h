#pragma once
// Keyboard conveniences of the library's windows: F1 presses the visible
// Help button, Alt with an arrow key moves the window. Keys are the
// program's virtual-key codes (F1 112, arrows 37 to 40).

#include <cstdint>

class QAbstractButton;
class QWidget;

namespace wv3 {

// The keys and mouse buttons held now: Shift 1, Alt 2, Ctrl 4, left
// button 8, right button 16, middle button 32.
enum TModifierBits : uint16_t {
  ModShift = 1, ModAlt = 2, ModCtrl = 4, ModLeftButton = 8, ModRightButton = 16,
  ModMiddleButton = 32
};
uint16_t ModifierState();
// Alt held without Shift, Ctrl or a mouse button.
bool AltOnlyHeld(uint16_t modifiers);

// F1 without Shift, Ctrl or Alt clicks `help` when it is visible and the
// program lets F1 press help buttons; the key is then handled (made 0).
bool HelpKeyClicksButton(int32_t* key, uint16_t modifiers, QAbstractButton* help);
// Alt alone with an arrow key moves `form` 10 pixels that way; the key is
// then handled (made 0).
bool MoveFormByArrowKeys(QWidget* form, int32_t* key, uint16_t modifiers);

// Both conveniences for every key the window sees before its controls.
void InstallWindowKeys(QWidget* form, QAbstractButton* help);

}  // namespace wv3

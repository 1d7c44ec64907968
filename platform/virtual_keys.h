#pragma once
// The original system's virtual-key codes, which stay the codes of stored
// shortcuts and of the key data that models receive (F1 = 0x70, arrows
// 0x25..0x28, letters and digits = their ASCII codes), and the one table
// between them and Qt's keys.
//
// Keypad keys share Qt's keys with the main keyboard and are told apart by
// the keypad modifier. The punctuation keys (0xBA..0xDE) are those of the US
// layout; shifted symbols that Qt reports as keys of their own ('+', ':',
// '!' …) map back to the key that produces them there.

#include <Qt>
#include <QKeyCombination>

#include <cstdint>

// Qt key of a virtual-key code; Qt::Key_unknown when the code has none.
// *keypad is set when the key is a keypad key.
Qt::Key VirtualKeyToQtKey(int32_t virtualKey, bool* keypad = nullptr);

// Virtual-key code of a Qt key (0 when none); `keypad` tells the keypad's
// digits and operators from those of the main keyboard.
int32_t QtKeyToVirtualKey(Qt::Key key, bool keypad = false);

// The class library's 16-bit shortcut value: the virtual-key code in the low
// bits and one bit per modifier.
using TShortCut = uint16_t;
constexpr TShortCut scShift = 0x2000;
constexpr TShortCut scCtrl = 0x4000;
constexpr TShortCut scAlt = 0x8000;
constexpr TShortCut scKeyMask = 0x1FFF;

// A Qt key combination as a shortcut value; a combination without a
// virtual-key code gives the shortcut 0 (none).
TShortCut KeyCombinationToShortCut(QKeyCombination combination);

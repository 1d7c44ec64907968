#pragma once
// The key-and-button mask in which the system and its models see the mouse
// buttons and modifier keys, the class library's shift state, and the text
// form of stored keyboard shortcuts ("%d %d": virtual-key code, then the
// mask of its modifiers; Ctrl+A is "65 32", Shift+F5 "116 8").

#include <Qt>

#include <cstdint>
#include <string>

#include "platform/virtual_keys.h"

// Key-and-button mask bits.
constexpr int32_t kMaskLeftButton = 1;
constexpr int32_t kMaskRightButton = 2;
constexpr int32_t kMaskMiddleButton = 4;
constexpr int32_t kMaskShift = 8;
constexpr int32_t kMaskAlt = 16;
constexpr int32_t kMaskCtrl = 32;

// The class library's shift state: the same six facts with the two halves
// of the mask exchanged.
using TShiftState = uint16_t;
constexpr TShiftState ssShift = 1;
constexpr TShiftState ssAlt = 2;
constexpr TShiftState ssCtrl = 4;
constexpr TShiftState ssLeft = 8;
constexpr TShiftState ssRight = 16;
constexpr TShiftState ssMiddle = 32;

// The mask now (main thread): mouse buttons as the application last saw
// them, modifier keys as the window system reports them. 0 without an
// application object.
int32_t GetShiftButtonState();
// The mask of Qt's modifier and button flags.
int32_t QtStateToMask(Qt::KeyboardModifiers modifiers, Qt::MouseButtons buttons);

int32_t ShiftStateToMask(TShiftState state);
TShiftState MaskToShiftState(uint8_t mask, bool withMouseButtons);

// "%d %d" of two integers, and back: the first integer is read in decimal
// from the start (white space and a sign allowed), the second from where the
// first stopped; 0 for each that is missing. Values are clamped to 32 bits.
std::string TwoIntsToText(int32_t first, int32_t second);
void TextToTwoInts(const std::string& text, int32_t* first, int32_t* second);

// A shortcut value as its stored text, and back. A stored key code that does
// not fit in one byte gives no shortcut (0).
std::string ShortCutToSettingText(TShortCut shortCut);
TShortCut SettingTextToShortCut(const std::string& text);

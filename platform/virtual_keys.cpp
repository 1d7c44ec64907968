/*
 * Maps virtual-key codes to Qt keys and back, and packs a Qt key combination into a 16-bit
 * shortcut. Letters, digits and function keys are computed from their ranges; other keys are
 * looked up in kRows from the top, so the order of its rows decides which match wins in either
 * direction. The round trip is not exact: 0xA0 gives Key_Shift, which maps back to 0x10.
 * KeyCombinationToShortCut builds on QtKeyToVirtualKey and its 0 for an unknown key.
 */
#include "platform/virtual_keys.h"

namespace {

// One pairing of a code and a Qt key. Keypad is reported to the caller on the way to Qt and
// selects between rows with the same Qt key on the way back.
struct TKeyRow {
  uint8_t VirtualKey;
  Qt::Key Key;
  bool Keypad;
};

// Named keys. Letters, digits and function keys follow below by their ranges.
// Where a virtual-key code has more than one row, the first row is the Qt key
// it gives; later rows only map back.
constexpr TKeyRow kRows[] = {
    {0x03, Qt::Key_Cancel, false},
    {0x08, Qt::Key_Backspace, false},
    {0x09, Qt::Key_Tab, false},
    {0x09, Qt::Key_Backtab, false},
    {0x0C, Qt::Key_Clear, false},
    {0x0D, Qt::Key_Return, false},
    {0x0D, Qt::Key_Enter, false},
    {0x10, Qt::Key_Shift, false},
    {0x11, Qt::Key_Control, false},
    {0x12, Qt::Key_Alt, false},
    {0x13, Qt::Key_Pause, false},
    {0x14, Qt::Key_CapsLock, false},
    {0x1B, Qt::Key_Escape, false},
    {0x20, Qt::Key_Space, false},
    {0x21, Qt::Key_PageUp, false},
    {0x22, Qt::Key_PageDown, false},
    {0x23, Qt::Key_End, false},
    {0x24, Qt::Key_Home, false},
    {0x25, Qt::Key_Left, false},
    {0x26, Qt::Key_Up, false},
    {0x27, Qt::Key_Right, false},
    {0x28, Qt::Key_Down, false},
    {0x29, Qt::Key_Select, false},
    {0x2A, Qt::Key_Printer, false},
    {0x2B, Qt::Key_Execute, false},
    {0x2C, Qt::Key_Print, false},
    {0x2C, Qt::Key_SysReq, false},
    {0x2D, Qt::Key_Insert, false},
    {0x2E, Qt::Key_Delete, false},
    {0x2F, Qt::Key_Help, false},
    {0x5B, Qt::Key_Meta, false},
    {0x5C, Qt::Key_Meta, false},
    {0x5D, Qt::Key_Menu, false},
    {0x5F, Qt::Key_Sleep, false},
    {0x6A, Qt::Key_Asterisk, true},
    {0x6B, Qt::Key_Plus, true},
    {0x6C, Qt::Key_Comma, true},
    {0x6D, Qt::Key_Minus, true},
    {0x6E, Qt::Key_Period, true},
    {0x6F, Qt::Key_Slash, true},
    {0x90, Qt::Key_NumLock, false},
    {0x91, Qt::Key_ScrollLock, false},
    {0xA0, Qt::Key_Shift, false},
    {0xA1, Qt::Key_Shift, false},
    {0xA2, Qt::Key_Control, false},
    {0xA3, Qt::Key_Control, false},
    {0xA4, Qt::Key_Alt, false},
    {0xA5, Qt::Key_Alt, false},
    {0xA6, Qt::Key_Back, false},
    {0xA7, Qt::Key_Forward, false},
    {0xA8, Qt::Key_Refresh, false},
    {0xA9, Qt::Key_Stop, false},
    {0xAA, Qt::Key_Search, false},
    {0xAB, Qt::Key_Favorites, false},
    {0xAC, Qt::Key_HomePage, false},
    {0xAD, Qt::Key_VolumeMute, false},
    {0xAE, Qt::Key_VolumeDown, false},
    {0xAF, Qt::Key_VolumeUp, false},
    {0xB0, Qt::Key_MediaNext, false},
    {0xB1, Qt::Key_MediaPrevious, false},
    {0xB2, Qt::Key_MediaStop, false},
    {0xB3, Qt::Key_MediaTogglePlayPause, false},
    {0xB4, Qt::Key_LaunchMail, false},
    {0xB5, Qt::Key_LaunchMedia, false},
    {0xB6, Qt::Key_Launch0, false},
    {0xB7, Qt::Key_Launch1, false},
    {0xBA, Qt::Key_Semicolon, false},
    {0xBA, Qt::Key_Colon, false},
    {0xBB, Qt::Key_Equal, false},
    {0xBB, Qt::Key_Plus, false},
    {0xBC, Qt::Key_Comma, false},
    {0xBC, Qt::Key_Less, false},
    {0xBD, Qt::Key_Minus, false},
    {0xBD, Qt::Key_Underscore, false},
    {0xBE, Qt::Key_Period, false},
    {0xBE, Qt::Key_Greater, false},
    {0xBF, Qt::Key_Slash, false},
    {0xBF, Qt::Key_Question, false},
    {0xC0, Qt::Key_QuoteLeft, false},
    {0xC0, Qt::Key_AsciiTilde, false},
    {0xDB, Qt::Key_BracketLeft, false},
    {0xDB, Qt::Key_BraceLeft, false},
    {0xDC, Qt::Key_Backslash, false},
    {0xDC, Qt::Key_Bar, false},
    {0xDD, Qt::Key_BracketRight, false},
    {0xDD, Qt::Key_BraceRight, false},
    {0xDE, Qt::Key_Apostrophe, false},
    {0xDE, Qt::Key_QuoteDbl, false},
    // Shifted digits of the US layout.
    {0x31, Qt::Key_Exclam, false},
    {0x32, Qt::Key_At, false},
    {0x33, Qt::Key_NumberSign, false},
    {0x34, Qt::Key_Dollar, false},
    {0x35, Qt::Key_Percent, false},
    {0x36, Qt::Key_AsciiCircum, false},
    {0x37, Qt::Key_Ampersand, false},
    {0x38, Qt::Key_Asterisk, false},
    {0x39, Qt::Key_ParenLeft, false},
    {0x30, Qt::Key_ParenRight, false},
};

constexpr int32_t kNumpad0 = 0x60;
constexpr int32_t kF1 = 0x70;
// Twenty-four codes in a row: 0x70 + 23 = 0x87.
constexpr int32_t kF24 = 0x87;

}  // namespace

Qt::Key VirtualKeyToQtKey(int32_t vk, bool* keypad) {
  // Cleared before any return, so the caller's flag is also set for an unknown code.
  if (keypad) *keypad = false;
  // Qt gives these keys their ASCII values, so the code is the key.
  if ((vk >= '0' && vk <= '9') || (vk >= 'A' && vk <= 'Z')) return static_cast<Qt::Key>(vk);
  if (vk >= kNumpad0 && vk <= kNumpad0 + 9) {
    if (keypad) *keypad = true;
    // 0x65 gives Key_5 with the keypad flag set.
    return static_cast<Qt::Key>(Qt::Key_0 + (vk - kNumpad0));
  }
  if (vk >= kF1 && vk <= kF24) return static_cast<Qt::Key>(Qt::Key_F1 + (vk - kF1));
  // The digit rows of the table are not reached from here, since 0x31 has already returned as
  // Key_1; they serve only the way back.
  for (const TKeyRow& row : kRows) {
    if (row.VirtualKey == vk) {
      if (keypad) *keypad = row.Keypad;
      // The first match wins: 0x0D gives Key_Return, not Key_Enter.
      return row.Key;
    }
  }
  return Qt::Key_unknown;
}

int32_t QtKeyToVirtualKey(Qt::Key key, bool keypad) {
  // Must come before the plain digits, because Qt uses the same key for both: Key_5 is 0x65 with
  // the keypad flag and 0x35 without it.
  if (keypad && key >= Qt::Key_0 && key <= Qt::Key_9) return kNumpad0 + (key - Qt::Key_0);
  if ((key >= Qt::Key_0 && key <= Qt::Key_9) || (key >= Qt::Key_A && key <= Qt::Key_Z))
    return static_cast<int32_t>(key);
  if (key >= Qt::Key_F1 && key <= Qt::Key_F24) return kF1 + (key - Qt::Key_F1);
  // A keypad key looks for its keypad row first; keys that the keypad shares
  // with the main keyboard (Enter, arrows without NumLock) then take theirs.
  if (keypad)
    for (const TKeyRow& row : kRows)
      if (row.Keypad && row.Key == key) return row.VirtualKey;
  // Keypad rows are skipped so that the main keyboard keeps its own codes: Key_Minus gives 0x6D
  // from the keypad and 0xBD here. Keypad Enter has no keypad row and gets 0x0D from this loop.
  for (const TKeyRow& row : kRows)
    if (!row.Keypad && row.Key == key) return row.VirtualKey;
  return 0;
}

// Ctrl+Shift+F5 becomes 0x74 | 0x2000 | 0x4000 = 0x6074. The keypad modifier only steers the
// lookup and gets no bit of its own; the Meta modifier is dropped.
TShortCut KeyCombinationToShortCut(QKeyCombination combination) {
  const Qt::KeyboardModifiers mods = combination.keyboardModifiers();
  const int32_t vk = QtKeyToVirtualKey(combination.key(), mods.testFlag(Qt::KeypadModifier));
  // Returns before the modifier bits are added; otherwise an unknown key with Ctrl would give
  // 0x4000 instead of no shortcut.
  if (vk == 0) return 0;
  // The codes fit in one byte, so they cannot touch the modifier bits, which start at 0x2000.
  TShortCut sc = static_cast<TShortCut>(vk);
  if (mods.testFlag(Qt::ShiftModifier)) sc |= scShift;
  if (mods.testFlag(Qt::ControlModifier)) sc |= scCtrl;
  if (mods.testFlag(Qt::AltModifier)) sc |= scAlt;
  return sc;
}

/*
 * Converts between Qt's input flags, the key-and-button mask and the shift state, and stores
 * shortcuts as two decimal numbers. Writing a shortcut goes from its modifier bits through the
 * shift state to the mask; reading takes the same path backwards.
 */
#include "foundation/key_state.h"

#include <QGuiApplication>

int32_t QtStateToMask(Qt::KeyboardModifiers modifiers, Qt::MouseButtons buttons) {
  int32_t mask = 0;
  if (buttons & Qt::LeftButton) mask |= kMaskLeftButton;
  if (buttons & Qt::RightButton) mask |= kMaskRightButton;
  if (buttons & Qt::MiddleButton) mask |= kMaskMiddleButton;
  if (modifiers & Qt::ShiftModifier) mask |= kMaskShift;
  if (modifiers & Qt::AltModifier) mask |= kMaskAlt;
  if (modifiers & Qt::ControlModifier) mask |= kMaskCtrl;
  return mask;
}

int32_t GetShiftButtonState() {
  // Without an application object there is no window system connection to query.
  if (!qGuiApp) return 0;
  return QtStateToMask(QGuiApplication::queryKeyboardModifiers(), QGuiApplication::mouseButtons());
}

int32_t ShiftStateToMask(TShiftState state) {
  const int32_t s = state;
  // Swaps the two three-bit halves: Ctrl with the left button is 4 + 8 = 12 as shift state; 12 <<
  // 3 masked by 63 gives 32, 12 >> 3 gives 1, so the mask is 33.
  return ((s << 3) & 63) | ((s >> 3) & 7);
}

TShiftState MaskToShiftState(uint8_t mask, bool withMouseButtons) {
  TShiftState s = 0;
  if (mask & kMaskShift) s |= ssShift;
  if (mask & kMaskAlt) s |= ssAlt;
  if (mask & kMaskCtrl) s |= ssCtrl;
  if (withMouseButtons) {
    if (mask & kMaskLeftButton) s |= ssLeft;
    if (mask & kMaskRightButton) s |= ssRight;
    if (mask & kMaskMiddleButton) s |= ssMiddle;
  }
  return s;
}

std::string TwoIntsToText(int32_t first, int32_t second) {
  return std::to_string(first) + ' ' + std::to_string(second);
}

namespace {

// strtol in base 10, clamped to 32 bits; *end is where reading stopped (the
// start when there is no number).
int32_t ReadDecimal(const char* p, const char** end) {
  const char* s = p;
  while (*s == ' ' || (*s >= '\t' && *s <= '\r')) ++s;
  bool negative = false;
  if (*s == '+' || *s == '-') negative = *s++ == '-';
  // With no digit the end goes back to the start, before any blanks or sign, so "abc 5" yields 0
  // for both numbers of TextToTwoInts.
  if (*s < '0' || *s > '9') {
    *end = p;
    return 0;
  }
  int64_t v = 0;
  // Accumulation stops once v exceeds 2^32, which keeps it far from 64-bit overflow, yet the
  // remaining digits are still consumed so that the next number starts in the right place.
  // "99999999999" stops at 9999999999 and is clamped to INT32_MAX.
  for (; *s >= '0' && *s <= '9'; ++s)
    if (v <= INT64_C(1) << 32) v = v * 10 + (*s - '0');
  *end = s;
  if (negative) v = -v;
  return v < INT32_MIN ? INT32_MIN : v > INT32_MAX ? INT32_MAX : static_cast<int32_t>(v);
}

}  // namespace

void TextToTwoInts(const std::string& text, int32_t* first, int32_t* second) {
  const char* end = nullptr;
  const int32_t a = ReadDecimal(text.c_str(), &end);
  // Continues at the blank after the first number; the blank is skipped as leading white space.
  const int32_t b = ReadDecimal(end, &end);
  if (first) *first = a;
  if (second) *second = b;
}

std::string ShortCutToSettingText(TShortCut shortCut) {
  TShiftState state = 0;
  if (shortCut & scShift) state |= ssShift;
  if (shortCut & scCtrl) state |= ssCtrl;
  if (shortCut & scAlt) state |= ssAlt;
  return TwoIntsToText(shortCut & scKeyMask, ShiftStateToMask(state));
}

TShortCut SettingTextToShortCut(const std::string& text) {
  int32_t key = 0, mask = 0;
  TextToTwoInts(text, &key, &mask);
  key &= 0xFFFF;
  // A key code beyond one byte would run into the modifier bits.
  if (key & 0xFF00) return 0;
  // Mouse-button bits in the stored mask are ignored. For "65 32" the state is ssCtrl, giving
  // scCtrl | 65.
  const TShiftState state = MaskToShiftState(static_cast<uint8_t>(mask), false);
  TShortCut sc = static_cast<TShortCut>(key);
  if (state & ssShift) sc |= scShift;
  if (state & ssCtrl) sc |= scCtrl;
  if (state & ssAlt) sc |= scAlt;
  return sc;
}

/*
 * Checks conversions between modifier masks, key codes, shortcuts and their setting texts, along
 * with flag words, line style codes and the clearing of a link record. A key combination becomes a
 * shortcut, and a shortcut becomes a text of two numbers, the key code and the modifier mask.
 * Tables that run in both directions keep such pairs inverse to each other, while separate checks
 * pin down the inputs that lose information on the way.
 */
#include "foundation/key_state.h"

#include <gtest/gtest.h>

#include <cstring>

#include "foundation/dyn_var_link.h"
#include "foundation/flag_words.h"
#include "foundation/line_style_codes.h"
#include "platform/virtual_keys.h"

TEST(FlagWords, SetFlagBits) {
  int32_t w = 0b1010;
  EXPECT_EQ(SetFlagBits(w, 0b0101, true), 0b1111);
  EXPECT_EQ(&SetFlagBits(w, 0, true), &w);  // the word itself, for chaining
  EXPECT_EQ(SetFlagBits(w, 0, false), 0b1111);
  // The inner call returns w itself, so the outer one works on its result: 1111 without 0011 is
  // 1100, and without 1000 it is 0100.
  EXPECT_EQ(SetFlagBits(SetFlagBits(w, 0b0011, false), 0b1000, false), 0b0100);
  uint32_t u = 0x80000000u;
  EXPECT_EQ(SetFlagBits(u, 0x80000001u, false), 0u);
}

TEST(FlagWords, ToggleClearsAnySetOrSetsAll) {
  struct Case {
    int32_t word, mask, want;
  } cases[] = {
      {0b0100, 0b0110, 0},       {0, 0b0110, 0b0110},  {0b0110, 0b0110, 0},
      {0b1001, 0b0110, 0b1111},  {0b1111, 0, 0b1111},  {INT32_MIN, INT32_MIN, 0},
  };
  // The masked bits are treated as one group, not flipped one by one: 0100 with mask 0110 gives 0,
  // where an exclusive or would give 0010. With neither bit set, 1001 becomes 1111. A mask of 0
  // changes nothing.
  for (const auto& c : cases) {
    int32_t w = c.word;
    ToggleFlagBits(w, c.mask);
    EXPECT_EQ(w, c.want) << c.word << " " << c.mask;
    uint32_t u = static_cast<uint32_t>(c.word);
    ToggleFlagBits(u, static_cast<uint32_t>(c.mask));
    EXPECT_EQ(u, static_cast<uint32_t>(c.want));
  }
}

TEST(KeyState, ShiftStateAndMask) {
  // The mask has 1 for left, 2 for right, 4 for middle, 8 for Shift, 16 for Alt and 32 for Ctrl,
  // so Ctrl with the left button is 33. The flag of MaskToShiftState decides whether the button
  // bits survive.
  EXPECT_EQ(ShiftStateToMask(ssCtrl | ssLeft), 33);
  EXPECT_EQ(MaskToShiftState(33, false), ssCtrl);
  EXPECT_EQ(MaskToShiftState(33, true), ssCtrl | ssLeft);
  for (int m = 0; m < 64; ++m)
    EXPECT_EQ(ShiftStateToMask(MaskToShiftState(static_cast<uint8_t>(m), true)), m) << m;
  EXPECT_EQ(ShiftStateToMask(ssShift | ssAlt | ssRight | ssMiddle), 8 + 16 + 2 + 4);
  EXPECT_EQ(QtStateToMask(Qt::ShiftModifier | Qt::ControlModifier, Qt::LeftButton | Qt::MiddleButton),
            8 + 32 + 1 + 4);
  // Meta has no bit in the mask and drops out.
  EXPECT_EQ(QtStateToMask(Qt::AltModifier | Qt::MetaModifier, Qt::RightButton), 16 + 2);
  // The live keyboard and mouse state is unknown here, so the check is just that no bit above the
  // lowest six is set.
  EXPECT_EQ(GetShiftButtonState() & ~63, 0);
}

TEST(KeyState, TwoIntsText) {
  EXPECT_EQ(TwoIntsToText(65, 32), "65 32");
  EXPECT_EQ(TwoIntsToText(-1, INT32_MIN), "-1 -2147483648");
  struct Case {
    const char* text;
    int32_t first, second;
  } cases[] = {
      {"116 8", 116, 8}, {"7", 7, 0},        {"", 0, 0},          {"  -3  +4", -3, 4},
      {"abc", 0, 0},     {"5x6", 5, 0},      {"99999999999 1", INT32_MAX, 1},
  };
  for (const auto& c : cases) {
    // The odd start values prove that both outputs are written even when the text holds no number.
    // Reading stops at the first bad character, so "5x6" gives 5 and 0, while a number that is too
    // large is clamped and the one behind it is still read.
    int32_t a = -99, b = -99;
    TextToTwoInts(c.text, &a, &b);
    EXPECT_EQ(a, c.first) << c.text;
    EXPECT_EQ(b, c.second) << c.text;
  }
  int32_t only = 0;
  // Either output may be null; the first number is still skipped when just the second is wanted.
  TextToTwoInts("4 5", &only, nullptr);
  EXPECT_EQ(only, 4);
  TextToTwoInts("4 5", nullptr, &only);
  EXPECT_EQ(only, 5);
}

TEST(KeyState, ShortcutTexts) {
  struct Case {
    TShortCut shortCut;
    const char* text;
  } cases[] = {
      {TShortCut(0x74 | scShift), "116 8"},  // Shift+F5
      {TShortCut('A' | scCtrl), "65 32"},    // Ctrl+A
      {TShortCut(0x2E | scAlt | scCtrl), "46 48"},
      {TShortCut(0x70), "112 0"},
      {TShortCut(0), "0 0"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ShortCutToSettingText(c.shortCut), c.text);
    EXPECT_EQ(SettingTextToShortCut(c.text), c.shortCut) << c.text;
  }
  EXPECT_EQ(SettingTextToShortCut(""), 0);
  EXPECT_EQ(SettingTextToShortCut("65 33"), TShortCut('A' | scCtrl));  // mouse bits dropped
  EXPECT_EQ(SettingTextToShortCut("8257 0"), 0);  // 0x2041 would run into the Shift bit
  // 65601 is 0x10041, and its low 16 bits are 0x41, the code of A.
  EXPECT_EQ(SettingTextToShortCut("65601 8"), TShortCut('A' | scShift));  // low 16 bits
}

TEST(VirtualKeys, TableBothWays) {
  struct Case {
    int32_t vk;
    Qt::Key key;
    bool keypad;
  } cases[] = {
      {0x70, Qt::Key_F1, false},       {0x74, Qt::Key_F5, false},     {0x87, Qt::Key_F24, false},
      {0x25, Qt::Key_Left, false},     {0x26, Qt::Key_Up, false},     {0x27, Qt::Key_Right, false},
      {0x28, Qt::Key_Down, false},     {'A', Qt::Key_A, false},       {'Z', Qt::Key_Z, false},
      {'0', Qt::Key_0, false},         {'9', Qt::Key_9, false},       {0x0D, Qt::Key_Return, false},
      {0x1B, Qt::Key_Escape, false},   {0x2E, Qt::Key_Delete, false}, {0x2D, Qt::Key_Insert, false},
      {0x24, Qt::Key_Home, false},     {0x21, Qt::Key_PageUp, false}, {0x08, Qt::Key_Backspace, false},
      {0x09, Qt::Key_Tab, false},      {0x20, Qt::Key_Space, false},  {0x60, Qt::Key_0, true},
      {0x69, Qt::Key_9, true},         {0x6B, Qt::Key_Plus, true},    {0x6D, Qt::Key_Minus, true},
      {0xBB, Qt::Key_Equal, false},    {0xBD, Qt::Key_Minus, false},  {0xC0, Qt::Key_QuoteLeft, false},
      {0x10, Qt::Key_Shift, false},    {0x11, Qt::Key_Control, false}, {0x12, Qt::Key_Alt, false},
  };
  for (const auto& c : cases) {
    // Starts as the opposite of the expected flag, so a call that fails to write it is caught.
    bool keypad = !c.keypad;
    EXPECT_EQ(VirtualKeyToQtKey(c.vk, &keypad), c.key) << c.vk;
    EXPECT_EQ(keypad, c.keypad) << c.vk;
    // The keypad flag is needed on the way back because Qt uses one key for both places: Key_0 is
    // 0x30 on the main block and 0x60 on the keypad.
    EXPECT_EQ(QtKeyToVirtualKey(c.key, c.keypad), c.vk) << c.vk;
  }
  // Keys that only map back.
  EXPECT_EQ(QtKeyToVirtualKey(Qt::Key_Enter, true), 0x0D);  // keypad Enter
  EXPECT_EQ(QtKeyToVirtualKey(Qt::Key_Left, true), 0x25);   // keypad arrow without NumLock
  EXPECT_EQ(QtKeyToVirtualKey(Qt::Key_Plus, false), 0xBB);
  EXPECT_EQ(QtKeyToVirtualKey(Qt::Key_Asterisk, false), '8');
  EXPECT_EQ(QtKeyToVirtualKey(Qt::Key_Asterisk, true), 0x6A);
  EXPECT_EQ(QtKeyToVirtualKey(Qt::Key_Backtab), 0x09);
  EXPECT_EQ(QtKeyToVirtualKey(Qt::Key_unknown), 0);
  EXPECT_EQ(VirtualKeyToQtKey(0xFF), Qt::Key_unknown);
  EXPECT_EQ(VirtualKeyToQtKey(0), Qt::Key_unknown);
  // Every code that has a key maps back to itself, except the codes that
  // share a key with an earlier one (left/right modifiers, the Windows keys).
  for (int32_t vk = 1; vk < 256; ++vk) {
    bool keypad = false;
    const Qt::Key key = VirtualKeyToQtKey(vk, &keypad);
    if (key == Qt::Key_unknown) continue;
    const int32_t back = QtKeyToVirtualKey(key, keypad);
    // These codes come back as the earlier code with the same Qt key, so the test asks just for
    // some code.
    if (vk == 0x5C || (vk >= 0xA0 && vk <= 0xA5)) {
      EXPECT_NE(back, 0) << vk;
      continue;
    }
    EXPECT_EQ(back, vk) << vk;
  }
}

TEST(VirtualKeys, ShortcutsAsKeyCombinations) {
  const QKeyCombination shiftF5(Qt::ShiftModifier, Qt::Key_F5);
  EXPECT_EQ(ShortCutToSettingText(KeyCombinationToShortCut(shiftF5)), "116 8");

  const QKeyCombination ctrlAltDel(Qt::ControlModifier | Qt::AltModifier, Qt::Key_Delete);
  EXPECT_EQ(KeyCombinationToShortCut(ctrlAltDel), TShortCut(0x2E | scCtrl | scAlt));
  // The keypad modifier selects 0x61 instead of the digit code 0x31 and leaves no bit of its own
  // in the shortcut.
  const QKeyCombination keypad1(Qt::KeypadModifier | Qt::ShiftModifier, Qt::Key_1);
  EXPECT_EQ(KeyCombinationToShortCut(keypad1), TShortCut(0x61 | scShift));
  // Without a known key the result is 0, even though Ctrl is held.
  EXPECT_EQ(KeyCombinationToShortCut(QKeyCombination(Qt::ControlModifier, Qt::Key_unknown)), 0);
}

TEST(LineStyleCodes, KnownCodesMapToThemselves) {
  for (uint32_t v : {0u, 1u, 2u, 3u, 4u, 6u}) {
    EXPECT_EQ(ConnLineStyleToApi(static_cast<uint8_t>(v)), static_cast<int32_t>(v));
    EXPECT_EQ(ApiToConnLineStyle(v), v);
  }
  for (uint32_t v : {5u, 7u, 255u}) EXPECT_EQ(ConnLineStyleToApi(static_cast<uint8_t>(v)), 5) << v;
  // 5 is the fallback for unknown codes. The value is judged at its full width: 256 gives 5,
  // whereas cutting it to a byte first would give 0.
  for (uint32_t v : {5u, 7u, 256u, 0xFFFFFFFFu}) EXPECT_EQ(ApiToConnLineStyle(v), 5) << v;
}

TEST(DynVarLink, InitClearsDataAndTheSlotsBehindTheTexts) {
  alignas(8) unsigned char record[64];
  // A non-zero pattern tells slots that were cleared from slots left alone. Bytes 0 to 7 and 40 to
  // 63 must become 0, and slots 1 to 4 must keep 0xAB.
  std::memset(record, 0xAB, sizeof record);
  InitDynVarLink(reinterpret_cast<ZPX_DYNVARLINK*>(record));
  for (int slot = 0; slot < 8; ++slot) {
    const bool cleared = slot == 0 || slot >= 5;  // Data, Provider, UID, Var
    for (int b = 0; b < 8; ++b)
      EXPECT_EQ(record[slot * 8 + b], cleared ? 0 : 0xAB) << "slot " << slot;
  }
  InitDynVarLink(nullptr);
  int32_t handle = 77;
  ClearDynVarHandle(handle);
  EXPECT_EQ(handle, 0);
}

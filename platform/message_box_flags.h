#pragma once
// The message-box flag words and result codes that the program, its stored
// settings and the model libraries use (the classic Windows values), and the
// box they describe: its buttons in order, its icon, the default button and
// what closing it answers. The widget side (platform/ui) builds a QMessageBox
// from this; everything else only passes the numbers on.

#include <cstdint>
#include <vector>

// Button sets: the low four bits of the flag word.
constexpr int32_t kMbOk = 0;
constexpr int32_t kMbOkCancel = 1;
constexpr int32_t kMbAbortRetryIgnore = 2;
constexpr int32_t kMbYesNoCancel = 3;
constexpr int32_t kMbYesNo = 4;
constexpr int32_t kMbRetryCancel = 5;
constexpr int32_t kMbCancelTryContinue = 6;
constexpr int32_t kMbTypeMask = 0x0F;

// Icons: bits 4 to 7.
constexpr int32_t kMbIconError = 16;
constexpr int32_t kMbIconQuestion = 32;
constexpr int32_t kMbIconWarning = 48;
constexpr int32_t kMbIconInformation = 64;
constexpr int32_t kMbIconMask = 0xF0;

// Default button: bits 8 to 11 (the first button unless one of these).
constexpr int32_t kMbDefButton2 = 0x100;
constexpr int32_t kMbDefButton3 = 0x200;
constexpr int32_t kMbDefButton4 = 0x300;
constexpr int32_t kMbDefMask = 0xF00;

// Result codes: the button that answered the box.
constexpr int32_t kIdOk = 1;
constexpr int32_t kIdCancel = 2;
constexpr int32_t kIdAbort = 3;
constexpr int32_t kIdRetry = 4;
constexpr int32_t kIdIgnore = 5;
constexpr int32_t kIdYes = 6;
constexpr int32_t kIdNo = 7;
constexpr int32_t kIdTryAgain = 10;
constexpr int32_t kIdContinue = 11;

enum class TMessageBoxIcon { None, Error, Question, Warning, Information };

struct TMessageBoxLayout {
  std::vector<int32_t> Buttons;  // result codes, left to right
  TMessageBoxIcon Icon = TMessageBoxIcon::None;
  int32_t DefaultIndex = 0;   // index into Buttons
  int32_t EscapeResult = 0;   // what Escape or closing answers; 0: no button
                              // of the box does (the box answers kIdCancel)
};

// The box a flag word describes. Unknown button sets show OK alone; a
// default button beyond the set falls back to the first button.
TMessageBoxLayout MessageBoxLayout(int32_t flags);

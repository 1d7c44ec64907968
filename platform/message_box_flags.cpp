/*
 * Splits a flag word by its masks and lets each part choose the buttons, the icon and the default
 * button; the default comes last because it is checked against the number of buttons. For example,
 * 0x124 gives Yes and No, the question icon and index 1, which is No.
 */
#include "platform/message_box_flags.h"

TMessageBoxLayout MessageBoxLayout(int32_t flags) {
  TMessageBoxLayout layout;
  switch (flags & kMbTypeMask) {
    case kMbOkCancel:
      layout.Buttons = {kIdOk, kIdCancel};
      layout.EscapeResult = kIdCancel;
      break;
    // No button here means cancel, so EscapeResult keeps its 0; the same holds for kMbYesNo.
    case kMbAbortRetryIgnore:
      layout.Buttons = {kIdAbort, kIdRetry, kIdIgnore};
      break;
    case kMbYesNoCancel:
      layout.Buttons = {kIdYes, kIdNo, kIdCancel};
      layout.EscapeResult = kIdCancel;
      break;
    case kMbYesNo:
      layout.Buttons = {kIdYes, kIdNo};
      break;
    case kMbRetryCancel:
      layout.Buttons = {kIdRetry, kIdCancel};
      layout.EscapeResult = kIdCancel;
      break;
    case kMbCancelTryContinue:
      layout.Buttons = {kIdCancel, kIdTryAgain, kIdContinue};
      layout.EscapeResult = kIdCancel;
      break;
    default:  // kMbOk and the unknown sets
      layout.Buttons = {kIdOk};
      layout.EscapeResult = kIdOk;
      break;
  }
  switch (flags & kMbIconMask) {
    case kMbIconError: layout.Icon = TMessageBoxIcon::Error; break;
    case kMbIconQuestion: layout.Icon = TMessageBoxIcon::Question; break;
    case kMbIconWarning: layout.Icon = TMessageBoxIcon::Warning; break;
    case kMbIconInformation: layout.Icon = TMessageBoxIcon::Information; break;
    default: layout.Icon = TMessageBoxIcon::None; break;
  }
  // 0x200 becomes index 2, the third button; with only Yes and No that is out of range and index 0
  // is used.
  const int32_t index = (flags & kMbDefMask) >> 8;
  layout.DefaultIndex = index < static_cast<int32_t>(layout.Buttons.size()) ? index : 0;
  return layout;
}

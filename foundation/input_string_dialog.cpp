/*
 * Converts UTF-16 texts to UTF-8, passes them to the installed dialog function and hands its
 * result back unchanged.
 */
#include "foundation/input_string_dialog.h"

#include <string>

#include "foundation/installed_slot.h"
#include "foundation/utf_codec.h"

namespace {
TInstalledSlot<TInputStringDialog> installedInputStringDialog;
}  // namespace

TInputStringDialog InstallInputStringDialog(TInputStringDialog dialog) {
  return installedInputStringDialog.Install(dialog);
}

char* InputStringDialogW(const char16_t* caption, const char16_t* label, const char* initial,
                         int32_t width) {
  if (!installedInputStringDialog) return nullptr;
  // These strings own the bytes behind the c_str() pointers below, so they must outlive the dialog
  // call.
  const std::string captionText = caption ? WideToUtf8(caption) : std::string();
  const std::string labelText = label ? WideToUtf8(label) : std::string();
  return installedInputStringDialog(caption ? captionText.c_str() : nullptr,
                                    label ? labelText.c_str() : nullptr, initial, width);
}

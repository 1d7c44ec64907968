#pragma once
// The one-line input dialog that the service API offers model libraries
// (the body of its string-input function), reached from the lower layers
// through a hook that the dialog window library installs with its window.

#include <cstdint>

// Caption, edit label, initial value (UTF-8, each may be null) and the
// edit's width; a new UTF-8 text (std::malloc, freed by the receiver) after
// OK, null after Cancel.
using TInputStringDialog = char* (*)(const char* caption, const char* label, const char* initial,
                                     int32_t width);
TInputStringDialog InstallInputStringDialog(TInputStringDialog dialog);  // null removes it

// The same with UTF-16 caption and label (null stays null). Null while no
// dialog is installed.
char* InputStringDialogW(const char16_t* caption, const char16_t* label, const char* initial,
                         int32_t width);

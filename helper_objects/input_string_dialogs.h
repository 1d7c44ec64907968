#pragma once
// The small dialogs that ask the user for one text: a one-line edit (what
// models get through their string-input service functions, and what the
// lower layers reach through the input-string hook) and a combo box with
// choices. Both are dialog descriptions shown for the block being called.

#include <cstdint>
#include <string>

// Caption, edit label and initial text (UTF-8, each may be null) and the
// edit's width. After OK a new text (freed with zpxFree / std::free), empty
// when nothing was entered; after Cancel null.
char* InputStringUtf8(const char* caption, const char* label, const char* initial,
                      int32_t width);

// A combo field instead of the edit: a free-text combo, or with `listOnly`
// one whose text is one of the choices. `choices` holds one choice a line.
// The initial text, when not empty, is the field's first value (for a
// list-only field the choice of that text, letter case aside). The text
// chosen or entered after OK, empty after Cancel; `ok` (may be null) tells
// which.
std::string InputStringWithChoices(const std::string& caption, const std::string& label,
                                   const std::string& initial, int32_t width,
                                   const std::string& choices, bool listOnly, bool* ok);

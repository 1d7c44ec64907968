#pragma once
// The two questions of a block dialog about its simple appearance, asked
// in the same words by the appearance frame and by the dialogs' hooks.

#include <cstdint>

// "PictureToTextBox": may the text rectangle replace the block's picture?
// True on Yes.
bool AskTextBoxReplacesPicture();

// "TextBoxToPicture" before the picture editor opens on a block that shows
// its text rectangle.
enum class TTextBoxToPictureAnswer : int32_t { Cancel, No, Yes };
TTextBoxToPictureAnswer AskTextBoxToPicture();

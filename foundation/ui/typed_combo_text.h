#pragma once
// An editable combo box whose text the program applies as the user typed it.
//
// By default an editable QComboBox completes the typed text inline with the
// first item that begins with it (typing "50" in a list holding "500%" shows
// "500%") and, on Enter, adds the text to its items or swaps it for an item
// that differs only in letter case. Where the typed text is applied (a zoom,
// a font, a name), each of these changes what the user asked for.

class QComboBox;

// Makes the combo box editable and leaves its typed text as typed: no inline
// completion, and Enter adds nothing to the items nor replaces the text.
// The items stay what the program filled in.
void KeepTypedComboText(QComboBox* combo);

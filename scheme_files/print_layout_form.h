#pragma once
// The print layout read: the "print" section of a subsystem's text and its
// binary record (the writers are the layout's SaveText and SaveBin,
// scheme/print_layout.h).

class TBaseIO;
class TMacroBlock;
class TPrintLayout;
class TTextFileStack;

// The binary record. A layout whose reals are out of range is refused and
// keeps the reals it had.
bool ReadPrintLayoutBin(TPrintLayout& layout, TBaseIO* stream);
// Reads the section after its "print" line; the owner (may be null) takes
// the show-print-zone flag and names bad lines. False when the text ends
// before "end".
bool ReadPrintLayoutText(TPrintLayout& layout, TTextFileStack& reader, TMacroBlock* owner);

#pragma once
// The scheme's object classes read: the "classes" section of scheme texts
// and their binary record (the writers are the holder's WriteText and
// SaveBin, scheme/object_class_holder.h).

class TBaseIO;
class TObjectClassHolder;
class TTextFileStack;

// Count, last translation id, then per class its name, id and translation
// id. The holder is emptied first and keeps what was read before a failure.
bool ReadObjectClassesBin(TObjectClassHolder& classes, TBaseIO* stream);
// The reader stands on the "classes" line; false when the text ends before
// the section's "end". Each class keeps the number it was written under in
// NewIndex, which later class lists are read against.
bool ReadObjectClassesText(TObjectClassHolder& classes, TTextFileStack& reader);

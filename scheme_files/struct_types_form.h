#pragma once
// The structure types read: the "types" section of scheme texts and of the
// default type set (Types.dat), and their binary record (the writers are the
// holder's SaveText and SaveBin, variables/struct_holder.h).

#include <QString>

#include <string>
#include <vector>

class TBaseIO;
class TStructHolder;
class TTextFileStack;

// Reads a "types" section; the reader stands at or before its "types"
// line. Problems go to the reader's error list; false only when the text
// ends before the section's "end". A name defined twice in the section is
// reported and takes the later definition. With `keepHeld` (a further
// section of one text) the types held stay and the section's types join
// them; a held name the section defines again takes the section's
// definition, unreported. `defined` receives the names the section
// defined, in their order.
bool ReadStructTypesText(TStructHolder& holder, TTextFileStack& reader, bool keepHeld = false,
                         std::vector<std::string>* defined = nullptr);
// A count, then each type's record. False on the first failure, which
// leaves the holder empty.
bool ReadStructTypesBin(TStructHolder& holder, TBaseIO* stream);
// The default type set: leaves the holder as it is when the name is empty,
// the file cannot be read or has no "types" line; load errors are shown
// afterwards; a failure while reading clears the holder and shows
// "StructFileReadError".
void LoadStructTypesFile(TStructHolder& holder, const QString& fileName);

#pragma once
// The structure types every scheme may use without defining them: the set
// the settings keep for the interface language (Types.dat). The start reads
// it into the scheme's type holder before anything is loaded, with windows
// or without, and a language change or a new scheme reads it again.

// Adds the types of the language's Types.dat to SchemeStructTypes; a
// damaged file is told by its message box and leaves the holder empty.
void LoadDefaultStructTypes();

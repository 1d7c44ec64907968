#pragma once
// The line styles read: the "styles" section of scheme texts and of the
// default-set file, and their binary record (the writers are the set's
// SaveText and SaveBin, connections/line_styles.h).

#include <QString>

class TBaseIO;
class TLineStyleHolder;
class TStructHolder;
class TTextFileStack;

// The section whose "styles" line is current replaces the set; `types`
// (may be null) names the structures a default rule may take. False when
// the text ends before "end".
bool ReadLineStylesText(TLineStyleHolder& styles, TTextFileStack& reader,
                        const TStructHolder* types);
// The binary record replaces the set; an empty set on any failure.
bool ReadLineStylesBin(TLineStyleHolder& styles, TBaseIO* io);
// The default-set file: read from the line that starts with "styles"; the
// errors found are shown in the error list. A file that cannot be opened
// leaves the set as it was.
void LoadStylesFile(TLineStyleHolder& styles, const QString& path, const TStructHolder* types);

#pragma once
// A whole scheme read and written by a run without windows (a headless run,
// a batch over a folder): its line styles are the scheme's, and the
// sections that only the main window applies (the workspace state) are
// kept as read, so that the text it saves is the text it read but for
// what the run changed.

#include <QString>

#include <string>

class TMacroBlock;
struct TFileLoadParameters;

// Sets up `params` to read `file` as a whole scheme without messages.
void PrepareWindowlessSchemeLoad(TFileLoadParameters& params, const QString& file);

// Writes the scheme as text in place of `file` (whole, in one step), as the
// windowed save does: the commands models queued for the main thread run
// first, the models and the modules hear of the save before and after it,
// and when `file` is not `readFrom` (the file the scheme was read from) the
// models' own files of the former name that no save took over are deleted.
// False when it could not be written, and then `reason` (may be null) says
// why when the file was refused.
bool SaveWindowlessSchemeText(TMacroBlock* root, const QString& file, std::string* reason,
                              const QString& readFrom = QString());

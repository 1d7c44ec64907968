#pragma once
// Reading a picture file ("EXPPICBN2", "EXPPICTXT", "EXPPICUT8") into a
// picture: the picture editor opens one, and a
// picture's text includes one with a "file" line.

#include <QString>

#include <string>

class TGraphContainer;
class TTextFileStack;

// A picture file; null on failure. A bad signature adds "BadBitmapFile"
// (prefixed) to `errors` when given, else shows it.
TGraphContainer* LoadPictureFile(const QString& fileName, TTextFileStack* errors,
                                 const std::string& prefix, bool* badFormat = nullptr);

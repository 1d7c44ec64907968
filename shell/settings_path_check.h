#pragma once
// A settings folder that is a file, or a settings file that is a folder,
// cannot hold the program's settings: the program starts with the defaults
// and keeps nothing. Reported in a warning box (with boxes switched off,
// wherever their texts go) instead of failing silently at every save.

#include <QString>

// True when a problem was reported.
bool ReportUnusableSettingsPath(const QString& folder, const QString& file);

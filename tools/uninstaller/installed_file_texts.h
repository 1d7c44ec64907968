#pragma once
// The log texts of the installed-files database. The main window puts its
// translated texts here while it loads its texts.

#include <QString>

#include <cstdint>

namespace uninstaller {

// "Log_InstDirSymbol" and "Log_DataDirSymbol": the display names of the
// installation folder and the data folder at the start of a logged path.
extern QString InstallDirSymbol;
extern QString DataDirSymbol;
QString InstalledRootSymbol(int32_t index);

// The warning for a stored name that matches two files differing only in
// letter case; "%NAME" is the shown path.
extern QString AmbiguousFileFormat;
QString AmbiguousFileText(const QString& shownPath);

}  // namespace uninstaller

#pragma once
// The program-wide texts models read by kind: the scheme's file and folder,
// the program's folders, settings the main window read at start-up and the
// interface language. Most come from the folders and settings kept
// elsewhere; the few that only models ask for live here, set by the shell.

#include <QString>

#include <cstdint>

#include "foundation/dual_string.h"

// The running program file (empty: the executable's own path).
extern TDualString ProgramFilePathText;
// The setting "DefServer": the default network server.
extern TDualString DefaultNetworkServer;
// The setting "BakFileExt": the extension of backup files.
extern TDualString BackupFileExtension;
// The display name of the default interface language (the interface text
// "_DefaultLanguageName"); the shell replaces it after a translation.
extern TDualString DefaultLanguageDisplayName;

// Number of kinds with a text; every other kind gives the empty text.
constexpr int32_t kSystemPathKindCount = 22;

// The text of the kind now (UTF-16); the empty text for unknown kinds.
QString SystemPathText(int64_t kind);

// The name of the current interface language, "Default" when none is chosen.
QString CurrentLanguageNameText();

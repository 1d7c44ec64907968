#pragma once
// The files behind the interface language, checked at start-up: a damaged
// "Language.ini" (a folder, unreadable, or lines that are no ini lines) and
// a translation file of the current language that is there but cannot be
// read are reported in a warning box (with boxes switched off, wherever
// their texts go), so that falling back to the built-in texts has a reason.

#include <QString>

#include <cstdint>

bool LanguageIniDamaged(const QString& path);
// A missing file is no fault (the built-in texts stand in); one that is a
// folder, cannot be opened or does not begin as a translation file is.
bool TranslationFileUnreadable(const QString& path);
// Checks both files of the settings folder and the current language; gives
// the number of problems reported.
int32_t ReportLanguageFileProblems();

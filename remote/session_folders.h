#pragma once
// The folders of a session and the macros its files use for them:
// "$SESSIONDIR$" (the session file's folder), "$INBOX$", "$SCHEMES$",
// "$RESULTS$" and "$IMAGES$". Paths from session and command files may be
// written with '\' or '/'; the program keeps '/'.

#include <QString>

struct TSessionFolders {
  QString SessionDir;  // the session file's folder, no trailing delimiter
  QString Inbox;
  QString Schemes;
  QString Results;
  QString Images;
};

// Replaces each macro at its first occurrence only, letter case ignored,
// in the order above (a folder not set yet gives its current value, maybe
// empty); a result without folder part goes into `base`; with `strip` a
// trailing delimiter goes.
QString ExpandSessionFolderMacros(const QString& text, const QString& base, bool strip,
                                  const TSessionFolders& folders);

// The session's name from its file: the base name cut before its first
// "_" ("Job_a.ini" gives "Job"; "_x.ini" gives the empty name).
QString DefaultSessionId(const QString& sessionFile);

// `path` with '\' read as '/', made absolute against `base` and cleaned;
// empty when it does not lie inside `folder` (the folder itself is not
// inside it).
QString SessionPathInside(const QString& path, const QString& base, const QString& folder);

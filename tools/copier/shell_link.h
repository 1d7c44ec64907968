#pragma once
// Shell links of the copier's SHORTCUT command as freedesktop ".desktop"
// files: the link file is written (replaced in one step) with the target,
// its arguments and the description. The link file keeps the name it is
// given. It is written by name in its folder, walked once without
// following a user's link (walked_folder.h); a link, a folder or anything
// but a regular file under its name is refused (ELOOP, EISDIR, EINVAL).

#include <QByteArray>
#include <QString>

namespace copier {

// True when the link file was written. Arguments may be empty.
bool CreateShellLink(const QString& linkFile, const QString& target, const QString& arguments,
                     const QString& description);

// The file's text.
QByteArray ShellLinkText(const QString& target, const QString& arguments, const QString& description);

}  // namespace copier

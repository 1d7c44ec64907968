#pragma once
// Shell links of the copier's SHORTCUT command as freedesktop ".desktop"
// files: the link file is written (replaced in one step) with the target,
// its arguments and the description. The link file keeps the name it is
// given.

#include <QByteArray>
#include <QString>

namespace copier {

// True when the link file was written. Arguments may be empty.
bool CreateShellLink(const QString& linkFile, const QString& target, const QString& arguments,
                     const QString& description);

// The file's text.
QByteArray ShellLinkText(const QString& target, const QString& arguments, const QString& description);

}  // namespace copier

#pragma once
// Links of the block library: an object of the library may stand for an
// object elsewhere through a ".pth" side file whose first line names it.

#include <QByteArray>
#include <QString>

// The ".pth" file that belongs to `mainPath`: `mainPath` itself when it is
// a ".pth" file (any letter case), else `mainPath` with its extension
// replaced by ".pth".
QString LibraryLinkFileOf(const QString& mainPath);

// The path a link file's bytes name, with a leading path macro expanded:
// the first line (after a UTF-8 byte-order mark; CR, LF or CR LF ends
// it), trimmed; empty when
// there is none. A first line longer than 64 KiB is cut there.
QString LibraryLinkTextTarget(const QByteArray& bytes);

// The object the link of `mainPath` points to, or empty: the first line of
// the link file, trimmed, with a leading path macro expanded (ExpandPath).
// Empty when the link file is missing, unreadable or empty, when the line
// names no existing file (a folder does not count), or when it names
// `mainPath` itself (compared without regard to case). A link is followed
// one step only, so chains and loops need no guard.
QString ResolveLibraryLink(const QString& mainPath);

#pragma once
// Copying files and folders when the source is newer (used to fill and
// refresh the settings folder from the defaults that come with the program).

#include <QString>

// True when nothing had to be copied (no source, or the destination is as new
// as the source) or the copy succeeded; false when a time cannot be read
// (also while another program holds a lock on either file) or the copy
// fails. The copy keeps the source's modification time and permissions, and
// an existing destination is replaced only by a complete copy.
bool CopyFileIfNewer(const QString& source, const QString& destination);
// Every file of `source` by CopyFileIfNewer; with `withSubfolders` also every
// sub-folder whose name does not begin with "." (symbolic links to folders
// are not followed). True when every copy succeeded.
bool CopyFolderIfNewer(const QString& source, const QString& destination, bool withSubfolders);

#pragma once
// Whole folder trees and whole text files: deleting, copying and moving a
// folder with everything in it, testing whether a file could be created,
// replacing a file by a move, and writing a UTF-8 text or a list of lines as
// a file, optionally retrying while another program holds the file.
//
// Paths are native. Entries whose names begin with '.' are never deleted,
// copied or moved. The tree operations never follow a symbolic link inside
// the tree: a link is deleted, copied or moved as the link itself. A copy or
// move into a folder inside the source tree is refused.
//
// Whole-file writes replace the old file only after the new one is complete
// (a temporary file in the same folder renamed over it), so a failed write
// leaves the old file as it was. A read-only file (owner write bit clear),
// or one on which another program holds a lock (flock), is not replaced.

#include <QString>
#include <QStringList>

#include <cstdint>
#include <string>

// False when the file exists; otherwise creates it as a new file, removes
// it again and gives true when both worked.
bool CanCreateFile(const QString& path);

// Deletes every file and sub-folder of `folder` (without trailing '/'), and
// the folder itself when asked. Tries everything; true when all of it
// succeeded (false when hidden entries kept the folder from going).
bool DeleteFolderTree(const QString& folder, bool removeItself);

// Copies every file, then every sub-folder; existing target files are kept
// unless `overwrite`. Stops at the first failure.
bool CopyFolderTree(const QString& source, const QString& target, bool overwrite);

// Copies the top folder's files that match `filePattern` (the target folder
// is made only just before the first file really copied), then every
// sub-folder whole.
bool CopyFolderFiles(const QString& source, const QString& target, const QString& filePattern,
                     bool overwrite);

// Moves a file over `target` (an existing file there is replaced).
bool MoveFileReplacing(const QString& source, const QString& target);

// Moves every file (stopping at the first failure, sub-folders untouched
// then), then every sub-folder, then removes the source folder when it is
// empty (that removal does not count).
bool MoveFolderTree(const QString& source, const QString& target);

// The system temporary folder with a trailing '/', or empty.
QString WindowsTempFolder();

// Writes the text as the whole file; with `byteOrderMark` and a non-empty
// text, EF BB BF comes first. An empty text gives an empty file.
bool WriteTextFile(const QString& path, const std::string& text, bool byteOrderMark);

// As WriteTextFile, trying again while the file cannot be replaced, until
// more than `timeoutMs` milliseconds have passed since the first attempt.
bool WriteTextFileRetry(const QString& path, const std::string& text, uint32_t timeoutMs,
                        bool byteOrderMark);

// Writes every line in UTF-8, each followed by CR LF; with `byteOrderMark`
// and at least one non-empty line, EF BB BF first. A null list gives an
// empty file.
bool WriteLinesFileRetry(const QString& path, const QStringList* lines, uint32_t timeoutMs,
                         bool byteOrderMark);

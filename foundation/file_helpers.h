#pragma once
// Small file operations: whole-file reads and writes in bounded chunks, the
// read-only attribute (the owner's write bit), last-write times and their
// text form, a new folder with a unique name, loading a string list from a
// UTF-8 text file with a fallback for older files, and a test whether a
// file or mask matches anything. Paths are native.
//
// A file handle here is an open file descriptor (-1: invalid).

#include <QString>
#include <QStringList>

#include <cstdint>
#include <string>

#include "platform/file_time.h"

// One read or write call moves at most this many bytes.
constexpr int32_t kFileChunkLimit = 4194304;

// Move `*count` bytes; on return `*count` holds the bytes actually moved. A
// count of 0 gives true at once (whatever the handle). A read that meets the
// end of the file gives true with a smaller count.
bool ReadFileFully(int handle, void* buffer, int32_t* count);
bool WriteFileFully(int handle, const void* buffer, int32_t* count);
// True only when all n bytes were written.
bool WriteBlock(int handle, const void* buffer, int32_t n);

// The size of an open file; a file of 4 GiB or more gives false with
// `tooLarge` set.
bool GetFileSize32(int handle, uint32_t* size, bool* tooLarge = nullptr);

// The whole file in a new buffer (one more byte holding 0 with `addNul`),
// released with FreeFileBuffer; null when the file cannot be read, or is
// 2 GiB or larger. `size` (may be null) gets the size without the NUL.
char* ReadWholeFile(const QString& path, int32_t* size, bool addNul);
void FreeFileBuffer(char* buffer);

// Both files read and equal in size and bytes.
bool SameFileContents(const QString& path1, const QString& path2);

// True when the file exists and its owner write bit is clear.
bool IsFileReadOnly(const QString& path);
// Sets or clears only the owner write bit; nothing when it already has the
// wanted state or the file's attributes cannot be read.
void SetFileReadOnly(const QString& path, bool readOnly);

// The current time (UTC).
bool GetSystemFileTime(FILETIME* time);
// 16 upper-case hex digits: the low part's four bytes, least significant
// first, then the high part's.
std::string FileTimeToText(const FILETIME& time);
// Both parts 0 first; false for a text shorter than 16 characters or when
// either part does not decode.
bool ParseFileTimeText(FILETIME* time, const std::string& text);

// The file's last-write time; `opened` (may be null) tells whether the file
// could be opened. Any failure sets the time to 0 and gives false.
bool GetFileWriteTime(const QString& path, FILETIME* time, bool* opened = nullptr);
// The same, but fails while another program holds a lock on the file.
bool GetFileWriteTimeExclusive(const QString& path, FILETIME* time);

// Creates the folder (path macros expanded, made absolute); while that name
// exists, tries the name followed by the local date and time digits and an
// attempt counter. Gives the created folder's path, or empty.
QString MakeUniqueFolder(const QString& path);

// Loads the lines of a UTF-8 file (byte-order mark skipped; CR LF, LF or CR
// end a line). A null list gives true; an empty path or missing file clears
// the list and gives true. A file that is not valid UTF-8 is read in the
// legacy code page instead: true without `strict` (false when that read
// fails too); with `strict` always false (the list cleared when that read
// fails).
bool LoadStringsUtf8(QStringList* list, const QString& path, bool strict);
// Changes the list only when the file was read as UTF-8.
bool LoadStringsUtf8Safe(QStringList& list, const QString& path);

// True when the path, or the search mask (wildcards '*' '?'), finds at
// least one file or folder.
bool FileOrMaskExists(const QString& pathOrMask);

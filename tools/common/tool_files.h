#pragma once
// File operations of the tool programs with the semantics their formats and
// the copier protocol were made for, on Linux:
// - a move never replaces an existing target and never falls back to a
//   copy across file systems (both fail);
// - a copy replaces an existing target only when asked to, and never a
//   read-only one (owner write bit clear) or a folder;
// - deleting a file fails for a missing file, a folder, or a read-only
//   file (the original system refuses to delete those too);
// - creating a folder fails when the name is taken;
// - deleting a file, making or removing a folder never pass through a
//   symbolic link among the folders of a full path (link_safe_files.h):
//   such a path fails with ELOOP, and a link itself is deleted as a link.
// Every operation leaves its system error number (errno, 0 on success) as
// the calling thread's last tool error, which the copier protocol hands on
// as its "system error" detail and ToolSystemErrorText turns into a text.
// Paths are native.

#include <QString>

#include <cstdint>

#include "platform/file_time.h"

// The calling thread's last tool error (0: none).
uint32_t ToolLastError();
void SetToolLastError(uint32_t error);

// The system's text for an error number, without a trailing line break;
// "????" when the system has none.
QString ToolSystemErrorText(uint32_t error);

// Full paths are walked without following a link in their folders
// (tools/common/link_safe_files.h).
bool MoveFileNoReplace(const QString& source, const QString& target);
bool CopyFileTo(const QString& source, const QString& target, bool failIfExists);
bool DeleteFileOnly(const QString& path);
bool MakeOneFolder(const QString& path);
bool RemoveOneFolder(const QString& path);

// Sets the last-write time of a file; a null or zero time leaves it. The
// creation time cannot be set on Linux and is ignored.
bool SetFileTimes(const QString& path, const FILETIME* creation, const FILETIME* lastWrite);

// A file time as a POSIX time; times before 1970 give false.
bool TimespecFromFileTime(const FILETIME& time, struct timespec* ts);

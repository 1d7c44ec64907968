#pragma once
// The folder of this user's run-time files (local sockets, lock files and
// small shared blocks of the running programs): "zpx" inside
// $XDG_RUNTIME_DIR, or /tmp/zpx-<uid> without one. The folder is made with
// owner-only access; one that is a symbolic link, belongs to another user
// or can be reached by others is refused, so no other user can plant or
// read the files the programs exchange there.

#include <QString>

// The folder with a trailing '/'; empty when none can be used, and then
// `problem` (may be null) says why ("the run-time folder /run/user/1000
// belongs to another user (uid 1000)", "/run/user/0/zpx belongs to another
// user (uid 12345)"). $XDG_RUNTIME_DIR itself must be this user's and closed
// to others' writes: another user could move "zpx" away there and put a
// folder of theirs in its place.
QString UserRuntimeFolder(QString* problem = nullptr);

// Without a usable $XDG_RUNTIME_DIR (unset or not an absolute path), makes
// /tmp/zpx-<uid> as above and names it in $XDG_RUNTIME_DIR, so that the
// class library finds a run-time folder of this user instead of warning
// that it makes one itself; the program's files stay where they were.
// Called at the start, before the application object is made.
void SetUpUserRuntimeFolder();

// A short file name key for a long name (the first 24 hex digits of the
// SHA-256 of its UTF-8 text): socket paths must stay under 108 bytes.
QString RuntimeNameKey(const QString& name);

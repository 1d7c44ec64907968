#pragma once
// The folder of this user's run-time files (local sockets, lock files and
// small shared blocks of the running programs): "zpx" inside
// $XDG_RUNTIME_DIR, or /tmp/zpx-<uid> without one. The folder is made with
// owner-only access; one that is a symbolic link, belongs to another user
// or can be reached by others is refused, so no other user can plant or
// read the files the programs exchange there.

#include <QString>

// The folder with a trailing '/'; empty when none can be used.
QString UserRuntimeFolder();

// A short file name key for a long name (the first 24 hex digits of the
// SHA-256 of its UTF-8 text): socket paths must stay under 108 bytes.
QString RuntimeNameKey(const QString& name);

#pragma once
// The text form of connections and buses inside subsystem texts: the
// connection library's own readers and writers behind the scheme's hook.
// The scheme file readers set the line styles that style references name
// for the time of a load.

class TLineStyleHolder;

// Installs the hook (once; later calls only keep it installed).
void InstallConnectionTextStorage();
// The styles references are resolved against while a file is read (null:
// none).
void SetConnectionTextStyles(const TLineStyleHolder* styles);

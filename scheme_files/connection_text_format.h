#pragma once
// The text form of connections and buses inside subsystem texts ("conn"
// and "bus" sections). The scheme file readers set the line styles that
// style references name for the time of a load.

#include <cstdint>

class TBaseIO;
class TConnection;
class TLineStyleHolder;
class TMacroBlock;
class TTextFileStack;
struct TLoadParameters;

// Reads the "conn" (bus false) or "bus" section whose head line is current
// into a new connection of the subsystem; false when the text ended inside
// it.
bool ReadConnectionText(TMacroBlock& subsystem, TTextFileStack& reader, bool bus,
                        TLoadParameters& params);
// `saveOption` 1: styles are named by reference (the file carries them);
// false when a write failed.
bool WriteConnectionText(TConnection& connection, TBaseIO* stream, int32_t level,
                         int32_t saveOption, bool withTranslationIds);
// The styles references are resolved against while a file is read (null:
// none).
void SetConnectionTextStyles(const TLineStyleHolder* styles);

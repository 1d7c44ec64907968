#pragma once
// The text form of connections and buses inside subsystem texts ("conn"
// and "bus" sections). The style references name the line styles the load
// gives (`TLoadParameters::ConnectionStyles`).

#include <cstdint>

class TBaseIO;
class TConnection;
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

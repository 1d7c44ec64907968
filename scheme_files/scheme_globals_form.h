#pragma once
// The scheme global parameters read: the "schemeglobal" section of scheme
// texts and their binary record (the writers are the holder's SaveText and
// SaveBin, scheme/global_scheme_params.h).

class TBaseIO;
class TGlobalSchemeParamsHolder;
class TTextFileStack;

// The reader stands on the "schemeglobal" line and reads through "end";
// false when the text ended first (what was read stays). Without `skip`
// the holder is cleared first; with it nothing is stored.
bool ReadSchemeGlobalsText(TGlobalSchemeParamsHolder& params, TTextFileStack& reader, bool skip);
// A count, then per parameter its name, kind, flags and value. Every count
// is checked against the bytes left; the holder is replaced only when the
// whole record was read, and the names are registered.
bool ReadSchemeGlobalsBin(TGlobalSchemeParamsHolder& params, TBaseIO* stream);

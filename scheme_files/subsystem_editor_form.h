#pragma once
// The editor settings and the class filter states of a subsystem: the
// "editor" and "classfilters" sections of its text form and the editor
// part of its binary record.

#include <cstdint>

class TBaseIO;
class TBitmapIdSets;
class TMacroBlock;
class TTextFileStack;

// Each writer writes its whole section at `level` (the class filters only
// while they are on and the subsystem has states); false when a write
// failed.
bool WriteSubsystemClassFiltersText(TMacroBlock& subsystem, TBaseIO* stream, int32_t level);
bool WriteSubsystemEditorText(TMacroBlock& subsystem, TBaseIO* stream, int32_t level);
// Each reader reads the section whose head line is current (the class
// filter states kept only with `keep`); false when the text ended inside it.
bool ReadSubsystemClassFiltersText(TMacroBlock& subsystem, TTextFileStack& reader,
                                   const char*& cursor, bool keep);
bool ReadSubsystemEditorText(TMacroBlock& subsystem, TTextFileStack& reader,
                             const TBitmapIdSets* bitmapIds);

// The window, field, grid, zoom, flags, colours, name fonts, bars, refresh
// delay and title of the binary record; false on a read or write failure.
bool ReadSubsystemEditorBin(TMacroBlock& subsystem, TBaseIO* stream);
bool WriteSubsystemEditorBin(TMacroBlock& subsystem, TBaseIO* stream);

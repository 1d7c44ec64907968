#pragma once
// The "classes" section of text scheme and block files, and the owner of
// the insertion's class hooks that merges the classes an inserted block
// file brings into the scheme's classes.

#include <cstdint>

class TBaseIO;
class TBlock;
class TTextFileStack;
struct TFileLoadParameters;

// The reader stands on the "classes" line. The classes go into the load's
// holder (TLoadParameters::Classes); a whole scheme without one reads into
// the scheme's classes, which then serve the class lists read after the
// section; otherwise the section is read and dropped.
bool ReadSchemeClassSection(TTextFileStack& reader, TFileLoadParameters& params);

// Written only while object classes are on: every class of the scheme
// (`all`), else those the saved tree uses (nothing when it uses none).
bool WriteSchemeClassSection(TBaseIO* stream, int32_t level, bool all, TBlock* tree);

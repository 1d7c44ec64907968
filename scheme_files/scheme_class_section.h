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
//
// The class numbers of a file name the classes of its last section, as if
// every section came before the objects: the lists of `readBefore` (the
// tree read ahead of the section, or null) are taken over to the classes
// read, whether they still hold the file's numbers (no section came before)
// or the places of an earlier section's classes. Numbers the section does
// not give are dropped, as for lists read after it.
bool ReadSchemeClassSection(TTextFileStack& reader, TFileLoadParameters& params,
                            TBlock* readBefore = nullptr);

// The class lists of the tree's blocks and connections keep only the
// entries that place one of `classCount` classes, as lists read from a text
// against its classes do.
void KeepKnownClassEntries(TBlock* tree, int32_t classCount);

// Written only while object classes are on: every class of the scheme
// (`all`), else those the saved tree uses (nothing when it uses none).
bool WriteSchemeClassSection(TBaseIO* stream, int32_t level, bool all, TBlock* tree);

#pragma once
// Inserting a block read from a block file into a subsystem: the block
// comes with its structure types, line styles and object classes, which are
// merged into the scheme's, is placed at the given position and linked
// under a name free in the subsystem, with fresh ids. A ".pth" library link
// is replaced by the object it points to. While the file is read and the
// block placed the load context is kLoadContextInsertFile; the previous
// context comes back however the insertion ends.

#include <QString>

#include <cstdint>
#include <string>

class TBlock;
class TMacroBlock;

// The name a block takes from its file: the base name without folder and
// extension, "1" appended unless it ends with a digit, characters not
// allowed in block names replaced. Empty for an empty base name.
std::string InsertionNameFromFile(const QString& fileName);

// The new block, or null when the file gave none (its reader reported why)
// or the insertion failed. With `nameFromFile` the block takes the name
// from InsertionNameFromFile (made free in the subsystem).
TBlock* InsertFromFile(TMacroBlock* subsystem, const QString& fileName, int32_t x, int32_t y,
                       bool openWindows, bool nameFromFile);

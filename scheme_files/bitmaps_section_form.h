#pragma once
// The "bitmaps" section of text scheme, block and picture files: the
// pool's images that the saved tree uses, each a "bmp" line with its save
// id and its picture as hex data (or a file beside the text), read into
// handlers of the pool (TBitmapPool) named in the load's top id set.

#include <cstdint>
#include <string>

#include "scheme/bitmap_pool.h"

class TBaseIO;
class TTextFileStack;

// The section `keyword` with every handler that has an id, in the order of
// the ids (indentation below 0: flat text).
bool SaveBitmapsText(TBaseIO* stream, const char* keyword, int32_t level,
                         TBitmapPool& pool = BitmapPool());
// Reads the section after its keyword line up to its "end"; false when the
// text ends first. Problems go to the reader's error list. The handlers
// take their ids and go into the top set of `idSets` (null: the pool's ids
// alone find them).
bool LoadBitmapsText(TTextFileStack& reader, const std::string& prefix,
                        TBitmapIdSets* idSets, TBitmapPool& pool = BitmapPool());

#pragma once
// A snapshot of an edited picture for the editor's undo history: one block
// of memory, an int32 (little-endian) with the block's whole length, these
// four bytes included, then the picture's binary body as the picture's
// binary form writes it. Selection marks are not part of it.

#include <memory>

#include "pictures/picture_undo_buffer.h"

class TGraphContainer;

// Null when the picture could not be written.
std::unique_ptr<TPictureSnapshot> MakePictureSnapshot(TGraphContainer* picture);
// A new free picture read from the snapshot; null when it cannot be read.
TGraphContainer* ReadPictureSnapshot(const TPictureSnapshot& snapshot);

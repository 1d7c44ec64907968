#pragma once
// A small picture of a number in white on black, as tall as the given pixel
// height and as wide as its digits: the vertex numbers of polylines.

#include <QImage>

#include <cstdint>

// Ends the program through the out-of-memory message when no image can be
// made.
QImage NumberLabelBitmap(int32_t number, int32_t height);

#pragma once
// Printing a subsystem's pages on a Qt printer (a real one or a PDF file):
// the printer's geometry becomes the snapshot the page plan works with,
// and every chosen sheet is drawn by the page drawing.

#include <cstdint>

class QPrinter;
class TPageDrawing;

// Plans `drawing`'s subsystem for `printer` and prints its sheets (with
// `useRange` only the page numbers from `from` to `to`); the number of
// sheets printed.
int32_t PrintSchemePages(TPageDrawing& drawing, QPrinter& printer, bool useRange, int32_t from,
                         int32_t to);

#pragma once
// The look of a block that has neither picture nor simple display and whose
// model does not draw it: one small picture for each kind of block, so that
// a subsystem, an input port, an output port and a bus port can be told
// from one another and from every other block. The two port kinds have an
// outline besides, which a moving block inverts on the canvas (drawn twice
// it restores what was there).

#include <QImage>
#include <QRect>

#include <cstdint>

class QPainter;

// The pictures' own size, in scheme units at zoom 1.
inline constexpr int32_t kBlockKindLookSize = 30;

// Draws the picture of `kind` (the block kinds' numbers) stretched into `r`.
void DrawBlockKindLook(QPainter* canvas, int32_t kind, const QRect& r);
// Inverts the outline of `kind` stretched into `r`: the shape's edge for the
// port kinds, the whole rectangle for every other kind.
void InvertBlockKindOutline(QPainter* canvas, int32_t kind, const QRect& r);
// The picture at its own size; `alternative` gives the outline of a port
// kind (the plain picture of every other kind).
QImage BlockKindPicture(int32_t kind, bool alternative);

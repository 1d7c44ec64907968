#pragma once
// The picture of a subsystem drawn off the screen: the scheme window's own
// drawing (background with wallpaper, objects, grid) at a chosen zoom into
// an image, without the print-zone frame and the selection marks. It makes
// the "save picture" file of a window and the picture files the service
// functions ask for.

#include <QImage>
#include <QRect>

#include <cstdint>

class TMacroBlock;

// Draws the subsystem at `zoom` so that workspace pixel (left, top) lands
// at the image's origin; the rest of the image is left as it was. The
// subsystem's zoom and print-zone display flag are set only for the
// drawing and restored. Models see the image's bounds as the visible area.
void PaintSchemePicture(TMacroBlock* system, double zoom, int32_t left, int32_t top,
                        QImage& image);

// The "save picture" command of a window: whether it offers the print zone
// (used and not empty), and the area it draws at zoom 1 (the zone, or the
// whole workspace).
bool SchemePictureOffersZone(TMacroBlock* system);
QRect SchemePictureArea(TMacroBlock* system, bool useZone);
// Draws `area` (scheme units) at zoom 1 into `picture`, white where the
// scheme draws nothing. A bitmap of that size that cannot be had (or would
// exceed the picture size limit) shows "InsufficientResourcesBMP" and gives
// false.
bool MakeSchemePicture(TMacroBlock* system, const QRect& area, QImage& picture);
inline constexpr int64_t kMaxSchemePictureBytes = int64_t(512) << 20;

// Installs the drawing above as the renderer of the service's subsystem
// pictures (false: removes it). Gives back whether it was installed, so a
// scope (TInstallScope) can put that back.
bool InstallSchemePictureRenderer(bool install = true);

#pragma once
// Bitmaps from the program's own resources.

#include <QString>

#include <memory>

#include "foundation/picture_streams.h"

// The bitmap ":/bitmaps/<name>" (the name as given, or with ".bmp" or
// ".png"), marked transparent with the colour taken from the image. When it
// cannot be loaded the message "CantLoadImageFromResource" is shown, the
// application is asked to end, and the result is null.
std::unique_ptr<TBitmapPicture> LoadResourceBitmap(const QString& name);

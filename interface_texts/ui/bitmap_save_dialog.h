#pragma once
// The file dialog that saves a picture as BMP or PNG: it starts in the
// current scheme's folder (for a new scheme, in the folder the last picture
// went to, or in the user's documents), offers the two formats (BMP first)
// and writes the format of the chosen filter under a name whose extension
// says so: a name without it gets it, a name ending in the other format's
// extension has that one replaced.

#include <QString>

class QImage;
class QWidget;

// The name a picture of the chosen format is written under: `name` with
// the extension "png" (`png`) or "bmp" appended, or put in place of the
// other format's extension (any case).
QString PictureFileNameForFormat(const QString& name, bool png);

// True when a file was chosen and written; a write failure is reported.
bool SaveBitmapThroughDialog(QWidget* owner, const QImage& bitmap, const QString& title);

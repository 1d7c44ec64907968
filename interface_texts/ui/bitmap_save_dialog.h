#pragma once
// The file dialog that saves a picture as BMP or PNG: it starts in the
// current scheme's folder (for a new scheme, in the folder the last picture
// went to, or in the user's documents) and offers the two formats (BMP
// first). The name says the format: one typed with the extension of either
// format is written in that format, whatever filter is chosen; the filter
// gives its extension and format only to a name without one of them.

#include <QString>

class QImage;
class QWidget;

// The file a picture is written to and its format, from the name typed
// and the filter chosen (`pngFilter`): a name ending in ".bmp" or ".png"
// (any case) stays as it is and is written in that format; any other name
// gets the filter's extension appended and is written in its format.
struct TPictureFileChoice {
  QString Name;
  bool Png = false;
};
TPictureFileChoice PictureFileForSave(const QString& typed, bool pngFilter);

// True when a file was chosen and written; a write failure is reported.
bool SaveBitmapThroughDialog(QWidget* owner, const QImage& bitmap, const QString& title);

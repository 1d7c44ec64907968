#pragma once
// The file dialog that saves a picture as BMP or PNG: it starts in the
// current scheme's folder, offers the two formats (BMP first, default
// extension "bmp") and writes the format of the chosen filter, whatever
// extension was typed.

class QImage;
class QString;
class QWidget;

// True when a file was chosen and written; a write failure is reported.
bool SaveBitmapThroughDialog(QWidget* owner, const QImage& bitmap, const QString& title);

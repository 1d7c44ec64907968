#pragma once
// Face names as the program stores them ("Tahoma", "Symbol", "Arial") stay as
// written in every file and font description; only the drawing needs a face
// that is installed. This is the one place that chooses it: a stored face
// that is not installed is drawn with a metric-compatible installed face
// (Liberation for the Arial/Times/Courier families, DejaVu for the Verdana
// family, Tahoma and the rest).

#include <QString>

class QFont;

// The installed face that draws `face`: the face itself when installed, else
// its substitute, else DefaultInstalledFace().
QString InstalledFontFace(const QString& face);
// The face drawn when nothing better is known ("DejaVu Sans" when installed).
QString DefaultInstalledFace();
// Gives the font the stored face name; when that face is not installed its
// substitute follows it in the font's family list, so FontFaceOf still gives
// the stored name.
void SetFontFace(QFont& font, const QString& face);
// The stored face name of a font (its first family).
QString FontFaceOf(const QFont& font);

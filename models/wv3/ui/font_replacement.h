#pragma once
// The program's interface-font replacement applied to a window of the
// library when it is made: the replacement font name and the font quality
// taken over when the library was loaded.

class QString;
class QWidget;

namespace wv3 {

// The name on every listed control of the window (when a name is set),
// then the quality (when the program sets one).
void ApplyFontReplacement(QWidget* window);
// The font name of the window's listed controls, children first, where it
// differs (compared without regard to case); nothing for an empty name.
void ReplaceFontName(QWidget* window, const QString& name);
// The font quality of the window's listed controls, children first.
void ApplyFontQuality(QWidget* window);

}  // namespace wv3

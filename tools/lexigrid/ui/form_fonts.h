#pragma once
// The user's interface font replacement applied to Lexigrid's windows: the
// face name and the rendering quality of every control that shows text
// (children first), and the face and size of the hint font.

#include <QString>

class QFont;
class QWidget;

namespace lexigrid {

void ApplyFontReplacement(QWidget* form);
void ApplyHintFontReplacement();
// The walks on their own (a null control or empty name does nothing).
void ReplaceFaceNames(QWidget* control, const QString& name);
void ReplaceFontQuality(QWidget* control);
// Whether a control is of a kind whose font is replaced.
bool IsFontReplacedControl(const QWidget* control);
// A stored Windows font quality as Qt's style strategy.
int FontQualityStrategy(int quality);

}  // namespace lexigrid

#pragma once
// The interface font replacement on the uninstaller's windows: the window
// font name and the font quality for every control that shows text (its
// children first), and the hint font once. The settings are
// tools/uninstaller/font_replacement.h.

#include <QString>

class QWidget;

namespace uninstaller {

// The window font name (when allowed and not empty), then the quality
// (when set).
void ApplyFontReplacement(QWidget* form);
// A null control or an empty name does nothing; a font whose name equals
// `name` ignoring case is not touched.
void ApplyFontName(QWidget* control, const QString& name);
void ApplyFontQuality(QWidget* control);
// Labels, edits, buttons, check boxes, radio buttons, combo boxes, panels,
// group boxes, tab pages, list boxes, paint boxes, grids, windows and frames.
bool IsFontReplacedControl(const QWidget* control);
// The hint (tool-tip) font: name and height scaled by the percent. Installs
// itself as the parameter loading's hint font applier with
// InstallHintFontApplier.
void ApplyHintFontReplacement();
void InstallHintFontApplier();

}  // namespace uninstaller

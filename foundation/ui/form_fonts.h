#pragma once
// The interface font options applied to widgets: the window-font
// replacement and the font quality given to every form when it is made,
// the hint-font replacement, and the walks over a form's controls that
// remember, restore or replace their fonts.

#include <cstdint>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QWidget;
class TFontTempStorage;
class TFontTempStorageParams;

// Walks the control's children (in order, before the control itself) and
// applies TFontTempStorage::ApplyToFont in `mode` to every control of a
// kind that shows text, the control itself unless `skip`. The walk changes
// faces only; in mode 2 nothing happens without an allowed replacement
// with a face name.
void ApplyToControlTree(TFontTempStorage& storage, QWidget* control, int32_t mode,
                        const TFontTempStorageParams* replacement, bool skip);
// ApplyToFont on the tooltip font, under a key no control can have.
void ApplyToHintFont(TFontTempStorage& storage, int32_t mode,
                     const TFontTempStorageParams* replacement);

// Every form calls this when it is made: the window-font replacement when
// allowed, then the font quality when that option is on; with `skip` the
// form's own font stays.
void ApplyFormFonts(QWidget* form, bool skip);
// The hint-font replacement, when allowed, in `mode` (the main window uses
// 2 at start-up).
void ApplyHintFontReplacement(int32_t mode);
// The configured quality for the fonts of the control's children and (unless
// `skip`) its own; only while the quality option is on.
void ApplyFontQualityTree(QWidget* control, bool skip);

#pragma once
// Program-wide font options that the shell reads from the settings file at
// start-up: whether a font's own character set is used, and the font
// quality given to every form's fonts. (The character-set and Symbol
// options themselves are program values of shell_services.h.)

#include <QFont>

#include <cstdint>

// Font quality values of the original system's fonts.
enum : uint8_t {
  fqDefault = 0,
  fqDraft = 1,
  fqProof = 2,
  fqNonAntialiased = 3,
  fqAntialiased = 4,
  fqClearType = 5,
  fqClearTypeNatural = 6,
};

// The "GlobalFontQuality" option: whether it is on, and the quality.
extern bool GlobalFontQualityOn;
extern uint8_t GlobalFontQuality;

// The character set to use: `charset` when EnableFontCharsetChange is on,
// else 1 (the default character set).
uint8_t EffectiveFontCharset(uint8_t charset);

// Stored quality codes: 0 option off, 1 non-antialiased, 2 antialiased,
// 3 ClearType, 4 ClearType natural, 5 default, 6 draft, 7 proof; every
// other code reads as 5 (default, option on).
void FontQualityFromCode(int32_t code, uint8_t* quality, bool* on);
int32_t FontQualityCode(uint8_t quality, bool on);
// How Qt draws a font of that quality.
QFont::StyleStrategy FontQualityStrategy(uint8_t quality);
// Gives the font the configured quality when the option is on.
void ApplyFontQuality(QFont* font);

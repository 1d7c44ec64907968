/*
 * Translates the font quality between its stored code, its fq value and Qt's style strategy, and
 * gives the program-wide choice to fonts. The globals start with the option off, so
 * ApplyFontQuality leaves fonts alone until GlobalFontQualityOn is set.
 */
#include "foundation/font_options.h"

#include "foundation/shell_services.h"

bool GlobalFontQualityOn = false;
uint8_t GlobalFontQuality = fqDefault;

uint8_t EffectiveFontCharset(uint8_t charset) { return EnableFontCharsetChange ? charset : 1; }

void FontQualityFromCode(int32_t code, uint8_t* quality, bool* on) {
  uint8_t q = fqDefault;
  switch (code) {
    case 1: q = fqNonAntialiased; break;
    case 2: q = fqAntialiased; break;
    case 3: q = fqClearType; break;
    case 4: q = fqClearTypeNatural; break;
    case 6: q = fqDraft; break;
    case 7: q = fqProof; break;
    default: break;
  }
  // Either output may be null when the caller wants just the other.
  if (quality) *quality = q;
  if (on) *on = code != 0;
}

// An unknown code is not kept: 9 reads as fqDefault with the option on and is written back as 5.
int32_t FontQualityCode(uint8_t quality, bool on) {
  if (!on) return 0;
  switch (quality) {
    case fqNonAntialiased: return 1;
    case fqAntialiased: return 2;
    case fqClearType: return 3;
    case fqClearTypeNatural: return 4;
    case fqDraft: return 6;
    case fqProof: return 7;
    default: return 5;
  }
}

QFont::StyleStrategy FontQualityStrategy(uint8_t quality) {
  switch (quality) {
    case fqNonAntialiased:
      return QFont::NoAntialias;
    case fqAntialiased:
      return QFont::StyleStrategy(QFont::PreferAntialias | QFont::NoSubpixelAntialias);
    case fqClearType:
      return QFont::PreferAntialias;
    case fqClearTypeNatural:
      return QFont::StyleStrategy(QFont::PreferAntialias | QFont::PreferQuality);
    case fqDraft:
      return QFont::PreferBitmap;
    case fqProof:
      return QFont::PreferQuality;
    default:
      return QFont::PreferDefault;
  }
}

void ApplyFontQuality(QFont* font) {
  if (!GlobalFontQualityOn || font == nullptr) return;
  const QFont::StyleStrategy strategy = FontQualityStrategy(GlobalFontQuality);
  // Setting a strategy detaches QFont's shared data, so an equal one is left in place.
  if (font->styleStrategy() != strategy) font->setStyleStrategy(strategy);
}

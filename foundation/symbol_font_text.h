#pragma once
// Texts written in the Symbol font. Older schemes keep them as single-byte
// characters (in the code page LegacySchemesCodePage) that the Symbol font
// showed as Greek letters and mathematical signs; here they are converted
// to the Unicode characters they stood for and drawn with a Unicode face
// (ReplacementFontForSymbol) when EnableSymbolFontCorrection is on.

#include <QString>

#include <cstdint>

class TDualString;
class TFontParams;

// The character the Symbol font showed for `code` (a character of the
// legacy code page), or the code unchanged. The code page is taken on the
// first call of the run; a later change of the setting is not seen.
uint32_t SymbolCharToUnicode(uint32_t code);
// Every character (surrogate pairs as one) through SymbolCharToUnicode.
QString SymbolTextToUnicode(const QString& text);
// With the correction option on, `apply`, a font and the Symbol face:
// converts the text, gives the font the replacement face and returns true;
// otherwise changes nothing.
bool CorrectSymbolFontText(bool apply, QString* text, TFontParams* font);
// The same for the UTF-16 side of a dual string and a face name.
bool CorrectSymbolFontDualText(bool apply, TDualString* text, QString* faceName);
// The face that replaces Symbol: the setting, or an installed face while
// the setting is empty.
QString SymbolReplacementFace();

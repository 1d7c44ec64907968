#pragma once
// What the text kinds of pictures (single-line texts, text blocks and the
// simple text appearance of blocks) share: their font scaled onto a canvas
// through the program's one font choice, the turn of a text as an
// escapement, the canvas they are measured on at scale 1 without any window,
// and their part in the translation of scheme texts.

#include <QString>

#include <cstdint>
#include <string>

class TBlock;
class TCanvas;
class TFontParams;
class TGraphItem;
class TTranslTextList;
struct TBlockTranslation;

// The font's height times the factor, truncated toward zero (0 for a value
// that is no number); with `useSize` and a size in points, the height of
// that size times the factor.
int32_t ScaledGraphFontHeight(const TFontParams& font, double factor, bool useSize = false);
// Gives the canvas the font at `height` (negative: pixels of character
// height) with the escapement; `noAntialias` draws it without smoothing.
void SetGraphFontOnCanvas(TCanvas& canvas, const TFontParams& font, int32_t height,
                          int32_t escapement, bool noAntialias);
// Tenths of a degree, counter-clockwise, of an angle in radians: the
// degrees keep their sign and stay strictly between -360 and 360, then are
// truncated toward zero (π/6 gives 299). 0 for an angle that is no number.
int32_t TextEscapementOfAngle(double angle);
// Sets or clears one style bit (fsBold ...).
void SetGraphFontStyleBit(TFontParams& font, uint8_t bit, bool on);
// The block whose variables the item's owners were bound for, or null.
TBlock* GraphItemBlock(const TGraphItem& item);
// A canvas over a small image, for measuring texts at scale 1. Main thread
// only; its font is whatever the last measurement set.
TCanvas& GraphMeasureCanvas();

// One text of a picture item in a translation pass. Nothing without a
// block, when `translate` is off or the text holds no letter. Collecting
// gives the item a translation id first (`changed` set) and registers the
// text under the item's path; applying answers true with the translation
// in `translation` when the table has one.
bool TranslateGraphItemText(TGraphItem& item, uint32_t& translId, TBlock* block,
                            TTranslTextList* table, bool collect, TBlockTranslation* record,
                            bool& changed, bool translate, const std::string& text,
                            bool multiLine, std::string& translation);
// Records the block's state before a translation changes one of its texts.
void BeginGraphTextChange(TBlock* block, TBlockTranslation* record);

/*
 * Holds what the text items of a picture share: scaling a font and putting it on a canvas, turning
 * an angle into an escapement, a canvas for measuring, and the steps of translating a text.
 * Heights are scaled first and then passed to SetGraphFontOnCanvas, so callers can reject one that
 * came out too small.
 */
#include "pictures/graph_text_font.h"

#include <QFont>
#include <QImage>

#include <cmath>

#include "foundation/font_heights.h"
#include "foundation/font_params.h"
#include "foundation/gdi_canvas.h"
#include "interface_texts/translation_problems.h"
#include "pictures/graph_container.h"
#include "pictures/graph_item.h"
#include "scheme/block.h"
#include "scheme/translation_table.h"

namespace {

// Casting a double outside the range of int32_t is undefined, so the limits are tested first. NaN
// becomes 0, which the callers treat as too small to draw.
int32_t TruncatedGraphFontHeight(double v) {
  if (std::isnan(v)) return 0;
  if (v >= 2147483647.0) return 2147483647;
  if (v <= -2147483647.0) return -2147483647;
  return static_cast<int32_t>(v);
}

// Picture texts are registered with this owner code.
constexpr int32_t kPictureTextOwner = -3;

}  // namespace

int32_t ScaledGraphFontHeight(const TFontParams& font, double factor, bool useSize) {
  // The point size is cut to whole points before it is converted: 9 points at 1.5 count as 13, not
  // 13.5.
  if (useSize && font.Size != 0)
    return FontHeightFromPoints(TruncatedGraphFontHeight(font.Size * factor));
  return TruncatedGraphFontHeight(font.Height * factor);
}

void SetGraphFontOnCanvas(TCanvas& canvas, const TFontParams& font, int32_t height,
                          int32_t escapement, bool noAntialias) {
  TFontParams scaled = font;
  // The point size is cleared because it still describes the unscaled font; the scaled height
  // takes its place.
  scaled.Size = 0;
  scaled.Height = height;
  QFont qfont;
  ApplyFontParams(&qfont, scaled, false);
  if (noAntialias) qfont.setStyleStrategy(QFont::NoAntialias);
  canvas.SetFont(qfont, font.Color);
  canvas.SetTextAngle(escapement);
}

int32_t TextEscapementOfAngle(double angle) {
  // The factor first: π/6 gives 29.999999999999996 degrees, as stored
  // pictures expect.
  double degrees = angle * (180 * 0.3183098861837907);
  if (!std::isfinite(degrees)) return 0;
  // Whole turns are removed and the sign is kept, so -370 degrees becomes -10. This also keeps the
  // cast below in range.
  degrees = degrees >= 0 ? std::fmod(degrees, 360.0) : -std::fmod(-degrees, 360.0);
  // Tenths of a degree, cut towards zero: the π/6 above gives 299, not 300.
  return static_cast<int32_t>(degrees * 10);
}

void SetGraphFontStyleBit(TFontParams& font, uint8_t bit, bool on) {
  font.Style = on ? uint8_t(font.Style | bit) : uint8_t(font.Style & ~bit);
}

// Climbs from the item's container outwards; the nearest one with a block decides.
TBlock* GraphItemBlock(const TGraphItem& item) {
  for (TGraphContainer* c = item.Owner; c; c = c->Owner)
    if (c->Block) return c->Block;
  return nullptr;
}

TCanvas& GraphMeasureCanvas() {
  // The image is declared before the canvas that points to it, and both live until the program
  // ends. The font stays set between calls.
  static QImage surface(1, 1, QImage::Format_RGB32);
  static TCanvas canvas(&surface);
  return canvas;
}

bool TranslateGraphItemText(TGraphItem& item, uint32_t& translId, TBlock* block,
                            TTranslTextList* table, bool collect, TBlockTranslation* record,
                            bool& changed, bool translate, const std::string& text,
                            bool multiLine, std::string& translation) {
  if (!block || !translate || !ScanNumberText(text.c_str())) return false;
  // A new id is given only while collecting, and it is written through the reference into the item
  // itself. That is a change to the picture even though its text stays the same.
  if (translId == 0 && collect && item.Owner) {
    translId = item.Owner->NewTranslId();
    changed = true;
  }
  const bool identified = translId != 0;
  const std::string key = identified ? item.GetTranslPath() : std::string();
  return block->TranslateText(table, collect, record, changed, key, kPictureTextOwner, &text,
                              identified, multiLine ? 2 : 0, translation) != nullptr;
}

void BeginGraphTextChange(TBlock* block, TBlockTranslation* record) {
  if (record && record->Undo) record->Undo->BeginBlock(block);
}

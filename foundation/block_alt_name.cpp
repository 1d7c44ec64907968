/*
 * Splits a text once into lines kept in a single string, each ended by a NUL, with a start offset
 * and an extent per line. SetText builds the string and the offsets, Measure fills the extents
 * from a canvas, and Draw places several lines by those stored extents. A changed text therefore
 * needs a new Measure before it is drawn.
 */
#include "foundation/block_alt_name.h"

#include "foundation/text_canvas.h"

void TBlockAltName::Clear() {
  text_.clear();
  lines_.clear();
  extents_.clear();
}

void TBlockAltName::SetText(const QString& text) {
  Clear();
  // The text ends at its first NUL character, as a C text would.
  const qsizetype nul = text.indexOf(QChar(0));
  text_ = nul < 0 ? text : text.left(nul);
  if (text_.contains(u'\r')) text_.remove(u'\r');
  // The closing NUL lets Line find the end of the last line as it does for the others; "a\nb"
  // becomes "a", NUL, "b", NUL with starts 0 and 2. An empty text still has one, empty, line.
  text_.append(QChar(0));
  lines_.push_back(0);
  for (qsizetype i = 0; i + 1 < text_.size(); ++i) {
    if (text_[i] != u'\n') continue;
    text_[i] = QChar(0);
    lines_.push_back(static_cast<int32_t>(i + 1));
  }
  extents_.assign(lines_.size(), QSize(0, 0));
}

QString TBlockAltName::Line(int32_t index) const {
  const qsizetype start = lines_.at(size_t(index));
  return text_.mid(start, text_.indexOf(QChar(0), start) - start);
}

void TBlockAltName::Measure(TTextCanvas* canvas, int32_t* maxWidth, int32_t* totalHeight) {
  int32_t widest = 0, total = 0;
  for (size_t i = 0; i < lines_.size(); ++i) {
    // Without a canvas the sums come from the extents already stored.
    if (canvas) extents_[i] = canvas->TextExtent(Line(static_cast<int32_t>(i)));
    if (extents_[i].width() > widest) widest = extents_[i].width();
    total += extents_[i].height();
  }
  if (maxWidth) *maxWidth = widest;
  if (totalHeight) *totalHeight = total;
}

void TBlockAltName::Draw(TTextCanvas* canvas, int32_t left, int32_t top, int32_t width) const {
  if (canvas == nullptr || lines_.empty()) return;
  if (lines_.size() == 1) {
    canvas->TextOut(left, top, Line(0));
    return;
  }
  int32_t y = top;
  for (size_t i = 0; i < lines_.size(); ++i) {
    const int32_t lineWidth = extents_[i].width();
    int32_t x = left;
    if (Alignment == 0)
      x = left + (width - lineWidth) / 2;
    else if (Alignment == 1)
      x = left + width - lineWidth;
    canvas->TextOut(x, y, Line(static_cast<int32_t>(i)));
    y += extents_[i].height();
  }
}

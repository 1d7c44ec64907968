#pragma once
// What text drawing needs of a canvas: the extent of a text in the current
// font, and drawing a text from its top-left corner (optionally clipped to
// a rectangle). Painting goes through a QPainter; tests measure and record.

#include <QRect>
#include <QSize>
#include <QString>

class QPainter;

class TTextCanvas {
 public:
  virtual ~TTextCanvas() = default;
  virtual QSize TextExtent(const QString& text) = 0;
  virtual void TextOut(int x, int y, const QString& text) = 0;
  // The text drawn at (x, y) and clipped to `clip`.
  virtual void TextRect(const QRect& clip, int x, int y, const QString& text) = 0;
};

class TPainterTextCanvas : public TTextCanvas {
 public:
  explicit TPainterTextCanvas(QPainter* painter) : painter_(painter) {}
  QSize TextExtent(const QString& text) override;
  void TextOut(int x, int y, const QString& text) override;
  void TextRect(const QRect& clip, int x, int y, const QString& text) override;

 private:
  QPainter* painter_;
};

// Draws the text in the rectangle, vertically centred and clipped to it:
// alignment 0 centred (never left of the rectangle), 1 right with 5 pixels
// of margin, any other left with 5 pixels of margin.
void DrawTextInRect(TTextCanvas* canvas, const QRect& rect, int alignment, const QString& text);
void DrawTextInRect(QPainter* canvas, const QRect& rect, int alignment, const QString& text);

#pragma once
// A block's alternative display name of several lines: split once into
// lines, measured on a canvas, drawn with the chosen horizontal alignment.

#include <QSize>
#include <QString>

#include <cstdint>
#include <vector>

class TTextCanvas;

class TBlockAltName {
 public:
  virtual ~TBlockAltName() = default;
  // Forgets the text, the lines and their extents.
  virtual void Clear();
  // Carriage returns are dropped; every line feed ends a line (a final line
  // feed gives a last, empty line).
  void SetText(const QString& text);
  // Stores every line's extent; gives the widest width and the total height
  // (each may be null).
  void Measure(TTextCanvas* canvas, int32_t* maxWidth, int32_t* totalHeight);
  // One line is drawn at (left, top) whatever the alignment; several lines
  // are placed by the alignment inside the width, using the extents of the
  // last Measure.
  void Draw(TTextCanvas* canvas, int32_t left, int32_t top, int32_t width) const;

  int32_t LineCount() const { return static_cast<int32_t>(lines_.size()); }
  QString Line(int32_t index) const;

  uint8_t Alignment = 0;  // 0 centred, 1 right-aligned, any other left

 private:
  QString text_;  // every line ended by a NUL character
  std::vector<int32_t> lines_;  // where each line starts in text_
  std::vector<QSize> extents_;
};

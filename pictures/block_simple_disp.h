#pragma once
// TBlockSimpleDispParams: the simple appearance of a block that has no
// picture: a rectangle of a given size with an optional frame and fill and a
// multi-line text aligned inside it. The text, colours, frame thickness,
// alignment and font are a pooled value shared by every block that shows
// the same (text_rect_pool.h); the size and the translate flag belong to the
// block. Its pixel layout is cached per zoom. Main thread only.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "foundation/e_rect.h"
#include "scheme/text_rect_pool.h"

class TBaseIO;
class TCanvas;
class TTextFileStack;

class TBlockSimpleDispParams {
 public:
  TBlockSimpleDispParams() = default;
  ~TBlockSimpleDispParams() = default;
  TBlockSimpleDispParams(const TBlockSimpleDispParams&) = delete;
  TBlockSimpleDispParams& operator=(const TBlockSimpleDispParams&) = delete;

  int32_t Width = 20;
  int32_t Height = 20;
  TSharedTextRectInstance TextRect;
  bool Translate = true;

  // --- Filled by the readers of the block forms ---
  void SetSize(int32_t width, int32_t height) {
    Width = width;
    Height = height;
  }
  void SetTranslate(bool translate) { Translate = translate; }
  // Takes the pooled value of the text and its frame; the layout is made
  // again.
  void SetTextRect(const TSharedTextRectParams& value);

  // The layout cache: line offsets from the left-top corner and the frame
  // width in pixels, for LayoutZoom (-1: none).
  double LayoutZoom = -1.0;
  std::vector<std::pair<int32_t, int32_t>> LinePos;
  int32_t PenWidth = 1;

  void Reset();
  // A new appearance of the same size sharing the pooled value.
  TBlockSimpleDispParams* Clone() const;
  // Computes (or reuses) the layout for the zoom; the pooled value, or null
  // without one. `fontApplied` tells whether the canvas got the font now,
  // `textVisible` whether the scaled font has a height.
  TSharedTextRectParams* Layout(TCanvas& canvas, double zoom, bool& fontApplied,
                                bool& textVisible);
  // Draws with the left-top corner at (x, y); `drawn` (may be null) gets
  // the rectangle in pixels.
  void Draw(TCanvas& canvas, int32_t x, int32_t y, double zoom, TERect* drawn);
  // The drag image: inverted, so that drawing it twice restores the screen.
  void DrawInverted(TCanvas& canvas, int32_t x, int32_t y, double zoom);
  // The outline while the block is resized to `rect` (scheme units), moved
  // by (dx, dy) pixels.
  void DrawResizeOutline(TCanvas& canvas, const TERect& rect, int32_t dx, int32_t dy,
                         double zoom);
  bool SameAs(const TBlockSimpleDispParams* other) const;


 private:
  void DrawTextOutline(TCanvas& canvas, int32_t x, int32_t y, double zoom);
};

// The frame width in pixels at `zoom` of a thickness and flags (at least 1).
int32_t SimpleDispPenWidth(int32_t lineWidth, int32_t flags, double zoom);

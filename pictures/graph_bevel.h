#pragma once
// TGraphBevel: a relief rectangle whose frame is two bands of a light and a
// dark colour, so that it looks raised (light band top and left) or lowered
// (light band bottom and right), with an optional fill. It is always drawn
// upright: inside a turned picture only its place turns. The pen's colour
// is the dark colour and its width the band thickness.

#include "foundation/pen_fill_params.h"
#include "pictures/graph_item.h"

// System colours: button shadow and button highlight.
constexpr uint32_t kGraphColorBtnShadow = 0xFF000010;
constexpr uint32_t kGraphColorBtnHighlight = 0xFF000014;

class TGraphBevel : public TGraphItem {
 public:
  TGraphBevel() { Pen.Color = kGraphColorBtnShadow; }
  explicit TGraphBevel(TGraphContainer* owner) : TGraphItem(owner) {
    Pen.Color = kGraphColorBtnShadow;
  }

  TERect Rect{0, 0, 0, 0};
  bool Raised = true;
  TPenParams Pen;
  uint32_t LightColor = kGraphColorBtnHighlight;
  TFillParams Fill;

  // --- Filled by the readers of the picture forms ---
  void SetFrame(const TERect& rect, const TPenParams& pen, const TFillParams& fill) {
    Rect = rect;
    Pen = pen;
    Fill = fill;
  }
  void SetRelief(bool raised, uint32_t lightColor) {
    Raised = raised;
    LightColor = lightColor;
  }

  void Draw(TCanvas& canvas, const TGraphView& view, TERect* drawnRect) override;
  void DrawOutline(TCanvas& canvas, const TGraphView& view, bool withMarks,
                   int32_t depth) override;
  TERect GetRect(const TGraphView& view) override;
  void SetBounds(const TERect& rect, TGraphItem* reference, const TGraphView& view) override {
    Rect = rect;
  }
  QString GetStatusText() override;
  TPoint GetMainPoint() const override { return TPoint{Rect.Left, Rect.Top}; }
  void SetMainPoint(TPoint point) override {
    Rect.Left = point.x;
    Rect.Top = point.y;
  }
  bool IsSizeable() const override { return true; }
  bool MenuCommand(QWidget* editor, int32_t phase, int32_t index, bool pointGiven, int32_t x,
                   int32_t y, QAction* item, bool& ownCommand) override;
  void StartAt(int32_t x, int32_t y) override { Rect = TERect(x, y, 0, 0); }
  bool IsValid() override { return Rect.Width > 1 && Rect.Height > 1; }
  void MakeValid() override;
  void FlipHorizontal(TCanvas*) override { Rect.Left = -Rect.Left - Rect.Width; }
  void FlipVertical(TCanvas*) override { Rect.Top = -Rect.Top - Rect.Height; }
  TGraphItem* Clone(TGraphContainer* owner) override;
  bool SameAs(TGraphItem* other) override;
  uint8_t GetKind() const override { return gkBevel; }
  bool GeometryFits() const override;
  void SetLineWidth(int32_t width) override { Pen.Width = width; }
  void SetLineScaling(bool scaled) override { Pen.ScaleWidth = scaled; }
  void SetFillStyle(uint8_t style) override { Fill.NoFill = style; }
  void SetFillColor(uint32_t color) override { Fill.Color = color; }
  void NormalizeParams() override;
};

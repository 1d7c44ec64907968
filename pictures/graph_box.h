#pragma once
// TGraphBox: the rectangle of a block picture, with a frame line, a fill, a
// size binding that stretches it by variable factors and a colour binding
// that takes the fill colour from variables. TGraphRoundRect is the same
// rectangle with rounded corners. A rotated or size-bound rectangle is drawn
// as the polygon of its four turned corners (a rounded one loses its
// rounding then).

#include <memory>

#include "foundation/pen_fill_params.h"
#include "pictures/color_connection.h"
#include "pictures/graph_box_connection.h"
#include "pictures/graph_item.h"

class TGraphBox : public TGraphItem {
 public:
  TGraphBox() = default;
  explicit TGraphBox(TGraphContainer* owner) : TGraphItem(owner) {}

  TERect Rect{0, 0, 0, 0};
  TPenParams Pen;
  TFillParams Fill;
  TPoint Corners[4];  // the screen corners of the last turned or bound shape
  std::unique_ptr<TGraphBoxConnection> SizeBinding;
  std::unique_ptr<TColorConnection> ColorBinding;

  // --- Filled by the readers of the picture forms ---
  void SetFrame(const TERect& rect, const TPenParams& pen, const TFillParams& fill) {
    Rect = rect;
    Pen = pen;
    Fill = fill;
  }
  void SetBindings(std::unique_ptr<TGraphBoxConnection> size,
                   std::unique_ptr<TColorConnection> color) {
    SizeBinding = std::move(size);
    ColorBinding = std::move(color);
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
  void StartAt(int32_t x, int32_t y) override { Rect = TERect(x, y, 0, 0); }
  bool IsValid() override { return Rect.Width > 1 && Rect.Height > 1; }
  void MakeValid() override;
  void FlipHorizontal(TCanvas* canvas) override;
  void FlipVertical(TCanvas* canvas) override;
  TGraphItem* Clone(TGraphContainer* owner) override;
  bool SameAs(TGraphItem* other) override;
  uint8_t GetKind() const override { return gkBox; }
  bool GeometryFits() const override;
  void SetLineStyle(uint8_t style) override { Pen.Style = style; }
  void SetLineWidth(int32_t width) override { Pen.Width = width; }
  void SetLineColor(uint32_t color) override { Pen.Color = color; }
  void SetLineScaling(bool scaled) override { Pen.ScaleWidth = scaled; }
  void SetFillStyle(uint8_t style) override { Fill.NoFill = style; }
  void SetFillColor(uint32_t color) override { Fill.Color = color; }
  void NormalizeParams() override;
  void BindVariables(TBlock* block) override;
  void UnbindVariables() override;
  bool VarsChanged() override;
  bool HasVarBindings() override;

  // The shape with the canvas's pen and brush.
  virtual void DrawShape(TCanvas& canvas, const TGraphView& view, TERect* drawnRect);
  void EnsureSizeBinding();
  void EnsureColorBinding();
  // Fills Corners: the four corners, stretched by the size binding when the
  // view uses variables, turned and scaled by the view.
  void ComputeCorners(const TGraphView& view, bool remember);

 protected:
  // The block whose variables the bindings read.
  TBlock* BindingBlock() const;
  // Whether the shape is drawn as the polygon of its corners.
  bool DrawnAsPolygon(const TGraphView& view) const {
    return view.Angle != 0 || SizeBinding != nullptr;
  }
  void CopyBoxTo(TGraphBox& copy) const;
  bool SameBox(const TGraphBox& other) const;
};

class TGraphRoundRect : public TGraphBox {
 public:
  TGraphRoundRect() = default;
  explicit TGraphRoundRect(TGraphContainer* owner) : TGraphBox(owner) {}

  int32_t CornerWidth = 20;
  int32_t CornerHeight = 20;

  void SetCorner(int32_t width, int32_t height) {
    CornerWidth = width;
    CornerHeight = height;
  }

  QString GetStatusText() override;
  TGraphItem* Clone(TGraphContainer* owner) override;
  bool SameAs(TGraphItem* other) override;
  uint8_t GetKind() const override { return gkRoundRect; }
  bool GeometryFits() const override;
  void DrawShape(TCanvas& canvas, const TGraphView& view, TERect* drawnRect) override;
};

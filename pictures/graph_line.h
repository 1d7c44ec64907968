#pragma once
// TGraphLine: a straight segment from point 0 to point 3, or a cubic Bezier
// curve through points 0 to 3 (1 and 2 the control points), in one pen,
// with an optional filled arrowhead at either end. A straight line stretches
// with the rectangle's size binding; any line takes its colour from the
// colour binding. Points 1 and 2 of a straight line keep values for a later
// change into a curve.

#include <array>
#include <memory>

#include "foundation/pen_fill_params.h"
#include "pictures/color_connection.h"
#include "pictures/graph_box_connection.h"
#include "pictures/graph_item.h"

class TGraphLine : public TGraphItem {
 public:
  static constexpr int32_t HandleSize = 7;

  TGraphLine() = default;
  explicit TGraphLine(TGraphContainer* owner) : TGraphItem(owner) {}

  std::array<TPoint, 4> Points{};
  bool IsCurve = false;
  TPenParams Pen;
  bool StartArrow = false;
  bool EndArrow = false;
  int32_t ArrowLength = 10;
  int32_t ArrowWidth = 2;
  std::unique_ptr<TGraphBoxConnection> SizeBinding;
  std::unique_ptr<TColorConnection> ColorBinding;

  // --- Filled by the readers of the picture forms ---
  void SetPoints(const decltype(Points)& points) { Points = points; }
  void SetStroke(const TPenParams& pen, bool curve) {
    Pen = pen;
    IsCurve = curve;
  }
  void SetArrows(bool start, bool end, int32_t length, int32_t width) {
    StartArrow = start;
    EndArrow = end;
    ArrowLength = length;
    ArrowWidth = width;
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
  bool HitTest(TPoint point, const TGraphView& view) override;
  void SetBounds(const TERect& rect, TGraphItem* reference, const TGraphView& view) override;
  QString GetStatusText() override;
  TPoint GetMainPoint() const override { return Points[0]; }
  void SetMainPoint(TPoint point) override;
  bool IsSizeable() const override { return true; }
  bool HitHandle(TPoint point, const TGraphView& view) override {
    return FindHandle(point, view) >= 0;
  }
  void TrackHandle(int32_t phase, TCanvas* canvas, TPoint point, const TGraphView& view,
                   TPoint& start, int32_t& handle, QString* status) override;
  void DrawSelection(TCanvas& canvas, const TGraphView& view) override;
  bool MenuCommand(QWidget* editor, int32_t phase, int32_t index, bool pointGiven, int32_t x,
                   int32_t y, QAction* item, bool& ownCommand) override;
  void StartAt(int32_t x, int32_t y) override { Points.fill(TPoint{x, y}); }
  bool IsValid() override { return !(Points[0] == Points[3]); }
  void MakeValid() override;
  void FlipHorizontal(TCanvas* canvas) override;
  void FlipVertical(TCanvas* canvas) override;
  TGraphItem* Clone(TGraphContainer* owner) override;
  bool SameAs(TGraphItem* other) override;
  uint8_t GetKind() const override { return gkLine; }
  bool GeometryFits() const override;
  void SetLineStyle(uint8_t style) override { Pen.Style = style; }
  void SetLineWidth(int32_t width) override { Pen.Width = width; }
  void SetLineColor(uint32_t color) override { Pen.Color = color; }
  void SetLineScaling(bool scaled) override { Pen.ScaleWidth = scaled; }
  void NormalizeParams() override;
  void BindVariables(TBlock* block) override;
  void UnbindVariables() override;
  bool VarsChanged() override;
  bool HasVarBindings() override;

  // The four screen points; a bound straight line stretches its ends
  // (`store` remembers the factors), and then points 1 and 2 are (0, 0).
  std::array<TPoint, 4> ScreenPoints(const TGraphView& view, bool store);
  // 0..3, or −1: the handles 1, 2, 3, 0 of a curve, 3, 0 of a straight line.
  int32_t FindHandle(TPoint point, const TGraphView& view) const;
  // The control points of a straight line on the thirds of the segment.
  void ResetControlPoints();
  // Mirrors (mode 0 left-right, 1 top-bottom) in the box of the points, or
  // rotates (mode 2) by `degrees` about its centre.
  void FlipRotate(int32_t mode, double degrees);
  // Switches between a straight line and a curve.
  void ToggleCurve();
  void EnsureSizeBinding();
  void EnsureColorBinding();

 private:
  TBlock* BindingBlock() const;
  bool SizeBindingApplies() const { return SizeBinding && !IsCurve; }
  void DrawLine(TCanvas& canvas, const TGraphView& view, uint32_t penColor, uint32_t fillColor,
                bool solidHeads, TERect* drawnRect);
};

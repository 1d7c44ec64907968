#pragma once
// TGraphEllipse: an axis-parallel ellipse or circle inscribed in its box, or
// the part of it between two polar angles: a sector, an arc (never filled)
// or a segment. Parts run counter-clockwise from StartAngle to EndAngle; the
// stored angles are never normalised, every use brings the end into
// [start, start + 2π] first. It has the rectangle's pen, fill and bindings;
// turned (unless a circle) or size-bound it is drawn as a polygon of 128
// segments. In the editor three handles on the curve turn its angles.

#include "pictures/graph_box.h"

// Brings `end` into [start, start + 2π].
void NormalizeEndAngle(double start, double& end);

class TGraphEllipse : public TGraphBox {
 public:
  static constexpr int32_t Segments = 128;
  static constexpr int32_t HandleSize = 7;

  TGraphEllipse() = default;
  explicit TGraphEllipse(TGraphContainer* owner) : TGraphBox(owner) {}

  bool Circle = false;
  bool CenterOrigin = false;  // the main point is the centre of the box
  int32_t Shape = 0;          // 0 full, 1 sector, 2 arc, 3 segment
  double StartAngle = 0;
  double EndAngle = 0;

  // The shape's own parts, as the readers of the picture forms give them.
  void SetArc(bool circle, bool centerOrigin, int32_t shape, double startAngle, double endAngle) {
    Circle = circle;
    CenterOrigin = centerOrigin;
    Shape = shape;
    StartAngle = startAngle;
    EndAngle = endAngle;
  }

  void Draw(TCanvas& canvas, const TGraphView& view, TERect* drawnRect) override;
  void DrawMarks(TCanvas& canvas, const TGraphView& view, int32_t depth) override;
  void DrawOutline(TCanvas& canvas, const TGraphView& view, bool withMarks,
                   int32_t depth) override;
  TERect GetRect(const TGraphView& view) override;
  void SetBounds(const TERect& rect, TGraphItem* reference, const TGraphView& view) override;
  QString GetStatusText() override;
  TPoint GetMainPoint() const override;
  void SetMainPoint(TPoint point) override;
  bool IsSizeable() const override { return !Circle; }
  bool HitHandle(TPoint point, const TGraphView& view) override;
  void TrackHandle(int32_t phase, TCanvas* canvas, TPoint point, const TGraphView& view,
                   TPoint& start, int32_t& handle, QString* status) override;
  void DrawSelection(TCanvas& canvas, const TGraphView& view) override;
  void FlipHorizontal(TCanvas* canvas) override;
  void FlipVertical(TCanvas* canvas) override;
  TGraphItem* Clone(TGraphContainer* owner) override;
  bool SameAs(TGraphItem* other) override;
  uint8_t GetKind() const override { return gkEllipse; }
  bool VarsChanged() override;
  bool HasVarBindings() override;

  // The shape with the canvas's pen and brush.
  void DrawShape(TCanvas& canvas, const TGraphView& view, TERect* drawnRect) override;
  // Screen points of the start, end and middle handles.
  void GetAngleHandles(const TGraphView& view, TPoint handles[3]) const;
  // 0 start, 1 end, 2 middle, −1 none (or a full ellipse).
  int32_t HandleAt(TPoint point, const TGraphView& view) const;

 private:
  // The screen box of the unbound ellipse (edges exclusive, as drawn).
  TERect UnboundScreenBox(const TGraphView& view) const;
  bool FillUsed() const { return Shape != 2 && Fill.NoFill != 1; }
  // The rest of the full curve, drawn dotted around a part.
  void DrawRestOfCurve(TCanvas& canvas, const TGraphView& view);
};

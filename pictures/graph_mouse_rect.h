#pragma once
// TGraphMouseRect: a mouse zone, an invisible rectangle that carries an
// object id, so that a block's model can tell which part of its picture the
// mouse is over. It paints nothing; the editor shows it as a frame. It turns
// about the picture's main point with the picture but stays upright.

#include "pictures/graph_item.h"

class TGraphMouseRect : public TGraphItem {
 public:
  TGraphMouseRect() = default;
  explicit TGraphMouseRect(TGraphContainer* owner) : TGraphItem(owner) {}

  TERect Rect{0, 0, 0, 0};
  void SetRect(const TERect& rect) { Rect = rect; }

  void Draw(TCanvas& canvas, const TGraphView& view, TERect* drawnRect) override;
  void DrawMarks(TCanvas& canvas, const TGraphView& view, int32_t depth) override;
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
  void FlipHorizontal(TCanvas*) override { Rect.Left = -Rect.Left - Rect.Width; }
  void FlipVertical(TCanvas*) override { Rect.Top = -Rect.Top - Rect.Height; }
  TGraphItem* Clone(TGraphContainer* owner) override;
  bool SameAs(TGraphItem* other) override;
  uint8_t GetKind() const override { return gkMouseZone; }
  bool GeometryFits() const override;
};

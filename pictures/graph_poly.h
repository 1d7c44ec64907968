#pragma once
// TGraphPoly: a figure given by a list of points, a closed polygon (kind 7)
// or an open polyline (kind 9). It has a pen, a fill (polygons only) and a
// fill colour binding; in the editor its vertices are dragged, numbered and
// edited by the item menu (flip or rotate, add, delete, continue after a
// point, delete a range).

#include <memory>
#include <vector>

#include "foundation/pen_fill_params.h"
#include "pictures/color_connection.h"
#include "pictures/graph_item.h"

class TGraphPoly : public TGraphItem {
 public:
  static constexpr int32_t HandleSize = 7;
  // A text line may ask for more points than it lists; the missing ones are
  // made (at (0, 0)) only up to this count.
  static constexpr int32_t MaxPaddedPoints = 65536;

  TGraphPoly() = default;
  TGraphPoly(TGraphContainer* owner, bool polyline) : TGraphItem(owner), IsPolyline(polyline) {}

  TPenParams Pen;
  TFillParams Brush;
  std::vector<TPoint> Points;
  bool IsPolyline = false;
  std::unique_ptr<TColorConnection> ColorBinding;

  // --- Filled by the readers of the picture forms ---
  void SetOutline(const TPenParams& pen, const TFillParams& brush) {
    Pen = pen;
    Brush = brush;
  }
  void SetPoints(std::vector<TPoint> points) { Points = std::move(points); }
  void SetColorBinding(std::unique_ptr<TColorConnection> color) { ColorBinding = std::move(color); }

  int32_t Count() const { return int32_t(Points.size()); }

  void Draw(TCanvas& canvas, const TGraphView& view, TERect* drawnRect) override;
  void DrawOutline(TCanvas& canvas, const TGraphView& view, bool withMarks,
                   int32_t depth) override;
  TERect GetRect(const TGraphView& view) override;
  void SetBounds(const TERect& rect, TGraphItem* reference, const TGraphView& view) override;
  QString GetStatusText() override;
  TPoint GetMainPoint() const override { return Points.empty() ? TPoint{} : Points[0]; }
  void SetMainPoint(TPoint point) override;
  bool IsSizeable() const override { return true; }
  bool HitHandle(TPoint point, const TGraphView& view) override {
    return FindVertex(point, view) >= 0;
  }
  void TrackHandle(int32_t phase, TCanvas* canvas, TPoint point, const TGraphView& view,
                   TPoint& start, int32_t& handle, QString* status) override;
  void DrawSelection(TCanvas& canvas, const TGraphView& view) override;
  bool MenuCommand(QWidget* editor, int32_t phase, int32_t index, bool pointGiven, int32_t x,
                   int32_t y, QAction* item, bool& ownCommand) override;
  void StartAt(int32_t, int32_t) override {}
  bool IsValid() override { return Points.size() > 2; }
  void FlipHorizontal(TCanvas*) override;
  void FlipVertical(TCanvas*) override;
  TGraphItem* Clone(TGraphContainer* owner) override;
  bool SameAs(TGraphItem* other) override;
  uint8_t GetKind() const override { return IsPolyline ? gkPolyline : gkPolygon; }
  bool GeometryFits() const override;
  void SetLineStyle(uint8_t style) override { Pen.Style = style; }
  void SetLineWidth(int32_t width) override { Pen.Width = width; }
  void SetLineColor(uint32_t color) override { Pen.Color = color; }
  void SetLineScaling(bool scaled) override { Pen.ScaleWidth = scaled; }
  void SetFillStyle(uint8_t style) override { Brush.NoFill = style; }
  void SetFillColor(uint32_t color) override { Brush.Color = color; }
  void NormalizeParams() override;
  void BindVariables(TBlock* block) override;
  void UnbindVariables() override;
  bool VarsChanged() override;
  bool HasVarBindings() override;

  void EnsureColorBinding();
  // An index outside the points appends.
  void InsertPoint(int32_t index, int32_t x, int32_t y);
  void DeletePoint(int32_t index);
  int32_t NextIndex(int32_t i) const { return i + 1 >= Count() ? 0 : i + 1; }
  int32_t PrevIndex(int32_t i) const { return i == 0 ? Count() - 1 : i - 1; }
  // The nearest vertex within the handle size of the screen point, or −1.
  int32_t FindVertex(TPoint point, const TGraphView& view) const;
  double EdgeInsertCost(int32_t i, TPoint p) const;
  // Vertex i becomes the last one.
  void MakeLastPoint(int32_t i);
  // Inserts (x, y) into the edge it costs least to break.
  void AddPointAt(int32_t x, int32_t y);
  // Mirrors (mode 0, 1) or rotates (mode 2) about the centre of the box.
  void FlipRotate(int32_t mode, double degrees);
  // The range of the delete-range command from its two texts (1-based, in
  // any order): s and e become 0-based indices clamped to the points; the
  // answer is how many points are left.
  int32_t PointRangeOfTexts(const QString& first, const QString& last, int32_t& s,
                            int32_t& e) const;
  // The numbers the question "GraphPolyDeletingAllPoints" shows ("1...5")
  // when deleting s..e leaves fewer than three points; empty when the
  // deletion needs no question.
  QString DeletingAllPointsNumbers(int32_t s, int32_t e) const;
  // The menu's "delete a range of points": asks the range (again after a
  // "No" to emptying the polygon); false on Cancel.
  bool DeleteRangeCommand(QWidget* editor);
  // Deletes points s..e (0-based, inclusive).
  void DeletePointRange(int32_t s, int32_t e);

 private:
  TBlock* BindingBlock() const;
  bool FillUsed() const { return !IsPolyline && Brush.NoFill != 1; }
  std::vector<TPoint> ScreenPoints(const TGraphView& view) const;
};

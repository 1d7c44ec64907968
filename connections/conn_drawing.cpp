/*
 * Turns the stored points and segments of a connection into window pixels and uses them to paint,
 * hit-test and measure it. Painting starts with ComputeConnScreenPositions, which leaves each
 * point's pixel position and arrow gap in the point for the segment drawing to pick up, while hit
 * tests and bounds build their own list of positions. Drag feedback sends the same segments
 * through an inverting mode, so a repeated call with equal arguments removes it. Label text has
 * one font and zoom rule for painting, measuring and hitting, which keeps those boxes in step.
 * Label anchoring and snapping work on stored scheme positions instead.
 */
#include "connections/conn_drawing.h"

#include "connections/bus.h"

#include <QFont>
#include <QFontMetrics>
#include <QHash>
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "connections/conn_line.h"
#include "connections/conn_point.h"
#include "connections/conn_segment_drawing.h"
#include "connections/conn_style.h"
#include "connections/conn_styles.h"
#include "connections/conn_user_text.h"
#include "connections/line_geometry.h"
#include "connections/plain_connection.h"
#include "foundation/color_refs.h"
#include "foundation/line_style_codes.h"
#include "foundation/selection_frames.h"
#include "model_api/zpx_conn_records.h"
#include "scheme/block.h"
#include "scheme/block_draw_context.h"
#include "scheme/macro_block.h"

namespace {

// Read by both the selection marks and the hit test, so a middle handle that is not drawn cannot
// be grabbed either.
bool gConnLineDrag = true;

// Service records carry colours as 0xRRGGBB; the appearance keeps the
// stored form with red in the low byte. The swap is its own inverse.
uint32_t ColorRefToRgb(uint32_t color) {
  // For example 0x112233 becomes 0x332211: the outer bytes change places and the green byte stays.
  return ((color & 0xFF) << 16) | (color & 0xFF00) | ((color >> 16) & 0xFF);
}

// Cuts toward zero, so 2.7 gives 2 and -2.7 gives -2. Paint, hit test and feedback must round the
// same way, or inverted lines would miss the painted ones by a pixel.
int32_t ConnDrawTrunc(double v) { return static_cast<int32_t>(std::trunc(v)); }

// The common gate of the functions below. Past it there is at least one point, which
// SnapToConnection relies on when it reads the first position.
bool ConnDrawable(const TPlainConnection& c) {
  return c.PointCount() >= 2 && c.SegmentCount() >= 1;
}

// The comparison is strict: n of 5 accepts offsets from -4 to 4 on each axis, a square of 9 by 9
// pixels.
bool ConnNear(TPoint q, TPoint p, int32_t n) {
  return std::abs(q.x - p.x) < n && std::abs(q.y - p.y) < n;
}

TPoint ConnWindowPos(const TConnPoint& p, int32_t ox, int32_t oy, double zoom, bool calcMode) {
  return p.GetScreenPosition(ox, oy, zoom, calcMode);
}

// The result runs parallel to the connection's points, so a segment's First and Second index it
// directly once ConnValidEnds has passed them.
std::vector<TPoint> ConnWindowPositions(const TPlainConnection& c, int32_t ox, int32_t oy,
                                        double zoom, bool calcMode) {
  std::vector<TPoint> result;
  result.reserve(c.Points.size());
  for (const auto& p : c.Points) result.push_back(ConnWindowPos(*p, ox, oy, zoom, calcMode));
  return result;
}

// Segments name their ends by index, and a bad index would read outside the point list; loops over
// segments skip those that fail here.
bool ConnValidEnds(const TPlainConnection& c, const TConnLine& s) {
  return s.First >= 0 && s.Second >= 0 && s.First < c.PointCount() && s.Second < c.PointCount();
}

const TConnBezier* ConnAsCurve(const TConnLine& s) {
  return s.GetKind() == cskBezier ? static_cast<const TConnBezier*>(&s) : nullptr;
}

// The first segment with an end at `point`, or -1.
int32_t ConnSegmentAt(const TPlainConnection& c, int32_t point) {
  for (int32_t s = 0; s < c.SegmentCount(); ++s)
    if (c.Segments[size_t(s)]->First == point || c.Segments[size_t(s)]->Second == point) return s;
  return -1;
}

// The variable-name font of `subsystem` at `zoom`; false when it has no
// height there.
bool ConnVarNameFont(const TMacroBlock* subsystem, double zoom, QFont& font) {
  // A Qt font has either a pixel size or a point size, and pixelSize() is -1 for the latter. A 12
  // pixel font at zoom 0.5 becomes 6 pixels; at 0.05 it truncates to 0 and the text is reported as
  // not drawable. On false the font still has its unscaled size, so it must not be used for
  // drawing.
  font = subsystem ? subsystem->VarNameFont : QFont();
  if (font.pixelSize() > 0) {
    const int32_t px = ConnDrawTrunc(font.pixelSize() * zoom);
    if (px <= 0) return false;
    font.setPixelSize(px);
    return true;
  }
  const double pt = font.pointSizeF() * zoom;
  if (BlockDrawContext().NamesAtDrawingScale) {
    // A printed page: screen pixels at the page's scale (a printer would
    // resolve points at its own resolution).
    const int32_t px = ConnDrawTrunc(ScreenPixelsOfPoints(pt));
    if (px <= 0) return false;
    font.setPixelSize(px);
    return true;
  }
  // Written as a negation so that a size that is not a number fails too.
  if (!(pt >= 1)) return false;
  font.setPointSizeF(pt);
  return true;
}

// Names shrink with the drawing but by default do not grow past their normal size: zoom 0.5 stays
// 0.5 and zoom 2 becomes 1. The subsystem's flag or drawing at page scale lifts that limit.
double ConnLabelZoom(const TMacroBlock* subsystem, double zoom) {
  if (BlockDrawContext().NamesAtDrawingScale) return zoom;
  if (subsystem && (subsystem->EditorFlags & efNamesZoom)) return zoom;
  return std::min(zoom, 1.0);
}

bool ConnPointLabelHit(const TConnPoint& point, TPoint p, double zoom, TPoint q) {
  // An all-zero box counts as no label. All four edges belong to the label, so a box at 100 with
  // width 30 is hit from 100 through 130.
  const TERect r = VarPointLabelRect(point, p, zoom);
  if (r.IsEmpty() || (r.Width == 0 && r.Height == 0 && r.Left == 0 && r.Top == 0)) return false;
  return q.x >= r.Left && q.x <= r.Left + r.Width && q.y >= r.Top && q.y <= r.Top + r.Height;
}

void DrawConnPointLabel(const TConnPoint& point, QPainter* canvas, uint32_t color, double zoom) {
  const TERect r = VarPointLabelRect(point, point.Current, zoom);
  if (r.IsEmpty() || r.Width <= 0) return;
  // The cast needs no check of its own: VarPointLabelRect gives a box with a width only for a
  // TConnVarPoint.
  const auto& var = static_cast<const TConnVarPoint&>(point);
  QFont font;
  // The result can be ignored, since a positive width above means that the same font at the same
  // zoom was found drawable.
  ConnVarNameFont(var.GetOwnerSubsystem(), ConnLabelZoom(var.GetOwnerSubsystem(), zoom), font);
  canvas->save();
  canvas->setFont(font);
  canvas->setPen(ColorRefToQColor(color));
  canvas->drawText(QRect(r.Left, r.Top, r.Width, r.Height), Qt::AlignLeft | Qt::AlignTop,
                   var.GetLabelText());
  canvas->restore();
}

// Passes the marker drawing on to a block's model.
class TBlockMarkerDrawer : public TSegmentMarkerDrawer {
 public:
  TBlockMarkerDrawer(TBlock* block, QPainter* canvas) : block_(block), canvas_(canvas) {}
  int32_t CallMarkerDraw(ZPX_CONNSETUPDATA& record) override {
    return block_->CallConnAdditionalDraw(&record, canvas_);
  }

 private:
  TBlock* block_;
  QPainter* canvas_;
};

// Made for drawing with XOR: white pixels flip what lies under them and black pixels leave it as
// it is. The rectangle is larger than the 7 by 7 image, so only its top and left edges show.
QImage ConnPointMarkerImage() {
  QImage image(7, 7, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::white);
  QPainter p(&image);
  p.setPen(Qt::black);
  p.setBrush(Qt::white);
  p.drawRect(0, 0, 9, 9);
  p.setBrush(Qt::white);
  p.drawEllipse(0, 0, 7, 7);
  return image;
}

// Also drawn with XOR, so the white diamond appears as an inverted area. The 12 by 12 rectangle
// again puts only its top and left edges inside the image.
QImage ConnMiddleHandleImage() {
  QImage image(10, 10, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::white);
  QPainter p(&image);
  p.setPen(Qt::black);
  p.drawRect(0, 0, 12, 12);
  p.setPen(Qt::white);
  p.setBrush(Qt::white);
  const QPoint diamond[4] = {QPoint(0, 5), QPoint(5, 0), QPoint(10, 5), QPoint(5, 10)};
  p.drawPolygon(diamond, 4);
  return image;
}

// Callers that have put pixel positions into the points' Current pass neither a nor b.
// DrawConnDragFeedback passes both, because there Current holds scheme units.
void ConnDrawSegmentInverted(TPlainConnection& c, const TConnLine& s, QPainter* canvas,
                             double zoom, const TPoint* a = nullptr, const TPoint* b = nullptr) {
  if (!ConnValidEnds(c, s)) return;
  TSegmentDrawArgs args;
  args.Canvas = canvas;
  args.StartPoint = c.Point(s.First);
  args.EndPoint = c.Point(s.Second);
  args.StartAt = a;
  args.EndAt = b;
  args.Style = &c.Style;
  args.Zoom = zoom;
  args.Inverted = true;
  DrawSegment(s, args);
}

}  // namespace

namespace {

// The sizes of variable labels as last measured, for one label font at a
// time: every connection end of a subsystem shares the font, and a scheme
// names few variables, so the index and the paints measure each name once.
class TConnLabelMeasure {
 public:
  struct TSize {
    int32_t Width = 0;
    int32_t Height = 0;
  };
  TSize Measure(const TMacroBlock* owner, double zoom, const QString& text) {
    const bool atScale = BlockDrawContext().NamesAtDrawingScale;
    // The owner must not be null. Any change of font, zoom or scale mode throws away all stored
    // widths, since they hold for one exact font only.
    if (!valid_ || zoom != zoom_ || atScale != atScale_ || !(owner->VarNameFont == base_)) {
      valid_ = true;
      base_ = owner->VarNameFont;
      zoom_ = zoom;
      atScale_ = atScale;
      widths_.clear();
      // A font that is too small is remembered as well, so later calls return a zero size without
      // building the font again.
      drawable_ = ConnVarNameFont(owner, zoom, font_);
      height_ = drawable_ ? QFontMetrics(font_).height() : 0;
    }
    if (!drawable_) return {};
    auto it = widths_.constFind(text);
    if (it == widths_.constEnd()) {
      // Bounds the memory by starting over when full. This happens before the insert, so the
      // iterator returned below stays valid.
      if (widths_.size() >= kMaxNames) widths_.clear();
      it = widths_.insert(text, QFontMetrics(font_).horizontalAdvance(text));
    }
    return {it.value(), height_};
  }

 private:
  static constexpr qsizetype kMaxNames = 4096;
  bool valid_ = false;
  QFont base_;
  double zoom_ = 0.0;
  bool atScale_ = false;
  bool drawable_ = false;
  QFont font_;
  int32_t height_ = 0;
  QHash<QString, int32_t> widths_;
};

// Fonts are measured on the thread that asks.
TConnLabelMeasure& ConnLabelMeasure() {
  // One cache per thread also means that no lock is needed around it.
  thread_local TConnLabelMeasure measure;
  return measure;
}

}  // namespace

// Places the label's top left corner at p plus the scaled label offset: with an offset of 10 and a
// label zoom of 0.5 it lies 5 pixels from p. When the font is too small to draw, the box keeps
// this position but has no size, which GetConnBoundsWithLabels tells apart from having no label.
TERect VarPointLabelRect(const TConnPoint& point, TPoint p, double zoom) {
  const auto* var = dynamic_cast<const TConnVarPoint*>(&point);
  if (!var) return TERect();
  const TMacroBlock* owner = var->GetOwnerSubsystem();
  if (!owner || !(var->Flags & cpfLabelShown) || !(owner->EditorFlags & efVarNames))
    return TERect();
  const QString text = var->GetLabelText();
  if (text.isEmpty()) return TERect();
  const double zl = ConnLabelZoom(owner, zoom);
  TERect r(p.x + ConnDrawTrunc(var->LabelDX * zl), p.y + ConnDrawTrunc(var->LabelDY * zl), 0, 0);
  const TConnLabelMeasure::TSize size = ConnLabelMeasure().Measure(owner, zl, text);
  r.Width = size.Width;
  r.Height = size.Height;
  return r;
}

void SetConnLineDragEnabled(bool on) { gConnLineDrag = on; }
bool ConnLineDragEnabled() { return gConnLineDrag; }

// Overwrites Current in every point, including a position that drag feedback has put there. It
// also clears the drawn marks, so it has to run before the segments of a new painting and before
// arrow gaps are read.
void ComputeConnScreenPositions(TPlainConnection& connection, int32_t originX, int32_t originY,
                                bool calcMode, double zoom) {
  if (!ConnDrawable(connection)) return;
  for (auto& p : connection.Points) {
    p->Current = ConnWindowPos(*p, originX, originY, zoom, calcMode);
    p->UpdateArrowGap(zoom);
    p->SetDrawnMark(false);
  }
}

// Without pen scaling the dot may shrink but not grow. A dot of 6 at zoom 2 is 12 with pen scaling
// and 6 without; at zoom 0.5 it is 3 in both cases. A fixed size ignores the zoom.
int32_t ConnDotSize(const TConnectionStyle& style, double zoom) {
  if (style.FixedSize) return style.DotSize;
  return ConnDrawTrunc(style.DotSize * (style.Pen.ScaleWidth ? zoom : std::min(zoom, 1.0)));
}

// Connection points of the internal kind are painted in the normal pass only, other kinds split
// their label and their mark between the two passes. A null `at` means the position held in
// Current.
void DrawConnPoint(const TConnPoint& point, QPainter* canvas, const TConnectionStyle& style,
                   double zoom, bool rubberBand, bool marksPass, const TPoint* at) {
  if (!canvas) return;
  if (point.GetKind() != cpkInternal) {
    // Ends at variables show their variable's name instead of a junction,
    // and in the marks pass whether they are unbound or cannot link.
    if (rubberBand) return;
    if (!marksPass) {
      DrawConnPointLabel(point, canvas, style.Pen.Color, zoom);
      return;
    }
    const auto* var = dynamic_cast<const TConnVarPoint*>(&point);
    // A missing target takes precedence over a link error, so one point gets at most one mark.
    const int32_t index = point.ShowsMissingTarget()              ? kConnImageUnbound
                          : var && (var->Flags & cpfLinkError) ? kConnImageLinkError
                                                                : -1;
    const QImage image = index >= 0 ? ConnListImage(index) : QImage();
    const TPoint p = at ? *at : point.Current;
    if (!image.isNull())
      canvas->drawImage(QPoint(p.x - image.width() / 2, p.y - image.height() / 2), image);
    return;
  }
  if (marksPass) return;
  const TPoint p = at ? *at : point.Current;
  const int32_t d = ConnDotSize(style, zoom);
  const QColor color = ColorRefToQColor(style.Pen.Color);
  canvas->save();
  // The inverting mode looks only at the destination, so the colour does not matter there and
  // drawing the same shape twice restores the pixels.
  canvas->setCompositionMode(rubberBand ? QPainter::RasterOp_NotDestination
                                        : QPainter::CompositionMode_SourceOver);
  QPen pen(color);
  pen.setWidth(1);
  pen.setCosmetic(true);
  canvas->setPen(pen);
  canvas->setBrush(color);
  // Three or more segment ends make a junction and get the dot. A bend with two ends gets a single
  // pixel unless a segment has already been drawn from it, and a loose end gets nothing. A
  // junction whose dot has shrunk to 0 is treated like a bend.
  if (point.SegmentEndCount > 2 && d > 0) {
    // Centres the box: a dot of 5 has h of 2 and covers p.x - 2 through p.x + 2.
    const int32_t h = d / 2;
    // Filled without an outline, so the dot covers exactly its box.
    canvas->setPen(Qt::NoPen);
    canvas->drawEllipse(QRect(p.x - h, p.y - h, d, d));
  } else if (point.SegmentEndCount > 1 && !point.GetDrawnMark()) {
    canvas->drawPoint(p.x, p.y);
  }
  canvas->restore();
}

// Pass 0 paints the lines, the connection's label and the points; any other pass paints only the
// marks at the ends. Models are asked for an appearance in pass 0 alone, so the marks pass has no
// drawing block and uses the connection's own style.
void DrawConnection(TPlainConnection& c, QPainter* canvas, int32_t originX, int32_t originY,
                    double zoom, bool calcMode, int32_t pass) {
  TConnectionStyle altStyle;
  const TConnectionStyle* style = &c.Style;
  const bool askModels =
      (c.Flags & cfAskAppearance) || (c.Style.AskModel && c.AltIndex >= 0);
  // Cleared ahead of the early return, so a connection that cannot be drawn does not keep an old
  // mark either.
  c.Flags &= ~cfVisitMark;
  if (!ConnDrawable(c)) return;
  TBlock* drawingBlock = nullptr;
  // Filled from the stored style before the models are asked, so that a field nobody changes is
  // read back with its present value.
  ZPX_CONNAPPEARANCE appearance{};
  appearance.servSize = sizeof(ZPX_CONNAPPEARANCE);
  appearance.LineColor = ColorRefToRgb(c.Style.Pen.Color);
  appearance.LineWidth = c.Style.Pen.Width;
  appearance.LineStyle = ConnLineStyleToApi(c.Style.Pen.Style);
  appearance.ArrowLength = c.Style.ArrowLength;
  appearance.ArrowWidth = c.Style.ArrowWidth;
  appearance.DotSize = c.Style.DotSize;
  if (askModels && pass == 0 && c.AskAltAppearance(&appearance, &drawingBlock, zoom)) {
    altStyle.Pen.Color = ColorRefToRgb(appearance.LineColor);
    altStyle.Pen.Width = appearance.LineWidth;
    altStyle.Pen.Style = ApiToConnLineStyle(uint32_t(appearance.LineStyle));
    altStyle.ArrowLength = uint8_t(appearance.ArrowLength);
    altStyle.ArrowWidth = uint8_t(appearance.ArrowWidth);
    altStyle.SetDotSize(appearance.DotSize);
    style = &altStyle;
  }
  const TConnectionStyle* base = &c.StoredStyle();
  ComputeConnScreenPositions(c, originX, originY, calcMode, zoom);
  ZPX_CONNSETUPDATA record{};
  // The record is prepared only if some block will receive it; otherwise it stays zeroed and is
  // not passed on.
  const bool withRecord = pass == 0 && (c.ErrorBlock || drawingBlock);
  if (pass == 0) {
    if (withRecord) {
      c.PrepareSetupRecord(record);
      record.Conn = &c;
      record.EditMode = calcMode ? 0 : 1;
      record.DC = canvas;
      record.DoubleZoom = zoom;
      record.Error = 1;
      record.ErrorCode = c.ErrorCode;
      record.Appearance = &appearance;
      record.AltConnAppearanceNum = c.AltIndex;
      record.PointDescr = nullptr;
    }
    // Constructed even without a drawing block, but handed to the segment drawing only when there
    // is one, so its null pointer is not used.
    TBlockMarkerDrawer markers(drawingBlock, canvas);
    for (auto& s : c.Segments) {
      if (!ConnValidEnds(c, *s)) continue;
      TPoint middle;
      TSegmentDrawArgs args;
      args.Canvas = canvas;
      args.StartPoint = c.Point(s->First);
      args.EndPoint = c.Point(s->Second);
      args.Style = style;
      args.BaseStyle = base;
      args.Zoom = zoom;
      args.Off = (c.Flags & cfOff) != 0;
      args.MiddleOut = withRecord ? &middle : nullptr;
      if (drawingBlock) {
        args.Markers = &markers;
        args.Record = &record;
      }
      DrawSegment(*s, args);
      // The same record serves every segment, so its position and mode are set again before each
      // call. The middle comes from the DrawSegment call just above and the order of the two
      // cannot be changed.
      if (c.ErrorBlock) {
        record.X = middle.x;
        record.Y = middle.y;
        record.AdditionalDraw = 0;
        record.DrawMode = 1;
        c.ErrorBlock->CallConnErrorDraw(&record, canvas);
      }
      // Tells DrawConnPoint below that a line already starts at this point, so a plain bend needs
      // no extra pixel.
      c.Point(s->First)->SetDrawnMark(true);
    }
    if ((c.Flags & cfLabelShown) && c.Label)
      DrawConnLabel(*c.Label, canvas, originX, originY, zoom, c, style->Pen.Color);
  }
  // Points come after all the segments, so junction dots lie on top of the lines that meet there.
  for (int32_t i = 0; i < c.PointCount(); ++i) {
    TConnPoint& p = *c.Points[size_t(i)];
    DrawConnPoint(p, canvas, *style, zoom, false, pass != 0);
    if (drawingBlock) {
      ZPX_POINTDESCRIPTION description{};
      description.servSize = sizeof(description);
      p.FillDescription(description, &c, i);
      record.X = p.Current.x;
      record.Y = p.Current.y;
      record.AdditionalDraw = 1;
      record.DrawMode = 1;
      record.PointDescr = &description;
      drawingBlock->CallConnAdditionalDraw(&record, canvas);
      // The description lives only for this turn of the loop; the record must not keep pointing to
      // it.
      record.PointDescr = nullptr;
    }
  }
}

// Everything here inverts, so a second call with the same view takes the marks off. A connection
// with a fixed position gets no point markers or handles and shows its selection through its
// inverted labels only.
void DrawConnSelectionMarks(TPlainConnection& c, QPainter* canvas, int32_t originX,
                            int32_t originY, double zoom, bool middleHandles) {
  if (!canvas || !ConnDrawable(c)) return;
  const bool fixed = (c.Flags & cfFixPos) != 0;
  QImage marker, middle;
  if (!fixed) marker = ConnPointMarkerImage();
  if (gConnLineDrag && middleHandles && !fixed) middle = ConnMiddleHandleImage();
  const std::vector<TPoint> pos = ConnWindowPositions(c, originX, originY, zoom, false);
  canvas->save();
  canvas->setCompositionMode(QPainter::RasterOp_SourceXorDestination);
  if (!fixed)
    for (auto& s : c.Segments) {
      if (!ConnValidEnds(c, *s)) continue;
      DrawSegmentEditMarks(*s, canvas, pos[size_t(s->First)], pos[size_t(s->Second)],
                           c.Point(s->First), c.Point(s->Second), c.Style, zoom, &marker,
                           middle.isNull() ? nullptr : &middle, middleHandles);
    }
  for (size_t i = 0; i < pos.size(); ++i) {
    // Moving back by 3 centres the 7 pixel wide image on the point.
    if (!marker.isNull()) canvas->drawImage(QPoint(pos[i].x - 3, pos[i].y - 3), marker);
    const TERect r = VarPointLabelRect(*c.Points[i], pos[i], zoom);
    // The inverted box is one pixel wider than the text on both sides: a label 30 wide gives 32.
    if (!r.IsEmpty() && r.Width > 0) InvertRectXYWH(*canvas, TERect(r.Left - 1, r.Top, r.Width + 2, r.Height));
  }
  canvas->restore();
  if ((c.Flags & cfLabelShown) && c.Label) InvertConnLabel(*c.Label, canvas, originX, originY, zoom, c);
}

// The first match wins, and the order sets the priority: points with their labels, curve handles,
// the connection's label, middle handles, and the lines last. Small targets lying on a line could
// not be reached if the lines were tested earlier. `simple` leaves only points and lines, and
// handles react only while the connection is selected. A miss leaves the freshly reset info.
void HitTestConnection(TPlainConnection& c, TSchemeHitInfo& info, TPoint q, int32_t originX,
                       int32_t originY, double zoom, bool calcMode, bool simple) {
  info = TSchemeHitInfo();
  if (!ConnDrawable(c)) return;
  const bool fixed = (c.Flags & cfFixPos) != 0;
  const bool selected = c.Selected == 1;
  const std::vector<TPoint> pos = ConnWindowPositions(c, originX, originY, zoom, calcMode);
  auto hit = [&](int32_t kind, int32_t index) {
    info.Connection = &c;
    info.Kind = kind;
    info.Index = index;
    info.OnElement = (kind == chkSegment) ? 0 : 1;
  };
  for (int32_t i = 0; i < c.PointCount(); ++i) {
    if (!fixed && ConnNear(q, pos[size_t(i)], 5)) return hit(chkPoint, i);
    if (!simple && ConnPointLabelHit(*c.Points[size_t(i)], pos[size_t(i)], zoom, q)) {
      // A label of a fixed connection cannot be dragged, so the hit goes to the first segment at
      // that point; the index is -1 when no segment ends there.
      if (fixed) return hit(chkSegment, ConnSegmentAt(c, i));
      return hit(chkPointLabel, i);
    }
  }
  if (!fixed && !simple && selected)
    for (int32_t s = 0; s < c.SegmentCount(); ++s) {
      const TConnBezier* curve = ConnAsCurve(*c.Segments[size_t(s)]);
      if (!curve || !ConnValidEnds(c, *curve)) continue;
      const TPoint p1 = pos[size_t(curve->First)], p2 = pos[size_t(curve->Second)];
      // Control points are stored as scheme offsets from their end: an end at pixel 100 with DX1
      // of 15 at zoom 2 puts the handle at 130.
      const TPoint c1{ConnDrawTrunc(p1.x + zoom * curve->DX1), ConnDrawTrunc(p1.y + zoom * curve->DY1)};
      const TPoint c2{ConnDrawTrunc(p2.x + zoom * curve->DX2), ConnDrawTrunc(p2.y + zoom * curve->DY2)};
      // The second handle is tested first, so it is the one taken when both lie on the same spot.
      if (ConnNear(q, c2, 5)) return hit(chkControl2, s);
      if (ConnNear(q, c1, 5)) return hit(chkControl1, s);
    }
  if (!simple && (c.Flags & cfLabelShown) && c.Label) {
    int32_t w = 0, h = 0;
    if (MeasureConnLabel(*c.Label, nullptr, w, h, zoom, &c)) {
      const int32_t ax = ConnDrawTrunc(originX + c.Label->AnchorX * zoom);
      const int32_t ay = ConnDrawTrunc(originY + c.Label->AnchorY * zoom);
      // The anchor is the centre of the text, so this is the box that DrawConnLabel paints into.
      const TERect r(ax - w / 2, ay - h / 2, w, h);
      if (r.ContainsPoint(q)) {
        // Index -1 says that the connection was hit but no particular segment; callers must not
        // use it as an index.
        if (fixed) return hit(chkSegment, -1);
        return hit(chkLabel, 0);
      }
    }
  }
  if (!fixed && !simple && selected && gConnLineDrag)
    for (int32_t s = 0; s < c.SegmentCount(); ++s) {
      const TConnLine& line = *c.Segments[size_t(s)];
      if (!ConnValidEnds(c, line)) continue;
      const TPoint p1 = pos[size_t(line.First)], p2 = pos[size_t(line.Second)];
      // With ends 10 pixels apart or less, a handle in the middle would crowd the markers of the
      // two points, so there is none to hit.
      if (!(std::hypot(double(p2.x) - p1.x, double(p2.y) - p1.y) > 10)) continue;
      TPoint middle{(p1.x + p2.x) / 2, (p1.y + p2.y) / 2};
      const bool curve = ConnAsCurve(line) != nullptr;
      if (curve) {
        // A curve's middle is taken from its shape after the arrows are allowed for, not from
        // halfway between its ends, which may be far from the curve.
        const TSegmentArrows arrows =
            PrepareSegmentArrows(line, c.Point(line.First)->GetArrowGap(),
                                 c.Point(line.Second)->GetArrowGap(), p1, p2, zoom, c.Style);
        middle = SegmentArrowsMiddle(line, arrows);
      }
      if (ConnNear(q, middle, 8)) {
        // Does not return at once like the other hits, because the handle's details are filled in
        // afterwards. Vertical and Horizontal are set only for straight segments, from ends with
        // equal x or equal y.
        hit(chkMiddleHandle, s);
        info.HandleX = p1.x;
        info.HandleY = p1.y;
        info.Vertical = !curve && p1.x == p2.x;
        info.Horizontal = !curve && p1.y == p2.y;
        return;
      }
    }
  const int32_t tolerance = c.Style.Pen.ScaledWidth(zoom) / 2 + 2;
  for (int32_t s = 0; s < c.SegmentCount(); ++s) {
    const TConnLine& line = *c.Segments[size_t(s)];
    if (!ConnValidEnds(c, line)) continue;
    if (SegmentHitTest(line, q, pos[size_t(line.First)], pos[size_t(line.Second)], tolerance, zoom))
      return hit(chkSegment, s);
  }
}

// Covers the segments only, without labels. The box stays as constructed when no segment has valid
// ends, and ConnInsideRect checks for an empty box before it compares.
TERect GetConnBounds(TPlainConnection& c, int32_t originX, int32_t originY, double zoom,
                     bool calcMode) {
  TERect r;
  if (!ConnDrawable(c)) return r;
  const std::vector<TPoint> pos = ConnWindowPositions(c, originX, originY, zoom, calcMode);
  for (auto& s : c.Segments)
    if (ConnValidEnds(c, *s))
      r.Union(SegmentBounds(*s, pos[size_t(s->First)], pos[size_t(s->Second)], zoom));
  return r;
}

// `labelBeyond` may be null. It is only ever set to true here, so the caller has to start it at
// false and can collect the answer over several connections.
TERect GetConnBoundsWithLabels(TPlainConnection& c, int32_t originX, int32_t originY,
                               double zoom, bool calcMode, bool* labelBeyond) {
  TERect r;
  if (!ConnDrawable(c)) return r;
  const std::vector<TPoint> pos = ConnWindowPositions(c, originX, originY, zoom, calcMode);
  for (size_t i = 0; i < pos.size(); ++i) {
    const TConnPoint& p = *c.Points[i];
    // Labels of points that are neither input nor output are not added to the box; a shown one is
    // reported through `labelBeyond` instead.
    if (!p.IsInput() && !p.IsOutput()) {
      if (labelBeyond && !*labelBeyond) {
        const auto* var = dynamic_cast<const TConnVarPoint*>(&p);
        if (var && (var->Flags & cpfLabelShown)) *labelBeyond = true;
      }
      continue;
    }
    const TERect label = VarPointLabelRect(p, pos[i], zoom);
    // A label whose font is too small at this zoom has a position but no size. It cannot widen the
    // box, so the branch below reports it.
    if (!label.IsEmpty() && label.Width > 0) {
      r.Union(label);
    } else if (labelBeyond && !label.IsEmpty() &&
               !(label.Width == 0 && label.Height == 0 && label.Left == 0 && label.Top == 0)) {
      *labelBeyond = true;
    }
  }
  r.Union(GetConnBounds(c, originX, originY, zoom, calcMode));
  return r;
}

bool ConnInsideRect(TPlainConnection& c, const TERect& rect, int32_t originX, int32_t originY,
                    double zoom, bool calcMode) {
  const TERect b = GetConnBounds(c, originX, originY, zoom, calcMode);
  return !b.IsEmpty() && rect.ContainsRect(b);
}

// A negative segment moves all points; otherwise only the two ends of that segment get the offset.
// The remaining points are still updated, with an offset of 0. The result tells whether at least
// one point reported a move.
bool PrepareConnDrag(TPlainConnection& c, int32_t dx, int32_t dy, int32_t segment) {
  if (!ConnDrawable(c) || segment >= c.SegmentCount()) return false;
  bool moved = false;
  const TConnLine* s = segment >= 0 ? c.Segment(segment) : nullptr;
  for (int32_t i = 0; i < c.PointCount(); ++i) {
    // Without a segment every point takes the offset.
    const bool withOffset = !s || s->First == i || s->Second == i;
    if (c.Points[size_t(i)]->UpdatePosition(&c, withOffset ? dx : 0, withOffset ? dy : 0))
      moved = true;
  }
  return moved;
}

// Expects Current to hold the new positions in scheme units, unlike the painting code, which keeps
// pixels there. It compares them with the stored positions and draws only what differs.
void DrawConnDragFeedback(TPlainConnection& c, QPainter* canvas, int32_t originX,
                          int32_t originY, double zoom) {
  if (!canvas || !ConnDrawable(c)) return;
  std::vector<TPoint> oldPos, newPos;
  for (auto& p : c.Points) {
    const TPoint a = p->GetPosition(false), b = p->Current;
    oldPos.push_back({ConnDrawTrunc(originX + a.x * zoom), ConnDrawTrunc(originY + a.y * zoom)});
    newPos.push_back({ConnDrawTrunc(originX + b.x * zoom), ConnDrawTrunc(originY + b.y * zoom)});
    p->UpdateArrowGap(zoom);
    p->SetDrawnMark(false);
  }
  for (auto& s : c.Segments) {
    if (!ConnValidEnds(c, *s)) continue;
    const size_t a = size_t(s->First), b = size_t(s->Second);
    // Compared after scaling, so a move too small to show is skipped: at zoom 0.25 and origin 0,
    // both 100 and 101 land on pixel 25.
    if (oldPos[a] == newPos[a] && oldPos[b] == newPos[b]) continue;
    ConnDrawSegmentInverted(c, *s, canvas, zoom, &newPos[a], &newPos[b]);
  }
  for (size_t i = 0; i < newPos.size(); ++i)
    if (!(oldPos[i] == newPos[i]))
      DrawConnPoint(*c.Points[i], canvas, c.Style, zoom, true, false, &newPos[i]);
}

void DrawConnPointDrag(TPlainConnection& c, int32_t dx, int32_t dy, QPainter* canvas,
                       int32_t originX, int32_t originY, double zoom, int32_t point) {
  TConnPoint* k = c.Point(point);
  if (!canvas || !k || !ConnDrawable(c)) return;
  ComputeConnScreenPositions(c, originX, originY, false, zoom);
  const TPoint p = k->GetPosition(false);
  // Must follow the call above, which would put the point back at its stored place. The shifted
  // Current is temporary; the stored position is not touched.
  k->Current = {ConnDrawTrunc(originX + (p.x + dx) * zoom), ConnDrawTrunc(originY + (p.y + dy) * zoom)};
  for (auto& s : c.Segments)
    if (s->First == point || s->Second == point) ConnDrawSegmentInverted(c, *s, canvas, zoom);
}

void ShiftConnScaled(TPlainConnection& c, int32_t dx, int32_t dy, QPainter* canvas,
                     int32_t originX, int32_t originY, double zoom) {
  if (!canvas || !ConnDrawable(c)) return;
  ComputeConnScreenPositions(c, originX, originY, false, zoom);
  // Points that are held in place keep their position, so the segments leading to them stretch
  // instead of moving.
  for (auto& p : c.Points)
    if (!p->IsHeldInPlace())
      p->Current = {ConnDrawTrunc(p->Current.x + dx * zoom), ConnDrawTrunc(p->Current.y + dy * zoom)};
  for (auto& s : c.Segments) ConnDrawSegmentInverted(c, *s, canvas, zoom);
  for (auto& p : c.Points) DrawConnPoint(*p, canvas, c.Style, zoom, true, false);
}

// Besides the total size it stores each line's width and height in the label, and DrawConnLabel
// places its lines by them. The total is the widest line by the sum of the heights: lines of 40
// and 60 pixels, each 15 high, give 60 by 30. On false, the size arguments are left as they were.
// A canvas, if given, keeps the new font.
bool MeasureConnLabel(TConnUserText& label, QPainter* canvas, int32_t& width, int32_t& height,
                      double zoom, const TPlainConnection* connection) {
  const TMacroBlock* subsystem = connection ? connection->Parent : nullptr;
  QFont font;
  if (!ConnVarNameFont(subsystem, ConnLabelZoom(subsystem, zoom), font)) return false;
  if (canvas) canvas->setFont(font);
  const QFontMetrics metrics(font);
  width = 0;
  height = 0;
  for (int32_t i = 0; i < label.LineCount(); ++i) {
    const QString text = QString::fromStdString(label.LineText(i));
    TConnUserText::TLine& line = label.Lines[size_t(i)];
    line.Width = metrics.horizontalAdvance(text);
    line.Height = metrics.height();
    width = std::max(width, line.Width);
    height += line.Height;
  }
  return true;
}

// With a block at 100 that is 60 wide and a line of 20, alignment 0 centres it at 120, 1 puts it
// at the right at 140, and any other value leaves it at 100.
int32_t ConnLabelLineLeft(int32_t left, int32_t width, int32_t lineWidth, int32_t alignment) {
  if (alignment == 0) return left + (width - lineWidth) / 2;
  if (alignment == 1) return left + width - lineWidth;
  return left;
}

void DrawConnLabel(TConnUserText& label, QPainter* canvas, int32_t originX, int32_t originY,
                   double zoom, const TPlainConnection& connection, uint32_t color) {
  if (!canvas) return;
  const int32_t ax = ConnDrawTrunc(originX + label.AnchorX * zoom);
  const int32_t ay = ConnDrawTrunc(originY + label.AnchorY * zoom);
  // Saved before measuring, because measuring changes the canvas font; the failing branch
  // therefore has to restore too.
  canvas->save();
  int32_t w = 0, h = 0;
  if (!MeasureConnLabel(label, canvas, w, h, zoom, &connection)) {
    canvas->restore();
    return;
  }
  canvas->setPen(ColorRefToQColor(color));
  canvas->setBrush(Qt::NoBrush);
  const int32_t left = ax - w / 2;
  int32_t y = ay - h / 2;
  for (int32_t i = 0; i < label.LineCount(); ++i) {
    const TConnUserText::TLine& line = label.Lines[size_t(i)];
    const int32_t x = ConnLabelLineLeft(left, w, line.Width, label.Alignment);
    canvas->drawText(QRect(x, y, line.Width, line.Height), Qt::AlignLeft | Qt::AlignTop,
                     QString::fromStdString(label.LineText(i)));
    y += line.Height;
  }
  canvas->restore();
}

void InvertConnLabel(TConnUserText& label, QPainter* canvas, int32_t originX, int32_t originY,
                     double zoom, const TPlainConnection& connection) {
  if (!canvas) return;
  int32_t w = 0, h = 0;
  if (!MeasureConnLabel(label, nullptr, w, h, zoom, &connection)) return;
  const int32_t ax = ConnDrawTrunc(originX + label.AnchorX * zoom);
  const int32_t ay = ConnDrawTrunc(originY + label.AnchorY * zoom);
  InvertRectXYWH(*canvas, TERect(ax - w / 2, ay - h / 2, w, h));
}

// Maps the whole-number parameter from 0 to kLabelParameterEnd onto the fraction 0 to 1 along the
// segment.
bool ConnSegmentPointAtParam(const TPlainConnection& c, TPoint& point, int32_t segment,
                             int32_t parameter) {
  return c.SegmentPointAt(point, segment, double(parameter) / kLabelParameterEnd);
}

// q and the returned point are in zoomed units without an origin. True only means that the
// connection has points: when no segment has a geometry, `segment` is still -1, so callers have to
// look at it. Between equally near segments the one with the lower index is kept.
bool ConnNearestSegment(const TPlainConnection& c, TPoint q, TPoint* point, double zoom,
                        int32_t& segment, double& t) {
  if (c.PointCount() == 0) return false;
  segment = -1;
  t = 0;
  TPoint best;
  double bestDistance = std::numeric_limits<double>::infinity();
  std::vector<TPoint> scaled(static_cast<size_t>(c.PointCount()));
  for (int32_t i = 0; i < c.PointCount(); ++i) {
    const TPoint p = c.Point(i)->GetPosition(false);
    scaled[size_t(i)] = TPoint{ConnDrawTrunc(p.x * zoom), ConnDrawTrunc(p.y * zoom)};
  }
  for (int32_t s = 0; s < c.SegmentCount(); ++s) {
    TLineGeometry g;
    if (!c.SegmentGeometryFrom(g, s, scaled)) continue;
    double d = 0, tt = 0;
    const TPoint n = g.NearestPoint(q, &d, &tt);
    if (d < bestDistance) {
      bestDistance = d;
      best = n;
      segment = s;
      t = tt;
    }
  }
  if (point) *point = segment >= 0 ? best : TPoint();
  return true;
}

bool ConnNearestSegmentParam(const TPlainConnection& c, TPoint q, TPoint* point, double zoom,
                             int32_t& segment, int32_t& parameter) {
  double t = 0;
  if (!ConnNearestSegment(c, q, nullptr, zoom, segment, t)) return false;
  // Round to nearest, an exact half rounding down.
  const double scaled = t * kLabelParameterEnd;
  // A scaled value of 2.5 stays 2 and 2.6 becomes 3; the clamp then keeps the parameter in its
  // range.
  double rounded = std::floor(scaled);
  if (scaled - rounded > 0.5) rounded += 1;
  parameter = int32_t(std::clamp(rounded, 0.0, double(kLabelParameterEnd)));
  // The point is computed again from the rounded parameter, so it is the place that the stored
  // pair will give later, not the exact nearest one.
  if (point) return ConnSegmentPointAtParam(c, *point, segment, parameter);
  return true;
}

// Changes the anchor from a position into an offset from a place on the nearest segment. An anchor
// at x 130 with its place at 100 is stored as 30, so the label follows when the segment moves.
// SegmentIndex tells the two meanings apart, and a label that is already anchored returns early so
// the place is not subtracted twice.
bool AnchorConnLabel(TPlainConnection& c) {
  if (!c.Label) return false;
  TConnUserText& label = *c.Label;
  if (label.SegmentIndex >= 0) return true;
  TPoint q;
  int32_t segment = -1, parameter = 0;
  if (!ConnNearestSegmentParam(c, TPoint{label.AnchorX, label.AnchorY}, &q, 1.0, segment,
                               parameter)) {
    label.SegmentIndex = -1;
    return false;
  }
  label.SegmentIndex = segment;
  label.Param = parameter;
  label.AnchorX -= q.x;
  label.AnchorY -= q.y;
  return true;
}

// Adds the place's present position back: the offset 30 with the place now at 120 gives 150. If
// the place cannot be found, the label is left untouched and stays anchored.
bool UnanchorConnLabel(TPlainConnection& c) {
  if (!c.Label) return false;
  TConnUserText& label = *c.Label;
  if (label.SegmentIndex == -1) return true;
  TPoint q;
  if (!ConnSegmentPointAtParam(c, q, label.SegmentIndex, label.Param)) return false;
  label.AnchorX += q.x;
  label.AnchorY += q.y;
  label.SegmentIndex = -1;
  return true;
}

// True means that `test` already lies on the connection and is passed back unchanged. False means
// that it does not, and `out`, if given, receives a substitute place. The replaced point and
// segment let callers test against a shape that is still being dragged without storing it.
bool SnapToConnection(const TPlainConnection& c, TPoint test, TPoint reference,
                      int32_t replacedPoint, TPoint replacedPos, int32_t replacedSegment,
                      const TLineGeometry* replacedGeometry, TPoint* out, const TPoint* hint,
                      int32_t preferred) {
  if (!ConnDrawable(c)) return false;
  // Half the pen width, but at least 1: a width of 10 allows 5 units, and a width of 1 would
  // otherwise allow none.
  const int32_t d = std::max(1, c.Style.Pen.Width / 2);
  auto within = [d](TPoint a, TPoint b) {
    return std::abs(a.x - b.x) <= d && std::abs(a.y - b.y) <= d;
  };
  std::vector<TPoint> pos;
  for (auto& p : c.Points) pos.push_back(p->GetPosition(false));
  if (replacedPoint >= 0 && replacedPoint < c.PointCount()) pos[size_t(replacedPoint)] = replacedPos;
  // A replaced segment is used exactly as given; the others are built from `pos`, so they follow a
  // replaced point. False means that the segment has no valid ends.
  auto geometry = [&](int32_t s, TLineGeometry& g) {
    if (s == replacedSegment && replacedGeometry) {
      g = *replacedGeometry;
      return true;
    }
    const TConnLine& line = *c.Segments[size_t(s)];
    if (!ConnValidEnds(c, line)) return false;
    g = TLineGeometry();
    g.P1 = pos[size_t(line.First)];
    g.P2 = pos[size_t(line.Second)];
    if (const TConnBezier* curve = ConnAsCurve(line)) {
      g.Kind = kLineGeometryBezier;
      g.C1 = curve->Control1(g.P1);
      g.C2 = curve->Control2(g.P2);
    }
    return true;
  };
  int32_t prefSegment = -1, prefPoint = -1;
  // Preferred counts from 1 in both directions, since 0 means no preference: 3 is segment 2, and
  // -1 is point 0. A value out of range falls through to the hint.
  if (preferred >= 1 && preferred - 1 < c.SegmentCount()) {
    prefSegment = preferred - 1;
  } else if (preferred < 0 && -preferred - 1 < c.PointCount()) {
    prefPoint = -preferred - 1;
  } else if (hint) {
    // The hint is looked at with the stored positions, before any replacement.
    for (int32_t i = 0; i < c.PointCount() && prefPoint < 0; ++i)
      if (within(c.Points[size_t(i)]->GetPosition(false), *hint)) prefPoint = i;
    if (prefPoint < 0)
      for (int32_t s = 0; s < c.SegmentCount(); ++s) {
        TLineGeometry g;
        if (geometry(s, g) && g.HitTest(*hint, d)) {
          prefSegment = s;
          break;
        }
      }
  }
  for (const TPoint& p : pos)
    if (within(test, p)) {
      if (out) *out = test;
      return true;
    }
  for (int32_t s = 0; s < c.SegmentCount(); ++s) {
    TLineGeometry g;
    if (geometry(s, g) && g.HitTest(test, d)) {
      if (out) *out = test;
      return true;
    }
  }
  if (!out) return false;
  if (prefPoint >= 0) {
    *out = c.Points[size_t(prefPoint)]->GetPosition(false);
    return false;
  }
  // Stays on the preferred segment even when another one is nearer to the reference.
  if (prefSegment >= 0) {
    TLineGeometry g;
    if (geometry(prefSegment, g)) *out = g.ProjectPoint(reference);
    return false;
  }
  // The first point is the answer if no segment offers a nearer place.
  TPoint best = pos[0];
  double bestDistance = double(best.x - reference.x) * (best.x - reference.x) +
                        double(best.y - reference.y) * (best.y - reference.y);
  for (int32_t s = 0; s < c.SegmentCount(); ++s) {
    TLineGeometry g;
    if (!geometry(s, g)) continue;
    double dist = 0;
    const TPoint n = g.NearestPoint(reference, &dist);
    if (dist < bestDistance) {
      bestDistance = dist;
      best = n;
    }
  }
  *out = best;
  return false;
}

// When both ends sit on selected things the connection moves along as a whole, so it needs no
// rubber band for its ends.
bool ConnEndsOnSelection(const TPlainConnection& c) {
  return c.PointCount() == 2 && c.Points[0]->IsTargetSelected() &&
         c.Points[1]->IsTargetSelected();
}

bool ConnNeedsBlockDragFeedback(const TPlainConnection& c) {
  if (c.Selected == 1 || (c.Flags & cfVisitMark)) return false;
  return !ConnEndsOnSelection(c);
}

void DrawConnBlockDrag(TPlainConnection& c, int32_t dx, int32_t dy, QPainter* canvas,
                       int32_t originX, int32_t originY, double zoom,
                       const std::string& blockName) {
  if (!canvas || !ConnDrawable(c)) return;
  ComputeConnScreenPositions(c, originX, originY, false, zoom);
  std::vector<bool> moved(c.Points.size(), false);
  for (size_t i = 0; i < c.Points.size(); ++i) {
    TConnPoint& p = *c.Points[i];
    // Only ends on the named block follow the offset. A segment is drawn if at least one of its
    // ends moved, so it stretches from the fixed end to the shifted one.
    if (!p.RefersToBlock(blockName)) continue;
    const TPoint at = p.GetPosition(false);
    p.Current = {ConnDrawTrunc(originX + (at.x + dx) * zoom), ConnDrawTrunc(originY + (at.y + dy) * zoom)};
    moved[i] = true;
  }
  for (auto& s : c.Segments)
    if (ConnValidEnds(c, *s) && (moved[size_t(s->First)] || moved[size_t(s->Second)]))
      ConnDrawSegmentInverted(c, *s, canvas, zoom);
}

void DrawConnBusShiftFeedback(TPlainConnection& c, int32_t dx, int32_t dy, QPainter* canvas,
                              int32_t originX, int32_t originY, double zoom, const TBus& bus) {
  if (!canvas || c.Selected == 1 || !ConnDrawable(c)) return;
  ComputeConnScreenPositions(c, originX, originY, false, zoom);
  std::vector<bool> moved(c.Points.size(), false);
  for (size_t i = 0; i < c.Points.size(); ++i) {
    TConnPoint& p = *c.Points[i];
    // Ends are matched by the bus's RuntimeId, and a connection without such an end draws nothing.
    if (!p.RefersToBus(bus.RuntimeId)) continue;
    const TPoint at = p.GetPosition(false);
    // Points on a segment that leads into a bus port stay: that part of
    // the bus does not follow the shift.
    if (bus.PointOnPortSegment(at)) continue;
    p.Current = {ConnDrawTrunc(originX + (at.x + dx) * zoom), ConnDrawTrunc(originY + (at.y + dy) * zoom)};
    moved[i] = true;
  }
  for (auto& s : c.Segments)
    if (ConnValidEnds(c, *s) && (moved[size_t(s->First)] || moved[size_t(s->Second)]))
      ConnDrawSegmentInverted(c, *s, canvas, zoom);
}

// Draws the shifted bus and then the plain connections that end on it. Connections already
// carrying the visit mark are passed over, and each one drawn here is marked in turn. The last
// loop clears the marks on all plain connections, so the next call, which may have to erase this
// feedback, starts from a clean list.
void TBus::ShiftScaled(int32_t dx, int32_t dy, QPainter* canvas, int32_t originX, int32_t originY,
                       double zoom) {
  ShiftConnScaled(*this, dx, dy, canvas, originX, originY, zoom);
  if (!Parent) return;
  for (TConnection* c = Parent->FirstConn; c; c = c->Next) {
    if (c == this || c->GetKind() != cnkPlain || (c->Flags & cfVisitMark)) continue;
    auto* connection = static_cast<TPlainConnection*>(c);
    bool refers = false;
    for (const auto& p : connection->Points) refers = refers || p->RefersToBus(RuntimeId);
    if (!refers) continue;
    DrawConnBusShiftFeedback(*connection, dx, dy, canvas, originX, originY, zoom, *this);
    c->Flags |= cfVisitMark;
  }
  for (TConnection* c = Parent->FirstConn; c; c = c->Next)
    if (c->GetKind() == cnkPlain) c->Flags &= ~cfVisitMark;
}

void TPlainConnection::Draw(QPainter* canvas, int32_t originX, int32_t originY, double zoom,
                            bool calcMode, int32_t pass) {
  DrawConnection(*this, canvas, originX, originY, zoom, calcMode, pass);
}

// With the origin at 0, x and y are zoomed coordinates relative to the drawing. `handle` becomes
// true for a hit on a point, label or handle and false for a hit on a line.
bool TPlainConnection::HitTest(int32_t x, int32_t y, double zoom, bool& handle) {
  TSchemeHitInfo info;
  HitTestConnection(*this, info, TPoint{x, y}, 0, 0, zoom, false, false);
  handle = info.OnElement != 0;
  return info.Kind != chkNothing;
}

bool TPlainConnection::InRect(const TERect& rect, double zoom) {
  return ConnInsideRect(*this, rect, 0, 0, zoom, false);
}

// Zoom 1 and origin 0 make the result a box in scheme units.
TERect TPlainConnection::GetBounds() { return GetConnBounds(*this, 0, 0, 1.0, false); }

// TBlock: drawing through the model or by default, the name label, the
// position cross and the geometry the editor asks of a block.

#include <QFontMetrics>
#include <QPainter>
#include <QPen>
#include <QTextLayout>

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "foundation/block_alt_name.h"
#include "foundation/color_refs.h"
#include "foundation/gdi_canvas.h"
#include "foundation/text_canvas.h"
#include "scheme/block.h"
#include "scheme/block_draw_context.h"
#include "scheme/block_kind_look.h"
#include "scheme/block_name_measure.h"
#include "scheme/connection.h"
#include "scheme/macro_block.h"
#include "scheme/model_call_gate.h"
#include "scheme/picture_hooks.h"
#include "scheme/scheme_program_services.h"

namespace {

// The one context that BlockDrawContext() hands out. The drawing methods below fill it before they
// call the model and set Drawing back to false after their last call.
TBlockDrawContext gBlockDrawContext;

// What a model's drawing says of the name label: its font scale and, when
// the model places it (out flag bit 0), its shift.
void TakeModelLabelPlacement(TBlock& block, const ZPX_DRAWDATA& record) {
  block.ModelLabelSet = (record.OutFlags & 0x1) ? 1 : 0;
  // Most models leave the label alone: their blocks need no side part.
  if (!block.ModelLabelSet && record.NameFontScale == block.SideView().NameFontScale) return;
  // The font scale is kept even when the model did not place the label, while the shift is taken
  // only with the out flag, so a shift left in the record without it has no effect.
  TBlockSidePart& side = block.Side();
  side.NameFontScale = record.NameFontScale;
  if (block.ModelLabelSet) {
    side.ModelLabelX = record.NameShiftDx;
    side.ModelLabelY = record.NameShiftDy;
  }
}

// Truncation goes toward zero on both sides: at zoom 0.5 a length of 5 gives 2 and -5 gives -2.
int32_t BlockDrawScaled(double zoom, int32_t length) {
  return static_cast<int32_t>(std::trunc(zoom * length));
}

// The value is scaled and truncated before the origin is added, so scrolling moves a block by
// whole pixels without changing its rounding. Origin 100, zoom 0.5 and value 5 give 102.
int32_t BlockDrawTransform(int32_t origin, double zoom, int32_t value) {
  return origin + BlockDrawScaled(zoom, value);
}

// Keeps the unit the base font was set in: a pixel size is scaled and truncated (13 at 0.5 gives
// 6), a point size is scaled as a fraction, and a font without a usable point size counts as 8
// points.
QFont BlockNameFontScaled(const QFont& base, double scale) {
  QFont font = base;
  if (base.pixelSize() > 0) {
    font.setPixelSize(std::max(0, static_cast<int>(std::trunc(base.pixelSize() * scale))));
  } else {
    const double points = (base.pointSizeF() > 0 ? base.pointSizeF() : 8.0) * scale;
    if (gBlockDrawContext.NamesAtDrawingScale) {
      // A printer resolves points at its own resolution: the page takes
      // the name's screen pixels at the page's scale instead.
      font.setPixelSize(std::max(1, static_cast<int>(std::trunc(ScreenPixelsOfPoints(points)))));
    } else if (points <= 0.0) {
      // QFont does not accept a point size of zero or less, so a scale of 0 ends in a tiny
      // positive size instead.
      font.setPixelSize(1);
      font.setPointSizeF(0.01);
    } else {
      font.setPointSizeF(points);
    }
  }
  return font;
}

// Undoes a clip a model set on the canvas and leaves the context.
void BlockDrawAfterModel(QPainter* canvas) {
  // ModelClip is cleared even without a canvas, so that a clip noted during one call is not undone
  // again after the next.
  if (gBlockDrawContext.ModelClip && canvas) canvas->setClipping(false);
  gBlockDrawContext.ModelClip = false;
}

// The position is the displaced one in scheme units, not pixels. Drawing stays true until the
// caller resets it, which lets one publication cover both the main and the additional drawing
// call.
void BlockDrawPublish(int32_t originX, int32_t originY, int32_t posX, int32_t posY, double zoom) {
  gBlockDrawContext.Drawing = true;
  gBlockDrawContext.OriginX = originX;
  gBlockDrawContext.OriginY = originY;
  gBlockDrawContext.PosX = posX;
  gBlockDrawContext.PosY = posY;
  gBlockDrawContext.Zoom = zoom;
}

// The draw record of a block standing at (left, top) in `width` by `height`
// pixels of the canvas, its name label where the block keeps it.
ZPX_DRAWDATA BlockDrawRecord(const TBlock& block, QPainter* canvas, bool calcMode, double zoom,
                             int32_t rectValid, int32_t fullDraw, int32_t left, int32_t top,
                             int32_t width, int32_t height) {
  // Fields not set here, Redraw among them, start at zero. BlockX and Left, like BlockY and Top,
  // begin equal, but the model gets the record by address and may change them separately.
  ZPX_DRAWDATA record{};
  record.dc = canvas;
  record.CalcMode = calcMode ? 1 : 0;
  record.RectValid = rectValid;
  record.DoubleZoom = zoom;
  record.VisibleRect = gBlockDrawContext.VisibleRect;
  record.FullDraw = fullDraw;
  record.BlockX = record.Left = left;
  record.BlockY = record.Top = top;
  record.Width = width;
  record.Height = height;
  // A negative scale means the model has given none; the label then takes its scale from the zoom
  // in BlockNameLayoutOf.
  record.NameFontScale = -1.0;
  record.OutFlags = 0;
  record.NameShiftDx = block.NameDx;
  record.NameShiftDy = block.NameDy;
  return record;
}

}  // namespace

TBlockDrawContext& BlockDrawContext() { return gBlockDrawContext; }

// There are 72 points to an inch, so 12 points give 16 pixels.
double ScreenPixelsOfPoints(double points) { return points * 96.0 / 72.0; }

// Draws a block through its model and falls back to DrawDefault when the model does not draw. The
// result is true only if the model's main or additional drawing answered non-zero. `entry`, when
// given, receives the position and rectangle as they stand after the main call.
bool TBlock::CallDraw(QPainter* canvas, int32_t originX, int32_t originY, double zoom,
                      bool calcMode, TDrawnEntry* entry, int32_t fullDraw, int32_t redraw) {
  if (calcMode) BlockData.Flags &= ~0x1u;
  // Cleared before anything is drawn, so a request set while the model draws is still there
  // afterwards.
  Options &= ~boRedrawForced;
  if (redraw == 0) {
    // A first drawing forgets the model's earlier label placement, so a model that stops placing
    // the label gives it back to the block's own offset. A redraw keeps the placement, because it
    // is handed to the model below.
    ModelLabelSet = 0;
    // Without a side part the label already follows the block's own offset.
    if (side_) {
      side_->NameFontScale = -1.0;
      side_->ModelLabelX = NameDx;
      side_->ModelLabelY = NameDy;
    }
  }
  if (!(ModelFlags & bmDraw)) return DrawDefault(canvas, originX, originY, zoom, calcMode, entry);

  int32_t dx = 0, dy = 0;
  DisplacementShift(calcMode, dx, dy);
  const int32_t posX = X + dx;
  const int32_t posY = Y + dy;
  const int32_t sx = BlockDrawTransform(originX, zoom, posX);
  const int32_t sy = BlockDrawTransform(originY, zoom, posY);
  // The far corner is transformed as a point and the size taken as a difference, so blocks that
  // touch in the scheme also touch on screen. With origin 0, zoom 0.5, position 3 and width 5 the
  // edges are 1 and 4, giving 3 pixels, where scaling the width alone would give 2.
  const int32_t ex = BlockDrawTransform(originX, zoom, posX + BlockData.Width);
  const int32_t ey = BlockDrawTransform(originY, zoom, posY + BlockData.Height);
  ZPX_DRAWDATA record =
      BlockDrawRecord(*this, canvas, calcMode, zoom, 0, fullDraw, sx, sy, ex - sx, ey - sy);
  record.Redraw = redraw;
  if (redraw != 0) {
    // A redraw hands the model back where it placed the label.
    record.NameFontScale = SideView().NameFontScale;
    record.OutFlags = ModelLabelSet ? 1 : 0;
    record.NameShiftDx = side_ ? side_->ModelLabelX : NameDx;
    record.NameShiftDy = side_ ? side_->ModelLabelY : NameDy;
  }
  // The context must be published before the model is called, because the drawing service
  // functions read the origin, position and zoom from it.
  BlockDrawPublish(originX, originY, posX, posY, zoom);
  FillBlockData();
  bool result = false;
  if (CanCallModel()) {
    gBlockDrawContext.ModelClip = false;
    int32_t answer = 0;
    if (CallModelInMode(ZPX_BFM_DRAW, &record, bhlDraw, canvas, &answer)) {
      // The answer and the label placement count only when the call went through; otherwise the
      // result stays false and the stored label is left as it was.
      result = answer != 0;
      TakeModelLabelPlacement(*this, record);
    }
    BlockDrawAfterModel(canvas);
  } else if (canvas) {
    // The place of a model that cannot draw.
    canvas->save();
    // A dashed outline without a fill marks the block's area, so it can still be seen and found.
    canvas->setBrush(Qt::NoBrush);
    canvas->setPen(QPen(Qt::black, 0, Qt::DashLine));
    canvas->drawRect(QRect(QPoint(record.Left, record.Top),
                           QPoint(static_cast<int>(std::trunc(record.Left + BlockData.Width * zoom)),
                                  static_cast<int>(std::trunc(record.Top + BlockData.Height * zoom)))));
    canvas->restore();
  }
  if (entry) {
    // Position and rectangle are read back from the record, not from the values computed above,
    // because the model may have moved them during the call.
    entry->PosX = record.BlockX;
    entry->PosY = record.BlockY;
    if (BlockData.Flags & 0x20) {
      entry->Rect = TERect();
    } else if (record.RectValid) {
      // RectValid was passed as 0, so a non-zero value here means the model filled in its own
      // rectangle. Otherwise the block's width and height are used at the position the record
      // holds.
      entry->Rect = TERect(record.Left, record.Top, record.Width, record.Height);
    } else {
      entry->Rect = TERect(record.BlockX, record.BlockY, BlockDrawScaled(zoom, BlockData.Width),
                           BlockDrawScaled(zoom, BlockData.Height));
      record.RectValid = 1;
    }
  }
  // The additional drawing is asked for only when the main one answered zero or was not made. It
  // relies on the context published above, so Drawing is reset only after it.
  if (!result) result = CallDrawAdditional(record, canvas);
  gBlockDrawContext.Drawing = false;
  return result;
}

// Draws a simple display, a picture or the look of the block's kind, in that order of preference,
// and then lets the model add to it through CallDrawAdditional. Only that last answer decides the
// result.
bool TBlock::DrawDefault(QPainter* canvas, int32_t originX, int32_t originY, double zoom,
                         bool calcMode, TDrawnEntry* entry) {
  TERect r = GetDrawRect(originX, originY, zoom, calcMode, true, true);
  int32_t dx = 0, dy = 0;
  DisplacementShift(calcMode, dx, dy);
  const int32_t px = BlockDrawTransform(originX, zoom, X + dx);
  const int32_t py = BlockDrawTransform(originY, zoom, Y + dy);
  // Only a picture keeps the corner GetDrawRect found. The other two start at the displaced block
  // position, and just their size comes from that rectangle.
  if (!Picture || SimpleDisp) {
    r.Left = px;
    r.Top = py;
  }
  TBlockPictureHooks* hooks = BlockPictureHooks();
  if (hooks && (SimpleDisp || Picture)) {
    // An exception from a picture or simple display is reported and goes no further, so the entry
    // is still filled and the model still gets its additional drawing.
    try {
      if (SimpleDisp) {
        hooks->DrawSimpleDisp(SimpleDisp, canvas, px, py, zoom);
      } else {
        // The rectangle the picture returns replaces the estimate, so the entry and the record for
        // the model below both describe what was drawn.
        r = hooks->DrawPicture(Picture, canvas, px, py, zoom, calcMode);
      }
    } catch (...) {
      const std::string where = SimpleDisp ? "EX: TBlock::SimpleDisp->Draw\n" : "EX: TBlock::PictureDraw\n";
      std::string fullName = "???";
      try {
        fullName = (Parent ? Parent->FullName() : std::string()) + ":" + NameUtf8();
      } catch (...) {
      }
      hooks->ReportDrawFailure(where + fullName);
    }
  }
  if (entry) {
    entry->PosX = r.Left;
    entry->PosY = r.Top;
    // A simple display keeps its rectangle even without geometry.
    entry->Rect = ((BlockData.Flags & 0x20) && !SimpleDisp) ? TERect() : r;
  }
  if (!Picture && !SimpleDisp && canvas) {
    // The look of the block's kind.
    DrawBlockKindLook(canvas, GetKind(), QRect(r.Left, r.Top, r.Width, r.Height));
  }
  // RectValid is 1 from the start here, since the default drawing has already settled the
  // rectangle the model adds to.
  ZPX_DRAWDATA record =
      BlockDrawRecord(*this, canvas, calcMode, zoom, 1, 1, r.Left, r.Top, r.Width, r.Height);
  BlockDrawPublish(originX, originY, X + dx, Y + dy, zoom);
  const bool result = CallDrawAdditional(record, canvas);
  gBlockDrawContext.Drawing = false;
  return result;
}

// The caller publishes the context first and resets Drawing afterwards; this method handles only
// the clip.
bool TBlock::CallDrawAdditional(ZPX_DRAWDATA& record, QPainter* canvas) {
  if (!CanCallModel()) return false;
  gBlockDrawContext.ModelClip = false;
  int32_t answer = 0;
  const bool ok =
      CallModelInMode(ZPX_BFM_DRAWADDITIONAL, &record, bhlDrawAdditional, canvas, &answer);
  if (ok) {
    // After CallDraw this is the same record the main drawing used, so a label flag set there
    // still holds unless the model clears it now. The placement is taken even when the answer is
    // zero.
    TakeModelLabelPlacement(*this, record);
  }
  BlockDrawAfterModel(canvas);
  return ok && answer != 0;
}

// Lets the model draw its own inverted shape while a block is moved. False means no such drawing
// was made, and DrawBody then inverts the plain rectangle.
bool TBlock::CallDrawOver(QPainter* canvas, int32_t left, int32_t top, int32_t width,
                          int32_t height, double zoom) {
  if (!(ModelFlags & bmDraw) || !(BlockData.Flags & 0x4000000u) || !CanCallModel()) return false;
  QPainter::CompositionMode oldMode = QPainter::CompositionMode_SourceOver;
  if (canvas) {
    oldMode = canvas->compositionMode();
    // In this mode drawing flips the pixels beneath it, so drawing the same shape a second time
    // brings the picture back.
    canvas->setCompositionMode(QPainter::RasterOp_NotDestination);
  }
  ZPX_DRAWDATA record{};
  record.dc = canvas;
  record.CalcMode = 0;
  record.BlockX = record.Left = left;
  record.BlockY = record.Top = top;
  record.Width = width;
  record.Height = height;
  record.DoubleZoom = zoom;
  record.VisibleRect = gBlockDrawContext.VisibleRect;
  record.FullDraw = 1;
  record.NameFontScale = -1.0;
  record.NameShiftDx = NameDx;
  record.NameShiftDy = NameDy;
  gBlockDrawContext.ModelClip = false;
  const bool ok = CallModelInMode(ZPX_BFM_DRAWOVER, &record, bhlOthers, canvas, nullptr);
  BlockDrawAfterModel(canvas);
  // The old mode is put back after the model has returned, so whatever mode it left on the canvas
  // does not reach later drawing.
  if (canvas) canvas->setCompositionMode(oldMode);
  return ok;
}

void TBlock::CallConnErrorDraw(void* record, QPainter* canvas) {
  gBlockDrawContext.ModelClip = false;
  CallModelInMode(ZPX_BFM_CONNERRORDRAW, record, bhlOthers, canvas, nullptr);
  BlockDrawAfterModel(canvas);
}

int32_t TBlock::CallConnAdditionalDraw(void* record, QPainter* canvas) {
  gBlockDrawContext.ModelClip = false;
  // The answer starts at 0, which is what the caller gets if the call fails.
  int32_t answer = 0;
  CallModelInMode(ZPX_BFM_CONNADDITIONALDRAW, record, bhlOthers, canvas, &answer);
  BlockDrawAfterModel(canvas);
  return answer;
}

void TBlock::DrawPositionCross(QPainter* canvas, int32_t originX, int32_t originY, double zoom,
                               bool calcMode) {
  // The cross belongs to the editor: it is left out while the scheme runs, and it needs the parent
  // for its colour. It marks X and Y as stored, without the displacement by variables.
  if (calcMode || !Parent || !(Options & boShowCross) || !canvas) return;
  const int32_t qx = BlockDrawTransform(originX, zoom, X);
  const int32_t qy = BlockDrawTransform(originY, zoom, Y);
  // Red is in the lowest byte, so 0x0080FF gives red 255, green 128 and blue 0.
  const uint32_t c = Parent->CrossColor;
  canvas->save();
  canvas->setBrush(Qt::NoBrush);
  canvas->setPen(QPen(QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF), 0));
  // The circle and the arms have fixed pixel sizes, so the cross looks the same at every zoom.
  canvas->drawEllipse(QRect(qx - 5, qy - 5, 10, 10));
  canvas->drawLine(qx - 10, qy, qx + 10, qy);
  canvas->drawLine(qx, qy - 10, qx, qy + 10);
  canvas->restore();
}

namespace {

// Measures texts in a font without a painter (label geometry).
class TBlockNameMetricsCanvas : public TTextCanvas {
 public:
  explicit TBlockNameMetricsCanvas(const QFont& font) : metrics_(font) {}
  QSize TextExtent(const QString& text) override {
    return QSize(metrics_.horizontalAdvance(text), metrics_.height());
  }
  // Measuring goes through the same interface as drawing, so the output calls do nothing here.
  void TextOut(int, int, const QString&) override {}
  void TextRect(const QRect&, int, int, const QString&) override {}

 private:
  QFontMetrics metrics_;
};

// Font, scale and label point of a block's name label.
struct TBlockNameLayout {
  QFont Font;
  int32_t X = 0;  // screen point of the label centre
  int32_t Y = 0;
};

// Works out the font and centre point shared by GetNameRect and DrawName, so that hit testing and
// drawing agree on where the label is.
TBlockNameLayout BlockNameLayoutOf(TBlock* block, int32_t originX, int32_t originY, double zoom,
                                   bool calcMode) {
  TBlockNameLayout layout;
  // Names shrink with the scheme but stop growing at zoom 1: zoom 0.5 gives 0.5 and zoom 3 gives
  // 1. A printed page or the parent's efNamesZoom flag lets them follow the zoom all the way.
  double nameZoom = std::min(zoom, 1.0);
  if (gBlockDrawContext.NamesAtDrawingScale ||
      (block->Parent && (block->Parent->EditorFlags & efNamesZoom)))
    nameZoom = zoom;
  const QFont& base = block->Parent ? block->Parent->BlockNameFont
                                    : SchemeProgramServices().EditorDefaults().BlockNameFont;
  // A placement made by the model replaces the block's own offset; the two are not added together.
  const TPoint label{block->ModelLabelSet ? block->SideView().ModelLabelX : block->NameDx,
                     block->ModelLabelSet ? block->SideView().ModelLabelY : block->NameDy};
  // The label moves with the block's variables while the scheme runs.
  const TPoint p = block->GetDisplacedPos(label, calcMode, false, 1.0);
  layout.X = BlockDrawTransform(originX, zoom, p.x);
  layout.Y = BlockDrawTransform(originY, zoom, p.y);
  const double fontScale = block->SideView().NameFontScale;
  // A scale from the model replaces the zoom scale instead of multiplying it, and 0 counts as a
  // scale. Only a negative value leaves the choice to the zoom.
  const double scale = fontScale >= 0.0 ? fontScale : nameZoom;
  layout.Font = BlockNameFontScaled(base, scale);
  return layout;
}

}  // namespace

namespace {

// A plain name shaped once: its advance measures the label and the same
// glyphs are drawn (shaping is most of what a label costs).
struct TShapedBlockName {
  // Line refers to data held by Text, so the object has to stay in place while Line is used;
  // DrawName builds it directly inside an optional for that reason.
  TShapedBlockName(const QString& name, const QFont& font) : Text(name, font) {
    Text.beginLayout();
    Line = Text.createLine();
    Text.endLayout();
  }
  int32_t Width() const { return Line.isValid() ? qRound(Line.horizontalAdvance()) : 0; }
  QTextLayout Text;
  QTextLine Line;
};

// The label rectangle of a laid-out name; `shaped` holds a plain name.
TERect BlockNameRectOf(TBlock* block, const TBlockNameLayout& layout,
                       const QFontMetrics& metrics, const TShapedBlockName* shaped) {
  int32_t w = 0;
  int32_t h = 0;
  if (block->AltName) {
    TBlockNameMetricsCanvas measure(layout.Font);
    block->AltName->Measure(&measure, &w, &h);
  } else {
    w = shaped ? shaped->Width() : metrics.horizontalAdvance(block->NameUnicode());
    h = metrics.height();
  }
  // The layout point is the centre, and the halves use integer division: a label 11 pixels wide
  // centred at 100 starts at 95.
  return TERect(layout.X - w / 2, layout.Y - h / 2, w, h);
}

}  // namespace

TERect TBlock::GetNameRect(int32_t originX, int32_t originY, double zoom, bool calcMode) {
  if ((Options & boNameHidden) || (BlockData.Flags & 0x20)) return TERect();
  const TBlockNameLayout layout = BlockNameLayoutOf(this, originX, originY, zoom, calcMode);
  // An alternative name is measured afresh on each call; only plain names use the kept measure.
  if (AltName) return BlockNameRectOf(this, layout, QFontMetrics(layout.Font), nullptr);
  const uint16_t font = BlockNameMeasureFont(layout.Font);
  TBlockNameMeasure& measure = Side().NameMeasure;
  // The kept size is good for one font and one name, so a rename or a zoom that changes the font
  // measures again. Only the size is kept, so moving the block or scrolling reuses it.
  if (!measure.Holds(font, name_)) {
    const TShapedBlockName shaped(NameUnicode(), layout.Font);
    measure.Keep(font, name_, shaped.Width(), QFontMetrics(layout.Font).height());
  }
  return TERect(layout.X - measure.Width / 2, layout.Y - measure.Height / 2, measure.Width,
                measure.Height);
}

void TBlock::DrawName(QPainter* canvas, int32_t originX, int32_t originY, double zoom,
                      bool calcMode, TDrawnEntry* entry) {
  // Cleared before the early returns, so a label that is hidden or empty does not leave an old
  // rectangle marked as valid.
  if (entry) entry->NameRectValid = false;
  if ((Options & boNameHidden) || (BlockData.Flags & 0x20)) return;
  // One layout and one measurement serve the rectangle and the text.
  const TBlockNameLayout layout = BlockNameLayoutOf(this, originX, originY, zoom, calcMode);
  const QFontMetrics metrics(layout.Font);
  std::optional<TShapedBlockName> shaped;
  if (!AltName) shaped.emplace(NameUnicode(), layout.Font);
  const TERect r = BlockNameRectOf(this, layout, metrics, shaped ? &*shaped : nullptr);
  if (r.IsEmpty() || r.Height == 0) return;
  if (entry && (BlockData.Flags & 0x400000u)) {
    entry->NameRectValid = true;
    entry->NameRect = r;
  }
  // Without a canvas the call still serves to record the label rectangle in the entry.
  if (!canvas) return;
  canvas->save();
  canvas->setFont(layout.Font);
  canvas->setPen(ColorRefToQColor(Parent ? Parent->BlockNameColor
                                         : SchemeProgramServices().EditorDefaults().BlockNameColor));
  if (AltName) {
    // Its lines are placed by its alignment inside the label rectangle.
    TPainterTextCanvas text(canvas);
    int32_t w = 0;
    int32_t h = 0;
    // Measured again with the painter's own metrics, which may differ from the screen metrics
    // behind the label rectangle, so that the text is centred as it will be drawn.
    AltName->Measure(&text, &w, &h);
    AltName->Draw(&text, layout.X - w / 2, layout.Y - h / 2, w);
  } else {
    // The baseline where drawText from the label's corner puts it.
    const qreal top = r.Top + metrics.ascent() - (shaped->Line.isValid() ? shaped->Line.ascent() : 0);
    // QTextLayout places the top of the line, not its baseline. With a label top of 50, a font
    // ascent of 12 and a line ascent of 10 the line starts at 52 and its baseline falls at 62.
    shaped->Text.draw(canvas, QPointF(r.Left, top));
  }
  canvas->restore();
}

TERect TBlock::GetTotalRect(int32_t originX, int32_t originY, double zoom, bool calcMode,
                            bool ignoreHiddenOption) {
  // A hidden block has no rectangle unless the caller ignores the option or the parent shows
  // hidden objects. Flag 0x20 empties the rectangle in either case.
  const bool hidden = (Options & boHidden) != 0 && !ignoreHiddenOption &&
                      !(Parent && (Parent->EditorFlags & efShowHiddenObjects));
  if ((BlockData.Flags & 0x20) || hidden) return TERect();
  TERect r = GetDrawRect(originX, originY, zoom, calcMode, false, false);
  r.Union(GetNameRect(originX, originY, zoom, calcMode));
  return r;
}

// The label is tested before the body, so nameHit is true where the two overlap. While the scheme
// runs only the label can be hit.
bool TBlock::HitTest(int32_t x, int32_t y, int32_t originX, int32_t originY, double zoom,
                     bool calcMode, bool skipName, bool& nameHit) {
  nameHit = false;
  if (BlockData.Flags & 0x20) return false;
  if (!skipName && !(Options & boNameHidden) &&
      GetNameRect(originX, originY, zoom, calcMode).ContainsXY(x, y)) {
    nameHit = true;
    return true;
  }
  if (calcMode) return false;
  const TERect r = GetDrawRect(originX, originY, zoom, calcMode, false, false);
  if (!r.ContainsXY(x, y)) return false;
  TModelCallGate* gate = ModelCallGate();
  // The rectangle is only a first filter: the gate may still refuse the point, and without a gate
  // the rectangle decides.
  return !gate || gate->ConfirmMouseSelect(this, r, x, y, originX, originY, zoom);
}

bool TBlock::DrawRectInside(const TERect& rect, int32_t originX, int32_t originY, double zoom,
                            bool calcMode) {
  // Only the drawn body has to fit; the name label may reach outside the rectangle.
  return rect.ContainsRect(GetDrawRect(originX, originY, zoom, calcMode, false, false));
}

namespace {

// Inverting the same rectangle twice restores what was there, so the moving outline is erased by
// drawing it again with the same arguments.
void BlockDrawInvertRect(QPainter* canvas, const QRect& r) {
  TCanvas gdi(canvas);
  gdi.SetPenMode(pmNot);
  gdi.SetBrush(0);
  gdi.FillRect(r.left(), r.top(), r.left() + r.width(), r.top() + r.height());
}

}  // namespace

// Draws or erases the outline of a block shifted by dx and dy, which are scheme units added before
// the zoom is applied. Blocks without model drawing leave all of it to DrawFrame.
void TBlock::DrawBody(bool noConnections, int32_t dx, int32_t dy, QPainter* canvas,
                      int32_t originX, int32_t originY, double zoom, bool skipBody) {
  if (!(ModelFlags & bmDraw)) {
    DrawFrame(noConnections, dx, dy, canvas, originX, originY, zoom, skipBody);
    return;
  }
  if (!skipBody && canvas) {
    const int32_t left = BlockDrawTransform(originX, zoom, X + dx);
    const int32_t top = BlockDrawTransform(originY, zoom, Y + dy);
    const int32_t width = BlockDrawScaled(zoom, BlockData.Width);
    const int32_t height = BlockDrawScaled(zoom, BlockData.Height);
    if (!CallDrawOver(canvas, left, top, width, height, zoom))
      BlockDrawInvertRect(canvas, QRect(left, top, width, height));
  }
  // The body is already done, so DrawFrame is told to skip the look; inverting it there again
  // would undo part of it.
  DrawFrame(noConnections, dx, dy, canvas, originX, originY, zoom, true);
}

QImage TBlock::KindBitmap(bool alternative) { return BlockKindPicture(GetKind(), alternative); }

void TBlock::DrawFrame(bool noConnections, int32_t dx, int32_t dy, QPainter* canvas,
                       int32_t originX, int32_t originY, double zoom, bool skipLook) {
  if (!canvas) return;
  const int32_t px = BlockDrawTransform(originX, zoom, X + dx);
  const int32_t py = BlockDrawTransform(originY, zoom, Y + dy);
  if (!skipLook) {
    TBlockPictureHooks* hooks = BlockPictureHooks();
    if (!Picture && !SimpleDisp) {
      // The look has a fixed size in scheme units and does not depend on the block's width and
      // height.
      const QRect look(px, py, BlockDrawScaled(zoom, kBlockKindLookSize),
                       BlockDrawScaled(zoom, kBlockKindLookSize));
      const int32_t kind = GetKind();
      // A port's outline follows its shape; every other kind inverts its field.
      if (kind == 3 || kind == 4)
        InvertBlockKindOutline(canvas, kind, look);
      else
        BlockDrawInvertRect(canvas, look);
    } else if (SimpleDisp && hooks) {
      hooks->DrawSimpleDispOutline(SimpleDisp, canvas, px, py, zoom);
    } else if (Picture && hooks) {
      canvas->save();
      canvas->setCompositionMode(QPainter::RasterOp_NotDestination);
      canvas->setPen(QPen(Qt::black, 1, Qt::SolidLine));
      hooks->DrawPictureOutline(Picture, canvas, px, py, zoom);
      canvas->restore();
    }
  }
  if ((Options & boShowCross) && Parent) {
    TCanvas gdi(canvas);
    gdi.SetPenMode(pmNot);
    gdi.SetPen(0, 0, 1);
    gdi.MoveTo(px - 10, py);
    // The end point of a line is not drawn, so going to px + 11 covers px - 10 to px + 10, equally
    // far on both sides.
    gdi.LineTo(px + 11, py);
    // The vertical stroke leaves out the centre the horizontal one inverted.
    gdi.MoveTo(px, py - 10);
    gdi.LineTo(px, py);
    gdi.MoveTo(px, py + 1);
    gdi.LineTo(px, py + 11);
  }
  if (noConnections) return;
  // A connection with both ends on the block is listed twice: draw it once.
  std::vector<TConnection*> visited;
  for (int32_t i = 0; i < ConnList.Count(); ++i) {
    TConnection* c = ConnList.At(i).Connection;
    // Connections selected themselves are left out, as are empty list entries.
    if (!c || c->Selected == 1) continue;
    // Drawing an outline twice in an inverting mode would erase it, so the repeated entry must be
    // skipped.
    if (std::find(visited.begin(), visited.end(), c) != visited.end()) continue;
    if (!c->CanDrawMovingOutline()) continue;
    c->DrawMovingOutline(canvas, dx, dy, originX, originY, zoom, NameUtf8());
    visited.push_back(c);
  }
}

void TBlock::InvertName(QPainter* canvas, int32_t originX, int32_t originY, double zoom,
                        bool calcMode) {
  // Follows the conditions under which the parent shows block names, so nothing is inverted where
  // no label stands.
  if (!canvas || !Parent || !(Parent->EditorFlags & efBlockNames) || (Options & boNameHidden))
    return;
  const TERect r = GetNameRect(originX, originY, zoom, calcMode);
  if (r.Width < 0 || r.Height < 0) return;
  // The area begins one pixel left of the label. A QRect made from two corners includes both,
  // hence the 1 taken from the bottom.
  BlockDrawInvertRect(canvas, QRect(QPoint(r.Left - 1, r.Top), QPoint(r.Right(), r.Bottom() - 1)));
}

/*
 * Measures the labels of connection ends and turns a chosen side into an offset from the point to
 * the label's top left corner. Text extents come from a per-thread cache, and both placement
 * helpers and the flip go through MeasureEndLabel. The members of the end classes decide, from the
 * label flags, whether a label may be moved at all.
 */
#include "connections/end_point_labels.h"

#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QHash>
#include <QString>

#include <optional>

#include "connections/conn_end_points.h"
#include "connections/conn_point.h"
#include "connections/line_geometry.h"
#include "foundation/e_rect.h"
#include "scheme/block.h"
#include "scheme/macro_block.h"

namespace {

// The label extents of the font asked last, by text. A scheme's ends carry
// few distinct names ("u", "y", ...), and loading one places the label of
// every end: without this each end set up font metrics and shaped its text
// again.
class TEndLabelExtents {
 public:
  // The cache serves one font at a time: another font replaces the metrics and drops the widths,
  // which would be wrong for it. The height depends on the font alone, so it is stored once.
  void Measure(const QFont& font, const QString& text, int32_t& width, int32_t& height) {
    if (!metrics_ || !(font_ == font)) {
      font_ = font;
      metrics_.emplace(font);
      height_ = metrics_->height();
      widths_.clear();
    }
    height = height_;
    if (const auto found = widths_.constFind(text); found != widths_.cend()) {
      width = *found;
      return;
    }
    width = metrics_->horizontalAdvance(text);
    // Unbounded names (indexed ends of wide buses) must not grow it for ever.
    if (widths_.size() >= kMostTexts) widths_.clear();
    widths_.insert(text, width);
  }

 private:
  static constexpr qsizetype kMostTexts = 4096;
  QFont font_;
  std::optional<QFontMetrics> metrics_;
  int32_t height_ = 0;
  QHash<QString, int32_t> widths_;
};

}  // namespace

void MeasureEndLabel(const TConnVarPoint& point, const TMacroBlock* subsystem, int32_t& width,
                     int32_t& height) {
  // One per thread: fonts and their metrics are not shared across threads.
  thread_local TEndLabelExtents extents;
  extents.Measure(subsystem ? subsystem->VarNameFont : QGuiApplication::font(),
                  point.GetLabelText(), width, height);
}

// The offset leads to the label's corner, so going left or up must also cover its extent. For a
// label 12 wide and 10 high, left gives -17 and up gives -15, which leaves a gap of 5; right and
// down give plain 5.
void PlaceEndLabelInQuadrant(TConnVarPoint& point, const TMacroBlock* subsystem, bool left,
                             bool up, bool show) {
  int32_t width = 0, height = 0;
  MeasureEndLabel(point, subsystem, width, height);
  point.LabelDX = static_cast<int16_t>(left ? -width - 5 : 5);
  point.LabelDY = static_cast<int16_t>(up ? -height - 5 : 5);
  point.Flags &= ~static_cast<uint32_t>(cpfLabelExplicit);
  if (show) point.Flags |= cpfLabelShown;
}

void PlaceEndLabelBesideBlock(TConnVarPoint& point, const TMacroBlock* subsystem,
                              TBlock* block, bool unfix) {
  int32_t width = 0, height = 0;
  MeasureEndLabel(point, subsystem, width, height);
  if (!block) {
    point.LabelDX = 5;
    point.LabelDY = static_cast<int16_t>(-height - 2);
    return;
  }
  // The point is stored relative to the block, so the block's origin is added before it is
  // compared with the frame.
  const TPoint q{point.X + block->X, point.Y + block->Y};
  const TERect frame = block->GetDrawRect(0, 0, 1.0, false, true, true);
  TPoint corner{q.x + 5, q.y - height - 5};  // above or on the right
  switch (RectSideOfPoint(q.x, q.y, frame)) {
    case kRectSideBottom:
      corner = TPoint{q.x + 5, q.y + 5};
      break;
    case kRectSideLeft:
      corner = TPoint{q.x - width - 5, q.y - height - 5};
      break;
    default:
      break;
  }
  // Back to an offset from the point, which cancels the block's origin again.
  point.LabelDX = static_cast<int16_t>(corner.x - q.x);
  point.LabelDY = static_cast<int16_t>(corner.y - q.y);
  point.Flags &= ~static_cast<uint32_t>(unfix ? (cpfLabelExplicit | cpfLabelFixed)
                                              : cpfLabelExplicit);
}

// The signs of the old offset tell the quadrant: negative means left or up, while zero counts as
// right or down. The label thus keeps its side when its text or font has changed its extent. Fixed
// and explicit offsets stay as they are.
void TConnVarPoint::RefreshLabel(TPlainConnection* connection, int32_t index) {
  if (Flags & (cpfLabelFixed | cpfLabelExplicit)) return;
  PlaceLabel(LabelDX < 0, LabelDY < 0, connection, index, false);
}

// Mirrors the label's box, not just its corner. With a width of 12, an offset of 5 becomes -17,
// and a second flip gives 17 - 12 = 5 again. Without an owner or a text the extent is 0 and only
// the sign changes.
void TConnVarPoint::FlipLabel(bool horizontally) {
  int32_t width = 0, height = 0;
  const TMacroBlock* owner = GetOwnerSubsystem();
  if (owner && !GetLabelText().isEmpty()) MeasureEndLabel(*this, owner, width, height);
  if (horizontally)
    LabelDX = static_cast<int16_t>(-LabelDX - width);
  else
    LabelDY = static_cast<int16_t>(-LabelDY - height);
}

// --- Block variable ends ---

void TConnBlockPoint::PlaceLabel(bool left, bool up, TPlainConnection*, int32_t, bool show) {
  PlaceEndLabelInQuadrant(*this, Subsystem, left, up, show);
}

// The absolute-position flag is cleared even for a fixed label; only the placement is skipped.
void TConnBlockPoint::AutoLabel(TPlainConnection* connection, int32_t index) {
  Flags &= ~static_cast<uint32_t>(cpfAbsolutePos);
  if (!(Flags & cpfLabelFixed)) AutoPlaceLabel(connection, index);
}

// --- Bus port ends ---

void TConnBusBlockPoint::PlaceLabel(bool left, bool up, TPlainConnection*, int32_t, bool show) {
  PlaceEndLabelInQuadrant(*this, Subsystem, left, up, show);
}

void TConnBusBlockPoint::AutoPlaceLabel(TPlainConnection*, int32_t) {
  // `unfix` is false, so a direct call leaves the fixed flag as it was.
  PlaceEndLabelBesideBlock(*this, Subsystem, Block, false);
}

void TConnBusBlockPoint::AutoLabel(TPlainConnection* connection, int32_t index) {
  Flags &= ~static_cast<uint32_t>(cpfAbsolutePos);
  if (!(Flags & cpfLabelFixed)) AutoPlaceLabel(connection, index);
}

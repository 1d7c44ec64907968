#include "connections/end_point_labels.h"

#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>

#include "connections/conn_end_points.h"
#include "connections/conn_point.h"
#include "connections/line_geometry.h"
#include "foundation/e_rect.h"
#include "scheme/block.h"
#include "scheme/macro_block.h"

void MeasureEndLabel(const TConnVarPoint& point, const TMacroBlock* subsystem, int32_t& width,
                     int32_t& height) {
  const QFontMetrics metrics(subsystem ? subsystem->VarNameFont : QGuiApplication::font());
  width = metrics.horizontalAdvance(point.GetLabelText());
  height = metrics.height();
}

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
  point.LabelDX = static_cast<int16_t>(corner.x - q.x);
  point.LabelDY = static_cast<int16_t>(corner.y - q.y);
  point.Flags &= ~static_cast<uint32_t>(unfix ? (cpfLabelExplicit | cpfLabelFixed)
                                              : cpfLabelExplicit);
}

void TConnVarPoint::RefreshLabel(TPlainConnection* connection, int32_t index) {
  if (Flags & (cpfLabelFixed | cpfLabelExplicit)) return;
  PlaceLabel(LabelDX < 0, LabelDY < 0, connection, index, false);
}

// --- Block variable ends ---

void TConnBlockPoint::PlaceLabel(bool left, bool up, TPlainConnection*, int32_t, bool show) {
  PlaceEndLabelInQuadrant(*this, Subsystem, left, up, show);
}

void TConnBlockPoint::AutoLabel(TPlainConnection* connection, int32_t index) {
  Flags &= ~static_cast<uint32_t>(cpfAbsolutePos);
  if (!(Flags & cpfLabelFixed)) AutoPlaceLabel(connection, index);
}

// --- Bus port ends ---

void TConnBusBlockPoint::PlaceLabel(bool left, bool up, TPlainConnection*, int32_t, bool show) {
  PlaceEndLabelInQuadrant(*this, Subsystem, left, up, show);
}

void TConnBusBlockPoint::AutoPlaceLabel(TPlainConnection*, int32_t) {
  PlaceEndLabelBesideBlock(*this, Subsystem, Block, false);
}

void TConnBusBlockPoint::AutoLabel(TPlainConnection* connection, int32_t index) {
  Flags &= ~static_cast<uint32_t>(cpfAbsolutePos);
  if (!(Flags & cpfLabelFixed)) AutoPlaceLabel(connection, index);
}

// TPlainConnection: descriptions of single points and segments for models,
// absolute point positions, the record of the scheme transfer stream and
// the watchers attached to its ends.

#include <cstddef>

#include "connections/conn_end_points.h"
#include "connections/line_styles.h"
#include "connections/plain_connection.h"
#include "foundation/base_io.h"
#include "foundation/binary_values.h"
#include "foundation/local_mem_io.h"
#include "foundation/text_keywords.h"
#include "foundation/text_line_writers.h"
#include "model_api/record_reach.h"
#include "scheme/macro_block.h"

// A null record only asks whether the point exists. A record too short to reach PointNum gives 0,
// just as a missing point does.
int32_t TPlainConnection::DescribePoint(int32_t index, ZPX_POINTDESCRIPTION* record) {
  TConnPoint* point = Point(index);
  if (!point) return 0;
  if (!record) return 1;
  if (!ServStructHasField(record->servSize, offsetof(ZPX_POINTDESCRIPTION, PointNum), 4)) return 0;
  point->FillDescription(*record, this, index);
  record->Owner = this;
  return 1;
}

void TPlainConnection::PointPositionAbs(int32_t index, int32_t& x, int32_t& y,
                                        ZPX_POINTDESCRIPTION* record) {
  TConnPoint* point = Point(index);
  // A missing point leaves x, y and the record untouched, so callers set start values first.
  if (!point) return;
  const TPoint at = point->GetPosition(false);
  x = at.x;
  y = at.y;
  if (record) DescribePoint(index, record);
}

// Returns false for a missing point, and for a block end without its block unless keepAbsolute is
// set.
bool TPlainConnection::SetPointPositionAbs(int32_t index, int32_t x, int32_t y,
                                           bool keepAbsolute) {
  TConnPoint* point = Point(index);
  if (!point) return false;
  switch (point->GetKind()) {
    case cpkBlock: {
      auto* end = static_cast<TConnBlockPoint*>(point);
      // Stores the raw coordinates without needing the block, and the flag marks them as absolute.
      if (keepAbsolute) {
        // Made relative again when the point is bound next.
        end->X = x;
        end->Y = y;
        end->Flags |= cpfAbsolutePos;
        return true;
      }
      if (!end->Block) return false;
      end->SetPosition(x, y);
      return true;
    }
    case cpkBusPort:
      // A bus port end is not moved here, though the call reports success.
      return true;
    default:
      point->SetPosition(x, y);
      return true;
  }
}

// The line record is required, while `first` and `second` may be null when the end points are not
// wanted. What DescribePoint returns for them does not affect the result.
bool TPlainConnection::DescribeLine(int32_t index, ZPX_LINEDESCRIPTION* record,
                                    ZPX_POINTDESCRIPTION* first, ZPX_POINTDESCRIPTION* second) {
  TConnLine* segment = Segment(index);
  if (!segment || !record ||
      !ServStructHasField(record->servSize, offsetof(ZPX_LINEDESCRIPTION, Owner), sizeof(void*)))
    return false;
  segment->FillDescription(record);
  record->Owner = this;
  int32_t x = 0, y = 0;
  PointPositionAbs(segment->First, x, y, first);
  record->x1 = x;
  record->y1 = y;
  // Cleared again so that a missing second point reads 0,0 and not the first point's position.
  x = y = 0;
  PointPositionAbs(segment->Second, x, y, second);
  record->x2 = x;
  record->y2 = y;
  return true;
}

bool TPlainConnection::DescribeLineEnds(int32_t index, ZPX_POINTDESCRIPTION* first,
                                        ZPX_POINTDESCRIPTION* second) {
  // DescribeLine insists on a line record of sufficient size, so a local one is passed and then
  // dropped; only the two point records reach the caller.
  ZPX_LINEDESCRIPTION local{};
  local.servSize = static_cast<int32_t>(sizeof local);
  return DescribeLine(index, &local, first, second);
}

void TPlainConnection::ReleaseWatcherLinks() {
  // Only block ends are cleared here. Entries are used without a null test, so Points must hold no
  // empty ones.
  for (auto& point : Points)
    if (point->GetKind() == cpkBlock) static_cast<TConnBlockPoint*>(point.get())->ClearWatchers();
}

void TPlainConnection::LineStyleChanged(const TLineStyleItem* style, bool mark) {
  // FollowLineStyle compares the id, so this may be called on connections that do not use the
  // style; `mark` decides whether a redraw is requested.
  if (style) FollowLineStyle(style->Id, style->Style, mark);
}

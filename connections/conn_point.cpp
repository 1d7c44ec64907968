/*
 * Keeps, edits and writes out the points of a connection, and maps the ids of text point lines to
 * point indexes while a connection is read. Edits change the stored X and Y; UpdatePosition
 * derives Current from them, so Current is stale until it has run again. The writers chain their
 * calls and return false at the first one that fails. The id holder is filled with Add, numbered
 * with ToArray or NumberEntries, and only then gives useful answers from IndexOfId.
 */
#include "connections/conn_point.h"

#include <algorithm>
#include <cmath>

#include "connections/conn_end_points.h"
#include "model_api/zpx_conn_records.h"
#include "model_api/record_reach.h"
#include "connections/plain_connection.h"
#include "foundation/base_io.h"
#include "foundation/binary_values.h"
#include "foundation/text_keywords.h"
#include "foundation/text_line_writers.h"
#include "variables/link_type_rules.h"

namespace {

// Clamps before the cast, since converting a double outside the int32 range is undefined. The
// fraction is cut toward zero: 14.5 gives 14 and -2.7 gives -2.
int32_t TruncatedScreenCoord(double v) {
  // NaN fails both range comparisons below and would otherwise reach the cast.
  if (std::isnan(v)) return 0;
  if (v >= 2147483647.0) return 2147483647;
  if (v <= -2147483648.0) return INT32_MIN;
  return static_cast<int32_t>(v);
}

// Writes the low byte first whatever the byte order of the machine: -2 goes out as FE FF.
bool WritePointInt16(TBaseIO* io, int16_t value) {
  const uint8_t bytes[2] = {static_cast<uint8_t>(value & 0xFF),
                            static_cast<uint8_t>((static_cast<uint16_t>(value) >> 8) & 0xFF)};
  return io->Write(bytes, 2);
}

}  // namespace

TConnPoint::~TConnPoint() = default;

TPoint TConnPoint::GetScreenPosition(int32_t originX, int32_t originY, double zoom,
                                     bool applyDisplacement) const {
  const TPoint p = GetPosition(applyDisplacement);
  // The sum is made in double and cut once at the end: origin 10, x 3 and zoom 1.5 give 14.5, so
  // 14.
  return TPoint{TruncatedScreenCoord(originX + p.x * zoom), TruncatedScreenCoord(originY + p.y * zoom)};
}

// --- Free points ---

std::unique_ptr<TConnPoint> TConnInternalPoint::Clone() const {
  // Only the stored position is copied; flags, Current and SegmentEndCount start at their
  // defaults.
  return std::make_unique<TConnInternalPoint>(X, Y);
}

void TConnInternalPoint::SetDrawnMark(bool on) {
  if (on)
    Flags |= cpfDrawnMark;
  else
    Flags &= ~cpfDrawnMark;
}

void TConnInternalPoint::MoveBy(int32_t dx, int32_t dy) {
  X += dx;
  Y += dy;
}

TPoint TConnInternalPoint::GetOffsetPosition(int32_t dx, int32_t dy) const {
  const TPoint p = GetPosition(false);
  return TPoint{p.x + dx, p.y + dy};
}

void TConnInternalPoint::SetPosition(int32_t x, int32_t y) {
  X = x;
  Y = y;
}

bool TConnInternalPoint::SaveBin(TBaseIO* io, bool) { return IOWriteInt(io, X) && IOWriteInt(io, Y); }

bool TConnInternalPoint::SaveText(TBaseIO* io, int32_t indentation, int32_t number,
                                  TMacroBlock*) {
  return IOWriteIndentedLine(io,
                             "id " + std::to_string(number) + " pos " + std::to_string(X) + " " +
                                 std::to_string(Y),
                             indentation);
}

void TConnInternalPoint::FillDescription(ZPX_POINTDESCRIPTION& record,
                                         TPlainConnection* connection, int32_t index) {
  // The record is filled only as far as its servSize reaches, so a caller with a shorter struct is
  // not written past its end. This first group is all or nothing.
  if (!ServStructHasField(record.servSize, offsetof(ZPX_POINTDESCRIPTION, PointNum), 4)) return;
  record.PointType = 1;
  record.Source = 0;
  record.Status = 0;
  record.ObjectNameA = "";
  record.ObjectNameW = u"";
  record.VarNameA = "";
  record.VarNameW = u"";
  record.Block = nullptr;
  record.Bus = nullptr;
  record.Owner = connection;
  record.x = X;
  record.y = Y;
  // A negative index is looked up by pointer identity; it stays negative when there is no
  // connection or the point is not in it.
  if (index < 0 && connection) {
    for (int32_t i = 0; i < connection->PointCount(); ++i)
      if (connection->Point(i) == this) index = i;
  }
  record.PointNum = index;
  if (!ServStructHasField(record.servSize, offsetof(ZPX_POINTDESCRIPTION, VarNum), 4)) return;
  record.VarType = 0;
  record.VarNum = -1;
  if (!ServStructHasField(record.servSize, offsetof(ZPX_POINTDESCRIPTION, NameDY), 4)) return;
  record.Flags = 0;
  record.NameDX = 0;
  record.NameDY = 0;
}

bool TConnInternalPoint::UpdatePosition(TPlainConnection* connection, int32_t dx, int32_t dy) {
  // Current is reset from the stored position on each call, so drag offsets never add up. With X
  // 10 and dx 5 a selected connection gets Current.x 15 while X stays 10.
  Current = TPoint{X, Y};
  if (!connection || connection->Selected != 1) return false;
  Current.x += dx;
  Current.y += dy;
  return dx != 0 || dy != 0;
}

// --- Variable points ---

bool TConnVarPoint::SaveBin(TBaseIO* io, bool absolute) {
  // The position must go first: SavePosition may set cpfAbsolutePos, and the flags word written
  // next has to carry it.
  if (!SavePosition(io, absolute)) return false;
  return IOWriteUtf8(io, VarName) && IOWriteDWord(io, Flags) && SaveLabelOffsets(io) &&
         SaveTargetBin(io);
}

void TConnVarPoint::SetStoredFields(int32_t x, int32_t y, const std::string& varName,
                                    uint32_t flags, int16_t labelDX, int16_t labelDY) {
  // The whole flags word is replaced, including the shown bit set by the constructor; a label
  // override is left alone.
  X = x;
  Y = y;
  VarName = varName;
  Flags = flags;
  LabelDX = labelDX;
  LabelDY = labelDY;
}

bool TConnVarPoint::SaveLabelOffsets(TBaseIO* io) {
  return WritePointInt16(io, LabelDX) && WritePointInt16(io, LabelDY);
}

bool TConnVarPoint::LinkTypesClash(const std::string& sourceType, const std::string& ownType,
                                   bool isSource) {
  return isSource ? !TypeStringsCompatible(sourceType, ownType, false, false)
                  : !TypeStringsCompatible(ownType, sourceType, false, false);
}

void TConnVarPoint::SetLinkError(bool error) {
  if (error)
    Flags |= cpfLinkError;
  else
    Flags &= ~static_cast<uint32_t>(cpfLinkError);
}

bool TConnVarPoint::SaveGeometry(TBaseIO* io, bool absolute) {
  return SavePosition(io, absolute) && SaveLabelOffsets(io);
}

bool TConnVarPoint::SavePosition(TBaseIO* io, bool absolute) {
  // Only ends whose position hangs on another object are converted; a point with a free position
  // already stores absolute coordinates.
  if (absolute && !HasFreePosition()) {
    const TPoint p = GetPosition(false);
    Flags |= cpfAbsolutePos;
    return IOWriteInt(io, p.x) && IOWriteInt(io, p.y);
  }
  return IOWriteInt(io, X) && IOWriteInt(io, Y);
}

std::string TConnVarPoint::LabelPlacementText() const {
  std::string text = "cname ";
  // Offsets -12 and 5 give "cname -12 5" when explicit, else "cname left down". Zero counts as
  // right and down.
  if (Flags & cpfLabelExplicit)
    text += std::to_string(LabelDX) + " " + std::to_string(LabelDY);
  else
    text += std::string(LabelDX < 0 ? "left" : "right") + (LabelDY < 0 ? " up" : " down");
  if (Flags & cpfLabelFixed) text += " fixed";
  if (!(Flags & cpfLabelShown)) text += " hidden";
  return text;
}

std::string TConnVarPoint::AttributesText() const {
  return "var " + EscapeTextValue(VarName, true) + ((Flags & cpfInput) ? " in" : " out") +
         " pos " + std::to_string(X) + " " + std::to_string(Y) + " " + LabelPlacementText();
}

QString TConnVarPoint::GetLabelText() const {
  return LabelOverride ? *LabelOverride : QString::fromUtf8(VarName.Get());
}

bool TConnVarPoint::SetLabelText(bool drop, const QString& text) {
  // No override before or after: the label stays the variable's name (the
  // common case of every link compilation, so no text is made for it).
  if ((drop || text.isEmpty()) && !LabelOverride) return false;
  // The shown text is compared, not the override: setting an override equal to the variable name
  // stores it but returns false.
  const QString before = GetLabelText();
  if (drop || text.isEmpty())
    LabelOverride.reset();
  else
    LabelOverride = std::make_unique<QString>(text);
  return GetLabelText() != before;
}

int32_t TConnVarPoint::GetDescriptionFlags() const {
  int32_t f = 0;
  if (Flags & cpfLabelShown) f |= 1;
  if (Flags & cpfLabelExplicit) f |= 2;
  // This bit is inverted against cpfLabelFixed: flags 0x02 give 1 + 4 = 5, while 0x42 gives just
  // 1.
  if (!(Flags & cpfLabelFixed)) f |= 4;
  if (Flags & cpfLabelPending) f |= 8;
  return f;
}

// --- The id map of the text reader ---

void TConnPointTempHolder::Add(TConnPoint* point, int32_t id) {
  // The first eight entries go inline and the ninth becomes more_[0], the split At relies on.
  // Index stays -1 until the entries are numbered.
  if (count_ < kInlineEntries)
    inline_[count_] = TEntry{point, id, -1};
  else
    more_.push_back(TEntry{point, id, -1});
  ++count_;
}

std::vector<TConnPoint*> TConnPointTempHolder::ToArray() {
  std::vector<TConnPoint*> points;
  points.reserve(count_);
  for (size_t i = 0; i < count_; ++i) {
    At(i).Index = static_cast<int32_t>(i);
    points.push_back(At(i).Point);
  }
  return points;
}

void TConnPointTempHolder::NumberEntries() {
  for (size_t i = 0; i < count_; ++i) At(i).Index = static_cast<int32_t>(i);
}

// Returns the entry's Index, so an entry added after the last numbering answers -1 even though its
// id is found.
int32_t TConnPointTempHolder::IndexOfId(int32_t id) const {
  // Short lists (nearly every connection) are scanned; a long one gets its
  // map so that a section of n lines is read in linear time.
  if (count_ <= kScannedEntries) {
    // Scanned from the back so that the latest of several entries with the same id wins.
    for (size_t i = count_; i-- > 0;)
      if (At(i).Id == id) return At(i).Index;
    return -1;
  }
  if (byIdCount_ > count_) DropIdIndex();
  if (byIdCount_ == 0) {
    // The bounds are held in 64 bits, as the difference of two int32 ids can overflow 32.
    int64_t low = At(0).Id;
    int64_t high = low;
    for (size_t i = 1; i < count_; ++i) {
      low = std::min<int64_t>(low, At(i).Id);
      high = std::max<int64_t>(high, At(i).Id);
    }
    // A table is used while the ids span little more than their number: 20 entries allow a span
    // below 4 * 20 + 64 = 144, so ids 0 to 19 get 20 cells.
    sparse_ = high - low >= 4 * static_cast<int64_t>(count_) + 64;
    denseBase_ = low;
    if (!sparse_) dense_.assign(static_cast<size_t>(high - low + 1), -1);
  }
  // Only entries added since the last look-up are indexed. This may switch the table to the map,
  // so sparse_ is tested afterwards.
  for (; byIdCount_ < count_; ++byIdCount_) IndexEntry(byIdCount_);
  if (!sparse_) {
    const int64_t at = int64_t{id} - denseBase_;
    if (at < 0 || at >= static_cast<int64_t>(dense_.size())) return -1;
    const int32_t position = dense_[static_cast<size_t>(at)];
    return position < 0 ? -1 : At(static_cast<size_t>(position)).Index;
  }
  const auto found = byId_.find(id);
  return found == byId_.end() ? -1 : At(found->second).Index;
}

// Positions arrive in rising order and overwrite earlier ones, which keeps the latest duplicate,
// as the backward scan does.
void TConnPointTempHolder::IndexEntry(size_t position) const {
  const int32_t id = At(position).Id;
  if (!sparse_) {
    const int64_t at = int64_t{id} - denseBase_;
    if (at >= 0 && at < static_cast<int64_t>(dense_.size())) {
      dense_[static_cast<size_t>(at)] = static_cast<int32_t>(position);
      return;
    }
    // An entry added after the table was made lies outside it: the map
    // takes over.
    sparse_ = true;
    byId_.reserve(count_);
    // Cells already filled move to the map, each id regained as base plus offset; the new entry
    // then follows below.
    for (size_t i = 0; i < dense_.size(); ++i)
      if (dense_[i] >= 0) byId_[static_cast<int32_t>(denseBase_ + int64_t(i))] = size_t(dense_[i]);
    dense_.clear();
  }
  byId_[id] = position;
}

// Each kind starts with default fields; callers must be ready for null when the number comes from
// input.
std::unique_ptr<TConnPoint> NewConnPointOfKind(int32_t kind) {
  switch (kind) {
    case cpkInternal: return std::make_unique<TConnInternalPoint>();
    case cpkBlock: return std::make_unique<TConnBlockPoint>();
    case cpkBus: return std::make_unique<TConnBusPoint>();
    case cpkBusPort: return std::make_unique<TConnBusBlockPoint>();
    default: return nullptr;
  }
}

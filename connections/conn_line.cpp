/*
 * Implements straight and curved connection segments: copying, writing to binary and text,
 * describing them to models and resolving them into drawable geometry. A segment stores point
 * indices and, for a curve, offsets, so absolute coordinates exist only once a caller supplies the
 * positions of the ends. The curve versions mostly run the straight-line version first and append
 * their own fields, which keeps the ends in front in both stored forms.
 */
#include "connections/conn_line.h"

#include "model_api/zpx_conn_records.h"
#include "model_api/record_reach.h"
#include "foundation/base_io.h"
#include "foundation/binary_values.h"
#include "foundation/e_rect.h"
#include "foundation/text_line_writers.h"
#include "connections/line_geometry.h"

TConnLine::~TConnLine() = default;

std::unique_ptr<TConnLine> TConnLine::Clone() const {
  return std::make_unique<TConnLine>(First, Second);
}

// The kind is not part of these bytes; a reader has to know it beforehand to create the right type
// and to know whether two or six integers follow.
bool TConnLine::SaveBin(TBaseIO* io) const { return IOWriteInt(io, First) && IOWriteInt(io, Second); }

std::string TConnLine::TextLine() const {
  return "line " + std::to_string(First) + " " + std::to_string(Second);
}

bool TConnLine::SaveText(TBaseIO* io, int32_t indentation) const {
  // TextLine is virtual, so curves are written in full through this one method.
  return IOWriteIndentedLine(io, TextLine(), indentation);
}

void TConnLine::FillDescription(ZPX_LINEDESCRIPTION* record) const {
  if (!record || !ServStructHasField(record->servSize, offsetof(ZPX_LINEDESCRIPTION, Owner), 4))
    return;
  record->LineType = GetKind() == cskBezier ? 2 : 1;
  record->nPoint1 = First;
  record->nPoint2 = Second;
}

int32_t TConnLine::OtherEnd(int32_t index) const {
  if (index == First) return Second;
  if (index == Second) return First;
  return -1;
}

std::unique_ptr<TConnLine> TConnBezier::Clone() const {
  return std::make_unique<TConnBezier>(First, Second, DX1, DY1, DX2, DY2);
}

bool TConnBezier::SaveBin(TBaseIO* io) const {
  return TConnLine::SaveBin(io) && IOWriteInt(io, DX1) && IOWriteInt(io, DY1) &&
         IOWriteInt(io, DX2) && IOWriteInt(io, DY2);
}

TPoint TConnBezier::Control1(const TPoint& first) const {
  // The sum is formed in 64 bits because a 32-bit one could overflow before being limited: x
  // 2147483647 with offset 10 stays 2147483647.
  return TPoint{TERect::Saturated(int64_t{first.x} + DX1), TERect::Saturated(int64_t{first.y} + DY1)};
}

TPoint TConnBezier::Control2(const TPoint& second) const {
  return TPoint{TERect::Saturated(int64_t{second.x} + DX2), TERect::Saturated(int64_t{second.y} + DY2)};
}

std::string TConnBezier::TextLine() const {
  return TConnLine::TextLine() + " ctrl1 " + std::to_string(DX1) + " " + std::to_string(DY1) +
         " ctrl2 " + std::to_string(DX2) + " " + std::to_string(DY2);
}

void TConnBezier::FillDescription(ZPX_LINEDESCRIPTION* record) const {
  // The size test is repeated because the base method returns silently on a short record, and the
  // offsets below would then be written past its end.
  if (!record || !ServStructHasField(record->servSize, offsetof(ZPX_LINEDESCRIPTION, Owner), 4))
    return;
  TConnLine::FillDescription(record);
  record->dx1 = DX1;
  record->dy1 = DY1;
  record->dx2 = DX2;
  record->dy2 = DY2;
}

std::unique_ptr<TConnLine> NewConnLineOfKind(uint8_t kind) {
  if (kind == cskLine) return std::make_unique<TConnLine>();
  if (kind == cskBezier) return std::make_unique<TConnBezier>();
  return nullptr;
}

TConnLineList TConnLineTempHolder::TakeArray() {
  TConnLineList lines = std::move(lines_);
  // A moved-from list need not be empty, so it is cleared explicitly before the holder is used
  // again.
  lines_.clear();
  return lines;
}

TLineGeometry TConnLine::GeometryBetween(TPoint p1, TPoint p2) const {
  TLineGeometry geometry;
  geometry.P1 = p1;
  geometry.P2 = p2;
  if (GetKind() == cskBezier) {
    const auto& curve = static_cast<const TConnBezier&>(*this);
    geometry.Kind = kLineGeometryBezier;
    geometry.C1 = curve.Control1(p1);
    geometry.C2 = curve.Control2(p2);
  }
  return geometry;
}

// The points and segments of a connection's binary form read.

#include "scheme_files/connection_shape_reader.h"

#include <string>

#include "connections/conn_end_points.h"
#include "connections/conn_line.h"
#include "connections/conn_point.h"
#include "foundation/base_io.h"
#include "foundation/binary_values.h"
#include "foundation/block_names.h"

// The caller has already read the kind byte. A point is returned only when all its fields were
// read, and the caller then owns it.
std::unique_ptr<TConnPoint> TConnectionShapeReader::ReadPoint(int32_t kind) {
  switch (kind) {
    case cpkInternal: {
      int32_t x = 0, y = 0;
      if (!IOReadInt(io_, x) || !IOReadInt(io_, y)) return nullptr;
      return std::make_unique<TConnInternalPoint>(x, y);
    }
    case cpkBlock:
    case cpkBusPort: {
      std::unique_ptr<TConnBlockEndPoint> point;
      // Both kinds share one layout, the common fields and then the block name, and differ only in
      // the class made.
      if (kind == cpkBlock)
        point = std::make_unique<TConnBlockPoint>();
      else
        point = std::make_unique<TConnBusBlockPoint>();
      std::string name;
      if (!ReadVarPointFields(*point) || !IOReadUtf8(io_, name)) return nullptr;
      // Cleaned as the block's own name is when it is read.
      if (!IsCleanBlockName(name)) name = SanitizeBlockName(name, false);
      point->SetBlockName(name);
      return point;
    }
    case cpkBus: {
      auto point = std::make_unique<TConnBusPoint>();
      int32_t busId = 0;
      if (!ReadVarPointFields(*point) || !IOReadInt(io_, busId)) return nullptr;
      // Only the id is stored; whether such a bus exists is not checked here.
      point->SetBusId(busId);
      return point;
    }
    default: return nullptr;
  }
}

std::unique_ptr<TConnLine> TConnectionShapeReader::ReadSegment(uint8_t kind) {
  // Tested before any read, so an unknown kind consumes nothing.
  if (kind != cskLine && kind != cskBezier) return nullptr;
  int32_t first = 0, second = 0;
  if (!IOReadInt(io_, first) || !IOReadInt(io_, second)) return nullptr;
  // A straight segment ends after its two point indexes, while a curved one has four more offsets.
  // The indexes are not range-checked here: LoadPlainBin does that, as it knows the point count.
  if (kind == cskLine) return std::make_unique<TConnLine>(first, second);
  int32_t dx1 = 0, dy1 = 0, dx2 = 0, dy2 = 0;
  if (!IOReadInt(io_, dx1) || !IOReadInt(io_, dy1) || !IOReadInt(io_, dx2) ||
      !IOReadInt(io_, dy2))
    return nullptr;
  return std::make_unique<TConnBezier>(first, second, dx1, dy1, dx2, dy2);
}

bool TConnectionShapeReader::ReadVarPointFields(TConnVarPoint& point) {
  int32_t x = 0, y = 0;
  std::string name;
  uint32_t flags = 0;
  int16_t labelDX = 0, labelDY = 0;
  if (!IOReadInt(io_, x) || !IOReadInt(io_, y) || !IOReadUtf8(io_, name) ||
      !IOReadDWord(io_, flags) || !ReadInt16(labelDX) || !ReadInt16(labelDY))
    return false;
  // The fields are gathered in locals and set together, so a failed read leaves the point
  // untouched.
  point.SetStoredFields(x, y, name, flags, labelDX, labelDY);
  return true;
}

bool TConnectionShapeReader::ReadInt16(int16_t& value) {
  uint8_t bytes[2];
  if (!io_->Read(bytes, 2)) return false;
  // The low byte comes first. Bytes FE FF give 65534 unsigned, which the signed cast turns into
  // -2, so negative label offsets survive.
  value = static_cast<int16_t>(static_cast<uint16_t>(bytes[0] | (bytes[1] << 8)));
  return true;
}

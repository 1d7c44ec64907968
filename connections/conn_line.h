#pragma once
// The segments of a connection net: TConnLine, a straight line between two
// points named by their indices in the owning connection's point array, and
// TConnBezier, a cubic curve whose control points are offsets from the two
// ends (unscaled scheme units). An index may be -1 for a short time while
// the connection deletes a point; such a segment is never drawn or saved.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "foundation/inline_vector.h"
#include "foundation/points.h"
#include "foundation/small_object_pool.h"

class TBaseIO;
struct TLineGeometry;
struct ZPX_LINEDESCRIPTION;

// Kinds as TConnLine::GetKind gives them; the numbers are the kind byte of
// the binary form.
enum : uint8_t {
  cskLine = 0,    // a straight line
  cskBezier = 1,  // a cubic curve
};

class TConnLine {
 public:
  TConnLine() = default;
  TConnLine(int32_t first, int32_t second) : First(first), Second(second) {}
  virtual ~TConnLine();
  // Taken from the small-object pool: a scheme holds connection segments
  // by the thousand.
  static void* operator new(std::size_t bytes) { return TakeSmallObject(bytes); }
  static void operator delete(void* piece, std::size_t bytes) noexcept {
    GiveSmallObject(piece, bytes);
  }
  TConnLine(const TConnLine&) = delete;
  TConnLine& operator=(const TConnLine&) = delete;

  // cskLine or cskBezier.
  virtual uint8_t GetKind() const { return cskLine; }
  virtual std::unique_ptr<TConnLine> Clone() const;
  // The fields as little-endian int32 values; false at the first failure.
  virtual bool SaveBin(TBaseIO* io) const;
  // "line A B" (a Bezier adds "ctrl1 X1 Y1 ctrl2 X2 Y2").
  virtual bool SaveText(TBaseIO* io, int32_t indentation) const;
  virtual std::string TextLine() const;
  // Type, ends and (Bezier) offsets; nothing for a record too short to
  // reach its owner field.
  virtual void FillDescription(ZPX_LINEDESCRIPTION* record) const;

  // The other end of the segment, or -1 when it does not touch `index`.
  int32_t OtherEnd(int32_t index) const;
  // The geometry of the segment between its ends at `p1` and `p2`.
  TLineGeometry GeometryBetween(TPoint p1, TPoint p2) const;

  int32_t First = -1;
  int32_t Second = -1;
};

class TConnBezier : public TConnLine {
 public:
  TConnBezier() = default;
  TConnBezier(int32_t first, int32_t second, int32_t dx1, int32_t dy1, int32_t dx2, int32_t dy2)
      : TConnLine(first, second), DX1(dx1), DY1(dy1), DX2(dx2), DY2(dy2) {}

  uint8_t GetKind() const override { return cskBezier; }
  std::unique_ptr<TConnLine> Clone() const override;
  bool SaveBin(TBaseIO* io) const override;
  std::string TextLine() const override;
  void FillDescription(ZPX_LINEDESCRIPTION* record) const override;

  // The control points, at their offsets from the two ends, held to the
  // int32 range: a file read may hold any ends and offsets.
  TPoint Control1(const TPoint& first) const;
  TPoint Control2(const TPoint& second) const;

  int32_t DX1 = 0;  // first control point, from the first end
  int32_t DY1 = 0;
  int32_t DX2 = 0;  // second control point, from the second end
  int32_t DY2 = 0;
};

// A new segment of kind 0 or 1; null for any other kind.
std::unique_ptr<TConnLine> NewConnLineOfKind(uint8_t kind);

// A connection's segments: most connections have one, kept in place.
using TConnLineList = TInlineVector<std::unique_ptr<TConnLine>, 1>;

// Collects the segments of one connection while it is read from text.
class TConnLineTempHolder {
 public:
  void Push(std::unique_ptr<TConnLine> line) { lines_.push_back(std::move(line)); }
  // Room for `count` more segments (a polyline has one fewer than points).
  void Reserve(size_t count) { lines_.reserve(lines_.size() + count); }
  int32_t Count() const { return static_cast<int32_t>(lines_.size()); }
  // The segments in the order they were pushed; the holder is empty after.
  TConnLineList TakeArray();
  void Clear() { lines_.clear(); }

 private:
  TConnLineList lines_;
};

#pragma once
// The reader of the points and segments of a connection's binary form (the
// writers are the points' and segments' own SaveBin, connections/): a point
// of each kind, its common fields and its target (a block's name or a bus's
// runtime id), and a straight or curved segment. It makes each item of the
// kind stored and fills it through its constructor or its setters; nothing
// is attached or bound here.

#include <cstdint>
#include <memory>

class TBaseIO;
class TConnLine;
class TConnPoint;
class TConnVarPoint;

class TConnectionShapeReader {
 public:
  explicit TConnectionShapeReader(TBaseIO* io) : io_(io) {}

  // A point of the stored kind (cpk...); null for an unknown kind or an
  // input that ends inside it.
  std::unique_ptr<TConnPoint> ReadPoint(int32_t kind);
  // A segment of the stored kind (csk...); null likewise.
  std::unique_ptr<TConnLine> ReadSegment(uint8_t kind);

 private:
  bool ReadVarPointFields(TConnVarPoint& point);
  bool ReadInt16(int16_t& value);

  TBaseIO* io_;
};

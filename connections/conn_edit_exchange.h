#pragma once
// The connection editor helper as a connection sees it: a numbered list of
// point descriptions and a numbered list of lines that a connection fills
// from its net or rebuilds its net from. The helper object that models use
// implements it; tests use small fakes.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "foundation/points.h"

class TBlock;
class TConnLine;
class TConnPoint;
class TConnection;
class TVar;

class TConnEditExchange {
 public:
  virtual ~TConnEditExchange() = default;
  // Empties both lists.
  virtual void Reset() = 0;
  // Each Set operation writes element `number`, or appends when `number`
  // is out of range; the index written, or -1 when refused.
  // `descriptionFlags`: 1 label shown, 2 explicit label offset, 4 automatic
  // label placement, 8 placement pending (a point description's flags).
  virtual int32_t SetInternalPoint(int32_t number, int32_t x, int32_t y) = 0;
  virtual int32_t SetBlockPoint(int32_t number, TBlock* block, TPoint position, int32_t labelDX,
                                int32_t labelDY, int32_t descriptionFlags,
                                const std::string& varName) = 0;
  virtual int32_t SetBusPoint(int32_t number, TConnection* bus, TPoint position, int32_t labelDX,
                              int32_t labelDY, int32_t descriptionFlags, bool output,
                              const std::string& channel) = 0;
  virtual int32_t SetLine(int32_t number, int32_t first, int32_t second) = 0;
  virtual int32_t SetBezier(int32_t number, int32_t first, int32_t second, int32_t dx1,
                            int32_t dy1, int32_t dx2, int32_t dy2) = 0;
  // New points built from the descriptions, in list order; with
  // `busPortEnds` (a bus is rebuilt) a point on a block becomes a point on
  // a bus port. The caller owns them.
  virtual std::vector<std::unique_ptr<TConnPoint>> MakePoints(bool busPortEnds) = 0;
  virtual std::vector<std::unique_ptr<TConnLine>> MakeSegments() = 0;
  // Buses: each channel is offered in order (the editor keeps a copy);
  // TakeChannels hands back copies of the channels the editor holds, false
  // when the editor made no channel list (the bus keeps its channels).
  virtual void AddChannel(const TVar& channel) {}
  virtual bool TakeChannels(std::vector<std::unique_ptr<TVar>>& channels) { return false; }
};

#pragma once
// The edits a drag of one part of a connection or bus ends with: a point
// moved, an end cut loose from its block or bus, a bus end attached to a
// bus port block, a curve handle, a variable-name label or the text moved;
// and a block's name label moved. Each records one undo step, keeps the
// text on its segment, lets the ends on a reshaped bus follow, sends the
// geometry notice to the models at the ends and tells the main window
// through the edit host. Positions are scheme units unless told.

#include <cstdint>

#include "editor/scheme_edit_host.h"
#include "foundation/points.h"

class TBlock;
class TMacroBlock;
class TPlainConnection;

class TConnPartEdits {
 public:
  explicit TConnPartEdits(TMacroBlock* system, TSchemeEditHost& host = SchemeEditHost());

  // The point takes the position (relative to its block or bus as it is
  // attached) and re-places its name label.
  bool MovePoint(TPlainConnection* connection, int32_t point, TPoint at);
  // A free point at `at` replaces the point.
  bool ReplaceByFreePoint(TPlainConnection* connection, int32_t point, TPoint at);
  // The bus end `point` attaches to the bus port block where the line from
  // its neighbour to `at` meets the block's frame; a linked bus whose
  // channels then differ is given the same channels in the same step.
  bool AttachBusToPort(TPlainConnection* bus, int32_t point, TBlock* port, TPoint at);
  // Handle 2 (first) or 3 (second) of the curve `segment` moves by the
  // offset; nothing for (0, 0) or a straight segment.
  bool MoveCurveHandle(TPlainConnection* connection, int32_t segment, int32_t handle, int32_t dx,
                       int32_t dy);
  // Pixel offsets at `zoom`: the name label of the end `point`, the text of
  // the connection, the name label of a block.
  bool MoveVarName(TPlainConnection* connection, int32_t point, int32_t dx, int32_t dy,
                   double zoom);
  bool MoveText(TPlainConnection* connection, int32_t dx, int32_t dy, double zoom);
  bool MoveBlockName(TBlock* block, int32_t dx, int32_t dy, double zoom);

 private:
  void Finish(TPlainConnection* connection);

  TMacroBlock* system_;
  TSchemeEditHost& host_;
};

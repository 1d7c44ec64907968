#pragma once
// The steps of drawing a new connection or bus that need no window: the
// start's end state, the connection made by the first click, the point a
// click adds (a free point, an end at a block variable, at a bus channel
// or at a bus port) and its segment. Positions are scheme units; points at
// blocks keep their offset from the block.

#include <cstdint>
#include <memory>
#include <string>

#include "connections/conn_edit_undo.h"
#include "foundation/e_rect.h"
#include "foundation/points.h"

class TBlock;
class TConnDescription;
class TConnPoint;
class TConnection;
class TMacroBlock;
class TPlainConnection;
class TUndoOperationSet;

// What is known of a drawing before its connection exists.
struct TConnDrawStart {
  TBlock* Block = nullptr;       // a start at a block (variable or bus port)
  TConnection* Bus = nullptr;    // a start at a bus channel
  TPoint At;                     // the start point
  std::string VarName;           // variable, channel or port name
  int32_t Value = 0;             // channel direction (0 writes into it), 5 bus port
  int8_t Kind = 0;               // cnkPlain typed (a connection), cnkBus untyped (a bus)
};

// The block's rectangle at zoom 1 (scheme units).
TERect ConnDrawBlockFrame(TBlock* block);
// A block start: the point of the block's border nearest to `at`.
TPoint ConnDrawBorderPoint(TBlock* block, TPoint at);
// A block end: where the line from `at` towards `reference` leaves the block.
TPoint ConnDrawExitPoint(TBlock* block, TPoint at, TPoint reference);
// The port of the block's variable `varName` as its picture draws it: the
// end, on the block's edge, of the straight stroke beside the variable's
// name (the name a label of the picture, the stroke within its line).
// False when the picture shows no such port; `port` is then unchanged.
bool ConnDrawPortPoint(TBlock* block, const std::string& varName, TPoint* port);

// Whether the segment runs through the inside of the block's frame (`frame`
// at zoom 1), beyond touching its edge.
bool ConnDrawSegmentCrossesBlock(const TERect& frame, TPoint from, TPoint to);
// Where a line from `last` ends at the block's variable after a click at
// `at`: the variable's port when the line reaches it from outside the
// block, else where the line leaves the block, else (a line past a corner)
// the click moved onto the nearest side that faces `last`.
TPoint ConnDrawEndPoint(TBlock* block, const std::string& varName, TPoint at, TPoint last);

// The start is a bus port block, or a subsystem's bus port (value 5).
bool ConnDrawStartsBus(const TConnDrawStart& start);
// The end state of a start whose connection does not exist yet.
void ConnDrawStartEndState(const TConnDrawStart& start, TConnDescription& state);

// Ends at a block variable (direction and label flags from the variable;
// `input` 0 or 1 overrides the direction), at a bus port (input, label
// shown) and at a bus channel (`writes`: the end writes into the channel).
std::unique_ptr<TConnPoint> NewConnBlockEnd(TBlock* block, TPoint at, const std::string& var,
                                            int32_t input = -1);
std::unique_ptr<TConnPoint> NewConnBusPortEnd(TBlock* block, TPoint at, const std::string& port);
std::unique_ptr<TConnPoint> NewConnBusEnd(TConnection* bus, TPoint at, const std::string& channel,
                                          bool writes);

// The connection or bus the first click makes, in `system`, with its first
// point added; null when the start cannot make one (a start on a plain
// connection).
TPlainConnection* CreateDrawnConnection(TMacroBlock* system, const TConnDrawStart& start);

// The point a click at `at` adds to `drawn` (whose point there is
// `last`): at the hit block or bus when a name is given, else a free
// point; null when nothing may be added (a name on a plain connection).
// `busPortEnd` tells an end at a bus port.
std::unique_ptr<TConnPoint> MakeDrawnPoint(const TPlainConnection& drawn, TPoint at, TPoint last,
                                           TBlock* hitBlock, TConnection* hitConnection,
                                           const std::string& varName, int32_t value,
                                           bool& busPortEnd);

// Adds the point and a straight segment from point `from` to it; the new
// point's index.
int32_t AppendDrawnPoint(TPlainConnection& connection, int32_t from,
                         std::unique_ptr<TConnPoint> point);

// The edit records a channel sync of linked buses hands back, as one step
// of the undo store; null when there are none.
std::unique_ptr<TUndoOperationSet> UndoSetOfConnEdits(TConnEditUndoSet records);

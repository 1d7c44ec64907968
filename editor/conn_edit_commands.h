#pragma once
// The line, node and variable-name commands on the part of a connection or
// bus under the context menu: adding a node to a segment, deleting a node,
// a segment, a branch or the whole connection, making a segment curved or
// straight, and placing the variable name of an end automatically or at a
// corner. Each asks where a deletion would cut the connection apart,
// records one undo step, sends the geometry notice to the models at the
// ends and tells the main window through the edit host.

#include <cstdint>
#include <memory>

#include "editor/scheme_edit_host.h"
#include "foundation/points.h"

class TConnBezier;
class TConnection;
class TMacroBlock;
class TPlainConnection;

class TConnEditCommands {
 public:
  explicit TConnEditCommands(TMacroBlock* system, TSchemeEditHost& host = SchemeEditHost());

  // Splits `segment` at the place nearest to `at` (scheme units, snapped
  // again when the subsystem snaps); the new point's index, -1 for none.
  int32_t AddNode(TPlainConnection* connection, int32_t segment, TPoint at);
  // A connection of two points or fewer goes whole. A node where branches
  // meet is deleted only after the user agreed. False when nothing changed.
  bool DeleteNode(TPlainConnection* connection, int32_t point);
  // A segment between two inner points is deleted only after the user
  // agreed (the connection falls apart in two).
  bool DeleteLine(TPlainConnection* connection, int32_t segment);
  // `point` or `segment` (the other -1) starts the branch; with undo off
  // the user is asked first. False when nothing was removed.
  bool DeleteBranch(TPlainConnection* connection, int32_t point, int32_t segment);
  // The connection goes, its image kept in the undo step first.
  bool DeleteWholeConnection(TConnection* connection);
  // A curve becomes straight, a straight segment a curve with its handles
  // at one third of the segment.
  bool ToggleCurve(TPlainConnection* connection, int32_t segment);
  // The name label of the end `point` (hit kind 1 at a variable end, or 4
  // on the label): placed automatically, or at a corner (tag 0 left-up,
  // 1 right-up, 2 left-down, 3 right-down) and fixed there.
  bool PlaceVarNameAuto(TPlainConnection* connection, int32_t point, int32_t hitKind);
  bool PlaceVarNameAtCorner(TPlainConnection* connection, int32_t point, int32_t hitKind,
                            int32_t corner);

  // The curve that replaces the straight segment from p1 to p2: handle
  // offsets (p2 - p1) / 3 and (p1 - p2) / 3, truncated toward zero.
  static std::unique_ptr<TConnBezier> OneThirdCurve(int32_t first, int32_t second, TPoint p1,
                                                    TPoint p2);

 private:
  bool Snaps() const;
  void Modified(int32_t kind);

  TMacroBlock* system_;
  TSchemeEditHost& host_;
};

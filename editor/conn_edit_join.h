#pragma once
// Joining a connection or bus to another one of its subsystem: a dragged
// free end dropped on it, a connection being drawn clicked onto it, or the
// start of a connection not created yet. The points of the joining side
// pour into the target, linked by a new straight segment from the joining
// point to the place hit (a new node when a segment was hit); the joining
// connection is destroyed, the target keeps its id, appearance and
// classes. Joined buses first give the target the channels it lacks, and
// every connection on the poured bus moves over to the target.
// Questions are the window's; these only edit and record the undo step.

#include <QString>

#include <cstdint>
#include <string>
#include <vector>

#include "editor/scheme_edit_host.h"
#include "foundation/points.h"

class TBlock;
class TMacroBlock;
class TPlainConnection;

// The part of the target under the mouse: kind 1 (or 4, a point's name
// label) a point, 5 or 6 a segment; any other part joins at the segment
// nearest to the position.
struct TConnJoinHit {
  TPlainConnection* Target = nullptr;
  int32_t Kind = 0;
  int32_t Index = -1;
};

// The joining side, by the window's mouse mode.
struct TConnJoinSource {
  static constexpr int32_t kDragged = 4;  // an end of `Connection` dropped
  static constexpr int32_t kStart = 7;    // nothing created yet
  static constexpr int32_t kDrawn = 8;    // `Connection` being drawn
  int32_t Mode = kDragged;
  TPlainConnection* Connection = nullptr;
  // Mode 4: the dragged end (left out; the point linked to it joins);
  // mode 8: the last point drawn (it joins).
  int32_t Point = -1;
  // Mode 7: where the connection starts (scheme units): at a block's
  // variable or bus port (StartKind cnkBus), on a bus, or at a free place.
  TBlock* StartBlock = nullptr;
  int8_t StartKind = 0;
  std::string StartVarName;
  int32_t StartVarValue = 0;
  bool StartInput = false;  // the start variable takes data
  TPlainConnection* StartBus = nullptr;
  TPoint StartPos;
};

class TConnJoiner {
 public:
  explicit TConnJoiner(TMacroBlock* system, TSchemeEditHost& host = SchemeEditHost());

  // Whether the joining side already feeds data: the end state of the
  // dragged point (mode 4) or of the whole connection (mode 8); mode 7
  // takes `startHasSource`.
  static bool SourceHasSource(const TConnJoinSource& source, bool startHasSource);
  // The question before two plain connections join: "JoinConnsDoubleOut"
  // when both already have a source, else "JoinConns".
  static const char* JoinQuestionKey(bool bothHaveSource);

  // Joins two plain connections (or buses poured without channel work)
  // with one undo step; the blocks of copied points hear of the target.
  // `at` is the drop position in scheme units, snapped. False when nothing
  // was joined. The joining connection (modes 4 and 8) is destroyed.
  bool JoinConnections(const TConnJoinSource& source, const TConnJoinHit& hit, TPoint at);
  // Joins two buses: outside mode 7 the target takes the channels the other
  // lacks and every connection on the other bus moves to the target.
  bool JoinBuses(const TConnJoinSource& source, const TConnJoinHit& hit, TPoint at);

  // The shared part of both: the points go into the target (no undo, no
  // notices); block names of copied points are added to `names`. The
  // joining connection is not destroyed here. False for an unusable hit.
  bool MergeIntoTarget(const TConnJoinSource& source, const TConnJoinHit& hit, TPoint at,
                       std::vector<QString>& names);

 private:
  bool Join(const TConnJoinSource& source, const TConnJoinHit& hit, TPoint at, bool buses);
  // The hit made a point of the target: kind 1 with the point's index,
  // a segment split at `at` by a new node.
  bool ResolveHitPoint(const TConnJoinHit& hit, TPoint at, int32_t& point) const;
  bool Snaps() const;

  TMacroBlock* system_;
  TSchemeEditHost& host_;
};

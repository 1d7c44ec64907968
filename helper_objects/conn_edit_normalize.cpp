// Tidying a connection editor description before it is built: pruning the
// dangling branches of free points and removing bends that do not bend,
// then renumbering what is left.

#include <cstddef>
#include <vector>

#include "helper_objects/conn_edit_helper.h"
#include "scheme/block.h"

namespace {

// Working state of one point, kept at the same index as the point in the editor. LineCount counts
// line ends, so a line that starts and ends on one point adds 2 and that point does not count as
// dangling.
struct TNormalizePointState {
  int32_t X = 0;  // absolute position
  int32_t Y = 0;
  int32_t LineCount = 0;
  bool Live = true;
};

// Marks points and lines as dropped without erasing them, so that indices stay good through both
// passes; Compact then erases and renumbers once. Afterwards the state held here no longer matches
// the editor's lists, so Compact has to be the last call.
class TConnEditNormalizer {
 public:
  explicit TConnEditNormalizer(TConnEditHelper& editor)
      : editor_(editor), points_(editor.Points.size()), linesLive_(editor.Lines.size(), true) {
    for (size_t i = 0; i < points_.size(); ++i) {
      const TConnEditHelperPoint& p = editor.Points[i];
      // Block points are stored relative to their block. With the block at X 100 and the point at
      // 20 this gives 120, which can be compared with free points.
      points_[i].X = p.X + (p.Block ? p.Block->X : 0);
      points_[i].Y = p.Y + (p.Block ? p.Block->Y : 0);
    }
    for (const TConnEditHelperLine& l : editor.Lines) {
      if (Inside(l.Point1)) ++points_[static_cast<size_t>(l.Point1)].LineCount;
      if (Inside(l.Point2)) ++points_[static_cast<size_t>(l.Point2)].LineCount;
    }
  }

  void PruneDanglingBranches() {
    // The search starts again after each walk because a walk changes the counts; it ends since
    // every pass drops at least its start point.
    for (int32_t start = FirstDanglingFreePoint(); start >= 0; start = FirstDanglingFreePoint()) {
      int32_t at = start;
      points_[static_cast<size_t>(at)].Live = false;
      // Walks from the dropped point along its one remaining line.
      for (int32_t line = LiveLineAt(at); line >= 0; line = LiveLineAt(at)) {
        linesLive_[static_cast<size_t>(line)] = false;
        const int32_t far = FarEnd(line, at);
        if (!Inside(far)) break;
        TNormalizePointState& next = points_[static_cast<size_t>(far)];
        --next.LineCount;
        // A junction of three lines has two left here and stops the walk; a bend of two has one
        // left and is dropped too.
        if (next.LineCount > 1 || !next.Live) break;
        next.Live = false;
        at = far;
      }
    }
  }

  void RemoveStraightBends() {
    for (size_t i = 0; i < points_.size(); ++i) {
      const int32_t at = static_cast<int32_t>(i);
      if (!points_[i].Live || !IsFree(at)) continue;
      std::vector<int32_t> lines = LiveLinesAt(at);
      if (lines.size() != 2) continue;
      TConnEditHelperLine& first = editor_.Lines[static_cast<size_t>(lines[0])];
      TConnEditHelperLine& second = editor_.Lines[static_cast<size_t>(lines[1])];
      if (first.IsBezier || second.IsBezier) continue;
      const int32_t a = FarEnd(lines[0], at);
      const int32_t b = FarEnd(lines[1], at);
      if (!Inside(a) || !Inside(b) || a == at || b == at) continue;
      const TNormalizePointState& pa = points_[static_cast<size_t>(a)];
      const TNormalizePointState& pb = points_[static_cast<size_t>(b)];
      const TNormalizePointState& p = points_[i];
      const bool vertical = pa.X == p.X && pb.X == p.X;
      const bool horizontal = pa.Y == p.Y && pb.Y == p.Y;
      if (!vertical && !horizontal) continue;
      // With points at X 0, 50 and 100 on one Y, the middle one goes, its first line is dropped
      // and the second now joins 0 and 100. Both neighbours keep their number of lines, so
      // LineCount needs no update.
      points_[i].Live = false;
      linesLive_[static_cast<size_t>(lines[0])] = false;
      second.Point1 = a;
      second.Point2 = b;
    }
  }

  // Drops what is no longer live and renumbers the rest, order kept.
  void Compact() {
    std::vector<int32_t> newIndex(points_.size(), -1);
    std::vector<TConnEditHelperPoint> points;
    for (size_t i = 0; i < points_.size(); ++i) {
      if (!points_[i].Live) continue;
      newIndex[i] = static_cast<int32_t>(points.size());
      points.push_back(std::move(editor_.Points[i]));
    }
    std::vector<TConnEditHelperLine> lines;
    for (size_t i = 0; i < linesLive_.size(); ++i) {
      if (!linesLive_[i]) continue;
      TConnEditHelperLine l = editor_.Lines[i];
      // An end outside the old list becomes -1, which IsValid still refuses; kept as it was, the
      // number could come to name a real point once more are added.
      l.Point1 = Inside(l.Point1) ? newIndex[static_cast<size_t>(l.Point1)] : -1;
      l.Point2 = Inside(l.Point2) ? newIndex[static_cast<size_t>(l.Point2)] : -1;
      lines.push_back(l);
    }
    editor_.Points = std::move(points);
    editor_.Lines = std::move(lines);
  }

 private:
  bool Inside(int32_t i) const { return i >= 0 && i < static_cast<int32_t>(points_.size()); }
  bool IsFree(int32_t i) const {
    const TConnEditHelperPoint& p = editor_.Points[static_cast<size_t>(i)];
    return !p.Block && !p.Bus;
  }
  int32_t FirstDanglingFreePoint() const {
    for (size_t i = 0; i < points_.size(); ++i)
      if (points_[i].Live && points_[i].LineCount < 2 && IsFree(static_cast<int32_t>(i)))
        return static_cast<int32_t>(i);
    return -1;
  }
  bool Touches(size_t line, int32_t point) const {
    const TConnEditHelperLine& l = editor_.Lines[line];
    return l.Point1 == point || l.Point2 == point;
  }
  int32_t LiveLineAt(int32_t point) const {
    for (size_t i = 0; i < linesLive_.size(); ++i)
      if (linesLive_[i] && Touches(i, point)) return static_cast<int32_t>(i);
    return -1;
  }
  std::vector<int32_t> LiveLinesAt(int32_t point) const {
    std::vector<int32_t> found;
    for (size_t i = 0; i < linesLive_.size(); ++i)
      if (linesLive_[i] && Touches(i, point)) found.push_back(static_cast<int32_t>(i));
    return found;
  }
  // Needs a line that touches `from`; for a line with both ends there it returns `from` itself.
  int32_t FarEnd(int32_t line, int32_t from) const {
    const TConnEditHelperLine& l = editor_.Lines[static_cast<size_t>(line)];
    return l.Point1 == from ? l.Point2 : l.Point1;
  }

  TConnEditHelper& editor_;
  std::vector<TNormalizePointState> points_;
  std::vector<bool> linesLive_;
};

}  // namespace

bool TConnEditHelper::Normalize(int32_t flags) {
  TConnEditNormalizer normalizer(*this);
  // Pruning goes first: cutting a branch can leave a junction with two lines, which the second
  // pass can then merge.
  if (flags & 1) normalizer.PruneDanglingBranches();
  if (flags & 2) normalizer.RemoveStraightBends();
  normalizer.Compact();
  return !Points.empty() && !Lines.empty();
}

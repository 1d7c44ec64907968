#pragma once
// Where the objects of one subsystem lie in its window: a grid of buckets
// over the rectangles the blocks (with their name labels) and the
// connections and buses (with their labels) cover at one zoom, in window
// pixels of the workspace. A paint asks it for the objects that meet the
// damaged area instead of walking every object.
//
// The index follows the scheme by itself: it is rebuilt on the next query
// after an object joined or left the subsystem or a block moved (the scheme's
// geometry stamp), after the zoom, the mode or the view flags that change the
// rectangles differ, and after MarkStale (edits of connection geometry and
// looks, which the editor announces).

#include <cstdint>
#include <vector>

#include "foundation/e_rect.h"

class TBlock;
class TConnection;
class TMacroBlock;
struct TDrawSubset;

class TSchemeSpatialIndex {
 public:
  // Extra pixels each object's rectangle gets on every side: pens, arrow
  // heads and junction dots reach a little beyond the computed bounds.
  static constexpr int32_t kObjectPad = 4;

  // The objects of `subsystem` that meet `area` (window pixels of the
  // workspace at `zoom`), each list in the subsystem's list order. Objects
  // without a known rectangle are always taken.
  void Query(TMacroBlock* subsystem, double zoom, bool calcMode, const TERect& area,
             TDrawSubset& out);
  // The next query rebuilds.
  void MarkStale() { stale_ = true; }
  // The rectangles of the last build, in no set order, when it was made for
  // `subsystem` at `zoom` and every object had one; false otherwise (what
  // lies where is then not known).
  bool BuiltRects(const TMacroBlock* subsystem, double zoom, std::vector<TERect>& out) const;
  // Rebuilds when the scheme or the view changed since the last build.
  void Update(TMacroBlock* subsystem, double zoom, bool calcMode);
  // Forgets everything (the subsystem goes away).
  void Clear();
  // How often the index was built (for tests and measurements).
  int32_t BuildCount() const { return buildCount_; }
  int32_t EntryCount() const { return static_cast<int32_t>(entries_.size()); }

 private:
  struct TEntry {
    TERect Rect;  // padded; empty: always taken
    int32_t Sequence = 0;  // position in the block list or the connection list
    TBlock* Block = nullptr;
    TConnection* Connection = nullptr;
  };

  bool NeedsRebuild(TMacroBlock* subsystem, double zoom, bool calcMode) const;
  void Rebuild(TMacroBlock* subsystem, double zoom, bool calcMode);
  void AddEntry(TEntry entry);
  void BuildBuckets();

  bool stale_ = true;
  TMacroBlock* subsystem_ = nullptr;
  double zoom_ = 0.0;
  bool calcMode_ = false;
  uint32_t viewFlags_ = 0;
  int32_t config_ = -1;
  uint64_t stamp_ = 0;
  TBlock* firstChild_ = nullptr;
  TBlock* lastChild_ = nullptr;
  TConnection* firstConn_ = nullptr;
  TConnection* lastConn_ = nullptr;
  int32_t buildCount_ = 0;

  std::vector<TEntry> entries_;
  std::vector<int32_t> unbounded_;  // entries without a rectangle
  TERect bounds_;                   // of every bounded entry
  int32_t cellSize_ = 64;
  int32_t columns_ = 0;
  int32_t rows_ = 0;
  std::vector<int32_t> cellStart_;  // columns_ * rows_ + 1 offsets into cellItems_
  std::vector<int32_t> cellItems_;
  std::vector<uint32_t> seenMark_;  // per entry: the query that took it last
  uint32_t queryMark_ = 0;
  std::vector<int32_t> found_;
};

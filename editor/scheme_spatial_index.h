#pragma once
// Where the objects of one subsystem lie in its window: a grid of buckets
// over the rectangles the blocks (with their name labels) and the
// connections and buses (with their labels) cover at one zoom, in window
// pixels of the workspace. A paint asks it for the objects that meet the
// damaged area instead of walking every object.
//
// The index listens to its subsystem's object notices: an object that
// joined, left or took another place in its list, or whose bounds may have
// changed, has its entry brought up to date on the next query, and only
// that entry (an entry that changed waits beside the grid until enough
// have gathered for the grid to be laid anew). It is built anew on the next
// query after the zoom, the mode or the view flags that change the
// rectangles differ, after the program-wide geometry count moved on (a
// change on another thread), after the ends of a list changed unheard of,
// after too many notices at once, and after MarkStale (edits that change
// looks without notices).

#include <cstdint>
#include <vector>

#include "editor/pointer_slot_map.h"
#include "foundation/e_rect.h"
#include "scheme/scheme_object_notices.h"

class TBlock;
class TConnection;
class TMacroBlock;
struct TDrawSubset;

class TSchemeSpatialIndex : private TSchemeBoundsListener {
 public:
  // Extra pixels each object's rectangle gets on every side: pens, arrow
  // heads and junction dots reach a little beyond the computed bounds.
  static constexpr int32_t kObjectPad = 4;

  TSchemeSpatialIndex() = default;
  ~TSchemeSpatialIndex() override;
  TSchemeSpatialIndex(const TSchemeSpatialIndex&) = delete;
  TSchemeSpatialIndex& operator=(const TSchemeSpatialIndex&) = delete;

  // The objects of `subsystem` that meet `area` (window pixels of the
  // workspace at `zoom`), each list in the subsystem's list order. Objects
  // without a known rectangle are always taken.
  void Query(TMacroBlock* subsystem, double zoom, bool calcMode, const TERect& area,
             TDrawSubset& out);
  // The next query rebuilds.
  void MarkStale() { stale_ = true; }
  // The rectangles of the objects as the index last knew them (before the
  // notices it has not taken in yet), blocks first, each kind in list
  // order, when it was made for `subsystem` at `zoom` and every object had
  // one; false otherwise (what lies where is then not known).
  bool BuiltRects(const TMacroBlock* subsystem, double zoom, std::vector<TERect>& out) const;
  // Brings the index up to date: takes in the notices heard, or rebuilds
  // when the scheme or the view changed in a way they do not tell.
  void Update(TMacroBlock* subsystem, double zoom, bool calcMode);
  // Whether the next update of `subsystem` at this zoom and mode takes in
  // the notices heard without a rebuild, as far as can be told before.
  bool FollowsNotices(const TMacroBlock* subsystem, double zoom, bool calcMode) const;
  // The rectangles, before and after, of the objects whose rectangle or
  // list place changed since the last call, the last build or the last
  // ForgetChanges; false when that is not known (the index was rebuilt,
  // too much changed, or some object has no rectangle).
  bool TakeChangedRects(std::vector<TERect>& out);
  void ForgetChanges();
  // How far from a point (pixels) a connection's rectangle may lie and the
  // connection still be hit there, by its points, lines and their labels.
  static constexpr int32_t kHitReach = 16;
  // The connections of `subsystem` a press at (x, y) (window pixels of the
  // workspace) may hit, in list order: those whose rectangle lies within
  // kHitReach of the point, and those that can be hit beyond their
  // rectangle (a shown text label, a wide pen, a point off the lines).
  // `blocks`, when given: the blocks whose rectangle holds the point (or
  // that have none), in list order; a block is hit only within its
  // rectangle.
  void ConnectionsNear(TMacroBlock* subsystem, double zoom, bool calcMode, int32_t x, int32_t y,
                       std::vector<TConnection*>& out, std::vector<TBlock*>* blocks = nullptr);
  // Forgets everything (the subsystem goes away).
  void Clear();
  // How often the index was built (for tests and measurements).
  int32_t BuildCount() const { return buildCount_; }
  int32_t EntryCount() const { return static_cast<int32_t>(entries_.size()) - dead_; }

 private:
  // 32 bytes: the index holds one per object of the scheme while its
  // window is open.
  struct TEntry {
    TERect Rect;  // padded; empty: always taken
    // Orders the entries of one kind as their list; the marks share its
    // eight bytes.
    int64_t Key : 56 = 0;
    bool Alive : 1 = true;
    bool InGrid : 1 = false;  // in the buckets at its rectangle
    bool Loose : 1 = false;   // in loose_
    bool Sized : 1 = false;   // the rectangle was computed
    bool FarHit : 1 = false;  // a connection that can be hit beyond its rectangle

    // The block or the connection (one pointer for either: the index holds
    // an entry per object of the scheme); null in a dead entry.
    TBlock* Block() const { return isBlock_ ? static_cast<TBlock*>(object_) : nullptr; }
    TConnection* Connection() const {
      return isBlock_ ? nullptr : static_cast<TConnection*>(object_);
    }
    void SetBlock(TBlock* block) {
      object_ = block;
      isBlock_ = true;
    }
    void SetConnection(TConnection* connection) {
      object_ = connection;
      isBlock_ = false;
    }

   private:
    bool isBlock_ : 1 = false;
    void* object_ = nullptr;
  };
  static_assert(sizeof(TEntry) == 32);
  enum class TWhat : uint8_t { Placed, Leaving, Changed };
  struct TNotice {
    const void* Object;
    bool IsBlock;
    TWhat What;
  };

  // TSchemeBoundsListener
  void BlockPlaced(TBlock* block) override { Hear(block, true, TWhat::Placed); }
  void BlockLeaving(TBlock* block) override { Hear(block, true, TWhat::Leaving); }
  void BlockChanged(TBlock* block) override { Hear(block, true, TWhat::Changed); }
  void ConnectionPlaced(TConnection* c) override { Hear(c, false, TWhat::Placed); }
  void ConnectionLeaving(TConnection* c) override { Hear(c, false, TWhat::Leaving); }
  void ConnectionChanged(TConnection* c) override { Hear(c, false, TWhat::Changed); }
  void Hear(const void* object, bool isBlock, TWhat what);

  bool ViewDiffers(const TMacroBlock* subsystem, double zoom, bool calcMode) const;
  bool NeedsRebuild(TMacroBlock* subsystem, double zoom, bool calcMode) const;
  void Rebuild(TMacroBlock* subsystem, double zoom, bool calcMode);
  // Takes in the notices; false when they cannot be (the index must be
  // built anew).
  bool TakeNotices();
  void NoteEnds();
  // The entry's rectangle and far-hit mark.
  void Measure(TEntry& entry) const;
  void LogChange(const TERect& r);
  void BuildBuckets();
  // The entries meeting `area` into found_, in list order, blocks first.
  void Find(const TERect& area);
  // The entry of each live object and the connections with ends at each
  // block, over all entries.
  void BuildLookups();
  void NoteEndsAt(int32_t slot);
  bool Before(int32_t a, int32_t b) const;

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
  // The entry of each live object, and the connections with ends at each
  // block (some pairs may be out of date: they are checked when used); made
  // with every build and kept by the notices.
  TPointerSlotMap slots_;
  TPointerSlotMap endsAt_;  // block -> first of its pairs in endsPairs_
  struct TEndsPair {
    int32_t Slot;
    int32_t Next;  // the block's next pair, or -1
  };
  std::vector<TEndsPair> endsPairs_;
  size_t endsPairsLimit_ = 0;
  bool ordered_ = true;            // entries_ is in list order, blocks first
  std::vector<int32_t> loose_;     // entries beside the grid (scanned at each query)
  std::vector<int32_t> farHit_;    // entries in the grid marked FarHit
  int32_t unbounded_ = 0;          // live entries without a rectangle
  int32_t dead_ = 0;
  std::vector<TNotice> notices_;
  bool noticesOverflowed_ = false;
  std::vector<TERect> changed_;
  bool changesKnown_ = false;

  TERect bounds_;  // of the bounded entries in the grid
  int32_t cellSize_ = 64;
  int32_t columns_ = 0;
  int32_t rows_ = 0;
  std::vector<int32_t> cellStart_;  // columns_ * rows_ + 1 offsets into cellItems_
  std::vector<int32_t> cellItems_;
  std::vector<uint32_t> seenMark_;  // per entry: the query that took it last
  uint32_t queryMark_ = 0;
  std::vector<int32_t> found_;
};

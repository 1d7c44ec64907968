#include "editor/scheme_spatial_index.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>
#include <unordered_map>

#include "connections/conn_drawing.h"
#include "connections/conn_end_points.h"
#include "connections/plain_connection.h"
#include "scheme/block.h"
#include "scheme/connection.h"
#include "scheme/macro_block.h"
#include "scheme/scheme_geometry_stamp.h"

namespace {

// View flags that change what an object covers on the screen.
constexpr uint32_t kIndexViewFlags = efBlockNames | efNamesZoom | efVarNames | efShowHiddenObjects;

// No grid larger than this many cells, however sparse the objects.
constexpr int64_t kMaxIndexCells = 1 << 22;

// Keys of a build lie this far apart, so that objects placed later fit
// between them.
constexpr int64_t kKeyGap = int64_t(1) << 24;
// Keys stay within this far from 0 (an entry keeps its key in 56 bits);
// a placement that would leave the range builds the index anew.
constexpr int64_t kKeyLimit = int64_t(1) << 54;

// The room a build makes for `count` entries (or pairs of ends): a
// sixty-fourth more.
size_t EntryRoomFor(size_t count) { return count + count / 64 + 16; }

// More notices than this between two updates: the index is built anew.
constexpr size_t kMaxNotices = 8192;
// More changed places than this: the places are not kept.
constexpr size_t kMaxChangedRects = 4096;

TERect PaddedIndexRect(TERect r) {
  if (r.IsEmpty()) return r;
  const int32_t pad = TSchemeSpatialIndex::kObjectPad;
  return TERect(r.Left - pad, r.Top - pad, r.Width + 2 * pad, r.Height + 2 * pad);
}

TERect ConnectionScreenRect(TConnection* c, double zoom, bool calcMode, bool* labelBeyond) {
  if (auto* plain = dynamic_cast<TPlainConnection*>(c))
    return GetConnBoundsWithLabels(*plain, 0, 0, zoom, calcMode, labelBeyond);
  const TERect r = c->GetBounds();
  if (r.IsEmpty()) return r;
  const auto scaled = [zoom](int32_t v) { return static_cast<int32_t>(std::floor(v * zoom)); };
  const int32_t left = scaled(r.Left), top = scaled(r.Top);
  return TERect(left, top, static_cast<int32_t>(std::ceil(r.Right() * zoom)) - left,
                static_cast<int32_t>(std::ceil(r.Bottom() * zoom)) - top);
}

// The block an end of a connection is placed at, if any.
const TBlock* EndBlock(const TConnPoint& p) {
  const int32_t kind = p.GetKind();
  if (kind != cpkBlock && kind != cpkBusPort) return nullptr;
  return static_cast<const TConnBlockEndPoint&>(p).Block;
}

bool HasEndAt(TConnection* c, const TBlock* block) {
  auto* plain = dynamic_cast<TPlainConnection*>(c);
  if (!plain) return false;
  for (const auto& p : plain->Points)
    if (EndBlock(*p) == block) return true;
  return false;
}

// Whether a press may hit the connection further than kHitReach beyond
// the rectangle the index keeps for it (see HitTestConnection): by a shown
// text label, by a pen so wide that its tolerance reaches further, by a
// point no line passes (it is hit within 5 pixels). The labels of points
// the rectangle leaves out are told by its computation.
bool ConnectionHitReachesFar(TConnection* c, double zoom) {
  auto* plain = dynamic_cast<TPlainConnection*>(c);
  if (!plain) return true;
  if ((plain->Flags & cfLabelShown) && plain->Label) return true;
  const int32_t tolerance = plain->Style.Pen.ScaledWidth(zoom) / 2 + 2;
  if (tolerance > TSchemeSpatialIndex::kObjectPad + TSchemeSpatialIndex::kHitReach) return true;
  const int32_t points = plain->PointCount();
  for (int32_t i = 0; i < points; ++i) {
    bool onLine = false;
    for (const auto& s : plain->Segments)
      if (s->First == i || s->Second == i) {
        onLine = true;
        break;
      }
    if (!onLine) return true;
  }
  return false;
}

bool SameRect(const TERect& a, const TERect& b) {
  return a.Left == b.Left && a.Top == b.Top && a.Width == b.Width && a.Height == b.Height;
}

}  // namespace

TSchemeSpatialIndex::~TSchemeSpatialIndex() { StopListeningToSubsystemObjects(this); }

void TSchemeSpatialIndex::Clear() {
  StopListeningToSubsystemObjects(this);
  entries_.clear();
  slots_.Clear();
  endsAt_.Clear();
  endsPairs_.clear();
  loose_.clear();
  notices_.clear();
  noticesOverflowed_ = false;
  changed_.clear();
  changesKnown_ = false;
  unbounded_ = dead_ = 0;
  cellStart_.clear();
  cellItems_.clear();
  seenMark_.clear();
  subsystem_ = nullptr;
  stale_ = true;
}

void TSchemeSpatialIndex::Hear(const void* object, bool isBlock, TWhat what) {
  if (stale_ || noticesOverflowed_) return;
  if (notices_.size() >= kMaxNotices) {
    noticesOverflowed_ = true;
    notices_.clear();
    return;
  }
  notices_.push_back({object, isBlock, what});
}

bool TSchemeSpatialIndex::ViewDiffers(const TMacroBlock* subsystem, double zoom,
                                      bool calcMode) const {
  return stale_ || subsystem != subsystem_ || zoom != zoom_ || calcMode != calcMode_ ||
         (subsystem->EditorFlags & kIndexViewFlags) != viewFlags_ ||
         subsystem->CurrentConfig != config_ || SchemeGeometryStamp() != stamp_;
}

bool TSchemeSpatialIndex::NeedsRebuild(TMacroBlock* subsystem, double zoom, bool calcMode) const {
  if (ViewDiffers(subsystem, zoom, calcMode) || noticesOverflowed_) return true;
  // Without notices the ends of the lists are where they were: if not, the
  // lists changed unheard of.
  return notices_.empty() &&
         (subsystem->FirstChild != firstChild_ || subsystem->LastChild != lastChild_ ||
          subsystem->FirstConn != firstConn_ || subsystem->LastConn != lastConn_);
}

bool TSchemeSpatialIndex::FollowsNotices(const TMacroBlock* subsystem, double zoom,
                                         bool calcMode) const {
  return buildCount_ > 0 && !ViewDiffers(subsystem, zoom, calcMode) && !noticesOverflowed_;
}

bool TSchemeSpatialIndex::Before(int32_t a, int32_t b) const {
  const TEntry& x = entries_[size_t(a)];
  const TEntry& y = entries_[size_t(b)];
  const bool xc = x.Connection() != nullptr, yc = y.Connection() != nullptr;
  if (xc != yc) return !xc;
  return x.Key < y.Key;
}

bool TSchemeSpatialIndex::BuiltRects(const TMacroBlock* subsystem, double zoom,
                                     std::vector<TERect>& out) const {
  out.clear();
  if (buildCount_ == 0 || subsystem != subsystem_ || zoom != zoom_ || unbounded_ > 0) return false;
  out.reserve(entries_.size() - size_t(dead_));
  if (ordered_) {
    for (const TEntry& entry : entries_)
      if (entry.Alive) out.push_back(entry.Rect);
    return true;
  }
  std::vector<int32_t> order;
  order.reserve(entries_.size() - size_t(dead_));
  for (size_t i = 0; i < entries_.size(); ++i)
    if (entries_[i].Alive) order.push_back(static_cast<int32_t>(i));
  std::sort(order.begin(), order.end(), [this](int32_t a, int32_t b) { return Before(a, b); });
  for (int32_t i : order) out.push_back(entries_[size_t(i)].Rect);
  return true;
}

void TSchemeSpatialIndex::Update(TMacroBlock* subsystem, double zoom, bool calcMode) {
  if (!subsystem) return;
  if (NeedsRebuild(subsystem, zoom, calcMode) || !TakeNotices()) Rebuild(subsystem, zoom, calcMode);
}

void TSchemeSpatialIndex::NoteEnds() {
  firstChild_ = subsystem_->FirstChild;
  lastChild_ = subsystem_->LastChild;
  firstConn_ = subsystem_->FirstConn;
  lastConn_ = subsystem_->LastConn;
}

void TSchemeSpatialIndex::Measure(TEntry& entry) const {
  // Hidden blocks are indexed too: whether they are drawn is decided when
  // drawing (hidden objects may be shown).
  if (entry.Block()) {
    entry.Rect = PaddedIndexRect(entry.Block()->GetTotalRect(0, 0, zoom_, calcMode_, true));
  } else {
    bool labelBeyond = false;
    entry.Rect =
        PaddedIndexRect(ConnectionScreenRect(entry.Connection(), zoom_, calcMode_, &labelBeyond));
    entry.FarHit = labelBeyond || ConnectionHitReachesFar(entry.Connection(), zoom_);
  }
  entry.Sized = true;
}

void TSchemeSpatialIndex::LogChange(const TERect& r) {
  if (!changesKnown_) return;
  if (changed_.size() >= kMaxChangedRects) {
    changesKnown_ = false;
    changed_.clear();
    return;
  }
  changed_.push_back(r);
}

bool TSchemeSpatialIndex::TakeChangedRects(std::vector<TERect>& out) {
  out.clear();
  const bool known = changesKnown_ && unbounded_ == 0;
  if (known) out.swap(changed_);
  changed_.clear();
  changesKnown_ = true;
  return known;
}

void TSchemeSpatialIndex::ForgetChanges() {
  changed_.clear();
  changesKnown_ = true;
}

void TSchemeSpatialIndex::NoteEndsAt(int32_t slot) {
  auto* plain = dynamic_cast<TPlainConnection*>(entries_[size_t(slot)].Connection());
  if (!plain) return;
  const TBlock* last = nullptr;
  for (const auto& p : plain->Points) {
    const TBlock* b = EndBlock(*p);
    if (b && b != last) {
      const int32_t head = endsAt_.Find(b);
      // A connection noted again (its points edited over and over) stands
      // first already.
      if (head >= 0 && endsPairs_[size_t(head)].Slot == slot) {
        last = b;
        continue;
      }
      // Grown by an eighth, not to twice the size, when full.
      if (endsPairs_.size() == endsPairs_.capacity())
        endsPairs_.reserve(endsPairs_.size() + endsPairs_.size() / 8 + 64);
      endsPairs_.push_back({slot, head});
      endsAt_.Set(b, static_cast<int32_t>(endsPairs_.size()) - 1);
    }
    last = b;
  }
}

void TSchemeSpatialIndex::BuildLookups() {
  // Every live entry's object is there: a build or a grid laid anew follows
  // the notices taken in.
  slots_.Clear();
  endsAt_.Clear();
  endsPairs_.clear();
  const size_t live = entries_.size() - size_t(dead_);
  slots_.Reserve(live + 64);
  endsAt_.Reserve(live / 2 + 64);
  // Most connections end at two blocks; the connections measured again
  // next (the ends of a block an undo brings back) take their pairs
  // without a copy of every pair.
  size_t liveConnections = 0;
  for (const TEntry& e : entries_) liveConnections += e.Alive && e.Connection() ? 1 : 0;
  const size_t pairRoom = EntryRoomFor(2 * liveConnections);
  if (pairRoom > endsPairs_.capacity()) std::vector<TEndsPair>().swap(endsPairs_);
  endsPairs_.reserve(pairRoom);
  size_t connections = 0;
  for (size_t i = 0; i < entries_.size(); ++i) {
    const TEntry& e = entries_[i];
    if (!e.Alive) continue;
    slots_.Set(e.Block() ? static_cast<const void*>(e.Block()) : e.Connection(),
               static_cast<int32_t>(i));
    if (e.Connection()) {
      NoteEndsAt(static_cast<int32_t>(i));
      ++connections;
    }
  }
  // The pairs of remeasured connections gather beside those still right:
  // the ends are looked up anew when the pairs have grown well past this.
  endsPairsLimit_ = std::max<size_t>(4096, 2 * endsPairs_.size() + connections);
}

bool TSchemeSpatialIndex::TakeNotices() {
  if (notices_.empty()) return true;
  // What became of each object, the notices in their order: an object that
  // left may be gone (it is not looked at), one placed last is in the list.
  struct TFate {
    bool IsBlock = false;
    bool Placed = false;
    bool Left = false;
    bool Changed = false;
  };
  std::unordered_map<const void*, TFate> fates;
  std::vector<const void*> order;  // first notice first
  fates.reserve(notices_.size());
  for (const TNotice& n : notices_) {
    auto [at, fresh] = fates.try_emplace(n.Object);
    TFate& f = at->second;
    if (fresh) order.push_back(n.Object);
    f.IsBlock = n.IsBlock;
    switch (n.What) {
      case TWhat::Leaving:
        f.Left = true;
        f.Placed = false;
        f.Changed = false;
        break;
      case TWhat::Placed:
        // Left before: another object may now stand at the same address.
        f.Placed = true;
        break;
      case TWhat::Changed:
        f.Changed = true;
        break;
    }
  }
  notices_.clear();

  auto removeEntry = [this](const void* object) {
    const int32_t slot = slots_.Find(object);
    if (slot < 0) return;
    TEntry& e = entries_[size_t(slot)];
    if (e.Sized) LogChange(e.Rect);
    if (e.Sized && e.Rect.IsEmpty()) --unbounded_;
    e.Alive = false;
    e.SetConnection(nullptr);
    if (e.Loose) {
      loose_.erase(std::remove(loose_.begin(), loose_.end(), slot), loose_.end());
      e.Loose = false;
    }
    ++dead_;
    slots_.Erase(object);
  };
  // Objects that left or took a place lose their old entries.
  for (const void* object : order) {
    const TFate& f = fates[object];
    if (f.Left || f.Placed) removeEntry(object);
  }

  // The placed objects get keys between those of their neighbours that
  // stayed; a run of placed neighbours shares one gap.
  std::vector<int32_t> resize;  // entries whose rectangle is worked out
  std::vector<int32_t> ends;    // connections whose ends may lie elsewhere now
  std::vector<int32_t> redrawn;  // changed objects, drawn anew where they stand
  const auto isPlaced = [&fates](const void* object) {
    const auto at = fates.find(object);
    return at != fates.end() && at->second.Placed;
  };
  const auto keyOf = [this](const void* object, int64_t& key) {
    const int32_t slot = slots_.Find(object);
    if (slot < 0) return false;
    key = entries_[size_t(slot)].Key;
    return true;
  };
  size_t placedCount = 0, keyed = 0;
  for (const void* object : order) {
    const TFate& f = fates[object];
    if (!f.Placed) continue;
    ++placedCount;
    // The run's first object: its predecessor was not placed.
    std::vector<const void*> run;
    const void* prev = nullptr;
    const void* next = nullptr;
    if (f.IsBlock) {
      auto* b = static_cast<TBlock*>(const_cast<void*>(object));
      if (b->Parent != subsystem_) return false;
      if (b->Prev && isPlaced(b->Prev)) continue;
      prev = b->Prev;
      for (TBlock* r = b; r && isPlaced(r); r = r->Next) {
        run.push_back(r);
        next = r->Next;
      }
    } else {
      auto* c = static_cast<TConnection*>(const_cast<void*>(object));
      if (c->Parent != subsystem_) return false;
      if (c->Prev && isPlaced(c->Prev)) continue;
      prev = c->Prev;
      for (TConnection* r = c; r && isPlaced(r); r = r->Next) {
        run.push_back(r);
        next = r->Next;
      }
    }
    int64_t low = 0, high = 0;
    const bool hasLow = prev != nullptr, hasHigh = next != nullptr;
    if (hasLow && !keyOf(prev, low)) return false;
    if (hasHigh && !keyOf(next, high)) return false;
    const int64_t count = static_cast<int64_t>(run.size());
    if (count >= kKeyLimit / kKeyGap) return false;
    int64_t step = kKeyGap;
    if (hasLow && hasHigh) {
      step = (high - low) / (count + 1);
      if (step < 1) return false;
    } else if (!hasLow && hasHigh) {
      low = high - kKeyGap * (count + 1);
    } else if (!hasLow) {
      low = 0;
    }
    if (low < -kKeyLimit || low > kKeyLimit - step * (count + 1)) return false;
    for (int64_t i = 0; i < count; ++i) {
      TEntry e;
      e.Key = low + step * (i + 1);
      if (f.IsBlock)
        e.SetBlock(static_cast<TBlock*>(const_cast<void*>(run[size_t(i)])));
      else
        e.SetConnection(static_cast<TConnection*>(const_cast<void*>(run[size_t(i)])));
      const int32_t slot = static_cast<int32_t>(entries_.size());
      // Grown by an eighth, not to twice the size, when full.
      if (entries_.size() == entries_.capacity())
        entries_.reserve(entries_.size() + entries_.size() / 8 + 16);
      entries_.push_back(e);
      slots_.Set(run[size_t(i)], slot);
      resize.push_back(slot);
      if (!f.IsBlock) ends.push_back(slot);
      ++keyed;
    }
    ordered_ = false;
  }
  if (keyed != placedCount) return false;  // a placed object not found in its list

  // Objects whose bounds may have changed, and the connections of the
  // blocks among them (their ends follow the blocks).
  for (const void* object : order) {
    const TFate& f = fates[object];
    if (f.Left || f.Placed || !f.Changed) continue;
    const int32_t slot = slots_.Find(object);
    if (slot < 0) return false;
    resize.push_back(slot);
    redrawn.push_back(slot);
    if (!f.IsBlock) {
      ends.push_back(slot);
      continue;
    }
    // The connections at a block keep their ends: they are measured again.
    const TBlock* b = static_cast<const TBlock*>(object);
    for (int32_t i = 0; i < b->ConnList.Count(); ++i) {
      const int32_t conn = slots_.Find(b->ConnList.At(i).Connection);
      if (conn >= 0) resize.push_back(conn);
    }
    for (int32_t k = endsAt_.Find(b); k >= 0; k = endsPairs_[size_t(k)].Next) {
      const int32_t at = endsPairs_[size_t(k)].Slot;
      const TEntry& e = entries_[size_t(at)];
      if (e.Alive && HasEndAt(e.Connection(), b)) resize.push_back(at);
    }
  }
  std::sort(resize.begin(), resize.end());
  resize.erase(std::unique(resize.begin(), resize.end()), resize.end());
  std::sort(redrawn.begin(), redrawn.end());
  for (int32_t slot : ends) NoteEndsAt(slot);
  for (int32_t slot : resize) {
    TEntry& e = entries_[size_t(slot)];
    const bool sized = e.Sized, farHit = e.FarHit;
    const TERect old = e.Rect;
    Measure(e);
    if (sized && SameRect(old, e.Rect) && farHit == e.FarHit) {
      // Its looks may have changed in place (an end bound again now shows
      // its arrow head): its rectangle is drawn anew.
      if (std::binary_search(redrawn.begin(), redrawn.end(), slot)) LogChange(e.Rect);
      continue;
    }
    if (sized) {
      LogChange(old);
      if (old.IsEmpty()) --unbounded_;
    }
    LogChange(e.Rect);
    if (e.Rect.IsEmpty()) ++unbounded_;
    e.InGrid = false;
    if (!e.Loose) {
      e.Loose = true;
      loose_.push_back(slot);
    }
  }
  NoteEnds();
  if (entries_.size() > seenMark_.capacity()) seenMark_.reserve(entries_.capacity());
  seenMark_.resize(entries_.size(), 0);
  // Many entries beside the grid, or many dead ones in it: the grid is laid
  // anew over the entries as they are.
  const size_t live = entries_.size() - size_t(dead_);
  if (loose_.size() > std::max<size_t>(256, live / 16) || size_t(dead_) > std::max<size_t>(1024, live / 4))
    BuildBuckets();
  else if (endsPairs_.size() > endsPairsLimit_)
    BuildLookups();
  return true;
}

void TSchemeSpatialIndex::Rebuild(TMacroBlock* subsystem, double zoom, bool calcMode) {
  ++buildCount_;
  stale_ = false;
  if (subsystem != subsystem_ || buildCount_ == 1) ListenToSubsystemObjects(subsystem, this);
  subsystem_ = subsystem;
  zoom_ = zoom;
  calcMode_ = calcMode;
  viewFlags_ = subsystem->EditorFlags & kIndexViewFlags;
  config_ = subsystem->CurrentConfig;
  stamp_ = SchemeGeometryStamp();
  NoteEnds();
  notices_.clear();
  noticesOverflowed_ = false;
  changed_.clear();
  changesKnown_ = true;
  entries_.clear();
  ordered_ = true;
  dead_ = 0;
  // Room for the objects as they are and a sixty-fourth more, no more than
  // that: a scheme of a million blocks keeps the index while its window is
  // open, and the objects an edit adds next (an undo of a deletion, a
  // paste) take their entries without a copy of every entry.
  size_t objects = 0;
  for (TBlock* b = subsystem->FirstChild; b; b = b->Next) ++objects;
  for (TConnection* c = subsystem->FirstConn; c; c = c->Next) ++objects;
  const size_t room = EntryRoomFor(objects);
  if (room > entries_.capacity()) std::vector<TEntry>().swap(entries_);
  entries_.reserve(room);
  const int64_t gap = std::min<int64_t>(kKeyGap, kKeyLimit / (int64_t(objects) + 1));
  int64_t key = 0;
  for (TBlock* b = subsystem->FirstChild; b; b = b->Next) {
    TEntry entry;
    entry.SetBlock(b);
    entry.Key = key += gap;
    entries_.push_back(entry);
  }
  key = 0;
  for (TConnection* c = subsystem->FirstConn; c; c = c->Next) {
    TEntry entry;
    entry.SetConnection(c);
    entry.Key = key += gap;
    entries_.push_back(entry);
  }
  for (TEntry& entry : entries_) Measure(entry);
  // The look-ups are made with the build, so that the first notices after
  // it cost only what they tell.
  BuildLookups();
  BuildBuckets();
  seenMark_.assign(entries_.size(), 0);
  // Room for the objects added after the build, so that the first of them
  // does not copy a mark for every entry.
  seenMark_.reserve(entries_.capacity());
  queryMark_ = 0;
}

void TSchemeSpatialIndex::BuildBuckets() {
  // Dead entries go; the live ones are put in list order.
  const bool compact = dead_ > 0 || !ordered_;
  if (compact) {
    std::vector<TEntry> kept;
    // With room ahead: the next object added must not copy every entry.
    const size_t live = entries_.size() - size_t(dead_);
    kept.reserve(live + live / 4 + 16);
    for (const TEntry& e : entries_)
      if (e.Alive) kept.push_back(e);
    if (!ordered_)
      std::stable_sort(kept.begin(), kept.end(), [](const TEntry& x, const TEntry& y) {
        const bool xc = x.Connection() != nullptr, yc = y.Connection() != nullptr;
        return xc != yc ? !xc : x.Key < y.Key;
      });
    entries_.swap(kept);
    dead_ = 0;
    ordered_ = true;
    seenMark_.assign(entries_.size(), 0);
    seenMark_.reserve(entries_.capacity());
    queryMark_ = 0;
  }
  // The entries moved: the look-ups are made again (and without the pairs
  // gone out of date).
  if (compact || endsPairs_.size() > endsPairsLimit_) BuildLookups();
  loose_.clear();
  farHit_.clear();
  unbounded_ = 0;
  bounds_ = TERect();
  for (TEntry& e : entries_) {
    e.InGrid = !e.Rect.IsEmpty();
    e.Loose = false;
    if (e.InGrid) {
      bounds_.Union(e.Rect);
    } else {
      ++unbounded_;
    }
  }
  cellStart_.clear();
  cellItems_.clear();
  columns_ = rows_ = 0;
  const int64_t bounded = static_cast<int64_t>(entries_.size()) - unbounded_;
  if (bounded == 0 || bounds_.IsEmpty()) {
    for (TEntry& e : entries_) e.InGrid = false;
  }
  // What the grid does not hold is scanned at each query.
  for (size_t i = 0; i < entries_.size(); ++i) {
    TEntry& e = entries_[i];
    if (e.InGrid && e.FarHit) farHit_.push_back(static_cast<int32_t>(i));
    if (e.InGrid) continue;
    e.Loose = true;
    loose_.push_back(static_cast<int32_t>(i));
  }
  if (bounded == 0 || bounds_.IsEmpty()) return;
  // About two objects per cell, never cells smaller than 32 pixels.
  const double area = (double(bounds_.Width) + 1) * (double(bounds_.Height) + 1);
  double cell = std::sqrt(area * 2.0 / double(bounded));
  cell = std::max(cell, 32.0);
  for (;;) {
    columns_ = static_cast<int32_t>((int64_t(bounds_.Width) + 1 + int64_t(cell) - 1) / int64_t(cell));
    rows_ = static_cast<int32_t>((int64_t(bounds_.Height) + 1 + int64_t(cell) - 1) / int64_t(cell));
    if (int64_t(columns_) * rows_ <= kMaxIndexCells) break;
    cell *= 2.0;
  }
  cellSize_ = static_cast<int32_t>(cell);
  const size_t cells = size_t(columns_) * size_t(rows_);
  auto cellRange = [this](const TERect& r, int32_t& c0, int32_t& c1, int32_t& r0, int32_t& r1) {
    c0 = (r.Left - bounds_.Left) / cellSize_;
    c1 = std::min(columns_ - 1, (r.Right() - bounds_.Left) / cellSize_);
    r0 = (r.Top - bounds_.Top) / cellSize_;
    r1 = std::min(rows_ - 1, (r.Bottom() - bounds_.Top) / cellSize_);
  };
  // Two passes: count per cell, then place (one flat array).
  std::vector<int32_t> counts(cells + 1, 0);
  for (const TEntry& e : entries_) {
    if (!e.InGrid) continue;
    int32_t c0, c1, r0, r1;
    cellRange(e.Rect, c0, c1, r0, r1);
    for (int32_t row = r0; row <= r1; ++row)
      for (int32_t col = c0; col <= c1; ++col) ++counts[size_t(row) * columns_ + col];
  }
  cellStart_.assign(cells + 1, 0);
  for (size_t i = 0; i < cells; ++i) cellStart_[i + 1] = cellStart_[i] + counts[i];
  cellItems_.assign(size_t(cellStart_[cells]), 0);
  std::vector<int32_t> fill(cellStart_.begin(), cellStart_.end() - 1);
  for (size_t i = 0; i < entries_.size(); ++i) {
    const TEntry& e = entries_[i];
    if (!e.InGrid) continue;
    int32_t c0, c1, r0, r1;
    cellRange(e.Rect, c0, c1, r0, r1);
    for (int32_t row = r0; row <= r1; ++row)
      for (int32_t col = c0; col <= c1; ++col)
        cellItems_[size_t(fill[size_t(row) * columns_ + col]++)] = static_cast<int32_t>(i);
  }
}

void TSchemeSpatialIndex::Query(TMacroBlock* subsystem, double zoom, bool calcMode,
                                const TERect& area, TDrawSubset& out) {
  out.Blocks.clear();
  out.Connections.clear();
  if (!subsystem) return;
  Update(subsystem, zoom, calcMode);
  Find(area);
  for (int32_t i : found_) {
    const TEntry& e = entries_[size_t(i)];
    if (e.Block()) {
      out.Blocks.push_back(e.Block());
    } else {
      out.Connections.push_back(e.Connection());
    }
  }
}

void TSchemeSpatialIndex::Find(const TERect& area) {
  found_.clear();
  if (++queryMark_ == 0) {  // the marks wrapped: start them again
    std::fill(seenMark_.begin(), seenMark_.end(), 0);
    queryMark_ = 1;
  }
  for (int32_t i : loose_) {
    const TEntry& e = entries_[size_t(i)];
    if (e.Alive && (e.Rect.IsEmpty() || e.Rect.Intersects(area))) found_.push_back(i);
  }
  if (columns_ > 0 && !area.IsEmpty() && area.Intersects(bounds_)) {
    const int32_t left = std::max(area.Left, bounds_.Left) - bounds_.Left;
    const int32_t top = std::max(area.Top, bounds_.Top) - bounds_.Top;
    const int32_t right = std::min(area.Right(), bounds_.Right()) - bounds_.Left;
    const int32_t bottom = std::min(area.Bottom(), bounds_.Bottom()) - bounds_.Top;
    const int32_t c0 = left / cellSize_, c1 = std::min(columns_ - 1, right / cellSize_);
    const int32_t r0 = top / cellSize_, r1 = std::min(rows_ - 1, bottom / cellSize_);
    for (int32_t row = r0; row <= r1; ++row) {
      for (int32_t col = c0; col <= c1; ++col) {
        const size_t cell = size_t(row) * columns_ + col;
        for (int32_t k = cellStart_[cell]; k < cellStart_[cell + 1]; ++k) {
          const int32_t i = cellItems_[size_t(k)];
          if (seenMark_[size_t(i)] == queryMark_) continue;
          seenMark_[size_t(i)] = queryMark_;
          const TEntry& e = entries_[size_t(i)];
          if (e.Alive && e.InGrid && e.Rect.Intersects(area)) found_.push_back(i);
        }
      }
    }
  }
  // Drawing order is list order, blocks first.
  if (ordered_) {
    std::sort(found_.begin(), found_.end());
  } else {
    std::sort(found_.begin(), found_.end(), [this](int32_t a, int32_t b) { return Before(a, b); });
  }
}

void TSchemeSpatialIndex::ConnectionsNear(TMacroBlock* subsystem, double zoom, bool calcMode,
                                          int32_t x, int32_t y, std::vector<TConnection*>& out,
                                          std::vector<TBlock*>* blocks) {
  out.clear();
  if (blocks) blocks->clear();
  if (!subsystem) return;
  Update(subsystem, zoom, calcMode);
  const int32_t reach = kHitReach;
  Find(TERect(x - reach, y - reach, 2 * reach + 1, 2 * reach + 1));
  std::vector<int32_t> near;
  for (int32_t i : found_) {
    const TEntry& e = entries_[size_t(i)];
    if (e.Connection()) {
      near.push_back(i);
    } else if (blocks && (e.Rect.IsEmpty() || e.Rect.ContainsXY(x, y))) {
      blocks->push_back(e.Block());
    }
  }
  // The connections that reach further: in the grid, or beside it (every
  // entry measured since the grid was laid).
  std::vector<int32_t> far;
  for (int32_t i : farHit_) {
    const TEntry& e = entries_[size_t(i)];
    if (e.Alive && e.InGrid && e.FarHit) far.push_back(i);
  }
  for (int32_t i : loose_) {
    const TEntry& e = entries_[size_t(i)];
    if (e.Alive && e.FarHit) far.push_back(i);
  }
  std::sort(far.begin(), far.end(), [this](int32_t a, int32_t b) { return Before(a, b); });
  // Both in list order: merged by the entries' keys.
  std::vector<int32_t> merged;
  std::merge(near.begin(), near.end(), far.begin(), far.end(), std::back_inserter(merged),
             [this](int32_t a, int32_t b) { return Before(a, b); });
  merged.erase(std::unique(merged.begin(), merged.end()), merged.end());
  for (int32_t i : merged) out.push_back(entries_[size_t(i)].Connection());
}

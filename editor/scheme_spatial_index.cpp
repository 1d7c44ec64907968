#include "editor/scheme_spatial_index.h"

#include <algorithm>
#include <cmath>

#include "connections/conn_drawing.h"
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

TERect PaddedIndexRect(TERect r) {
  if (r.IsEmpty()) return r;
  const int32_t pad = TSchemeSpatialIndex::kObjectPad;
  return TERect(r.Left - pad, r.Top - pad, r.Width + 2 * pad, r.Height + 2 * pad);
}

TERect ConnectionScreenRect(TConnection* c, double zoom, bool calcMode) {
  if (auto* plain = dynamic_cast<TPlainConnection*>(c))
    return GetConnBoundsWithLabels(*plain, 0, 0, zoom, calcMode);
  const TERect r = c->GetBounds();
  if (r.IsEmpty()) return r;
  const auto scaled = [zoom](int32_t v) { return static_cast<int32_t>(std::floor(v * zoom)); };
  const int32_t left = scaled(r.Left), top = scaled(r.Top);
  return TERect(left, top, static_cast<int32_t>(std::ceil(r.Right() * zoom)) - left,
                static_cast<int32_t>(std::ceil(r.Bottom() * zoom)) - top);
}

}  // namespace

void TSchemeSpatialIndex::Clear() {
  entries_.clear();
  unbounded_.clear();
  cellStart_.clear();
  cellItems_.clear();
  seenMark_.clear();
  subsystem_ = nullptr;
  stale_ = true;
}

bool TSchemeSpatialIndex::NeedsRebuild(TMacroBlock* subsystem, double zoom, bool calcMode) const {
  return stale_ || subsystem != subsystem_ || zoom != zoom_ || calcMode != calcMode_ ||
         (subsystem->EditorFlags & kIndexViewFlags) != viewFlags_ ||
         subsystem->CurrentConfig != config_ || SchemeGeometryStamp() != stamp_ ||
         subsystem->FirstChild != firstChild_ || subsystem->LastChild != lastChild_ ||
         subsystem->FirstConn != firstConn_ || subsystem->LastConn != lastConn_;
}

bool TSchemeSpatialIndex::BuiltRects(const TMacroBlock* subsystem, double zoom,
                                     std::vector<TERect>& out) const {
  out.clear();
  if (buildCount_ == 0 || subsystem != subsystem_ || zoom != zoom_ || !unbounded_.empty())
    return false;
  out.reserve(entries_.size());
  for (const TEntry& entry : entries_) out.push_back(entry.Rect);
  return true;
}

void TSchemeSpatialIndex::Update(TMacroBlock* subsystem, double zoom, bool calcMode) {
  if (NeedsRebuild(subsystem, zoom, calcMode)) Rebuild(subsystem, zoom, calcMode);
}

void TSchemeSpatialIndex::AddEntry(TEntry entry) {
  if (entry.Rect.IsEmpty()) {
    unbounded_.push_back(static_cast<int32_t>(entries_.size()));
  } else {
    bounds_.Union(entry.Rect);
  }
  entries_.push_back(entry);
}

void TSchemeSpatialIndex::Rebuild(TMacroBlock* subsystem, double zoom, bool calcMode) {
  ++buildCount_;
  stale_ = false;
  subsystem_ = subsystem;
  zoom_ = zoom;
  calcMode_ = calcMode;
  viewFlags_ = subsystem->EditorFlags & kIndexViewFlags;
  config_ = subsystem->CurrentConfig;
  stamp_ = SchemeGeometryStamp();
  firstChild_ = subsystem->FirstChild;
  lastChild_ = subsystem->LastChild;
  firstConn_ = subsystem->FirstConn;
  lastConn_ = subsystem->LastConn;
  entries_.clear();
  unbounded_.clear();
  bounds_ = TERect();
  int32_t sequence = 0;
  for (TBlock* b = subsystem->FirstChild; b; b = b->Next) {
    TEntry entry;
    entry.Block = b;
    entry.Sequence = sequence++;
    // Hidden blocks are indexed too: whether they are drawn is decided when
    // drawing (hidden objects may be shown).
    entry.Rect = PaddedIndexRect(b->GetTotalRect(0, 0, zoom, calcMode, true));
    AddEntry(entry);
  }
  sequence = 0;
  for (TConnection* c = subsystem->FirstConn; c; c = c->Next) {
    TEntry entry;
    entry.Connection = c;
    entry.Sequence = sequence++;
    entry.Rect = PaddedIndexRect(ConnectionScreenRect(c, zoom, calcMode));
    AddEntry(entry);
  }
  BuildBuckets();
  seenMark_.assign(entries_.size(), 0);
  queryMark_ = 0;
}

void TSchemeSpatialIndex::BuildBuckets() {
  cellStart_.clear();
  cellItems_.clear();
  columns_ = rows_ = 0;
  const int64_t bounded = static_cast<int64_t>(entries_.size() - unbounded_.size());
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
    if (e.Rect.IsEmpty()) continue;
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
    if (e.Rect.IsEmpty()) continue;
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
  if (NeedsRebuild(subsystem, zoom, calcMode)) Rebuild(subsystem, zoom, calcMode);
  found_.clear();
  if (++queryMark_ == 0) {  // the marks wrapped: start them again
    std::fill(seenMark_.begin(), seenMark_.end(), 0);
    queryMark_ = 1;
  }
  for (int32_t i : unbounded_) found_.push_back(i);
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
          if (entries_[size_t(i)].Rect.Intersects(area)) found_.push_back(i);
        }
      }
    }
  }
  // Entries were added blocks first, each kind in list order: index order is
  // drawing order.
  std::sort(found_.begin(), found_.end());
  for (int32_t i : found_) {
    const TEntry& e = entries_[size_t(i)];
    if (e.Block) {
      out.Blocks.push_back(e.Block);
    } else {
      out.Connections.push_back(e.Connection);
    }
  }
}

#pragma once
// Re-binding the ends of pasted connections. A copy writes every end whose
// block or bus stays behind as a free point followed by the end as it was;
// a paste reads the free point into the connection and keeps the end aside
// in a TConnPointPasteAuxList. Pasted back into the subsystem it was copied
// from, each kept end goes onto a new element of the same indexed variable
// or channel (TPlainConnection::RebindPastedPoint), so the copy arrives
// attached instead of dangling. Elsewhere the ends stay free. The paste
// that does it: scheme_files/pasted_ends_rebinding.h.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "connections/plain_connection.h"

// One kept end: the pasted connection, the index of the free point standing
// in for the end, and the end itself (owned until it is put back).
using TConnPointPasteAuxDescr = TConnPastedEnd;

class TConnPointPasteAuxList {
 public:
  TConnPointPasteAuxList() = default;
  ~TConnPointPasteAuxList() { Clear(); }
  TConnPointPasteAuxList(const TConnPointPasteAuxList&) = delete;
  TConnPointPasteAuxList& operator=(const TConnPointPasteAuxList&) = delete;

  void Add(TPlainConnection* connection, int32_t index, std::unique_ptr<TConnPoint> point);
  // Deletes every descriptor and every point still held.
  void Clear() { items_.clear(); }
  int32_t Count() const { return static_cast<int32_t>(items_.size()); }
  TConnPointPasteAuxDescr& At(int32_t index) { return items_[static_cast<size_t>(index)]; }
  // What the binary readers fill (the record list of TConnection::LoadBin).
  std::vector<TConnPastedEnd>* Records() { return &items_; }

 private:
  std::vector<TConnPastedEnd> items_;
};

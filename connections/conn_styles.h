#pragma once
// TConnectionStyles: the alternative appearances models may give a
// connection, with the connection's own appearance kept in `Base` while an
// alternative is in use.

#include <cstdint>
#include <memory>
#include <vector>

#include "connections/conn_style.h"

class TConnectionStyles {
 public:
  // Deletes every entry and the array.
  void Clear();
  // Appends (taking ownership); the new index.
  int32_t Add(std::unique_ptr<TConnectionStyle> style);
  // Index below 0 appends; below the count replaces; beyond the count fills
  // the gap with copies of `style` (its six compared values) and stores it
  // at `index`. The index stored at.
  int32_t Set(std::unique_ptr<TConnectionStyle> style, int32_t index);
  // Nothing out of range; the only entry clears the list.
  void Delete(int32_t index);
  // n <= 0 clears; otherwise entries from n on are deleted and room is kept
  // for n.
  void SetCapacity(int32_t n);
  int32_t Count() const { return static_cast<int32_t>(Entries.size()); }

  std::vector<std::unique_ptr<TConnectionStyle>> Entries;
  TConnectionStyle Base;
};

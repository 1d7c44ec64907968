#pragma once
// TPictureList: the pictures a text scheme shares among its blocks, keyed by
// their index. A block's picture that reads "picture id N end" becomes a
// copy of entry N.

#include <cstdint>
#include <memory>
#include <vector>

#include "pictures/graph_container.h"

class TPictureList {
 public:
  std::vector<std::unique_ptr<TGraphContainer>> Entries;

  // The entry with the key, or null.
  TGraphContainer* Find(int32_t key) const {
    return key >= 0 && size_t(key) < Entries.size() ? Entries[size_t(key)].get() : nullptr;
  }
};

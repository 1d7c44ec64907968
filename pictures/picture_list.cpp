/*
 * Holds pictures in order of arrival, and Add's returned index serves as a picture's number. Add
 * compares a new picture with each entry in turn, so sharing costs time in proportion to the list,
 * and the first equal entry wins.
 */
#include "pictures/picture_list.h"

#include <exception>
#include <memory>

#include "foundation/message_services.h"
#include "foundation/text_file_stack.h"
#include "foundation/text_keywords.h"
#include "foundation/text_line_writers.h"
#include "pictures/graph_container.h"
#include "pictures/graph_item_words.h"

TPictureList::~TPictureList() { Clear(); }

void TPictureList::Clear() {
  for (TEntry& entry : entries_)
    if (entry.Owned) delete entry.Picture;
  entries_.clear();
}

int32_t TPictureList::Add(TGraphContainer* picture, bool callerKeeps, bool refuseSharing,
                          int32_t key) {
  if (!refuseSharing) {
    for (size_t i = 0; i < entries_.size(); ++i) {
      if (!entries_[i].Picture->SameAs(picture)) continue;
      // The caller gave the picture up and the equal entry stands in for it, so its pointer is
      // dead after this call.
      if (!callerKeeps) delete picture;
      return int32_t(i);
    }
  }
  entries_.push_back(TEntry{picture, !callerKeeps, key});
  return int32_t(entries_.size() - 1);
}

TGraphContainer* TPictureList::FindByKey(int32_t key) const {
  for (const TEntry& entry : entries_)
    if (entry.Key == key) return entry.Picture;
  return nullptr;
}


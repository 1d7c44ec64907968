/*
 * Reorders selected items by unlinking them all and linking them in again around a fixed neighbour
 * or at one end of the list.
 */
#include "pictures/picture_item_order.h"

#include <vector>

#include "pictures/graph_container.h"

namespace {

// Collects first and unlinks afterwards, so the walk along Next is not disturbed by the removals.
std::vector<TGraphItem*> UnlinkSelectedItems(TGraphContainer* picture) {
  std::vector<TGraphItem*> items;
  if (!picture) return items;
  for (TGraphItem* item = picture->First; item; item = item->Next)
    if (item->Selected) items.push_back(item);
  for (TGraphItem* item : items) item->Unlink();
  return items;
}

}  // namespace

bool BringSelectedToFront(TGraphContainer* picture) {
  const std::vector<TGraphItem*> items = UnlinkSelectedItems(picture);
  for (TGraphItem* item : items) item->AppendTo(picture);
  return !items.empty();
}

bool SendSelectedToBack(TGraphContainer* picture) {
  const std::vector<TGraphItem*> items = UnlinkSelectedItems(picture);
  // Prepending in reverse keeps the order: for B, D first D goes in front, then B before it.
  for (auto it = items.rbegin(); it != items.rend(); ++it) (*it)->PrependTo(picture);
  return !items.empty();
}

bool StepSelectedBack(TGraphContainer* picture) {
  if (!picture) return false;
  TGraphItem* first = picture->NextSelected(nullptr);
  if (!first) return false;
  TGraphItem* before = first->Prev;
  // The item before the first selected one is never selected itself.
  if (!before) return SendSelectedToBack(picture);
  const std::vector<TGraphItem*> items = UnlinkSelectedItems(picture);
  // With B and D selected in A B C D, before is A and the result is B D A C.
  for (TGraphItem* item : items) item->InsertBefore(before);
  return true;
}

bool StepSelectedForward(TGraphContainer* picture) {
  if (!picture) return false;
  TGraphItem* last = nullptr;
  for (TGraphItem* item = picture->First; item; item = item->Next)
    if (item->Selected) last = item;
  if (!last) return false;
  TGraphItem* after = last->Next;
  if (!after) return BringSelectedToFront(picture);
  const std::vector<TGraphItem*> items = UnlinkSelectedItems(picture);
  // Each item lands directly after the same neighbour, so the last one must go in first.
  for (auto it = items.rbegin(); it != items.rend(); ++it) (*it)->InsertAfter(after);
  return true;
}

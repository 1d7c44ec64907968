// TMacroBlock: content-change subscriptions and their notices.

#include <algorithm>

#include "scheme/child_walk.h"
#include "scheme/content_change_item.h"
#include "scheme/macro_block.h"

namespace {

TSendContentChangeBlockItem* LiveSubscriptionAt(std::vector<TBlockItem*>* items, size_t index,
                                                TBlock* subscriber) {
  TBlockItem* item = (*items)[index];
  if (item->Kind() != 4) return nullptr;
  auto* sub = static_cast<TSendContentChangeBlockItem*>(item);
  if (sub->Deleted || (subscriber && sub->Subscriber != subscriber)) return nullptr;
  return sub;
}

}  // namespace

TBlockItem* TMacroBlock::FindContentChangeItem(TBlock* subscriber, int32_t* index) {
  if (index) *index = -1;
  if (!Items || !subscriber) return nullptr;
  for (size_t i = 0; i < Items->size(); ++i) {
    if (TSendContentChangeBlockItem* sub = LiveSubscriptionAt(Items, i, subscriber)) {
      if (index) *index = static_cast<int32_t>(i);
      return sub;
    }
  }
  return nullptr;
}

void TMacroBlock::SubscribeContentChange(TBlock* subscriber, bool deep) {
  if (!subscriber) return;
  auto* item = static_cast<TSendContentChangeBlockItem*>(FindContentChangeItem(subscriber, nullptr));
  if (!item) {
    item = new TSendContentChangeBlockItem;
    AddItem(item);
  }
  item->Subscriber = subscriber;
  item->Deep = deep ? 1 : 0;
  item->InUse = 1;
}

void TMacroBlock::UnsubscribeContentChange(TBlock* subscriber) {
  int32_t index = -1;
  while (auto* item =
             static_cast<TSendContentChangeBlockItem*>(FindContentChangeItem(subscriber, &index))) {
    // While a notice runs the list must keep its items: they are marked and
    // freed after the notice.
    if (item->Busy || ContentNoticeDepth > 0) {
      item->Deleted = 1;
    } else {
      Items->erase(Items->begin() + index);
      delete item;
    }
  }
  if (Items && Items->empty() && ContentNoticeDepth == 0) {
    delete Items;
    Items = nullptr;
  }
}

void TMacroBlock::DropContentChangeSubscriber(TBlock* subscriber) {
  for (TMacroBlock* s = this; s; s = s->Parent)
    if (s->Items) s->UnsubscribeContentChange(subscriber);
}

void TMacroBlock::SendContentChange(TMacroBlock* changed, int32_t code) {
  if (!Items) return;
  std::vector<TSendContentChangeBlockItem*> told;
  for (size_t i = 0; i < Items->size(); ++i)
    if (TSendContentChangeBlockItem* sub = LiveSubscriptionAt(Items, i, nullptr))
      if (sub->Subscriber) told.push_back(sub);
  if (told.empty()) return;
  // Registered only to learn whether the subsystem itself goes meanwhile.
  TChildWalk presence(this);
  ++ContentNoticeDepth;
  for (TSendContentChangeBlockItem* item : told) {
    // An earlier subscriber's call may have unsubscribed or deleted this one.
    if (item->Deleted || !item->Subscriber) continue;
    item->Busy = 1;
    item->Subscriber->CallContentChange(changed, code);
    if (presence.SubsystemGone()) return;  // its items went with it
    item->Busy = 0;
  }
  if (--ContentNoticeDepth > 0 || !Items) return;
  auto gone = std::remove_if(Items->begin(), Items->end(), [](TBlockItem* item) {
    if (item->Kind() != 4 || !static_cast<TSendContentChangeBlockItem*>(item)->Deleted)
      return false;
    delete item;
    return true;
  });
  Items->erase(gone, Items->end());
  if (Items->empty()) {
    delete Items;
    Items = nullptr;
  }
}

void TMacroBlock::SendContentChangeUpwards(int32_t code) {
  // A subscriber's call may delete a subsystem above: the chain is taken
  // before the first call.
  std::vector<TMacroBlock*> levels;
  for (TMacroBlock* level = this; level; level = level->Parent) levels.push_back(level);
  TChildWalk presence(this);
  for (TMacroBlock* level : levels) {
    level->SendContentChange(this, code);
    if (presence.SubsystemGone()) return;
  }
}

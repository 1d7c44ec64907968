// TBlock: window refreshes of the model, held and released, its refresh
// timers and its items.

#include <algorithm>
#include <chrono>

#include "scheme/block.h"
#include "scheme/block_refresh.h"
#include "scheme/macro_block.h"
#include "scheme/model_call_gate.h"

void TBlock::DelayedWinRefresh(bool enable, bool) {
  TModelCallGate* gate = ModelCallGate();
  if (!gate || !gate->CalcMode()) {
    BlockData.Flags &= ~kBlockRefreshHeld;
    return;
  }
  if (enable) {
    BlockData.Flags &= ~kBlockRefreshHeld;
  } else {
    BlockData.Flags |= kBlockRefreshHeld;
  }
  if (enable && (BlockData.Flags & kBlockRefreshPending)) {
    if (gate->OnMainThread()) {
      RunPendingWinRefresh(true);
    } else {
      gate->QueueWinRefreshDelayed(this);
    }
  }
}

void TMacroBlock::DelayedWinRefresh(bool enable, bool toChildren) {
  TBlock::DelayedWinRefresh(enable, toChildren);
  if (!toChildren) return;
  for (TBlock* b = FirstChild; b; b = b->Next) b->DelayedWinRefresh(enable, true);
}

void TBlock::RunPendingWinRefresh(bool explicitCall) {
  const std::vector<TWinRefreshTimer*>* list = SideView().RefreshTimers;
  if (!list || list->empty()) return;
  BlockData.Flags &= ~kBlockRefreshPending;
  // A refresh may remove timers: walk a copy.
  const std::vector<TWinRefreshTimer*> timers = *list;
  for (TWinRefreshTimer* t : timers) CallWinRefresh(explicitCall, t, false);
}

void TBlock::CallWinRefresh(bool explicitCall, TWinRefreshTimer* timer, bool second) {
  const auto start = std::chrono::steady_clock::now();
  if (!CanCallModel()) return;
  if (BlockData.Flags & kBlockRefreshHeld) {
    BlockData.Flags |= kBlockRefreshPending;
    if (timer) timer->Pending = 1;
    return;
  }
  FillBlockData();
  BlockData.Flags &= ~kBlockRefreshPending;
  if (timer) timer->Pending = 0;
  ZPX_WINREFRESHDATA record{};
  record.Timer = timer;
  record.Flags = (explicitCall ? 0x1u : 0u) | (second ? 0x2u : 0u);
  record.Delay = -1.0;
  CallModelInMode(ZPX_BFM_WINREFRESH, &record, bhlOthers, nullptr, nullptr);
  double t = record.Delay;
  if (!(t >= 0.0)) {
    t = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
            .count();
  }
  if (TModelCallGate* gate = ModelCallGate()) gate->AddRefreshTime(t);
  if (timer) {
    timer->AverageTime = timer->AverageTime < 0.0 ? t : (timer->AverageTime * 99.0 + t) * 0.01;
  }
}

void TBlock::AddTimer(TWinRefreshTimer* timer) {
  if (!timer) return;
  std::vector<TWinRefreshTimer*>*& list = Side().RefreshTimers;
  if (!list) list = new std::vector<TWinRefreshTimer*>();
  if (std::find(list->begin(), list->end(), timer) == list->end()) list->push_back(timer);
}

void TBlock::RemoveTimer(TWinRefreshTimer* timer) {
  if (!side_ || !side_->RefreshTimers) return;
  std::vector<TWinRefreshTimer*>*& list = side_->RefreshTimers;
  list->erase(std::remove(list->begin(), list->end(), timer), list->end());
  if (list->empty()) {
    delete list;
    list = nullptr;
  }
}

void TBlock::AddItem(TBlockItem* item) {
  if (!item) return;
  if (!Items) Items = new std::vector<TBlockItem*>();
  if (std::find(Items->begin(), Items->end(), item) == Items->end()) Items->push_back(item);
}

TBlockItem* TBlock::FindItem(TBlockItem* item, int32_t& index) {
  index = -1;
  if (!Items) return nullptr;
  auto it = std::find(Items->begin(), Items->end(), item);
  if (it == Items->end()) return nullptr;
  index = static_cast<int32_t>(it - Items->begin());
  return item;
}

void TBlock::RemoveItemAt(int32_t index) {
  if (!Items || index < 0 || index >= static_cast<int32_t>(Items->size())) return;
  TBlockItem* item = (*Items)[static_cast<size_t>(index)];
  Items->erase(Items->begin() + index);
  delete item;
  if (Items->empty()) {
    delete Items;
    Items = nullptr;
  }
}

void TBlock::RemoveMenuItem(TBlockItem* item) {
  int32_t index = -1;
  if (FindItem(item, index)) RemoveItemAt(index);
}

TBlockItem* TBlock::FindFuncProviderItem(int32_t id) {
  if (!Items) return nullptr;
  for (TBlockItem* item : *Items)
    if (item->Kind() == 2 && item->FunctionId() == id) return item;
  return nullptr;
}

TBlockItem* TBlock::FindRemoteOpSet(const std::string& name, int32_t& index) {
  index = -1;
  if (!Items) return nullptr;
  for (size_t i = 0; i < Items->size(); ++i) {
    TBlockItem* item = (*Items)[i];
    if (item->Kind() == 3 && item->Name() == name) {
      index = static_cast<int32_t>(i);
      return item;
    }
  }
  return nullptr;
}

void TBlock::ClearItems(bool all) {
  if (!Items) return;
  if (!all) {
    // A detaching item may change lists (a provision hands its function on):
    // only items still in this block's list hear it.
    const std::vector<TBlockItem*> detaching = *Items;
    for (TBlockItem* item : detaching) {
      int32_t index = -1;
      if (FindItem(item, index)) item->Detach(this);
    }
    if (!Items) return;
  }
  std::vector<TBlockItem*> kept;
  for (TBlockItem* item : *Items) {
    if (!all && item->Keep) {
      kept.push_back(item);
    } else {
      delete item;
    }
  }
  if (kept.empty()) {
    delete Items;
    Items = nullptr;
  } else {
    *Items = std::move(kept);
  }
}

#include "helper_objects/global_list_helper.h"

#include "scheme/global_block_lists.h"

TGlobalListHelper::TGlobalListHelper(const std::string& name)
    : list_(GlobalBlockLists().Acquire(name)) {}

TGlobalListHelper::~TGlobalListHelper() {
  if (TGlobalBlockList* list = List()) GlobalBlockLists().Release(list);
}

TGlobalBlockList* TGlobalListHelper::List() const {
  return list_ && GlobalBlockLists().Contains(list_) ? list_ : nullptr;
}

int32_t TGlobalListHelper::GetInt(int32_t id, int32_t) {
  TGlobalBlockList* list = List();
  return id == 0 && list ? list->EntryCount() : 0;
}

int32_t TGlobalListHelper::AddBlock(TBlock* block) {
  TGlobalBlockList* list = List();
  return list ? list->AddBlock(block) : -1;
}

void TGlobalListHelper::RemoveBlock(TBlock* block) {
  if (TGlobalBlockList* list = List()) list->RemoveBlock(block);
}

TBlock* TGlobalListHelper::GetBlock(int32_t index, int32_t& error) const {
  TGlobalBlockList* list = List();
  if (!list) {
    error = 1;
    return nullptr;
  }
  return list->GetBlock(index, error);
}

int32_t TGlobalListHelper::BroadcastFunctionCall(ZPX_FUNCTIONCALLDATA& record, uint32_t flags) {
  TGlobalBlockList* list = List();
  return list ? list->BroadcastFunctionCall(record, flags) : 0;
}

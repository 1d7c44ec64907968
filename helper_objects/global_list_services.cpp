// The service functions of global block lists. List handles are taken only
// when the live-object registry knows them as global lists, block pointers
// only when they are live blocks.

#include <string>

#include "helper_objects/global_list_helper.h"
#include "helper_objects/helper_objects_set.h"
#include "model_api/zpx_service_records.h"
#include "service_api/service_handles.h"
#include "service_api/zpx_model_api.h"

namespace {

TGlobalListHelper* LiveGlobalList(void* handle) {
  return HelperObjectAs<TGlobalListHelper>(handle, hocGlobalList);
}

}  // namespace

extern "C" {

void* zpxGBLCreateA(const char* name) {
  if (!name || !*name) return nullptr;
  try {
    return LinkNewHelperObject(new TGlobalListHelper(name));
  } catch (...) {
    return nullptr;
  }
}

void* zpxGBLCreateW(const ZPX_WCHAR* name) {
  try {
    const std::string utf8 = WStrToUtf8(name);
    return zpxGBLCreateA(utf8.c_str());
  } catch (...) {
    return nullptr;
  }
}

void zpxGBLBlockOp(void* list, void* block, int32_t operation) {
  try {
    TGlobalListHelper* l = LiveGlobalList(list);
    TBlock* b = l ? ServiceBlock(block) : nullptr;
    if (!b) return;
    if (operation & 1)
      l->RemoveBlock(b);
    else
      l->AddBlock(b);
  } catch (...) {
  }
}

void* zpxGBLGetBlock(void* list, int32_t index, int32_t* error) {
  int32_t failed = 1;
  TBlock* block = nullptr;
  try {
    if (TGlobalListHelper* l = LiveGlobalList(list)) block = l->GetBlock(index, failed);
  } catch (...) {
    block = nullptr;
    failed = 1;
  }
  if (error) *error = failed;
  return block;
}

int32_t zpxGBLBroadcastFunctionCalls(void* list, int32_t function, void* data, int32_t flags) {
  try {
    TGlobalListHelper* l = LiveGlobalList(list);
    if (!l) return 0;
    ZPX_FUNCTIONCALLDATA record{};
    record.Function = function;
    record.Data = data;
    record.Caller = ServiceBlockOrCaller(nullptr);
    record.Broadcast = 1;
    return l->BroadcastFunctionCall(record, static_cast<uint32_t>(flags));
  } catch (...) {
    return 0;
  }
}

}  // extern "C"

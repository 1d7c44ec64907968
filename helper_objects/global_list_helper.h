#pragma once
// TGlobalListHelper: a model's handle on a named global block list. Every
// object opened under one name shares one list, which goes when the last
// object on it is deleted; blocks of several models meet there and call
// each other's registered functions.

#include <cstdint>
#include <string>

#include "helper_objects/helper_object.h"

class TGlobalBlockList;
struct ZPX_FUNCTIONCALLDATA;

class TGlobalListHelper : public THelperObject {
 public:
  // Opens (or makes) the program's list of that name.
  explicit TGlobalListHelper(const std::string& name);
  // Drops this object's reference on the list.
  ~TGlobalListHelper() override;

  int32_t TypeCode() const override { return hocGlobalList; }
  // Id 0: the number of entries, null ones included.
  int32_t GetInt(int32_t id, int32_t index) override;

  // The shared list, or null once the program dropped every list (the
  // scheme was closed).
  TGlobalBlockList* List() const;
  int32_t AddBlock(TBlock* block);
  void RemoveBlock(TBlock* block);
  TBlock* GetBlock(int32_t index, int32_t& error) const;
  int32_t BroadcastFunctionCall(ZPX_FUNCTIONCALLDATA& record, uint32_t flags);

 private:
  TGlobalBlockList* list_ = nullptr;
};

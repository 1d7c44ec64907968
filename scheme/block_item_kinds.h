#pragma once
// The kinds of block items a model registers that the block itself works
// with: menu items, remote operation sets, shared memory areas and the
// uses of an area. An area is owned by one block (the asking block, its
// subsystem or the root) and used by any number of links, each in the
// item list of the block that uses it.

#include <cstdint>
#include <string>
#include <vector>

#include "foundation/dual_string.h"
#include "model_api/zpx_service_records.h"
#include "scheme/block_refresh.h"
#include "scheme/sys_menu_block_item.h"

class TBlock;
class TStructVar;
class TSharedMemLinkBlockItem;


class TRemoteOpSetBlockItem : public TBlockItem {
 public:
  explicit TRemoteOpSetBlockItem(const std::string& name) : SetName(name) {}
  int32_t Kind() const override { return 3; }
  std::string Name() const override { return SetName; }
  std::string SetName;
};

class TSharedMemBlockItem : public TBlockItem {
 public:
  TSharedMemBlockItem() { Keep = true; }
  // Users still registered lose the area: their records show no data.
  ~TSharedMemBlockItem() override;
  int32_t Kind() const override { return 5; }
  std::string Name() const override { return AreaName.RawUtf8(); }
  // Appends the link and fills its record from the area.
  void RegisterUser(TSharedMemLinkBlockItem* link);
  void UnregisterUser(TSharedMemLinkBlockItem* link);

  bool Structured = false;
  TDualString AreaName;
  TDualString TypeText;
  TStructVar* Variable = nullptr;  // owned; structure areas only
  uint8_t* VariableValues = nullptr;
  uint8_t* Buffer = nullptr;  // owned; plain areas only
  int32_t Size = 0;
  TBlock* Owner = nullptr;
  bool RemovalPending = false;
  std::vector<TSharedMemLinkBlockItem*> Users;  // not owned, registration order
};

class TSharedMemLinkBlockItem : public TBlockItem {
 public:
  // Takes itself out of its area's users.
  ~TSharedMemLinkBlockItem() override;
  int32_t Kind() const override { return 6; }

  ZPX_SHAREDMEMPARAMS Record{};  // what the model holds as its handle
  TBlock* User = nullptr;
  TSharedMemBlockItem* Area = nullptr;
};

// The use of an area for a model's block: owner 1 the block's subsystem,
// 2 the root subsystem, anything else the block itself. The new link's
// record, or null (size 0, empty type, no such owner, no area).
ZPX_SHAREDMEMPARAMS* CreateSharedMemPlainLink(TBlock* block, int32_t where,
                                              const std::string& name, int32_t size);
ZPX_SHAREDMEMPARAMS* CreateSharedMemVarLink(TBlock* block, int32_t where,
                                            const std::string& name, const std::string& typeText);

// TBlock: the model's menu items, remote operation sets and shared memory
// areas among the block's items.

#include <algorithm>
#include <cstdlib>
#include <new>

#include "scheme/block.h"
#include "scheme/block_item_kinds.h"
#include "scheme/macro_block.h"
#include "scheme/model_call_gate.h"
#include "variables/struct_var.h"
#include "variables/var_factory.h"

namespace {

void ClearSharedMemRecordData(ZPX_SHAREDMEMPARAMS& record) {
  record.Data = nullptr;
  record.Var = nullptr;
  record.Size = 0;
}

TBlock* SharedAreaOwnerFor(TBlock* block, int32_t where) {
  if (!block) return nullptr;
  if (where == 1) return block->Parent;
  if (where == 2) {
    TBlock* root = block;
    while (root->Parent) root = root->Parent;
    // A block outside any scheme has no root subsystem.
    return root == block && block->GetKind() != bkSubsystem ? nullptr : root;
  }
  return block;
}

ZPX_SHAREDMEMPARAMS* LinkToArea(TBlock* block, TSharedMemBlockItem* area) {
  auto* link = new TSharedMemLinkBlockItem;
  link->User = block;
  link->Area = area;
  block->AddItem(link);
  area->RegisterUser(link);
  area->RemovalPending = false;
  return &link->Record;
}

}  // namespace

TSharedMemBlockItem::~TSharedMemBlockItem() {
  for (TSharedMemLinkBlockItem* link : Users) {
    link->Area = nullptr;
    ClearSharedMemRecordData(link->Record);
  }
  Users.clear();
  if (Variable) {
    Variable->ReleaseValue(&VariableValues);
    delete Variable;
  }
  std::free(Buffer);
}

void TSharedMemBlockItem::RegisterUser(TSharedMemLinkBlockItem* link) {
  Users.push_back(link);
  ZPX_SHAREDMEMPARAMS& r = link->Record;
  r.ZpxVar = Structured ? 1 : 0;
  r.NameA = AreaName.Utf8Chars();
  r.NameW = AreaName.WideChars();
  r.VarTypeA = TypeText.Utf8Chars();
  r.VarTypeW = TypeText.WideChars();
  r.Block = link->User;  // the model's own record names its block
  if (Structured) {
    r.Data = VariableValues;
    r.Var = Variable;
    r.Size = 0;
  } else {
    r.Data = Buffer;
    r.Var = nullptr;
    r.Size = Size;
  }
}

void TSharedMemBlockItem::UnregisterUser(TSharedMemLinkBlockItem* link) {
  Users.erase(std::remove(Users.begin(), Users.end(), link), Users.end());
}

TSharedMemLinkBlockItem::~TSharedMemLinkBlockItem() {
  if (Area) Area->UnregisterUser(this);
}

// ------------------------------------------------------------- menu items

TBlockItem* TBlock::NextMenuItem(int32_t& index) {
  if (Items) {
    const int32_t n = static_cast<int32_t>(Items->size());
    for (int32_t i = index < 0 ? 0 : index + 1; i < n; ++i) {
      if ((*Items)[static_cast<size_t>(i)]->Kind() == 1) {
        index = i;
        return (*Items)[static_cast<size_t>(i)];
      }
    }
  }
  index = -1;
  return nullptr;
}

// --------------------------------------------------- remote operation sets

void TBlock::AddRemoteOpSet(const std::string& name) {
  int32_t index = -1;
  if (FindRemoteOpSet(name, index)) return;
  AddItem(new TRemoteOpSetBlockItem(name));
}

void TBlock::RemoveRemoteOpSet(const std::string& name) {
  int32_t index = -1;
  if (FindRemoteOpSet(name, index)) RemoveItemAt(index);
}

int32_t TBlock::RemoteOpSet(const std::string& name, std::string& names, bool includeSelf,
                            bool recursive) {
  auto appendName = [&names](TBlock* block) {
    if (!names.empty()) names += '\n';
    names += block->GetFullName();
  };
  int32_t count = 0;
  int32_t index = -1;
  if (includeSelf && FindRemoteOpSet(name, index)) {
    appendName(this);
    ++count;
  }
  if (GetKind() != bkSubsystem) return count;
  auto* subsystem = static_cast<TMacroBlock*>(this);
  for (TBlock* child = subsystem->FirstChild; child; child = child->Next) {
    if (child->FindRemoteOpSet(name, index)) {
      appendName(child);
      ++count;
    }
  }
  if (recursive) {
    for (TBlock* child = subsystem->FirstChild; child; child = child->Next)
      if (child->GetKind() == bkSubsystem) count += child->RemoteOpSet(name, names, false, true);
  }
  return count;
}

// ------------------------------------------------------------ shared areas

TSharedMemBlockItem* TBlock::GetSharedMemPlain(const std::string& name, int32_t size) {
  if (size <= 0) return nullptr;
  if (Items) {
    for (TBlockItem* item : *Items) {
      if (item->Kind() != 5) continue;
      auto* area = static_cast<TSharedMemBlockItem*>(item);
      if (!area->Structured && area->Size == size && area->AreaName.RawUtf8() == name) return area;
    }
  }
  void* memory = std::malloc(static_cast<size_t>(size));
  if (!memory) return nullptr;
  auto* area = new TSharedMemBlockItem;
  area->AreaName.SetUtf8(name);
  area->TypeText.SetUtf8(std::string());
  area->Buffer = static_cast<uint8_t*>(memory);
  area->Size = size;
  area->Owner = this;
  AddItem(area);
  return area;
}

TSharedMemBlockItem* TBlock::GetSharedMemVar(const std::string& name,
                                             const std::string& typeText) {
  if (typeText.empty()) return nullptr;
  if (Items) {
    for (TBlockItem* item : *Items) {
      if (item->Kind() != 5) continue;
      auto* area = static_cast<TSharedMemBlockItem*>(item);
      if (area->Structured && area->TypeText.RawUtf8() == typeText &&
          area->AreaName.RawUtf8() == name)
        return area;
    }
  }
  const std::string description = "{" + typeText + "}";
  size_t position = 0;
  TVar* built = VarFromTypeString(description, position);
  if (!built || built->TypeLetter() != '{' || position != description.size()) {
    delete built;
    return nullptr;
  }
  auto* area = new TSharedMemBlockItem;
  area->AreaName.SetUtf8(name);
  area->TypeText.SetUtf8(typeText);
  area->Variable = static_cast<TStructVar*>(built);
  area->Variable->InitValue(&area->VariableValues);
  area->Structured = true;
  area->Owner = this;
  AddItem(area);
  return area;
}

ZPX_SHAREDMEMPARAMS* CreateSharedMemPlainLink(TBlock* block, int32_t where,
                                              const std::string& name, int32_t size) {
  if (size <= 0) return nullptr;
  TBlock* owner = SharedAreaOwnerFor(block, where);
  if (!owner) return nullptr;
  TSharedMemBlockItem* area = owner->GetSharedMemPlain(name, size);
  return area ? LinkToArea(block, area) : nullptr;
}

ZPX_SHAREDMEMPARAMS* CreateSharedMemVarLink(TBlock* block, int32_t where,
                                            const std::string& name, const std::string& typeText) {
  if (typeText.empty()) return nullptr;
  TBlock* owner = SharedAreaOwnerFor(block, where);
  if (!owner) return nullptr;
  TSharedMemBlockItem* area = owner->GetSharedMemVar(name, typeText);
  return area ? LinkToArea(block, area) : nullptr;
}

TSharedMemLinkBlockItem* TBlock::FindSharedMemLink(const void* record, int32_t& index) {
  index = -1;
  if (!Items || !record) return nullptr;
  for (size_t i = 0; i < Items->size(); ++i) {
    TBlockItem* item = (*Items)[i];
    if (item->Kind() != 6) continue;
    auto* link = static_cast<TSharedMemLinkBlockItem*>(item);
    if (&link->Record == record) {
      index = static_cast<int32_t>(i);
      return link;
    }
  }
  return nullptr;
}

void TBlock::DeleteSharedMemLink(const void* record) {
  int32_t index = -1;
  TSharedMemLinkBlockItem* link = FindSharedMemLink(record, index);
  if (!link) return;
  TSharedMemBlockItem* area = link->Area;
  RemoveItemAt(index);  // the link leaves the area's users
  if (!area || !area->Users.empty() || !area->Owner) return;
  int32_t areaIndex = -1;
  if (area->Owner->FindItem(area, areaIndex)) area->Owner->RemoveItemAt(areaIndex);
}

int32_t TBlock::NotifySharedMemUsers(const void* record) {
  int32_t index = -1;
  TSharedMemLinkBlockItem* own = FindSharedMemLink(record, index);
  if (!own) return 0;
  TSharedMemBlockItem* area = own->Area;
  if (!area) return 1;
  // A called model may drop links (or the area): walk a copy and check each
  // link is still a user before calling.
  const std::vector<TSharedMemLinkBlockItem*> users = area->Users;
  for (TSharedMemLinkBlockItem* link : users) {
    if (std::find(area->Users.begin(), area->Users.end(), link) == area->Users.end()) continue;
    TBlock* user = link->User;
    if (!user) continue;
    user->CallSharedMemChange(&link->Record);
    int32_t stillOwn = -1;
    if (!FindSharedMemLink(record, stillOwn) || own->Area != area) break;
  }
  return 1;
}

TBlock* TBlock::EnumSharedMemUsers(const void* record, TSharedMemUsersCallback callback,
                                   void* userValue) {
  int32_t index = -1;
  TSharedMemLinkBlockItem* own = FindSharedMemLink(record, index);
  if (!own || !own->Area || !callback) return nullptr;
  const std::vector<TSharedMemLinkBlockItem*> users = own->Area->Users;
  for (TSharedMemLinkBlockItem* link : users) {
    if (!link->User) continue;
    if (callback(link->User, &link->Record, userValue) == 0) return link->User;
  }
  return nullptr;
}

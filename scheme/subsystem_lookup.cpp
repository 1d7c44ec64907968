// TMacroBlock: finding, enumerating, counting and listing the blocks and
// connections of a subsystem tree, and the subsystem's editability and
// mouse interest. Children are visited in list order; a nested subsystem
// is walked when the walk reaches it.

#include "scheme/connection.h"
#include "scheme/dll_function.h"
#include "scheme/macro_block.h"
#include "scheme/object_kind_mask.h"
#include "scheme/object_list_target.h"

namespace {

constexpr uint32_t kLookupLocked = 0x1000000;          // the subsystem is not editable
constexpr uint32_t kLookupChildrenLocked = 0x2000000;  // nor anything below it
constexpr uint32_t kLookupOwnMouse = 0x4000;
constexpr uint32_t kLookupOwnMouseMoves = 0x8000;
constexpr uint32_t kLookupConnChangeControl = 0x8000;  // block data flag

TMacroBlock* LookupSubsystemOf(TBlock* block) {
  return block && block->GetKind() == bkSubsystem ? static_cast<TMacroBlock*>(block) : nullptr;
}

const char* LookupKindPrefix(int32_t kind) {
  switch (kind) {
    case bkSubsystem: return "S:";
    case bkModel: return "B:";
    case bkInput: return "I:";
    case bkOutput: return "O:";
    case bkBusPort: return "P:";
    default: return "?:";
  }
}

}  // namespace

bool MaskTakesBlockKind(uint32_t mask, int32_t kind) {
  if (mask == 0) return true;
  switch (kind) {
    case bkSubsystem: return (mask & kmSubsystems) != 0;
    case bkModel: return (mask & kmModelBlocks) != 0;
    case bkInput: return (mask & kmInputPorts) != 0;
    case bkOutput: return (mask & kmOutputPorts) != 0;
    case bkBusPort: return (mask & kmBusPorts) != 0;
    default: return false;
  }
}

bool MaskTakesConnKind(uint32_t mask, int32_t kind) {
  if (mask == 0) return true;
  if (kind == cnkPlain) return (mask & kmConnections) != 0;
  if (kind == cnkBus) return (mask & kmBuses) != 0;
  return false;
}

TBlock* TMacroBlock::FindBlockById(uint32_t id, bool recursive) {
  for (TBlock* child = FirstChild; child; child = child->Next) {
    if (child->Id == id) return child;
    if (!recursive) continue;
    if (TMacroBlock* sub = LookupSubsystemOf(child))
      if (TBlock* found = sub->FindBlockById(id, true)) return found;
  }
  return nullptr;
}

TConnection* TMacroBlock::FindConnByExtId(uint32_t id) {
  for (TConnection* c = FirstConn; c; c = c->Next)
    if (c->Id == id) return c;
  return nullptr;
}

bool TMacroBlock::FindObjectById(uint32_t id, bool recursive, TBlock** block,
                                 TConnection** connection) {
  if (block) *block = nullptr;
  if (connection) *connection = nullptr;
  if (TConnection* c = FindConnByExtId(id)) {
    if (connection) *connection = c;
    return true;
  }
  for (TBlock* child = FirstChild; child; child = child->Next) {
    if (child->Id == id) {
      if (block) *block = child;
      return true;
    }
    if (!recursive) continue;
    if (TMacroBlock* sub = LookupSubsystemOf(child))
      if (sub->FindObjectById(id, true, block, connection)) return true;
  }
  return false;
}

TBlock* TMacroBlock::FindBlockByModel(const QString& file, const std::string& function) {
  for (TBlock* child = FirstChild; child; child = child->Next)
    if (child->Model->Uses(file, function)) return child;
  for (TBlock* child = FirstChild; child; child = child->Next)
    if (TMacroBlock* sub = LookupSubsystemOf(child))
      if (TBlock* found = sub->FindBlockByModel(file, function)) return found;
  return nullptr;
}

int32_t TMacroBlock::CountBlocks(uint32_t mask, bool recursive) {
  int32_t count = 0;
  for (TBlock* child = FirstChild; child; child = child->Next) {
    if (MaskTakesBlockKind(mask, child->GetKind())) ++count;
    if (!recursive) continue;
    if (TMacroBlock* sub = LookupSubsystemOf(child)) count += sub->CountBlocks(mask, true);
  }
  return count;
}

TBlock* TMacroBlock::EnumBlocks(uint32_t mask, bool recursive, TBlockEnumCallback callback,
                                void* user) {
  if (!callback) return nullptr;
  for (TBlock* child = FirstChild; child; child = child->Next) {
    if (MaskTakesBlockKind(mask, child->GetKind()) && callback(child, user) == 0) return child;
    if (!recursive) continue;
    if (TMacroBlock* sub = LookupSubsystemOf(child))
      if (TBlock* stopped = sub->EnumBlocks(mask, true, callback, user)) return stopped;
  }
  return nullptr;
}

TBlock* TMacroBlock::NextBlockOfKind(TBlock* after, uint32_t mask,
                                     ZPX_BLOCKDESCRIPTION* description) {
  // A block of another subsystem has no successor here.
  if (after && after->Parent != this) return nullptr;
  for (TBlock* b = after ? after->Next : FirstChild; b; b = b->Next) {
    if (!MaskTakesBlockKind(mask, b->GetKind())) continue;
    if (description) b->FillDescription(description);
    return b;
  }
  return nullptr;
}

TConnection* TMacroBlock::NextConnOfKind(TConnection* after, uint32_t mask) {
  if (after && after->Parent != this) return nullptr;
  for (TConnection* c = after ? after->Next : FirstConn; c; c = c->Next)
    if (MaskTakesConnKind(mask, c->GetKind())) return c;
  return nullptr;
}

void TMacroBlock::FillObjectList(TObjectListTarget& list, uint32_t mask, bool recursive,
                                 int32_t tag) {
  const bool allBlocks = mask == 0 || (mask & kmAllBlockKinds) == kmAllBlockKinds;
  for (TBlock* child = FirstChild; child; child = child->Next) {
    if (allBlocks || MaskTakesBlockKind(mask, child->GetKind())) list.AddBlock(child, tag);
    if (!recursive) continue;
    if (TMacroBlock* sub = LookupSubsystemOf(child)) sub->FillObjectList(list, mask, true, tag);
  }
  const bool allConns = mask == 0 || (mask & (kmConnections | kmBuses)) == (kmConnections | kmBuses);
  for (TConnection* c = FirstConn; c; c = c->Next)
    if (allConns || (mask != 0 && MaskTakesConnKind(mask, c->GetKind())))
      list.AddConnection(c, tag);
}

void TMacroBlock::ListBlockNames(QStringList& strings, bool recursive, bool withKindPrefix,
                                 uint32_t mask, const std::string& prefix) {
  for (TBlock* child = FirstChild; child; child = child->Next) {
    const int32_t kind = child->GetKind();
    if (MaskTakesBlockKind(mask, kind)) {
      std::string line = withKindPrefix ? LookupKindPrefix(kind) : "";
      line += prefix;
      line += child->NameUtf8();
      strings.append(QString::fromStdString(line));
    }
    if (!recursive) continue;
    if (TMacroBlock* sub = LookupSubsystemOf(child))
      sub->ListBlockNames(strings, true, withKindPrefix, mask, prefix + child->NameUtf8() + ":");
  }
}

void TMacroBlock::CollectConnChangeBlocks(std::vector<TBlock*>& list) {
  for (TBlock* child = FirstChild; child; child = child->Next) {
    if (TMacroBlock* sub = LookupSubsystemOf(child)) sub->CollectConnChangeBlocks(list);
    if (child->BlockData.Flags & kLookupConnChangeControl) list.push_back(child);
  }
}

bool TMacroBlock::CanEdit(int32_t* ancestorsAllow) {
  for (TMacroBlock* a = Parent; a; a = a->Parent) {
    if (a->EditorFlags & kLookupChildrenLocked) {
      if (ancestorsAllow) *ancestorsAllow = 0;
      return false;
    }
  }
  if (ancestorsAllow) *ancestorsAllow = 1;
  return (EditorFlags & kLookupLocked) == 0;
}

bool TMacroBlock::HasEditableParts() {
  if (!(EditorFlags & kLookupLocked)) return true;
  if (EditorFlags & kLookupChildrenLocked) return false;
  for (TBlock* child = FirstChild; child; child = child->Next)
    if (TMacroBlock* sub = LookupSubsystemOf(child))
      if (sub->HasEditableParts()) return true;
  return false;
}

int32_t TMacroBlock::SysMouseInterest() {
  if (!(EditorFlags & kLookupOwnMouse)) return 0;
  return (EditorFlags & kLookupOwnMouseMoves) ? 2 : 1;
}

int32_t TMacroBlock::WindowMouseInterest() {
  if (const int32_t own = SysMouseInterest()) return own;
  int32_t interest = 0;
  for (TBlock* child = FirstChild; child; child = child->Next) {
    if (!(child->ModelFlags & bmMouse)) continue;
    if (child->ModelFlags & bmPass) return 2;
    interest = 1;
  }
  return interest;
}

bool TBlock::IsDescendantOf(TMacroBlock* subsystem, TBlock** child) {
  if (child) *child = nullptr;
  if (!subsystem) return false;
  TBlock* below = this;
  for (TMacroBlock* p = Parent; p; below = p, p = p->Parent) {
    if (p != subsystem) continue;
    if (child && below->GetKind() == bkSubsystem) *child = below;
    return true;
  }
  return false;
}

bool TBlock::IsSelectedInside(TMacroBlock* subsystem) {
  if (!subsystem) return false;
  if (Parent == subsystem) return Selected == 1;
  TBlock* below = nullptr;
  if (!IsDescendantOf(subsystem, &below) || !below) return false;
  return below->Selected == 1;
}

namespace {

void LookupAddOnce(QStringList& strings, const std::string& name) {
  if (name.empty()) return;
  const QString text = QString::fromStdString(name);
  if (!strings.contains(text)) strings.append(text);
}

// The pair the names come from: the auto-compiled module's with `autoComp`
// (null for blocks that do not use one), else the block's own.
const TDllFunctionPair* LookupModelPair(TBlock* block, bool autoComp) {
  if (!autoComp) return &block->Model->CallSlot();
  return block->UsesAutoCompModel() ? &block->AutoCompModule.CallSlot() : nullptr;
}

}  // namespace

void TMacroBlock::ListModelFuncNames(QStringList& strings, bool recursive, bool autoComp) {
  for (TBlock* child = FirstChild; child; child = child->Next) {
    if (const TDllFunctionPair* pair = LookupModelPair(child, autoComp))
      LookupAddOnce(strings, DualStringText(pair->Func).toStdString());
    if (!recursive) continue;
    if (TMacroBlock* sub = LookupSubsystemOf(child)) sub->ListModelFuncNames(strings, true, autoComp);
  }
}

void TMacroBlock::ListModelDllNames(QStringList& strings, bool recursive, bool autoComp) {
  for (TBlock* child = FirstChild; child; child = child->Next) {
    if (const TDllFunctionPair* pair = LookupModelPair(child, autoComp))
      LookupAddOnce(strings, DualStringText(pair->File).toStdString());
    if (!recursive) continue;
    if (TMacroBlock* sub = LookupSubsystemOf(child)) sub->ListModelDllNames(strings, true, autoComp);
  }
}

// Lists a subsystem keeps for others (waiting function providers, block
// panels, context-menu items) and questions asked over the whole tree.

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include <QStringList>

#include "scheme/auto_comp_hooks.h"
#include "scheme/block.h"
#include "scheme/block_auto_comp_params.h"
#include "scheme/macro_block.h"
#include "scheme/model_call_gate.h"
#include "scheme/subsystem_panels_menus.h"
#include "scheme/subsystem_window_hooks.h"

TBlockPanel::~TBlockPanel() = default;

namespace {

TMacroBlock* ListsSubsystemOf(TBlock* block) {
  return block->GetKind() == bkSubsystem ? static_cast<TMacroBlock*>(block) : nullptr;
}

int32_t ComparePanelsByDrawIndex(void* candidate, void* best) {
  auto* a = static_cast<TBlockPanel*>(candidate);
  auto* b = static_cast<TBlockPanel*>(best);
  TBlock* blockA = a ? a->PanelBlock() : nullptr;
  TBlock* blockB = b ? b->PanelBlock() : nullptr;
  if (!blockA || !blockB) return 0;
  if (blockA->DrawIndex != blockB->DrawIndex) return blockA->DrawIndex < blockB->DrawIndex ? -1 : 1;
  if (a->Sequence != b->Sequence) return a->Sequence < b->Sequence ? -1 : 1;
  return 0;
}

// Mouse-operation states of a window that drag something.
bool ListsIsDragState(int32_t state) { return state == 3 || state == 7 || state == 8 || state == 10; }

}  // namespace

// ------------------------------------------------- waiting function providers

void TMacroBlock::AddFuncProvider(TBlock* block, int32_t functionId) {
  if (!block || FindFuncProvider(block, functionId)) return;
  WaitingFuncProviders.push_back({block, functionId});
}

bool TMacroBlock::FindFuncProvider(TBlock* block, int32_t functionId) {
  return std::any_of(WaitingFuncProviders.begin(), WaitingFuncProviders.end(),
                     [&](const TWaitingFuncProvider& entry) {
                       return entry.Block == block && entry.FunctionId == functionId;
                     });
}

bool TMacroBlock::FindFuncProvider(int32_t functionId, int32_t* index) {
  for (size_t i = 0; i < WaitingFuncProviders.size(); ++i) {
    if (WaitingFuncProviders[i].FunctionId != functionId) continue;
    if (index) *index = static_cast<int32_t>(i);
    return true;
  }
  if (index) *index = -1;
  return false;
}

// ---------------------------------------------------------------- block panels

void TMacroBlock::AddBlockPanel(TBlockPanel* panel) {
  if (panel) PanelHelpers.AddToFreeSlot(panel, true);
}

void TMacroBlock::RemoveBlockPanel(TBlockPanel* panel) {
  if (panel && PanelHelpers.ClearPointer(panel)) PanelHelpers.TrimNulls(false);
}

void TMacroBlock::AssignLayerOrder() {
  if (LayerConfigs.empty()) return;
  const TConfig* config = ConfigAt(CurrentConfig);
  if (!config) config = LayerConfigs.front();
  if (!config) return;
  int32_t next = 0;
  for (auto layer = config->Order.rbegin(); layer != config->Order.rend(); ++layer) {
    for (TBlock* child = FirstChild; child; child = child->Next)
      if (child->LayerId == *layer) child->DrawIndex = next++;
  }
}

void TMacroBlock::SortBlockPanels() {
  AssignLayerOrder();
  PanelHelpers.Sort(ComparePanelsByDrawIndex, true);
}

// ------------------------------------------------------- tree-wide questions

void TMacroBlock::AutoCompOp(QStringList& list, const std::string& file,
                             const std::string& function, bool withFunction) {
  TBlock::AutoCompOp(list, file, function, withFunction);
  for (TBlock* child = FirstChild; child; child = child->Next)
    child->AutoCompOp(list, file, function, withFunction);
}

void TMacroBlock::ListAutoCompModelNames(QStringList& strings, bool recursive) {
  TAutoCompHooks* hooks = AutoCompHooks();
  for (TBlock* child = FirstChild; child; child = child->Next) {
    if (hooks && child->UsesAutoCompModel()) {
      const QString name = QString::fromStdString(hooks->ModelName(child->AutoComp->Model));
      if (!name.isEmpty() && !strings.contains(name)) strings.append(name);
    }
    if (!recursive) continue;
    if (TMacroBlock* sub = ListsSubsystemOf(child)) sub->ListAutoCompModelNames(strings, true);
  }
}

bool TMacroBlock::AnyWindowDragging() {
  TSubsystemWindowHooks* hooks = SubsystemWindowHooks();
  if (!hooks) return false;
  if (Window && ListsIsDragState(hooks->MouseOperationState(Window))) return true;
  for (TBlock* child = FirstChild; child; child = child->Next)
    if (TMacroBlock* sub = ListsSubsystemOf(child); sub && sub->AnyWindowDragging()) return true;
  return false;
}

void TMacroBlock::ListWindowCaptions(std::vector<std::pair<std::string, TSysWinForm*>>& captions) {
  TSubsystemWindowHooks* hooks = SubsystemWindowHooks();
  if (!hooks) return;
  if (Window) captions.emplace_back(hooks->Caption(Window), Window);
  for (TBlock* child = FirstChild; child; child = child->Next)
    if (TMacroBlock* sub = ListsSubsystemOf(child)) sub->ListWindowCaptions(captions);
}

// ---------------------------------------------------------- context menu

TSubsystemMenuItem* TMacroBlock::AddContextMenuItem(const std::string& text, bool enabled,
                                                    int32_t check, bool isDefault, int32_t id,
                                                    void* data,
                                                    const TContextMenuConnRef* connection,
                                                    TBlock* block) {
  if (!ContextMenuItems) ContextMenuItems = new std::vector<TSubsystemMenuItem*>();
  auto* item = new TSubsystemMenuItem();
  item->Caption = text.empty() ? std::string("-") : text;
  item->ItemId = id;
  item->Data = data;
  item->Enabled = enabled;
  item->Default = isDefault;
  // 0: no check mark; otherwise 1 unchecked, 2 checked.
  item->HasCheck = check != 0;
  item->Checked = check == 2;
  item->Block = block;
  if (connection) {
    item->ForConnection = true;
    item->Connection = *connection;
  }
  ContextMenuItems->push_back(item);
  return item;
}

void TMacroBlock::ClearContextMenuItems() {
  if (!ContextMenuItems) return;
  for (TSubsystemMenuItem* item : *ContextMenuItems) delete item;
  delete ContextMenuItems;
  ContextMenuItems = nullptr;
}

// -------------------------------------------------- compiled-module rebuilds

void TMacroBlock::DetachModelsOfModules(TAutoCompModule* const* modules, int32_t count) {
  auto fromModules = [&](TBlock* block) {
    if (!block->UsesAutoCompModel() || !modules) return false;
    return std::find(modules, modules + std::max(count, 0), block->AutoComp->Module) !=
           modules + std::max(count, 0);
  };
  auto detach = [](TBlock* block) {
    block->ReleaseAutoCompModule();
    // The detach itself belongs to the engine, behind the gate.
    if (TModelCallGate* gate = ModelCallGate()) gate->DetachModel(block);
  };
  if (fromModules(this)) detach(this);
  for (TBlock* child = FirstChild; child; child = child->Next) {
    if (TMacroBlock* sub = ListsSubsystemOf(child)) sub->DetachModelsOfModules(modules, count);
    else if (fromModules(child)) detach(child);
  }
}

void TBlock::ReattachModels() {
  ReattachModel(false);
  if (TMacroBlock* sub = ListsSubsystemOf(this))
    for (TBlock* child = sub->FirstChild; child; child = child->Next) child->ReattachModels();
}

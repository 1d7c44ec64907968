// Service functions by which models act on blocks other than through their
// variables: free names, renames, alternative names, model switches, forced
// redraws and the object classes of blocks and connections. What must not
// change while the calculation runs, or while the block's own model is
// being called, goes through the main-thread queue.

#include <QString>

#include <string>

#include "execution/block_call_stack.h"
#include "execution/block_mode_calls.h"
#include "execution/calc_arrays.h"
#include "execution/engine_host.h"
#include "execution/sync_action_kinds.h"
#include "foundation/block_names.h"
#include "foundation/utf_codec.h"
#include "scheme/block.h"
#include "scheme/connection.h"
#include "scheme/layer_config.h"
#include "scheme/macro_block.h"
#include "scheme/object_class_holder.h"
#include "service_api/block_model_change.h"
#include "service_api/calc_control_host.h"
#include "service_api/scheme_update_switch.h"
#include "service_api/service_handles.h"
#include "service_api/zpx_model_api.h"

namespace {

std::string IdentityUtf8(const ZPX_WCHAR* text) {
  return text ? UStrFromChars(reinterpret_cast<const char16_t*>(text)).toStdString()
              : std::string();
}

QString IdentityWide(const ZPX_WCHAR* text) {
  return text ? UStrFromChars(reinterpret_cast<const char16_t*>(text)) : QString();
}

void RefillRenameRecord(TBlock* block, ZPX_BLOCKDESCRIPTION* record) {
  if (record) block->FillDescription(record);
}

// The block's own subsystem stops here: the name of a child that another
// sibling bears already is refused.
bool RenameBlockNow(TBlock* block, const std::string& name) {
  const std::string oldName = block->NameUtf8();
  TMacroBlock* parent = block->Parent;
  if (parent && parent->MakeUniqueBlockName(name) != name) return false;
  block->SetName(name);
  BlockCallRename(block, oldName);
  if (parent) parent->NotifyChildRenamed(oldName, block, nullptr, nullptr);
  if (block->GetKind() == bkSubsystem) static_cast<TMacroBlock*>(block)->RefreshBlockData();
  CalcArrays().MarkForRebuild();
  EngineHost()->MarkCalcArraysForRebuild();
  CompileLinksOrMark(parent);
  return true;
}

int32_t SetBlockModelService(void* handle, const QString& file, const std::string& function,
                             bool keepData) {
  TBlock* block = ServiceBlock(handle);
  if (!block) return 0;
  const bool running = EngineHost()->CalcIsRunning();
  if (running || block == ServiceBlockOrCaller(nullptr)) {
    if (!file.isEmpty() && !function.empty() && file != QStringLiteral("0") && function != "0" &&
        !ModelLibraryExports(file, function))
      return 0;
    SyncActions().Add(new TSyncBlkChangeModel(block, file, function, keepData), true);
    if (!running) CalcControlHost()->PostQueueRun();
    return 1;
  }
  if (file == QStringLiteral("0") || function == "0") {
    block->DetachDLLFunc(true);
    CalcArrays().MarkForRebuild();
    EngineHost()->MarkCalcArraysForRebuild();
    return 1;
  }
  return ChangeBlockModelNow(block, file, function, keepData) ? 1 : 0;
}

int32_t ClassOfList(const TObjectClassList& list, int32_t index) {
  if (index == -1) return list.Count();
  if (index < 0 || index >= list.Count()) return -1;
  const TObjectClass* item = SchemeClasses().At(list.At(index));
  return item ? item->ClassId : -1;
}

void EditClassList(TObjectClassList& list, int32_t classId, int32_t operation) {
  int32_t index = -1;
  if (!SchemeClasses().FindById(classId, &index)) return;
  switch (operation) {
    case 0: list.Add(index, true); break;
    case 1: list.Remove(index); break;
    case 2:
      list.Clear();
      list.Add(index, true);
      break;
    case 3: list.Clear(); break;
    default: break;
  }
}

// Plain connections of the subsystem (and, deep, of every subsystem
// below); true when a block reported an error.
bool SearchSubsystemConnErrors(TMacroBlock* subsystem, bool deep) {
  bool found = false;
  for (TConnection* c = subsystem->FirstConn; c; c = c->Next)
    if (c->GetKind() == cnkPlain && c->CheckErrors() != 0) found = true;
  if (deep)
    for (TBlock* child = subsystem->FirstChild; child; child = child->Next)
      if (child->GetKind() == bkSubsystem &&
          SearchSubsystemConnErrors(static_cast<TMacroBlock*>(child), true))
        found = true;
  return found;
}

}  // namespace

extern "C" {

char* ZPX_CALL zpxMakeUniqueBlockNameA(void* subsystem, const char* wanted) {
  try {
    auto* owner = static_cast<TMacroBlock*>(ServiceBlock(subsystem, TServiceBlockKind::Subsystem));
    if (!owner) return nullptr;
    std::string name;
    try {
      name = owner->MakeUniqueBlockName(wanted ? wanted : "Block1");
    } catch (...) {
      name.clear();
    }
    return name.empty() ? nullptr : zpxDynStrCopyA(name.c_str());
  } catch (...) {
    return nullptr;
  }
}

ZPX_WCHAR* ZPX_CALL zpxMakeUniqueBlockNameW(void* subsystem, const ZPX_WCHAR* wanted) {
  try {
    const std::string utf8 = IdentityUtf8(wanted);
    char* name = zpxMakeUniqueBlockNameA(subsystem, wanted ? utf8.c_str() : nullptr);
    if (!name) return nullptr;
    const QString wide = QString::fromUtf8(name);
    zpxFree(name);
    return zpxDynStrCopyW(reinterpret_cast<const ZPX_WCHAR*>(UStrChars(wide)));
  } catch (...) {
    return nullptr;
  }
}

int32_t ZPX_CALL zpxRenameBlockA(void* handle, const char* name, ZPX_BLOCKDESCRIPTION* record) {
  try {
    TBlock* block = ServiceBlock(handle);
    if (!block) return 0;
    int32_t result = 0;
    if (name && *name) {
      const std::string wanted = name;
      if (wanted == block->NameUtf8()) {
        result = 1;
      } else {
        bool changed = false;
        SanitizeBlockName(wanted, false, &changed);
        if (!changed) {
          try {
            result = RenameBlockNow(block, wanted) ? 1 : 0;
          } catch (...) {
            result = 0;
          }
        }
      }
    }
    RefillRenameRecord(block, record);
    return result;
  } catch (...) {
    return 0;
  }
}

int32_t ZPX_CALL zpxRenameBlockW(void* handle, const ZPX_WCHAR* name,
                                 ZPX_BLOCKDESCRIPTION* record) {
  const std::string utf8 = IdentityUtf8(name);
  return zpxRenameBlockA(handle, utf8.c_str(), record);
}

void ZPX_CALL zpxSetBlockAltNameTextA(void* handle, const char* text, int32_t alignment) {
  try {
    TBlock* block = ServiceBlock(handle);
    if (!block) return;
    const uint8_t align = static_cast<uint8_t>(alignment & 0xFF);
    if (EngineHost()->CalcIsRunning()) {
      SyncActions().Add(new TSyncSetBlockAltNameText(block, text ? text : "", align), true);
      return;
    }
    block->SetAltName(text, align);
  } catch (...) {
  }
}

void ZPX_CALL zpxSetBlockAltNameTextW(void* handle, const ZPX_WCHAR* text, int32_t alignment) {
  const std::string utf8 = IdentityUtf8(text);
  zpxSetBlockAltNameTextA(handle, text ? utf8.c_str() : nullptr, alignment);
}

int32_t ZPX_CALL zpxSetBlockModelA(void* block, const char* file, const char* function) {
  try {
    return SetBlockModelService(block, QString::fromUtf8(file ? file : ""),
                                function ? function : "", false);
  } catch (...) {
    return 0;
  }
}

int32_t ZPX_CALL zpxSetBlockModelW(void* block, const ZPX_WCHAR* file, const ZPX_WCHAR* function) {
  try {
    return SetBlockModelService(block, IdentityWide(file), IdentityUtf8(function), false);
  } catch (...) {
    return 0;
  }
}

int32_t ZPX_CALL zpxSetBlockModelKeepDataA(void* block, const char* file, const char* function) {
  try {
    return SetBlockModelService(block, QString::fromUtf8(file ? file : ""),
                                function ? function : "", true);
  } catch (...) {
    return 0;
  }
}

int32_t ZPX_CALL zpxSetBlockModelKeepDataW(void* block, const ZPX_WCHAR* file,
                                           const ZPX_WCHAR* function) {
  try {
    return SetBlockModelService(block, IdentityWide(file), IdentityUtf8(function), true);
  } catch (...) {
    return 0;
  }
}

void ZPX_CALL zpxForceBlockRedraw(void* handle) {
  try {
    TBlock* block = ServiceBlockOrCaller(handle);
    if (!block) return;
    block->Options |= boRedrawForced;
    if (block->Parent && block->Parent->Window) block->Parent->MarkForRefresh();
  } catch (...) {
  }
}

int32_t ZPX_CALL zpxGetBlockClass(void* handle, int32_t index) {
  TBlock* block = ServiceBlock(handle);
  return block ? ClassOfList(block->Classes, index) : -1;
}

int32_t ZPX_CALL zpxGetConnectionClass(void* handle, int32_t index) {
  TConnection* connection = ServiceConnection(handle);
  return connection ? ClassOfList(connection->Classes, index) : -1;
}

void ZPX_CALL zpxSetBlockClass(void* handle, int32_t classId, int32_t operation) {
  try {
    if (TBlock* block = ServiceBlock(handle)) EditClassList(block->Classes, classId, operation);
  } catch (...) {
  }
}

void ZPX_CALL zpxSetConnectionClass(void* handle, int32_t classId, int32_t operation) {
  try {
    if (TConnection* connection = ServiceConnection(handle))
      EditClassList(connection->Classes, classId, operation);
  } catch (...) {
  }
}

const char* ZPX_CALL zpxGetObjectClassNameA(int32_t classId) {
  TObjectClass* item = SchemeClasses().FindById(classId);
  return item ? item->Name.Utf8Chars() : nullptr;
}

const ZPX_WCHAR* ZPX_CALL zpxGetObjectClassNameW(int32_t classId) {
  TObjectClass* item = SchemeClasses().FindById(classId);
  return item ? reinterpret_cast<const ZPX_WCHAR*>(item->Name.WideChars()) : nullptr;
}

int32_t ZPX_CALL zpxGetObjectClassId(int32_t index) {
  const TObjectClass* item = SchemeClasses().At(index);
  return item ? item->ClassId : -1;
}

int32_t ZPX_CALL zpxBlockBelongsToClass(void* handle, int32_t classIndex) {
  if (!handle) return 0;
  TBlock* block = ServiceBlock(handle);
  if (!block) return -1;
  return block->Classes.Contains(classIndex) ? 1 : 0;
}

int32_t ZPX_CALL zpxConnBelongsToClass(void* handle, int32_t classIndex) {
  if (!handle) return 0;
  TConnection* connection = ServiceConnection(handle);
  return connection && connection->Classes.Contains(classIndex) ? 1 : 0;
}

int32_t ZPX_CALL zpxIsClassVisible(void* handle, int32_t configIndex, int32_t classId) {
  try {
    auto* subsystem = static_cast<TMacroBlock*>(ServiceBlock(handle, TServiceBlockKind::Subsystem));
    if (!subsystem) return 0;
    const int32_t index = configIndex < 0 ? subsystem->CurrentConfig : configIndex;
    if (index < 0 || index >= static_cast<int32_t>(subsystem->LayerConfigs.size())) return 0;
    const TConfig* config = subsystem->LayerConfigs[static_cast<size_t>(index)];
    if (config->AllClasses) return 1;
    if (classId == -1) return config->NoClassShown ? 1 : 0;
    int32_t classIndex = -1;
    if (!SchemeClasses().FindById(classId, &classIndex)) return 0;
    return config->ShownClasses.Contains(classIndex) ? 1 : 0;
  } catch (...) {
    return 0;
  }
}

int32_t ZPX_CALL zpxSearchConnErrors(void* connection, void* subsystem, int32_t deep) {
  try {
    if (connection) {
      TConnection* c = ServiceConnection(connection);
      return c && c->CheckErrors() != 0 ? 1 : 0;
    }
    TMacroBlock* owner = subsystem ? static_cast<TMacroBlock*>(
                                         ServiceBlock(subsystem, TServiceBlockKind::Subsystem))
                                   : ServiceRootSystem();
    if (!owner) return 0;
    return SearchSubsystemConnErrors(owner, deep != 0) ? 1 : 0;
  } catch (...) {
    return 0;
  }
}

}  // extern "C"

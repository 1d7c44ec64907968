// Menu items for models and the command line: main-menu and context-menu
// items of the calling block, items added while a context menu is built,
// queued menu commands, function-call items, and the program's command-line
// parameters. Item handles are accepted only when they are items of the
// main menu or of the calling block; refusals are silent.

#include <string>

#include "execution/engine_host.h"
#include "execution/sync_action_kinds.h"
#include "execution/sync_actions.h"
#include "foundation/sync_actions_request.h"
#include "scheme/block.h"
#include "service_api/command_line_params.h"
#include "service_api/model_menu_commands.h"
#include "service_api/model_text_results.h"
#include "service_api/service_handles.h"
#include "service_api/zpx_model_api.h"

namespace {

TBlock* MenuCaller() { return ServiceBlockOrCaller(nullptr); }

std::string MenuCaption(const char* caption) { return caption ? caption : ""; }

void* RegisterMainMenuItem(const std::string& caption, int32_t options, int32_t key,
                           int32_t shift, int32_t data1, int32_t data2) {
  try {
    return ModelMenuCommands().RegisterMainItem(MenuCaller(), caption, uint32_t(options), key,
                                                uint32_t(shift), data1, data2);
  } catch (...) {
    return nullptr;
  }
}

void* RegisterContextItem(const std::string& caption, int32_t options, int32_t data1,
                          int32_t data2) {
  try {
    return ModelMenuCommands().RegisterContextItem(MenuCaller(), caption, uint32_t(options), data1,
                                                   data2);
  } catch (...) {
    return nullptr;
  }
}

int32_t ChangeMenuItem(void* item, const std::string* caption, int32_t options, int32_t key,
                       int32_t shift, int32_t data1, int32_t data2) {
  return ModelMenuCommands().ChangeItem(MenuCaller(), item, caption, uint32_t(options), key,
                                        uint32_t(shift), data1, data2)
             ? 1
             : 0;
}

int32_t ChangeFuncCallItem(int32_t id, const std::string* caption, int32_t options, int32_t key,
                           int32_t shift) {
  return ModelMenuCommands().ChangeFuncCallItem(id, caption, uint32_t(options), key,
                                                uint32_t(shift))
             ? 1
             : 0;
}

}  // namespace

extern "C" {

void* ZPX_CALL zpxRegisterMenuItemA(const char* caption, int32_t options, int32_t key,
                                    int32_t shift, int32_t data1, int32_t data2) {
  return RegisterMainMenuItem(MenuCaption(caption), options, key, shift, data1, data2);
}

void* ZPX_CALL zpxRegisterMenuItemW(const ZPX_WCHAR* caption, int32_t options, int32_t key,
                                    int32_t shift, int32_t data1, int32_t data2) {
  return RegisterMainMenuItem(ModelUtf8OfW(caption), options, key, shift, data1, data2);
}

void* ZPX_CALL zpxRegisterContextMenuItemExA(const char* caption, int32_t options, int32_t data1,
                                             int32_t data2) {
  return RegisterContextItem(MenuCaption(caption), options, data1, data2);
}

void* ZPX_CALL zpxRegisterContextMenuItemExW(const ZPX_WCHAR* caption, int32_t options,
                                             int32_t data1, int32_t data2) {
  return RegisterContextItem(ModelUtf8OfW(caption), options, data1, data2);
}

void* ZPX_CALL zpxRegisterContextMenuItemA(const char* caption, int32_t data1, int32_t data2) {
  return RegisterContextItem(MenuCaption(caption), 0, data1, data2);
}

void* ZPX_CALL zpxRegisterContextMenuItemW(const ZPX_WCHAR* caption, int32_t data1,
                                           int32_t data2) {
  return RegisterContextItem(ModelUtf8OfW(caption), 0, data1, data2);
}

void ZPX_CALL zpxAdditionalContextMenuItemExA(const char* caption, int32_t options, int32_t data1,
                                              int32_t data2) {
  ModelMenuCommands().AddToContextMenu(MenuCaller(), MenuCaption(caption), uint32_t(options),
                                       data1, data2);
}

void ZPX_CALL zpxAdditionalContextMenuItemExW(const ZPX_WCHAR* caption, int32_t options,
                                              int32_t data1, int32_t data2) {
  ModelMenuCommands().AddToContextMenu(MenuCaller(), ModelUtf8OfW(caption), uint32_t(options),
                                       data1, data2);
}

void ZPX_CALL zpxAdditionalContextMenuItemA(const char* caption, int32_t enabled, int32_t data1,
                                            int32_t data2) {
  zpxAdditionalContextMenuItemExA(caption, enabled ? 0 : ZPX_MENU_DISABLED, data1, data2);
}

void ZPX_CALL zpxAdditionalContextMenuItemW(const ZPX_WCHAR* caption, int32_t enabled,
                                            int32_t data1, int32_t data2) {
  zpxAdditionalContextMenuItemExW(caption, enabled ? 0 : ZPX_MENU_DISABLED, data1, data2);
}

int32_t ZPX_CALL zpxChangeMenuItemA(void* item, const char* caption, int32_t options, int32_t key,
                                    int32_t shift, int32_t data1, int32_t data2) {
  const std::string text = MenuCaption(caption);
  return ChangeMenuItem(item, caption ? &text : nullptr, options, key, shift, data1, data2);
}

int32_t ZPX_CALL zpxChangeMenuItemW(void* item, const ZPX_WCHAR* caption, int32_t options,
                                    int32_t key, int32_t shift, int32_t data1, int32_t data2) {
  const std::string text = ModelUtf8OfW(caption);
  return ChangeMenuItem(item, caption ? &text : nullptr, options, key, shift, data1, data2);
}

void ZPX_CALL zpxEnableMenuItem(void* item, int32_t enabled, int32_t visible) {
  ModelMenuCommands().EnableItem(MenuCaller(), item, enabled != 0, visible != 0);
}

void ZPX_CALL zpxSetMenuItemOptions(void* item, int32_t options) {
  ModelMenuCommands().SetItemOptions(MenuCaller(), item, uint32_t(options));
}

void ZPX_CALL zpxUnregisterMenuItem(void* item) {
  ModelMenuCommands().UnregisterItem(MenuCaller(), item);
}

void ZPX_CALL zpxExecMenuItem(void* block, int32_t data1, int32_t data2) {
  TBlock* target = ServiceBlock(block);
  if (!target) return;
  SyncActions().Add(new TSyncBlockMenuCommand(target, data1, data2, true), false);
  if (!EngineHost()->CalcIsRunning()) PostSyncActionsRequest(false);
}

int32_t ZPX_CALL zpxRegisterFuncCallMenuItemA(const char* caption, int32_t options, int32_t key,
                                              int32_t shift, int32_t function,
                                              int32_t refreshFunction) {
  return ModelMenuCommands().RegisterFuncCallItem(MenuCaption(caption), uint32_t(options), key,
                                                  uint32_t(shift), function, refreshFunction);
}

int32_t ZPX_CALL zpxRegisterFuncCallMenuItemW(const ZPX_WCHAR* caption, int32_t options,
                                              int32_t key, int32_t shift, int32_t function,
                                              int32_t refreshFunction) {
  return ModelMenuCommands().RegisterFuncCallItem(ModelUtf8OfW(caption), uint32_t(options), key,
                                                  uint32_t(shift), function, refreshFunction);
}

int32_t ZPX_CALL zpxChangeFuncCallMenuItemA(int32_t id, const char* caption, int32_t options,
                                            int32_t key, int32_t shift) {
  const std::string text = MenuCaption(caption);
  return ChangeFuncCallItem(id, caption ? &text : nullptr, options, key, shift);
}

int32_t ZPX_CALL zpxChangeFuncCallMenuItemW(int32_t id, const ZPX_WCHAR* caption, int32_t options,
                                            int32_t key, int32_t shift) {
  const std::string text = ModelUtf8OfW(caption);
  return ChangeFuncCallItem(id, caption ? &text : nullptr, options, key, shift);
}

void* ZPX_CALL zpxSetFuncCallMenuItemFlags(int32_t id, int32_t options) {
  return ModelMenuCommands().SetFuncCallItemFlags(id, uint32_t(options));
}

int32_t ZPX_CALL zpxUnregisterFuncCallMenuItem(int32_t id) {
  return ModelMenuCommands().ReleaseMenuItemSlot(id);
}

int32_t ZPX_CALL zpxGetCmdParamCount(void) { return CommandLineParams().Count(); }

const char* ZPX_CALL zpxGetCmdParamA(int32_t index, int32_t upper) {
  return CommandLineParams().Utf8(index, upper != 0);
}

const ZPX_WCHAR* ZPX_CALL zpxGetCmdParamW(int32_t index, int32_t upper) {
  return CommandLineParams().Utf16(index, upper != 0);
}

int32_t ZPX_CALL zpxFindCmdParamA(const char* text, int32_t exact) {
  return text ? CommandLineParams().Find(ModelTextA(text), exact != 0) : -1;
}

int32_t ZPX_CALL zpxFindCmdParamW(const ZPX_WCHAR* text, int32_t exact) {
  return text ? CommandLineParams().Find(ModelTextW(text), exact != 0) : -1;
}

}  // extern "C"

// A model that does, while the scheme loads, runs and is saved, what a run
// without windows must do as the windowed program does, and writes what it
// saw into the file named by ZPX_EFFECTS_REPORT (one "key: value" line
// each):
//   WindowlessEffects {Start, Ready}:
//     after the load: the variable-type lists of zpxListVarTypesA for the
//       flags 0x46, 0x2, 0x4 and 0x6, zpxGetSystemInt(6) (the undo store's
//       size), the answer of zpxSetBlockTextRectParamsA for its own block
//       (the text "probe rect"), and the block's own order: last among its
//       siblings (zpxSetBlockOrder, run later on the main thread); the file
//       ZPX_EFFECTS_FILES/loaded.dat is registered as the scheme's own
//       (zpxExclusiveFileOpA op 1); the modified mark (zpxGetSystemInt(3))
//       before and after the root's layer configuration gets its id
//       (zpxGetLayerConfigId), which changes the scheme.
//     in its first step: ZPX_EFFECTS_FILES/run.dat is registered (and the
//       report says "run file registered: 1").
//     before a save: ZPX_EFFECTS_FILES/saved.dat is registered.
//     as the block goes (its cleanup call): whether run.dat is still there
//       ("run file at cleanup: 1" or 0).
//     with ZPX_EFFECTS_QUEUE: after the load it also asks for the start of
//       the calculation (zpxStartCalc) and queues a message box with the
//       text "queued box", the save of the scheme to that file and the
//       close of the program (zpxExecuteCommandA 4, 2 and 11).
// The files are made by the test; the program deletes those no save took.

#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "model_binding.h"

namespace {

using TListVarTypes = char*(ZPX_CALL*)(int32_t, const char*);
using TGetSystemInt = int32_t(ZPX_CALL*)(int32_t);
using TSetTextRect = int32_t(ZPX_CALL*)(void*, const ZPX_BLOCKTEXTRECTDATA*,
                                        const ZPX_SERVFONTPARAMS*, int32_t);
using TSetBlockOrder = void(ZPX_CALL*)(void*, int32_t, void*);
using TExclusiveFileOp = void(ZPX_CALL*)(const char*, int32_t);
using TFree = void(ZPX_CALL*)(void*);
using TStartCalc = void(ZPX_CALL*)();
using TGetRootSystem = void*(ZPX_CALL*)(ZPX_BLOCKDESCRIPTION*);
using TGetLayerConfigId = int32_t(ZPX_CALL*)(void*, int32_t);
using TBEUCreate = void*(ZPX_CALL*)(void*);
using TCommandObject = int32_t(ZPX_CALL*)(void*, int32_t);
using TExecuteCommand = void(ZPX_CALL*)(int32_t, int32_t, const char*, const char*);

TListVarTypes gListVarTypes = nullptr;
TGetSystemInt gGetSystemInt = nullptr;
TSetTextRect gSetTextRect = nullptr;
TSetBlockOrder gSetBlockOrder = nullptr;
TExclusiveFileOp gExclusiveFileOp = nullptr;
TFree gFree = nullptr;
TStartCalc gStartCalc = nullptr;
TGetRootSystem gGetRootSystem = nullptr;
TGetLayerConfigId gGetLayerConfigId = nullptr;
TBEUCreate gBEUCreate = nullptr;
TCommandObject gCommandObject = nullptr;
TExecuteCommand gExecuteCommand = nullptr;
bool gRunFileRegistered = false;

void Report(const std::string& line) {
  const char* path = std::getenv("ZPX_EFFECTS_REPORT");
  if (!path) return;
  if (std::FILE* file = std::fopen(path, "ab")) {
    std::fprintf(file, "%s\n", line.c_str());
    std::fclose(file);
  }
}

std::string EffectsFile(const char* name) {
  const char* folder = std::getenv("ZPX_EFFECTS_FILES");
  return folder ? std::string(folder) + "/" + name : std::string();
}

// The list with its line breaks shown as "|".
std::string VarTypeList(int32_t flags) {
  char* list = gListVarTypes(flags, nullptr);
  if (!list) return "null";
  std::string shown;
  for (const char* c = list; *c; ++c) {
    if (*c == '\r') continue;
    shown += *c == '\n' ? '|' : *c;
  }
  gFree(list);
  return shown;
}

void Register(const char* name) {
  const std::string path = EffectsFile(name);
  if (!path.empty()) gExclusiveFileOp(path.c_str(), 1);
}

void AfterLoad(ZPX_BLOCKDATA* data) {
  for (int32_t flags : {0x46, 0x2, 0x4, 0x6}) {
    char key[32];
    std::snprintf(key, sizeof key, "var types 0x%x: ", flags);
    Report(key + VarTypeList(flags));
  }
  Report("system int 6: " + std::to_string(gGetSystemInt(6)));
  ZPX_BLOCKTEXTRECTDATA rect{};
  rect.servSize = sizeof rect;
  rect.Exists = 1;
  rect.TextA = "probe rect";
  rect.BorderFlag = 1;
  rect.BorderWidth = 2;
  rect.FillFlag = 1;
  rect.Fill = 0x00FF00;
  Report("text rect set: " + std::to_string(gSetTextRect(data->Block, &rect, nullptr, 0)));
  gSetBlockOrder(data->Block, 1, nullptr);
  Register("loaded.dat");
  const std::string before = std::to_string(gGetSystemInt(3));
  if (std::getenv("ZPX_EFFECTS_UNDO")) {
    // The block's own edit, made undoable as a library that changes the
    // scheme makes it.
    void* edit = gBEUCreate(data->Block);
    const int32_t finished = edit ? gCommandObject(edit, 0) : -1;
    Report("modified by an undo record: " + before + " " + std::to_string(gGetSystemInt(3)) +
           " finished " + std::to_string(finished));
  } else {
    gGetLayerConfigId(gGetRootSystem(nullptr), 0);
    Report("modified by a layer id: " + before + " " + std::to_string(gGetSystemInt(3)));
  }
  if (const char* queued = std::getenv("ZPX_EFFECTS_QUEUE")) {
    constexpr int32_t kMessageBox = 4, kSave = 2, kSaveWithoutDialog = 2, kClose = 11;
    gStartCalc();
    gExecuteCommand(kMessageBox, 0, "queued box", "Probe");
    gExecuteCommand(kSave, kSaveWithoutDialog, queued, nullptr);
    gExecuteCommand(kClose, 0, nullptr, nullptr);
  }
}

bool Exists(const std::string& path) {
  struct stat info;
  return !path.empty() && stat(path.c_str(), &info) == 0;
}

}  // namespace

__attribute__((constructor)) static void WindowlessEffectsLoaded() {
  const char* const needed[] = {"zpxListVarTypesA", "zpxGetSystemInt", "zpxSetBlockTextRectParamsA",
                                "zpxSetBlockOrder", "zpxExclusiveFileOpA", "zpxFree",
                                "zpxStartCalc", "zpxExecuteCommandA", "zpxGetRootSystem",
                                "zpxGetLayerConfigId", "zpxBEUCreate",
                                "zpxCommandObject", nullptr};
  if (!ZpxBindAndReport(0x00010000, false, needed)) return;
  gListVarTypes = reinterpret_cast<TListVarTypes>(ZpxServiceFunction("zpxListVarTypesA"));
  gGetSystemInt = reinterpret_cast<TGetSystemInt>(ZpxServiceFunction("zpxGetSystemInt"));
  gSetTextRect = reinterpret_cast<TSetTextRect>(ZpxServiceFunction("zpxSetBlockTextRectParamsA"));
  gSetBlockOrder = reinterpret_cast<TSetBlockOrder>(ZpxServiceFunction("zpxSetBlockOrder"));
  gExclusiveFileOp = reinterpret_cast<TExclusiveFileOp>(ZpxServiceFunction("zpxExclusiveFileOpA"));
  gFree = reinterpret_cast<TFree>(ZpxServiceFunction("zpxFree"));
  gStartCalc = reinterpret_cast<TStartCalc>(ZpxServiceFunction("zpxStartCalc"));
  gGetRootSystem = reinterpret_cast<TGetRootSystem>(ZpxServiceFunction("zpxGetRootSystem"));
  gGetLayerConfigId =
      reinterpret_cast<TGetLayerConfigId>(ZpxServiceFunction("zpxGetLayerConfigId"));
  gExecuteCommand = reinterpret_cast<TExecuteCommand>(ZpxServiceFunction("zpxExecuteCommandA"));
  gBEUCreate = reinterpret_cast<TBEUCreate>(ZpxServiceFunction("zpxBEUCreate"));
  gCommandObject = reinterpret_cast<TCommandObject>(ZpxServiceFunction("zpxCommandObject"));
}

ZPX_MODEL_EXPORT int32_t WindowlessEffects(int32_t mode, ZPX_BLOCKDATA* data, void*) {
  if (!gListVarTypes) return 0;
  switch (mode) {
    case ZPX_BFM_AFTERLOAD:
      AfterLoad(data);
      break;
    case ZPX_BFM_MODEL:
      if (!gRunFileRegistered) {
        Register("run.dat");
        Report("run file registered: 1");
      }
      gRunFileRegistered = true;
      break;
    case ZPX_BFM_BEFORESAVE:
      Register("saved.dat");
      break;
    case ZPX_BFM_CLEANUP:
      Report(std::string("run file at cleanup: ") + (Exists(EffectsFile("run.dat")) ? "1" : "0"));
      break;
    default:
      break;
  }
  return 0;
}

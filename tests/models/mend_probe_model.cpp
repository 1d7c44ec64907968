// A model whose blocks ask the program what readers of the running program
// once saw answered wrongly, and print the answers on standard error, one
// "mend probe: key: value" line each. The block's function names its part:
//   MendDynSubscriber  subscribes, after the load, to the variable "mend.v"
//     (type "D") of its subsystem, which does not exist yet; it counts its
//     calls in the dynamic-variable change mode;
//   MendDynOwner  makes "mend.v" in its subsystem in its first step and
//     deletes it in its second; after each it prints the subscriber's count
//     and whether the subscriber's link shows a value ("created" and
//     "deleted");
//   MendSgp  stores an empty text in the scheme global parameter "mend.p"
//     twice in its first step and prints, after each, the answer and how
//     many global-parameter change calls the blocks of this library heard
//     by then ("sgp first", "sgp second");
//   MendMenu  registers, after the load, a function-call item of the
//     System menu ("Пункт пробы"), whose function it serves, and releases
//     it when the scheme goes into calculation mode ("menu item
//     registered", "menu item released"; "edit mode" when the scheme is
//     back in edit mode afterwards);
//   MendMenuUpdate  registers, after the load, a function-call item of the
//     System menu ("Пункт до обновления") with a refresh function, both
//     served by it; each refresh renames the item being refreshed (id 0)
//     to "Пункт обновлён" ("item refresh": the count of refreshes and the
//     change's answer);
//   MendVisible  prints, in each drawing over its picture, the visible
//     rectangle the drawing services answer, when it differs from the last
//     one printed ("visible": left top right bottom);
//   MendContentRoot and MendContentInner  subscribe, after the load, to the
//     content changes of their subsystem (the root's block deep, the other
//     not) and print their count of content-change calls after each
//     ("content root", "content inner"; "subscribed" first);
//   MendHandledFault, MendQuietFault and MendReportedFault  set, in their
//     initialisation, the flag that asks for the exception mode (the quiet
//     one the flag that keeps failures unreported), throw in their third
//     model step and print their count of model steps after each
//     ("handled steps", "quiet steps", "reported steps"); in the exception
//     mode the handled one answers 0, the reported one 1 ("handled
//     exception", "reported exception": the mode that failed);
//   MendHandledNullRead and MendQuietNullRead  are the handled and the quiet
//     one whose third step reads through a null pointer instead ("handled
//     read steps", "quiet read steps", "handled read exception").
//   MendDoubleZero and MendLongZero  set no flag and divide 1 by 0 in their
//     third model step, as a double (the SSE unit) and as a long double
//     (the x87 unit), and print the quotient ("double zero steps", "long
//     zero steps", "double zero quotient", "long zero quotient");
//     MendMaskedLongZero is the long double one with the flag that masks
//     every floating-point exception for its calls ("masked long zero …").
//   MendInfo  in its first calculation step shows an info box titled
//     "Проба окна" at 100,100, 300 by 120, its text "ЖЖЖ" in red ("info
//     shown"); in the first step after the file named by MEND_INFO_SIGNAL
//     exists, it closes the box, gives it the size 200 by 90 and shows it
//     again ("info closed", "info shown again"). Each prints what the box
//     answers for its visibility right after.
//   MendInput  asks the user for a text (zpxInputStringA, caption "Проба
//     ввода") in each of its first two calculation steps and prints the
//     answer ("input": the text in brackets, or "null"). Before the second
//     it starts a thread of its own that stops the run (zpxStopCalc) once
//     the file named by MEND_INPUT_STOP exists. It prints "stop" when the
//     run ends.
//   MendColor  asks for a colour (zpxCallColorDialog, starting from
//     0x0000FF) in its first calculation step and prints the answer and the
//     colour ("color": answer and the colour in hex).
//   MendVarSet  opens the block variable editor (zpxVSExecuteEditorA,
//     caption "Проба переменных") on an empty variable set in its first
//     calculation step and prints its answer ("var set").
//   MendPicture  opens the picture editor of its own picture (zpxPICCreate,
//     the edit command) in its first calculation step and prints its
//     answer ("picture").
//   MendRename  prints each rename it is told of: the previous name the
//     call gives and the block's name by then ("rename": "<previous> ->
//     <name>").
//   MendHalfWidth  accepts every new size its block is offered on a
//     release of a resize grip with half the width offered, and prints the
//     size offered and the width it answers ("resize": "<width> x <height>
//     -> <width>").

#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <thread>

#include <unistd.h>

#include "model_binding.h"

namespace {

using TCreateVar = void*(ZPX_CALL*)(int32_t, const char*, const char*, int32_t, const char*);
using TDeleteVar = int32_t(ZPX_CALL*)(int32_t, const char*);
using TSubscribe = intptr_t(ZPX_CALL*)(int32_t, const char*, const char*, int32_t);
using TSgpSet = int32_t(ZPX_CALL*)(ZPX_SGPDATA*);
using TRegisterFunction = int32_t(ZPX_CALL*)(const char*);
using TRegisterItem = int32_t(ZPX_CALL*)(const char*, int32_t, int32_t, int32_t, int32_t, int32_t);
using TUnregisterItem = int32_t(ZPX_CALL*)(int32_t);
using TChangeItem = int32_t(ZPX_CALL*)(int32_t, const char*, int32_t, int32_t, int32_t);
using TVisibleRect = ZPX_XGRECT*(ZPX_CALL*)(ZPX_XGRECT*);
using TSubscribeContent = void(ZPX_CALL*)(int32_t);
using TInfoCreate = void*(ZPX_CALL*)();
using TInfoSetSize = void(ZPX_CALL*)(void*, int32_t, int32_t);
using TInfoSetPos = void(ZPX_CALL*)(void*, int32_t, int32_t, int32_t, int32_t, int32_t);
using TObjectCommand = int32_t(ZPX_CALL*)(void*, int32_t);
using TObjectGetInt = int32_t(ZPX_CALL*)(void*, int32_t, int32_t);
using TObjectSetInt = void(ZPX_CALL*)(void*, int32_t, int32_t, int32_t);
using TObjectSetStr = void(ZPX_CALL*)(void*, int32_t, int32_t, const char*);
using TInputString = char*(ZPX_CALL*)(const char*, const char*, const char*, int32_t);
using TStopCalc = void(ZPX_CALL*)();
using TFree = void(ZPX_CALL*)(void*);
using TColorDialog = int32_t(ZPX_CALL*)(uint32_t*);
using TVarSetCreate = void*(ZPX_CALL*)();
using TVarSetEdit = int32_t(ZPX_CALL*)(void*, int32_t, int32_t, int32_t, const char*);
using TDeleteObject = void(ZPX_CALL*)(void*);
using TPictureCreate = void*(ZPX_CALL*)(void*);

TCreateVar gCreateVar = nullptr;
TDeleteVar gDeleteVar = nullptr;
TSubscribe gSubscribe = nullptr;
TSgpSet gSgpSet = nullptr;
TRegisterFunction gRegisterFunction = nullptr;
TRegisterItem gRegisterItem = nullptr;
TUnregisterItem gUnregisterItem = nullptr;
TChangeItem gChangeItem = nullptr;
TVisibleRect gVisibleRect = nullptr;
TSubscribeContent gSubscribeContent = nullptr;
TInfoCreate gInfoCreate = nullptr;
TInfoSetSize gInfoSetSize = nullptr;
TInfoSetPos gInfoSetPos = nullptr;
TObjectCommand gObjectCommand = nullptr;
TObjectGetInt gObjectGetInt = nullptr;
TObjectSetInt gObjectSetInt = nullptr;
TObjectSetStr gObjectSetStr = nullptr;
TInputString gInputString = nullptr;
TStopCalc gStopCalc = nullptr;
TFree gFree = nullptr;
TColorDialog gColorDialog = nullptr;
TVarSetCreate gVarSetCreate = nullptr;
TVarSetEdit gVarSetEdit = nullptr;
TDeleteObject gDeleteObject = nullptr;
TPictureCreate gPictureCreate = nullptr;

// What the blocks of this library share: they run on one thread at a time.
ZPX_DYNVARLINK* gLink = nullptr;
int gDynVarCalls = 0;
int gGlobalParamCalls = 0;
int gOwnerSteps = 0;
int gSgpSteps = 0;
int32_t gMenuItem = 0;
int32_t gMenuFunction = 0;
int32_t gUpdatedItem = 0;
int32_t gUpdatedFunction = 0;
int32_t gRefreshFunction = 0;
int gRefreshes = 0;
bool gVisibleShown = false;
ZPX_XGRECT gVisibleLast{};
int gContentRootCalls = 0;
int gContentInnerCalls = 0;
void* gInfoBox = nullptr;
bool gInfoReshown = false;
int gInputSteps = 0;
bool gColorAsked = false;
bool gVarSetAsked = false;
bool gPictureAsked = false;

void Print(const char* key, const char* format, ...) __attribute__((format(printf, 2, 3)));
void Print(const char* key, const char* format, ...) {
  char text[200];
  va_list args;
  va_start(args, format);
  std::vsnprintf(text, sizeof text, format, args);
  va_end(args);
  std::fprintf(stderr, "mend probe: %s: %s\n", key, text);
  std::fflush(stderr);
}

// The counts of both call modes, whichever block hears them.
void Count(int32_t mode) {
  if (mode == ZPX_BFM_DYNVARCHANGE) ++gDynVarCalls;
  if (mode == ZPX_BFM_GLOBALPARAMCHANGE) ++gGlobalParamCalls;
}

const char* LinkState() {
  if (!gLink) return "no link";
  return gLink->Data ? "set" : "null";
}

int32_t StoreEmptyText() {
  ZPX_SGPDATA record{};
  record.servSize = sizeof record;
  record.NameA = "mend.p";
  record.Type = 'A';
  record.StrValueA = "";
  return gSgpSet(&record);
}

}  // namespace

__attribute__((constructor)) static void MendProbeLoaded() {
  const char* const needed[] = {"zpxCreateDynamicVarA", "zpxDeleteDynamicVarA",
                                "zpxSubscribeToDynamicVarA", "zpxSGPSetDataA",
                                "zpxRegisterFunctionA", "zpxRegisterFuncCallMenuItemA",
                                "zpxUnregisterFuncCallMenuItem", "zpxChangeFuncCallMenuItemA",
                                "zpxXGGetVisibleRect",
                                "zpxSubscribeToContentChange",
                                "zpxINFOCreate", "zpxINFOSetSize", "zpxINFOSetPos",
                                "zpxCommandObject", "zpxGetObjectInt", "zpxSetObjectInt",
                                "zpxSetObjectStrA", "zpxInputStringA", "zpxStopCalc",
                                "zpxFree", "zpxCallColorDialog", "zpxVSCreateEditor",
                                "zpxVSExecuteEditorA", "zpxDeleteObject", "zpxPICCreate",
                                nullptr};
  if (!ZpxBindAndReport(0x00010000, false, needed)) return;
  gCreateVar = reinterpret_cast<TCreateVar>(ZpxServiceFunction("zpxCreateDynamicVarA"));
  gDeleteVar = reinterpret_cast<TDeleteVar>(ZpxServiceFunction("zpxDeleteDynamicVarA"));
  gSubscribe = reinterpret_cast<TSubscribe>(ZpxServiceFunction("zpxSubscribeToDynamicVarA"));
  gSgpSet = reinterpret_cast<TSgpSet>(ZpxServiceFunction("zpxSGPSetDataA"));
  gRegisterFunction =
      reinterpret_cast<TRegisterFunction>(ZpxServiceFunction("zpxRegisterFunctionA"));
  gRegisterItem =
      reinterpret_cast<TRegisterItem>(ZpxServiceFunction("zpxRegisterFuncCallMenuItemA"));
  gUnregisterItem =
      reinterpret_cast<TUnregisterItem>(ZpxServiceFunction("zpxUnregisterFuncCallMenuItem"));
  gChangeItem = reinterpret_cast<TChangeItem>(ZpxServiceFunction("zpxChangeFuncCallMenuItemA"));
  gVisibleRect = reinterpret_cast<TVisibleRect>(ZpxServiceFunction("zpxXGGetVisibleRect"));
  gSubscribeContent =
      reinterpret_cast<TSubscribeContent>(ZpxServiceFunction("zpxSubscribeToContentChange"));
  gInfoCreate = reinterpret_cast<TInfoCreate>(ZpxServiceFunction("zpxINFOCreate"));
  gInfoSetSize = reinterpret_cast<TInfoSetSize>(ZpxServiceFunction("zpxINFOSetSize"));
  gInfoSetPos = reinterpret_cast<TInfoSetPos>(ZpxServiceFunction("zpxINFOSetPos"));
  gObjectCommand = reinterpret_cast<TObjectCommand>(ZpxServiceFunction("zpxCommandObject"));
  gObjectGetInt = reinterpret_cast<TObjectGetInt>(ZpxServiceFunction("zpxGetObjectInt"));
  gObjectSetInt = reinterpret_cast<TObjectSetInt>(ZpxServiceFunction("zpxSetObjectInt"));
  gObjectSetStr = reinterpret_cast<TObjectSetStr>(ZpxServiceFunction("zpxSetObjectStrA"));
  gInputString = reinterpret_cast<TInputString>(ZpxServiceFunction("zpxInputStringA"));
  gStopCalc = reinterpret_cast<TStopCalc>(ZpxServiceFunction("zpxStopCalc"));
  gFree = reinterpret_cast<TFree>(ZpxServiceFunction("zpxFree"));
  gColorDialog = reinterpret_cast<TColorDialog>(ZpxServiceFunction("zpxCallColorDialog"));
  gVarSetCreate = reinterpret_cast<TVarSetCreate>(ZpxServiceFunction("zpxVSCreateEditor"));
  gVarSetEdit = reinterpret_cast<TVarSetEdit>(ZpxServiceFunction("zpxVSExecuteEditorA"));
  gDeleteObject = reinterpret_cast<TDeleteObject>(ZpxServiceFunction("zpxDeleteObject"));
  gPictureCreate = reinterpret_cast<TPictureCreate>(ZpxServiceFunction("zpxPICCreate"));
}

ZPX_MODEL_EXPORT int32_t MendDynSubscriber(int32_t mode, ZPX_BLOCKDATA*, void*) {
  if (!gSubscribe) return 0;
  Count(mode);
  if (mode == ZPX_BFM_AFTERLOAD && !gLink) {
    gLink = reinterpret_cast<ZPX_DYNVARLINK*>(gSubscribe(1, "mend.v", "D", 1));
    Print("subscribed", "%s", LinkState());
  }
  return 0;
}

ZPX_MODEL_EXPORT int32_t MendDynOwner(int32_t mode, ZPX_BLOCKDATA*, void*) {
  if (!gCreateVar) return 0;
  Count(mode);
  if (mode != ZPX_BFM_MODEL) return 0;
  ++gOwnerSteps;
  if (gOwnerSteps == 1) {
    const bool made = gCreateVar(1, "mend.v", "D", 0, "2.5") != nullptr;
    Print("created", "%d calls %d data %s", made ? 1 : 0, gDynVarCalls, LinkState());
  } else if (gOwnerSteps == 2) {
    const int before = gDynVarCalls;
    const int32_t deleted = gDeleteVar(1, "mend.v");
    Print("deleted", "%d calls %d data %s", deleted, gDynVarCalls - before, LinkState());
  }
  return 0;
}

ZPX_MODEL_EXPORT int32_t MendSgp(int32_t mode, ZPX_BLOCKDATA*, void*) {
  if (!gSgpSet) return 0;
  Count(mode);
  if (mode != ZPX_BFM_MODEL || ++gSgpSteps != 1) return 0;
  const int32_t first = StoreEmptyText();
  Print("sgp first", "%d calls %d", first, gGlobalParamCalls);
  const int before = gGlobalParamCalls;
  const int32_t second = StoreEmptyText();
  Print("sgp second", "%d calls %d", second, gGlobalParamCalls - before);
  return 0;
}

ZPX_MODEL_EXPORT int32_t MendMenu(int32_t mode, ZPX_BLOCKDATA*, void* modeData) {
  if (!gRegisterItem) return 0;
  if (mode == ZPX_BFM_AFTERLOAD && gMenuItem == 0) {
    gMenuFunction = gRegisterFunction("Mend.Probe.Item");
    gMenuItem = gRegisterItem("Пункт пробы", ZPX_MENU_SYSTEMMENU, 0, 0, gMenuFunction, 0);
    Print("menu item registered", "%d", gMenuItem);
  } else if (mode == ZPX_BFM_CHECKFUNCSUPPORT && modeData) {
    // The block serves the item's function while the item is there.
    return gMenuItem > 0 && *static_cast<const int32_t*>(modeData) == gMenuFunction;
  } else if (mode == ZPX_BFM_CALCMODE && gMenuItem > 0) {
    const int32_t left = gUnregisterItem(gMenuItem);
    gMenuItem = -1;
    Print("menu item released", "%d", left);
  } else if (mode == ZPX_BFM_EDITMODE && gMenuItem == -1) {
    gMenuItem = -2;
    Print("edit mode", "again");
  }
  return 0;
}

ZPX_MODEL_EXPORT int32_t MendMenuUpdate(int32_t mode, ZPX_BLOCKDATA*, void* modeData) {
  if (!gRegisterItem || !gChangeItem) return 0;
  if (mode == ZPX_BFM_AFTERLOAD && gUpdatedItem == 0) {
    gUpdatedFunction = gRegisterFunction("Mend.Probe.Updated");
    gRefreshFunction = gRegisterFunction("Mend.Probe.Refresh");
    gUpdatedItem = gRegisterItem("Пункт до обновления", ZPX_MENU_SYSTEMMENU, 0, 0,
                                 gUpdatedFunction, gRefreshFunction);
    Print("updated item registered", "%d", gUpdatedItem);
  } else if (mode == ZPX_BFM_CHECKFUNCSUPPORT && modeData) {
    const int32_t function = *static_cast<const int32_t*>(modeData);
    return gUpdatedItem > 0 && (function == gUpdatedFunction || function == gRefreshFunction);
  } else if (mode == ZPX_BFM_FUNCTIONCALL && modeData) {
    const auto* call = static_cast<const ZPX_FUNCTIONCALLDATA*>(modeData);
    if (call->Function == gRefreshFunction) {
      const int32_t changed = gChangeItem(0, "Пункт обновлён", ZPX_MENU_SYSTEMMENU, 0, 0);
      Print("item refresh", "%d %d", ++gRefreshes, changed);
    }
    return 1;
  }
  return 0;
}

ZPX_MODEL_EXPORT int32_t MendVisible(int32_t mode, ZPX_BLOCKDATA*, void*) {
  if (!gVisibleRect || mode != ZPX_BFM_DRAWADDITIONAL) return 0;
  ZPX_XGRECT rect{-1, -1, -1, -1};
  gVisibleRect(&rect);
  if (gVisibleShown && std::memcmp(&rect, &gVisibleLast, sizeof rect) == 0) return 0;
  gVisibleShown = true;
  gVisibleLast = rect;
  Print("visible", "%d %d %d %d", rect.left, rect.top, rect.right, rect.bottom);
  return 0;
}

namespace {

int32_t ContentWatcher(int32_t mode, const char* key, int32_t deep, int& calls) {
  if (!gSubscribeContent) return 0;
  if (mode == ZPX_BFM_AFTERLOAD) {
    gSubscribeContent(deep);
    Print(key, "subscribed");
  } else if (mode == ZPX_BFM_CONTENTCHANGE) {
    Print(key, "%d", ++calls);
  }
  return 0;
}

// How a faulting block's third step fails.
enum class TStepFault { Throw, NullRead, DoubleZero, LongZero };

volatile double gDoubleZero = 0.0;
volatile long double gLongZero = 0.0L;

// A block whose third model step fails as `how` says; `flag` set in its
// initialisation, `answer` given in the exception mode.
int32_t FaultingBlock(int32_t mode, ZPX_BLOCKDATA* data, void* modeData, const char* name,
                      uint32_t flag, int32_t answer, int& steps,
                      TStepFault how = TStepFault::Throw) {
  char key[40];
  if (mode == ZPX_BFM_INIT && data) {
    data->Flags |= flag;
  } else if (mode == ZPX_BFM_EXCEPTION) {
    std::snprintf(key, sizeof key, "%s exception", name);
    const auto* record = static_cast<const ZPX_EXCEPTIONDATA*>(modeData);
    Print(key, "%d", record ? record->CallMode : -1);
    return answer;
  } else if (mode == ZPX_BFM_MODEL) {
    ++steps;
    std::snprintf(key, sizeof key, "%s steps", name);
    Print(key, "%d", steps);
    if (steps != 3) return 0;
    std::snprintf(key, sizeof key, "%s quotient", name);
    switch (how) {
      case TStepFault::Throw: throw std::runtime_error("the probe's third step fails");
      case TStepFault::NullRead: {
        volatile const int* nowhere = nullptr;
        return *nowhere;
      }
      case TStepFault::DoubleZero: {
        volatile double q = 1.0 / gDoubleZero;
        Print(key, "%g", double(q));
        break;
      }
      case TStepFault::LongZero: {
        volatile long double q = 1.0L / gLongZero;
        Print(key, "%Lg", (long double)q);
        break;
      }
    }
  }
  return 0;
}

int gHandledSteps = 0;
int gQuietSteps = 0;
int gReportedSteps = 0;
int gHandledReadSteps = 0;
int gQuietReadSteps = 0;
int gDoubleZeroSteps = 0;
int gLongZeroSteps = 0;
int gMaskedLongZeroSteps = 0;

// The flags of the block data record a model sets: call the exception mode
// on a failure; never report a failure.
constexpr uint32_t kWantsExceptionCall = 0x10000000u;
constexpr uint32_t kNeverReportFailure = 0x08000000u;
// The flag of a block whose calls run with every floating-point exception
// masked.
constexpr uint32_t kMasksFloatingPoint = 0x01000000u;

}  // namespace

ZPX_MODEL_EXPORT int32_t MendContentRoot(int32_t mode, ZPX_BLOCKDATA*, void*) {
  return ContentWatcher(mode, "content root", 1, gContentRootCalls);
}

ZPX_MODEL_EXPORT int32_t MendContentInner(int32_t mode, ZPX_BLOCKDATA*, void*) {
  return ContentWatcher(mode, "content inner", 0, gContentInnerCalls);
}

ZPX_MODEL_EXPORT int32_t MendHandledFault(int32_t mode, ZPX_BLOCKDATA* data, void* modeData) {
  return FaultingBlock(mode, data, modeData, "handled", kWantsExceptionCall, 0, gHandledSteps);
}

ZPX_MODEL_EXPORT int32_t MendQuietFault(int32_t mode, ZPX_BLOCKDATA* data, void* modeData) {
  return FaultingBlock(mode, data, modeData, "quiet", kNeverReportFailure, 0, gQuietSteps);
}

ZPX_MODEL_EXPORT int32_t MendReportedFault(int32_t mode, ZPX_BLOCKDATA* data, void* modeData) {
  return FaultingBlock(mode, data, modeData, "reported", kWantsExceptionCall, 1, gReportedSteps);
}

ZPX_MODEL_EXPORT int32_t MendHandledNullRead(int32_t mode, ZPX_BLOCKDATA* data, void* modeData) {
  return FaultingBlock(mode, data, modeData, "handled read", kWantsExceptionCall, 0,
                       gHandledReadSteps, TStepFault::NullRead);
}

ZPX_MODEL_EXPORT int32_t MendQuietNullRead(int32_t mode, ZPX_BLOCKDATA* data, void* modeData) {
  return FaultingBlock(mode, data, modeData, "quiet read", kNeverReportFailure, 0,
                       gQuietReadSteps, TStepFault::NullRead);
}

ZPX_MODEL_EXPORT int32_t MendDoubleZero(int32_t mode, ZPX_BLOCKDATA* data, void* modeData) {
  return FaultingBlock(mode, data, modeData, "double zero", 0, 0, gDoubleZeroSteps,
                       TStepFault::DoubleZero);
}

ZPX_MODEL_EXPORT int32_t MendLongZero(int32_t mode, ZPX_BLOCKDATA* data, void* modeData) {
  return FaultingBlock(mode, data, modeData, "long zero", 0, 0, gLongZeroSteps,
                       TStepFault::LongZero);
}

ZPX_MODEL_EXPORT int32_t MendMaskedLongZero(int32_t mode, ZPX_BLOCKDATA* data, void* modeData) {
  return FaultingBlock(mode, data, modeData, "masked long zero", kMasksFloatingPoint, 0,
                       gMaskedLongZeroSteps, TStepFault::LongZero);
}
ZPX_MODEL_EXPORT int32_t MendInfo(int32_t mode, ZPX_BLOCKDATA*, void*) {
  if (!gInfoCreate || mode != ZPX_BFM_MODEL || gInfoReshown) return 0;
  if (!gInfoBox) {
    gInfoBox = gInfoCreate();
    gObjectSetStr(gInfoBox, 1, 0, "Проба окна");
    gObjectSetStr(gInfoBox, 0, 0, "ЖЖЖ");
    gObjectSetInt(gInfoBox, 4, 0, 40);
    gObjectSetInt(gInfoBox, 6, 0, 1024);      // bold
    gObjectSetInt(gInfoBox, 5, 0, 0x0000FF);  // red, the low byte first
    gInfoSetSize(gInfoBox, 300, 120);
    gInfoSetPos(gInfoBox, 1, 100, 100, 0, 0);
    gObjectCommand(gInfoBox, 9);
    Print("info shown", "%d", gObjectGetInt(gInfoBox, 9, 0));
    return 0;
  }
  const char* signal = std::getenv("MEND_INFO_SIGNAL");
  if (!signal || access(signal, F_OK) != 0) return 0;
  gInfoReshown = true;
  gObjectSetInt(gInfoBox, 10, 0, 1);
  Print("info closed", "%d", gObjectGetInt(gInfoBox, 9, 0));
  gInfoSetSize(gInfoBox, 200, 90);
  gObjectSetInt(gInfoBox, 9, 0, 1);
  Print("info shown again", "%d", gObjectGetInt(gInfoBox, 9, 0));
  return 0;
}

ZPX_MODEL_EXPORT int32_t MendInput(int32_t mode, ZPX_BLOCKDATA*, void*) {
  if (!gInputString) return 0;
  if (mode == ZPX_BFM_STOPCALC) Print("stop", "%d", gInputSteps);
  if (mode != ZPX_BFM_MODEL || gInputSteps >= 2) return 0;
  if (++gInputSteps == 2) {
    // The run's stop from a thread of the model, while the dialog is open.
    const char* signal = std::getenv("MEND_INPUT_STOP");
    if (signal) {
      std::thread([signal] {
        for (int i = 0; i < 6000 && access(signal, F_OK) != 0; ++i) usleep(20000);
        gStopCalc();
      }).detach();
    }
  }
  char* text = gInputString("Проба ввода", "Текст", nullptr, 0);
  if (text) {
    Print("input", "[%s]", text);
    gFree(text);
  } else {
    Print("input", "null");
  }
  return 0;
}

ZPX_MODEL_EXPORT int32_t MendColor(int32_t mode, ZPX_BLOCKDATA*, void*) {
  if (!gColorDialog || mode != ZPX_BFM_MODEL || gColorAsked) return 0;
  gColorAsked = true;
  uint32_t color = 0x0000FF;
  const int32_t answer = gColorDialog(&color);
  Print("color", "%d %06X", answer, color);
  return 0;
}

ZPX_MODEL_EXPORT int32_t MendVarSet(int32_t mode, ZPX_BLOCKDATA*, void*) {
  if (!gVarSetEdit || mode != ZPX_BFM_MODEL || gVarSetAsked) return 0;
  gVarSetAsked = true;
  void* set = gVarSetCreate();
  const int32_t answer = gVarSetEdit(set, 1, 0, -1, "Проба переменных");
  Print("var set", "%d", answer);
  gDeleteObject(set);
  return 0;
}

ZPX_MODEL_EXPORT int32_t MendPicture(int32_t mode, ZPX_BLOCKDATA*, void*) {
  if (!gPictureCreate || mode != ZPX_BFM_MODEL || gPictureAsked) return 0;
  gPictureAsked = true;
  void* picture = gPictureCreate(nullptr);
  const int32_t answer = picture ? gObjectCommand(picture, 1) : -1;
  Print("picture", "%d", answer);
  if (picture) gDeleteObject(picture);
  return 0;
}

ZPX_MODEL_EXPORT int32_t MendRename(int32_t mode, ZPX_BLOCKDATA* data, void* modeData) {
  if (mode != ZPX_BFM_RENAME) return 0;
  const char* previous = modeData ? static_cast<const char*>(modeData) : "(null)";
  const char* name = data && data->BlockNameA ? data->BlockNameA : "(null)";
  Print("rename", "%s -> %s", previous, name);
  return 0;
}

ZPX_MODEL_EXPORT int32_t MendHalfWidth(int32_t mode, ZPX_BLOCKDATA*, void* modeData) {
  if (mode != ZPX_BFM_RESIZE || !modeData) return 0;
  auto* record = static_cast<ZPX_RESIZEDATA*>(modeData);
  const int32_t offered = record->newWidth;
  record->newWidth = offered / 2;
  Print("resize", "%d x %d -> %d", offered, record->newHeight, record->newWidth);
  return 0;
}

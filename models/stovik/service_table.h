#pragma once
// The program's service functions as this library reaches them: one pointer
// per function, bound by name while the library is being loaded. Nothing
// else of the library calls the program; every call goes through `Svc`.

#include "service_api/zpx_model_api.h"

// Every service function the library binds. A program that lacks any of
// them fails the binding (the library then declines every model call).
#define STOVIK_BOUND_SERVICES(X)                                                            \
  X(zpxServiceVersion) X(zpxReportVersion) X(zpxIncompatibleDll) X(zpxMessageBoxA)         \
  X(zpxFree) X(zpxGetHugeDouble) X(zpxAtoDA) X(zpxRegisterFunctionA)                       \
  X(zpxCallBlockFunction) X(zpxCallConnectedBlocksFunction)                                \
  X(zpxDeleteObject) X(zpxCommandObjectEx) X(zpxGetObjectInt) X(zpxSetObjectInt)           \
  X(zpxGetObjectStrA) X(zpxSetObjectStrA) X(zpxSetObjectDouble)                            \
  X(zpxVSGetVarParamsA) X(zpxVSFindAutoConnA) X(zpxVSAddVarA) X(zpxVSAddAutoConnA)         \
  X(zpxVSSetVarFlags) X(zpxResizeVarArray)                                                 \
  X(zpxGetBlockDimensions) X(zpxGetConnDescription) X(zpxGetPointDescription)              \
  X(zpxFindNextConnectedLine) X(zpxSetPointPosition) X(zpxSetSysModifiedFlag)              \
  X(zpxInvalidateSystemWindows) X(zpxGetBlockLink) X(zpxGetParentBlock) X(zpxGetFirstConn) \
  X(zpxGetNextConn) X(zpxMUOCreate) X(zpxMUOConnOp) X(zpxMUOBlockOp)                       \
  X(zpxXGSetFontA) X(zpxXGGetTextSizeA) X(zpxXGGetStdIconSize) X(zpxXGDrawStdIcon)         \
  X(zpxRegisterMenuItemA) X(zpxChangeMenuItemA) X(zpxUnregisterMenuItem)                   \
  X(zpxSetMenuItemOptions) X(zpxDeleteDVByLink) X(zpxCreateAndSubscribeDVA)                \
  X(zpxGetBlockVar) X(zpxGetBlockVarBase) X(zpxGetBlockVarDefValueStrA)                    \
  X(zpxFORMAddTabA) X(zpxFORMAddEditA)                                                     \
  X(zpxINICreateTextHolder) X(zpxINIOpenSectionA) X(zpxINIWriteIntA) X(zpxINIWriteStringA) \
  X(zpxINIReadIntA) X(zpxINIReadStringA)                                                   \
  X(zpxSubscribeToDynamicVarA) X(zpxUnsubscribeFromDynamicVar) X(zpxNotifyDynVarSubscribers) \
  X(zpxCalcProcessIsRunning) X(zpxStopCalc) X(zpxFindDataSourceBlock)                      \
  X(zpxActivateOutputConnections) X(zpxFORMCreateA) X(zpxFORMShowModalServ)                \
  X(zpxGetSystemInt) X(zpxCreateFullBlockNameStringA) X(zpxExecuteCommandA)                \
  X(zpxRegisterFuncProvider) X(zpxUnregisterFuncProvider)                                  \
  X(zpxSubscribeToFuncProviderSameSystem) X(zpxUnsubscribeFromFuncProvider)                \
  X(zpxSystemInEditMode) X(zpxXGSetBrushStyle) X(zpxXGSetPenStyle) X(zpxXGEllipse)         \
  X(zpxXGRectangle) X(zpxXGMoveTo) X(zpxXGLineTo) X(zpxXGTextOutA)                        \
  X(zpxFORMEnableSidePanel) X(zpxCommandObject) X(zpxCompareVarArray) X(zpxCopyVarArray)     \
  X(zpxBCLCreateList) X(zpxBCLAddBlock) X(zpxBCLRemoveBlock) X(zpxGetObjectArray)          \
  X(zpxEnumBlocks) X(zpxBroadcastFunctionCallsEx) X(zpxRegisterConnExtParamNameA)          \
  X(zpxGetConnExtParamByIdExA) X(zpxSetConnExtParamByIdExA) X(zpxSetConnTextA) X(zpxDtoAA) \
  X(zpxSubscribeToContentChange) X(zpxUnsubscribeFromContentChange) X(zpxOpenSystemWindow) \
  X(zpxVSCreateEditor) X(zpxVSCreateFromBlock) X(zpxVSApplyToBlock) X(zpxSetObjectPtrA)    \
  X(zpxGetObjectPtrCheckA) X(zpxCalcProcessNeverStarted) X(zpxSetBlockVarDefValueStrA)     \
  X(zpxGetObjectDouble)

namespace stovik {

struct TServiceTable {
#define STOVIK_SERVICE_POINTER(name) decltype(&::name) name = nullptr;
  STOVIK_BOUND_SERVICES(STOVIK_SERVICE_POINTER)
#undef STOVIK_SERVICE_POINTER
};

extern TServiceTable Svc;
// The program's marker of an unset double; 0 until a binding succeeded.
extern double HugeDouble;

// Service version the library was built for (2.0.20) and what it reports.
constexpr int kRequiredMajor = 2, kRequiredMinor = 0, kRequiredBuild = 20;
constexpr int32_t kLibraryVersionWord = 4;
constexpr int32_t kServiceDateWord = 0x066C2000;

// Finds a service function by name (null when the program lacks it).
using TServiceResolver = void* (*)(const char* name, void* context);

// The names of the bound list, in binding order, and their number.
const char* const* BoundServiceNames(int* count);

// Looks every bound name up once; true exactly when all were found.
bool BindServiceFunctions(TServiceResolver resolve, void* context);

// What the library does while it is being loaded: bind, fetch the huge
// value or say that the program is too old, report the version. The
// failure text also goes to `diagnostics` (standard error when null).
void StovikProcessAttach(TServiceResolver resolve, void* context, void (*diagnostics)(const char*));

// Whether the last binding found every function. Model exports answer 0
// to every call while it is false, so that no call goes through a null
// service pointer.
bool ModelCallsAllowed();

// Forgets the binding (every pointer null, HugeDouble 0).
void ResetServiceTable();

}  // namespace stovik

#pragma once
// The program's service functions as one table: an entry per function,
// named after it and of its type, the lookup that binds every entry by its
// exported name, and the common name of each text pair. The lines between
// the marker lines are generated from the "func" lines of StructDef.txt by
// the program's developer start-up mode; everything else here is written by
// hand. A model library includes it to reach the program through the table
// instead of listing the functions itself.

#include "service_api/zpx_model_api.h"

namespace zpx_generated {

// Null until bound.
struct ZPX_SERVICEFUNCTIONS {
#define _ZPX_AUX_FUNC(name, form) decltype(&::name) name = nullptr;
  // service function entries begin
  _ZPX_AUX_FUNC(zpxServiceVersion,-)
  _ZPX_AUX_FUNC(zpxServiceVersionDate,-)
  _ZPX_AUX_FUNC(zpxReportVersion,-)
  _ZPX_AUX_FUNC(zpxThisIsDebugVersion,-)
  _ZPX_AUX_FUNC(zpxIncompatibleDll,-)
  _ZPX_AUX_FUNC(zpxGetBlockVarTypeStringA,A)
  _ZPX_AUX_FUNC(zpxGetBlockVarTypeStringW,W)
  _ZPX_AUX_FUNC(zpxCreateVarTypeStringA,A)
  _ZPX_AUX_FUNC(zpxCreateVarTypeStringW,W)
  _ZPX_AUX_FUNC(zpxCreateVarTypeTextA,A)
  _ZPX_AUX_FUNC(zpxCreateVarTypeTextW,W)
  _ZPX_AUX_FUNC(zpxCreateVarDescriptionStringA,A)
  _ZPX_AUX_FUNC(zpxCreateVarDescriptionStringW,W)
  _ZPX_AUX_FUNC(zpxGetVarParamsA,A)
  _ZPX_AUX_FUNC(zpxGetVarParamsW,W)
  _ZPX_AUX_FUNC(zpxMessageBoxA,A)
  _ZPX_AUX_FUNC(zpxMessageBoxW,W)
  _ZPX_AUX_FUNC(zpxInfoMessageA,A)
  _ZPX_AUX_FUNC(zpxInfoMessageW,W)
  _ZPX_AUX_FUNC(zpxBlockMessageBoxA,A)
  _ZPX_AUX_FUNC(zpxBlockMessageBoxW,W)
  _ZPX_AUX_FUNC(zpxAllocate,-)
  _ZPX_AUX_FUNC(zpxFree,-)
  _ZPX_AUX_FUNC(zpxStrLenA,A)
  _ZPX_AUX_FUNC(zpxStrLenW,W)
  _ZPX_AUX_FUNC(zpxDynStrCatA,A)
  _ZPX_AUX_FUNC(zpxDynStrCatW,W)
  _ZPX_AUX_FUNC(zpxAddToDynStrA,A)
  _ZPX_AUX_FUNC(zpxAddToDynStrW,W)
  _ZPX_AUX_FUNC(zpxDynStrCopyA,A)
  _ZPX_AUX_FUNC(zpxDynStrCopyW,W)
  _ZPX_AUX_FUNC(zpxCreateFullBlockNameStringA,A)
  _ZPX_AUX_FUNC(zpxCreateFullBlockNameStringW,W)
  _ZPX_AUX_FUNC(zpxBlockByFullNameA,A)
  _ZPX_AUX_FUNC(zpxBlockByFullNameW,W)
  _ZPX_AUX_FUNC(zpxVarTypeTextByParamsA,A)
  _ZPX_AUX_FUNC(zpxVarTypeTextByParamsW,W)
  _ZPX_AUX_FUNC(zpxVarParamsByTypeTextA,A)
  _ZPX_AUX_FUNC(zpxVarParamsByTypeTextW,W)
  _ZPX_AUX_FUNC(zpxRegisterFunctionA,A)
  _ZPX_AUX_FUNC(zpxRegisterFunctionW,W)
  _ZPX_AUX_FUNC(zpxRegisterConnExtParamNameA,A)
  _ZPX_AUX_FUNC(zpxRegisterConnExtParamNameW,W)
  _ZPX_AUX_FUNC(zpxSGPRegisterNameA,A)
  _ZPX_AUX_FUNC(zpxSGPRegisterNameW,W)
  _ZPX_AUX_FUNC(zpxRegisterGlobalIntVarA,A)
  _ZPX_AUX_FUNC(zpxRegisterGlobalIntVarW,W)
  _ZPX_AUX_FUNC(zpxDeleteObject,-)
  _ZPX_AUX_FUNC(zpxCommandObject,-)
  _ZPX_AUX_FUNC(zpxCommandObjectEx,-)
  _ZPX_AUX_FUNC(zpxGetObjectArray,-)
  _ZPX_AUX_FUNC(zpxGetObjectInt,-)
  _ZPX_AUX_FUNC(zpxSetObjectInt,-)
  _ZPX_AUX_FUNC(zpxGetObjectDouble,-)
  _ZPX_AUX_FUNC(zpxGetObjectDoubleP,-)
  _ZPX_AUX_FUNC(zpxSetObjectDouble,-)
  _ZPX_AUX_FUNC(zpxGetObjectStrA,A)
  _ZPX_AUX_FUNC(zpxGetObjectStrW,W)
  _ZPX_AUX_FUNC(zpxSetObjectStrA,A)
  _ZPX_AUX_FUNC(zpxSetObjectStrW,W)
  _ZPX_AUX_FUNC(zpxSetObjectPtrA,A)
  _ZPX_AUX_FUNC(zpxSetObjectPtrW,W)
  _ZPX_AUX_FUNC(zpxGetObjectPtrA,A)
  _ZPX_AUX_FUNC(zpxGetObjectPtrW,W)
  _ZPX_AUX_FUNC(zpxGetObjectPtrCheckA,A)
  _ZPX_AUX_FUNC(zpxGetObjectPtrCheckW,W)
  _ZPX_AUX_FUNC(zpxSTRCreateTextReader,-)
  _ZPX_AUX_FUNC(zpxSTRAddKeywordA,A)
  _ZPX_AUX_FUNC(zpxSTRAddKeywordW,W)
  _ZPX_AUX_FUNC(zpxSTRAddKeywordsArrayA,A)
  _ZPX_AUX_FUNC(zpxSTRAddKeywordsArrayW,W)
  _ZPX_AUX_FUNC(zpxSTRGetWordA,A)
  _ZPX_AUX_FUNC(zpxSTRGetWordW,W)
  _ZPX_AUX_FUNC(zpxINICreateTextHolder,-)
  _ZPX_AUX_FUNC(zpxINIOpenSectionA,A)
  _ZPX_AUX_FUNC(zpxINIOpenSectionW,W)
  _ZPX_AUX_FUNC(zpxINIWriteIntA,A)
  _ZPX_AUX_FUNC(zpxINIWriteIntW,W)
  _ZPX_AUX_FUNC(zpxINIReadIntA,A)
  _ZPX_AUX_FUNC(zpxINIReadIntW,W)
  _ZPX_AUX_FUNC(zpxINIWriteDoubleA,A)
  _ZPX_AUX_FUNC(zpxINIWriteDoubleW,W)
  _ZPX_AUX_FUNC(zpxINIReadDoubleA,A)
  _ZPX_AUX_FUNC(zpxINIReadDoubleW,W)
  _ZPX_AUX_FUNC(zpxINIReadDoublePA,A)
  _ZPX_AUX_FUNC(zpxINIReadDoublePW,W)
  _ZPX_AUX_FUNC(zpxINIWriteStringA,A)
  _ZPX_AUX_FUNC(zpxINIWriteStringW,W)
  _ZPX_AUX_FUNC(zpxINIReadStringA,A)
  _ZPX_AUX_FUNC(zpxINIReadStringW,W)
  _ZPX_AUX_FUNC(zpxFORMCreateA,A)
  _ZPX_AUX_FUNC(zpxFORMCreateW,W)
  _ZPX_AUX_FUNC(zpxFORMAddTabA,A)
  _ZPX_AUX_FUNC(zpxFORMAddTabW,W)
  _ZPX_AUX_FUNC(zpxFORMEnableSidePanel,-)
  _ZPX_AUX_FUNC(zpxFORMAddEditA,A)
  _ZPX_AUX_FUNC(zpxFORMAddEditW,W)
  _ZPX_AUX_FUNC(zpxFORMSetMainButtonsA,A)
  _ZPX_AUX_FUNC(zpxFORMSetMainButtonsW,W)
  _ZPX_AUX_FUNC(zpxFORMHelpButtonA,A)
  _ZPX_AUX_FUNC(zpxFORMHelpButtonW,W)
  _ZPX_AUX_FUNC(zpxFORMMakeSearchA,A)
  _ZPX_AUX_FUNC(zpxFORMMakeSearchW,W)
  _ZPX_AUX_FUNC(zpxFORMAddSearchResultA,A)
  _ZPX_AUX_FUNC(zpxFORMAddSearchResultW,W)
  _ZPX_AUX_FUNC(zpxFORMGetSearchResultA,A)
  _ZPX_AUX_FUNC(zpxFORMGetSearchResultW,W)
  _ZPX_AUX_FUNC(zpxFORMShowModalEx,-)
  _ZPX_AUX_FUNC(zpxFORMShowModalServ,-)
  _ZPX_AUX_FUNC(zpxFORMTBLSetHeaderA,A)
  _ZPX_AUX_FUNC(zpxFORMTBLSetHeaderW,W)
  _ZPX_AUX_FUNC(zpxFORMTBLAddHeader,-)
  _ZPX_AUX_FUNC(zpxFORMTBLSetColTextListA,A)
  _ZPX_AUX_FUNC(zpxFORMTBLSetColTextListW,W)
  _ZPX_AUX_FUNC(zpxFORMTBLSetColDefValueA,A)
  _ZPX_AUX_FUNC(zpxFORMTBLSetColDefValueW,W)
  _ZPX_AUX_FUNC(zpxFORMTBLSetStrA,A)
  _ZPX_AUX_FUNC(zpxFORMTBLSetStrW,W)
  _ZPX_AUX_FUNC(zpxFORMTBLGetStrA,A)
  _ZPX_AUX_FUNC(zpxFORMTBLGetStrW,W)
  _ZPX_AUX_FUNC(zpxFORMTBLSetInt,-)
  _ZPX_AUX_FUNC(zpxFORMTBLGetInt,-)
  _ZPX_AUX_FUNC(zpxFORMTBLSetDouble,-)
  _ZPX_AUX_FUNC(zpxFORMTBLGetDouble,-)
  _ZPX_AUX_FUNC(zpxFORMTBLGetDoubleP,-)
  _ZPX_AUX_FUNC(zpxFORMTBLSortTable,-)
  _ZPX_AUX_FUNC(zpxFORMTBLMoveLine,-)
  _ZPX_AUX_FUNC(zpxFORMTBLExchangeLines,-)
  _ZPX_AUX_FUNC(zpxFORMTBLSetServFunc,-)
  _ZPX_AUX_FUNC(zpxIsValidVarNameA,A)
  _ZPX_AUX_FUNC(zpxIsValidVarNameW,W)
  _ZPX_AUX_FUNC(zpxIsValidVarNameRemA,A)
  _ZPX_AUX_FUNC(zpxIsValidVarNameRemW,W)
  _ZPX_AUX_FUNC(zpxGetHugeDouble,-)
  _ZPX_AUX_FUNC(zpxIsHugeDoubleSafe,-)
  _ZPX_AUX_FUNC(zpxListVarTypesA,A)
  _ZPX_AUX_FUNC(zpxListVarTypesW,W)
  _ZPX_AUX_FUNC(zpxAtoIA,A)
  _ZPX_AUX_FUNC(zpxAtoIW,W)
  _ZPX_AUX_FUNC(zpxItoAA,A)
  _ZPX_AUX_FUNC(zpxItoAW,W)
  _ZPX_AUX_FUNC(zpxAtoDwA,A)
  _ZPX_AUX_FUNC(zpxAtoDwW,W)
  _ZPX_AUX_FUNC(zpxDwtoAA,A)
  _ZPX_AUX_FUNC(zpxDwtoAW,W)
  _ZPX_AUX_FUNC(zpxAtoDA,A)
  _ZPX_AUX_FUNC(zpxAtoDW,W)
  _ZPX_AUX_FUNC(zpxDtoAA,A)
  _ZPX_AUX_FUNC(zpxDtoAW,W)
  _ZPX_AUX_FUNC(zpxMatchesMaskA,A)
  _ZPX_AUX_FUNC(zpxMatchesMaskW,W)
  _ZPX_AUX_FUNC(zpxUTF16toUTF8,-)
  _ZPX_AUX_FUNC(zpxUTF8toUTF16,-)
  _ZPX_AUX_FUNC(zpxGetEnvironmentVariableW,W)
  _ZPX_AUX_FUNC(zpxGetEnvironmentVariableA,A)
  _ZPX_AUX_FUNC(zpxSetEnvironmentVariableW,W)
  _ZPX_AUX_FUNC(zpxSetEnvironmentVariableA,A)
  _ZPX_AUX_FUNC(zpxIsUTF8Text,-)
  _ZPX_AUX_FUNC(zpxGetFlag,-)
  _ZPX_AUX_FUNC(zpxSetFlag,-)
  _ZPX_AUX_FUNC(zpxSetFlagP,-)
  _ZPX_AUX_FUNC(zpxCreateSharedMemPlainA,A)
  _ZPX_AUX_FUNC(zpxCreateSharedMemPlainW,W)
  _ZPX_AUX_FUNC(zpxCreateSharedMemVarA,A)
  _ZPX_AUX_FUNC(zpxCreateSharedMemVarW,W)
  _ZPX_AUX_FUNC(zpxDeleteSharedMem,-)
  _ZPX_AUX_FUNC(zpxNotifySharedMemUsers,-)
  _ZPX_AUX_FUNC(zpxEnumSharedMemUsers,-)
  _ZPX_AUX_FUNC(zpxExecutesRemoteOpsSetA,A)
  _ZPX_AUX_FUNC(zpxExecutesRemoteOpsSetW,W)
  _ZPX_AUX_FUNC(zpxCreateDynamicVarA,A)
  _ZPX_AUX_FUNC(zpxCreateDynamicVarW,W)
  _ZPX_AUX_FUNC(zpxDeleteDynamicVarA,A)
  _ZPX_AUX_FUNC(zpxDeleteDynamicVarW,W)
  _ZPX_AUX_FUNC(zpxSubscribeToDynamicVarA,A)
  _ZPX_AUX_FUNC(zpxSubscribeToDynamicVarW,W)
  _ZPX_AUX_FUNC(zpxUnsubscribeFromDynamicVar,-)
  _ZPX_AUX_FUNC(zpxNotifyDynVarSubscribers,-)
  _ZPX_AUX_FUNC(zpxCreateAndSubscribeDVA,A)
  _ZPX_AUX_FUNC(zpxCreateAndSubscribeDVW,W)
  _ZPX_AUX_FUNC(zpxDeleteDVByLink,-)
  _ZPX_AUX_FUNC(zpxEnumDynVarSubscribers,-)
  _ZPX_AUX_FUNC(zpxEnumDynVarsA,A)
  _ZPX_AUX_FUNC(zpxEnumDynVarsW,W)
  _ZPX_AUX_FUNC(zpxEnumDynVarsExA,A)
  _ZPX_AUX_FUNC(zpxEnumDynVarsExW,W)
  _ZPX_AUX_FUNC(zpxEnumExternalDynVarsA,A)
  _ZPX_AUX_FUNC(zpxEnumExternalDynVarsW,W)
  _ZPX_AUX_FUNC(zpxEnumExternalDynVarsExA,A)
  _ZPX_AUX_FUNC(zpxEnumExternalDynVarsExW,W)
  _ZPX_AUX_FUNC(zpxCheckBlockFunctionSupport,-)
  _ZPX_AUX_FUNC(zpxCallBlockFunction,-)
  _ZPX_AUX_FUNC(zpxCallConnectedBlocksFunction,-)
  _ZPX_AUX_FUNC(zpxFindDataSourceBlock,-)
  _ZPX_AUX_FUNC(zpxCallBlockFunctionDelayed,-)
  _ZPX_AUX_FUNC(zpxQueueCallBlockFunction,-)
  _ZPX_AUX_FUNC(zpxBroadcastFunctionCalls,-)
  _ZPX_AUX_FUNC(zpxBroadcastFunctionCallsEx,-)
  _ZPX_AUX_FUNC(zpxBroadcastFuncCallsDelayed,-)
  _ZPX_AUX_FUNC(zpxRegisterFuncProvider,-)
  _ZPX_AUX_FUNC(zpxUnregisterFuncProvider,-)
  _ZPX_AUX_FUNC(zpxSubscribeToFuncProvider,-)
  _ZPX_AUX_FUNC(zpxSubscribeToFuncProviderSameSystem,-)
  _ZPX_AUX_FUNC(zpxUnsubscribeFromFuncProvider,-)
  _ZPX_AUX_FUNC(zpxGetRootSystem,-)
  _ZPX_AUX_FUNC(zpxGetCallerBlock,-)
  _ZPX_AUX_FUNC(zpxIsRoot,-)
  _ZPX_AUX_FUNC(zpxGetParentBlock,-)
  _ZPX_AUX_FUNC(zpxParentIsRoot,-)
  _ZPX_AUX_FUNC(zpxCountBlocks,-)
  _ZPX_AUX_FUNC(zpxGetFirstBlock,-)
  _ZPX_AUX_FUNC(zpxGetNextBlock,-)
  _ZPX_AUX_FUNC(zpxEnumBlocks,-)
  _ZPX_AUX_FUNC(zpxGetChildBlockByNameA,A)
  _ZPX_AUX_FUNC(zpxGetChildBlockByNameW,W)
  _ZPX_AUX_FUNC(zpxGetIOBlockByVarNameA,A)
  _ZPX_AUX_FUNC(zpxGetIOBlockByVarNameW,W)
  _ZPX_AUX_FUNC(zpxGetIOBlockByVarNum,-)
  _ZPX_AUX_FUNC(zpxGetConnDescription,-)
  _ZPX_AUX_FUNC(zpxGetFirstConn,-)
  _ZPX_AUX_FUNC(zpxGetNextConn,-)
  _ZPX_AUX_FUNC(zpxEnumConnectedBlocks,-)
  _ZPX_AUX_FUNC(zpxEnumConnectedBlocksByVar,-)
  _ZPX_AUX_FUNC(zpxCountSimpleSourceBlocks,-)
  _ZPX_AUX_FUNC(zpxCountSimpleSourceBlocksN,-)
  _ZPX_AUX_FUNC(zpxCountSimpleDestBlocks,-)
  _ZPX_AUX_FUNC(zpxCountSimpleDestBlocksN,-)
  _ZPX_AUX_FUNC(zpxEnumConnectedBuses,-)
  _ZPX_AUX_FUNC(zpxEnumBusLinks,-)
  _ZPX_AUX_FUNC(zpxBusChannelNameByNumA,A)
  _ZPX_AUX_FUNC(zpxBusChannelNameByNumW,W)
  _ZPX_AUX_FUNC(zpxSetBlockTimer,-)
  _ZPX_AUX_FUNC(zpxGetBlockTimerDescr,-)
  _ZPX_AUX_FUNC(zpxDeleteBlockTimer,-)
  _ZPX_AUX_FUNC(zpxStopBlockTimer,-)
  _ZPX_AUX_FUNC(zpxRestartBlockTimer,-)
  _ZPX_AUX_FUNC(zpxCallerThreadType,-)
  _ZPX_AUX_FUNC(zpxSystemInEditMode,-)
  _ZPX_AUX_FUNC(zpxCalcProcessIsRunning,-)
  _ZPX_AUX_FUNC(zpxCalcProcessNeverStarted,-)
  _ZPX_AUX_FUNC(zpxStartCalc,-)
  _ZPX_AUX_FUNC(zpxStopCalc,-)
  _ZPX_AUX_FUNC(zpxResetSystemState,-)
  _ZPX_AUX_FUNC(zpxDoInitialCalc,-)
  _ZPX_AUX_FUNC(zpxActivateOutputConnections,-)
  _ZPX_AUX_FUNC(zpxExecuteBlockSetup,-)
  _ZPX_AUX_FUNC(zpxLockBlockData,-)
  _ZPX_AUX_FUNC(zpxUnlockBlockData,-)
  _ZPX_AUX_FUNC(zpxBlockDataSyncCall,-)
  _ZPX_AUX_FUNC(zpxDeleteBlock,-)
  _ZPX_AUX_FUNC(zpxDeleteConnection,-)
  _ZPX_AUX_FUNC(zpxSetSystemUpdate,-)
  _ZPX_AUX_FUNC(zpxSetModifiedFlag,-)
  _ZPX_AUX_FUNC(zpxSetSysModifiedFlag,-)
  _ZPX_AUX_FUNC(zpxCanEditSystem,-)
  _ZPX_AUX_FUNC(zpxSetExclusiveCalc,-)
  _ZPX_AUX_FUNC(zpxAuxThreadStart,-)
  _ZPX_AUX_FUNC(zpxAuxThreadSync,-)
  _ZPX_AUX_FUNC(zpxAuxThreadAskStop,-)
  _ZPX_AUX_FUNC(zpxExecToolA,A)
  _ZPX_AUX_FUNC(zpxExecToolW,W)
  _ZPX_AUX_FUNC(zpxExecToolExtA,A)
  _ZPX_AUX_FUNC(zpxExecToolExtW,W)
  _ZPX_AUX_FUNC(zpxExecToolDelayedA,A)
  _ZPX_AUX_FUNC(zpxExecToolDelayedW,W)
  _ZPX_AUX_FUNC(zpxClearExecToolExtResults,-)
  _ZPX_AUX_FUNC(zpxReportToolInfoA,A)
  _ZPX_AUX_FUNC(zpxReportToolInfoW,W)
  _ZPX_AUX_FUNC(zpxSetToolTimer,-)
  _ZPX_AUX_FUNC(zpxRefreshBlockWindows,-)
  _ZPX_AUX_FUNC(zpxInvalidateSystemWindows,-)
  _ZPX_AUX_FUNC(zpxEnableWindowRefresh,-)
  _ZPX_AUX_FUNC(zpxOpenSystemWindow,-)
  _ZPX_AUX_FUNC(zpxOpenSystemWindowEx,-)
  _ZPX_AUX_FUNC(zpxSetSystemWindowBounds,-)
  _ZPX_AUX_FUNC(zpxCloseSystemWindow,-)
  _ZPX_AUX_FUNC(zpxCheckSystemWindow,-)
  _ZPX_AUX_FUNC(zpxSetSystemWindowRect,-)
  _ZPX_AUX_FUNC(zpxScrollWindowToBlock,-)
  _ZPX_AUX_FUNC(zpxScrollWindowToRectEx,-)
  _ZPX_AUX_FUNC(zpxScrollWindowToRect,-)
  _ZPX_AUX_FUNC(zpxCheckRectVisibility,-)
  _ZPX_AUX_FUNC(zpxSetZoomPercent,-)
  _ZPX_AUX_FUNC(zpxSetZoomPercentDbl,-)
  _ZPX_AUX_FUNC(zpxGetEditorWindowFlags,-)
  _ZPX_AUX_FUNC(zpxSetEditorWindowFlags,-)
  _ZPX_AUX_FUNC(zpxGetEditorToolBars,-)
  _ZPX_AUX_FUNC(zpxSetEditorToolBars,-)
  _ZPX_AUX_FUNC(zpxHideAllEditorToolBars,-)
  _ZPX_AUX_FUNC(zpxGetScreenCoords,-)
  _ZPX_AUX_FUNC(zpxSelectBlock,-)
  _ZPX_AUX_FUNC(zpxSelectConn,-)
  _ZPX_AUX_FUNC(zpxSelectAll,-)
  _ZPX_AUX_FUNC(zpxSetHintTextA,A)
  _ZPX_AUX_FUNC(zpxSetHintTextW,W)
  _ZPX_AUX_FUNC(zpxSetDebugTextA,A)
  _ZPX_AUX_FUNC(zpxSetDebugTextW,W)
  _ZPX_AUX_FUNC(zpxGetAppWindowHandle,-)
  _ZPX_AUX_FUNC(zpxGetMainWindow,-)
  _ZPX_AUX_FUNC(zpxGetBusChannelParamsA,A)
  _ZPX_AUX_FUNC(zpxGetBusChannelParamsW,W)
  _ZPX_AUX_FUNC(zpxGetTopWindowBlock,-)
  _ZPX_AUX_FUNC(zpxSetBlockCommentA,A)
  _ZPX_AUX_FUNC(zpxSetBlockCommentW,W)
  _ZPX_AUX_FUNC(zpxSetBlockSetupFuncNameA,A)
  _ZPX_AUX_FUNC(zpxSetBlockSetupFuncNameW,W)
  _ZPX_AUX_FUNC(zpxGetBlockDescription,-)
  _ZPX_AUX_FUNC(zpxGetBlockDimensions,-)
  _ZPX_AUX_FUNC(zpxGetBlockDimensionsEx,-)
  _ZPX_AUX_FUNC(zpxGetConnDimensions,-)
  _ZPX_AUX_FUNC(zpxMoveBlock,-)
  _ZPX_AUX_FUNC(zpxSetBlockOrder,-)
  _ZPX_AUX_FUNC(zpxSetConnOrder,-)
  _ZPX_AUX_FUNC(zpxSetBlockRect,-)
  _ZPX_AUX_FUNC(zpxGetEditorParameters,-)
  _ZPX_AUX_FUNC(zpxGetEditorWinAndScroll,-)
  _ZPX_AUX_FUNC(zpxSetEditorWorkspace,-)
  _ZPX_AUX_FUNC(zpxGetEditorFontA,A)
  _ZPX_AUX_FUNC(zpxGetEditorFontW,W)
  _ZPX_AUX_FUNC(zpxSetConnTextA,A)
  _ZPX_AUX_FUNC(zpxSetConnTextW,W)
  _ZPX_AUX_FUNC(zpxSetConnTextExA,A)
  _ZPX_AUX_FUNC(zpxSetConnTextExW,W)
  _ZPX_AUX_FUNC(zpxGetPointDescription,-)
  _ZPX_AUX_FUNC(zpxSetPointPosition,-)
  _ZPX_AUX_FUNC(zpxGetLineDescription,-)
  _ZPX_AUX_FUNC(zpxFindNextConnectedLine,-)
  _ZPX_AUX_FUNC(zpxSGPSetDataA,A)
  _ZPX_AUX_FUNC(zpxSGPSetDataW,W)
  _ZPX_AUX_FUNC(zpxSGPGetDataA,A)
  _ZPX_AUX_FUNC(zpxSGPGetDataW,W)
  _ZPX_AUX_FUNC(zpxSGPDelete,-)
  _ZPX_AUX_FUNC(zpxSGPGetDataByNum,-)
  _ZPX_AUX_FUNC(zpxWriteBlockData,-)
  _ZPX_AUX_FUNC(zpxReadBlockData,-)
  _ZPX_AUX_FUNC(zpxBLOBStartWrite,-)
  _ZPX_AUX_FUNC(zpxBLOBWrite,-)
  _ZPX_AUX_FUNC(zpxBLOBEndWrite,-)
  _ZPX_AUX_FUNC(zpxBLOBStartRead,-)
  _ZPX_AUX_FUNC(zpxBLOBRead,-)
  _ZPX_AUX_FUNC(zpxBLOBEndRead,-)
  _ZPX_AUX_FUNC(zpxWriteBlockDataTextA,A)
  _ZPX_AUX_FUNC(zpxWriteBlockDataTextW,W)
  _ZPX_AUX_FUNC(zpxWriteWordValueTextA,A)
  _ZPX_AUX_FUNC(zpxWriteWordValueTextW,W)
  _ZPX_AUX_FUNC(zpxWriteWordStringTextA,A)
  _ZPX_AUX_FUNC(zpxWriteWordStringTextW,W)
  _ZPX_AUX_FUNC(zpxWriteWordDoubleTextA,A)
  _ZPX_AUX_FUNC(zpxWriteWordDoubleTextW,W)
  _ZPX_AUX_FUNC(zpxWriteColorTextA,A)
  _ZPX_AUX_FUNC(zpxWriteColorTextW,W)
  _ZPX_AUX_FUNC(zpxWriteLineStyleText,-)
  _ZPX_AUX_FUNC(zpxWriteFontTextA,A)
  _ZPX_AUX_FUNC(zpxWriteFontTextW,W)
  _ZPX_AUX_FUNC(zpxWriteHexText,-)
  _ZPX_AUX_FUNC(zpxStructToFontTextA,A)
  _ZPX_AUX_FUNC(zpxStructToFontTextW,W)
  _ZPX_AUX_FUNC(zpxGetTextWordA,A)
  _ZPX_AUX_FUNC(zpxGetTextWordW,W)
  _ZPX_AUX_FUNC(zpxGetTextWordDynA,A)
  _ZPX_AUX_FUNC(zpxGetTextWordDynW,W)
  _ZPX_AUX_FUNC(zpxReadHexText,-)
  _ZPX_AUX_FUNC(zpxReadColorText,-)
  _ZPX_AUX_FUNC(zpxReadLineStyleText,-)
  _ZPX_AUX_FUNC(zpxReadFontTextA,A)
  _ZPX_AUX_FUNC(zpxReadFontTextW,W)
  _ZPX_AUX_FUNC(zpxFontTextToStruct,-)
  _ZPX_AUX_FUNC(zpxReportTextLoadErrorA,A)
  _ZPX_AUX_FUNC(zpxReportTextLoadErrorW,W)
  _ZPX_AUX_FUNC(zpxSaveSystemState,-)
  _ZPX_AUX_FUNC(zpxLoadSystemState,-)
  _ZPX_AUX_FUNC(zpxDeleteSystemState,-)
  _ZPX_AUX_FUNC(zpxBlockStateToBuffer,-)
  _ZPX_AUX_FUNC(zpxBlockStateFromBuffer,-)
  _ZPX_AUX_FUNC(zpxProcessTextA,A)
  _ZPX_AUX_FUNC(zpxProcessTextW,W)
  _ZPX_AUX_FUNC(zpxGetBlockTextRectParams,-)
  _ZPX_AUX_FUNC(zpxSetBlockTextRectParamsA,A)
  _ZPX_AUX_FUNC(zpxSetBlockTextRectParamsW,W)
  _ZPX_AUX_FUNC(zpxdebugLogStringA,A)
  _ZPX_AUX_FUNC(zpxdebugLogStringW,W)
  _ZPX_AUX_FUNC(zpxdebugBlockInfoA,A)
  _ZPX_AUX_FUNC(zpxdebugBlockInfoW,W)
  _ZPX_AUX_FUNC(zpxSaveBlockToFileA,A)
  _ZPX_AUX_FUNC(zpxSaveBlockToFileW,W)
  _ZPX_AUX_FUNC(zpxCreateBlockA,A)
  _ZPX_AUX_FUNC(zpxCreateBlockW,W)
  _ZPX_AUX_FUNC(zpxCreateSystemA,A)
  _ZPX_AUX_FUNC(zpxCreateSystemW,W)
  _ZPX_AUX_FUNC(zpxCreateBlockFromFileA,A)
  _ZPX_AUX_FUNC(zpxCreateBlockFromFileW,W)
  _ZPX_AUX_FUNC(zpxDuplicateBlock,-)
  _ZPX_AUX_FUNC(zpxCountSelectedObjects,-)
  _ZPX_AUX_FUNC(zpxCopySelectedToMem,-)
  _ZPX_AUX_FUNC(zpxDeleteSelected,-)
  _ZPX_AUX_FUNC(zpxPasteFromMem,-)
  _ZPX_AUX_FUNC(zpxGetBlockVar,-)
  _ZPX_AUX_FUNC(zpxSetBlockVarFlags,-)
  _ZPX_AUX_FUNC(zpxSetBlockVarDefValueStrA,A)
  _ZPX_AUX_FUNC(zpxSetBlockVarDefValueStrW,W)
  _ZPX_AUX_FUNC(zpxSetBlockVarDefValueByCur,-)
  _ZPX_AUX_FUNC(zpxGetBlockVarDefValueStrA,A)
  _ZPX_AUX_FUNC(zpxGetBlockVarDefValueStrW,W)
  _ZPX_AUX_FUNC(zpxGetBlockVarBase,-)
  _ZPX_AUX_FUNC(zpxGetBlockVarOffset,-)
  _ZPX_AUX_FUNC(zpxBlockVarToMem,-)
  _ZPX_AUX_FUNC(zpxVarToMem,-)
  _ZPX_AUX_FUNC(zpxBlockVarFromMem,-)
  _ZPX_AUX_FUNC(zpxVarFromMem,-)
  _ZPX_AUX_FUNC(zpxResetAllBlockSignals,-)
  _ZPX_AUX_FUNC(zpxBlockVarCompareMem,-)
  _ZPX_AUX_FUNC(zpxFindStructVarA,A)
  _ZPX_AUX_FUNC(zpxFindStructVarW,W)
  _ZPX_AUX_FUNC(zpxGetSystemInt,-)
  _ZPX_AUX_FUNC(zpxSetSystemInt,-)
  _ZPX_AUX_FUNC(zpxGetStructVar,-)
  _ZPX_AUX_FUNC(zpxGetVarField,-)
  _ZPX_AUX_FUNC(zpxVarUsesStructTypeA,A)
  _ZPX_AUX_FUNC(zpxVarUsesStructTypeW,W)
  _ZPX_AUX_FUNC(zpxFindBlockVarA,A)
  _ZPX_AUX_FUNC(zpxFindBlockVarW,W)
  _ZPX_AUX_FUNC(zpxFindBlockVarIndexA,A)
  _ZPX_AUX_FUNC(zpxFindBlockVarIndexW,W)
  _ZPX_AUX_FUNC(zpxcompSetModelFunctionA,A)
  _ZPX_AUX_FUNC(zpxcompSetModelFunctionW,W)
  _ZPX_AUX_FUNC(zpxcompSetModelFunctionExA,A)
  _ZPX_AUX_FUNC(zpxcompSetModelFunctionExW,W)
  _ZPX_AUX_FUNC(zpxcompGetModelData,-)
  _ZPX_AUX_FUNC(zpxcompGetModelBlock,-)
  _ZPX_AUX_FUNC(zpxcompRenameModelA,A)
  _ZPX_AUX_FUNC(zpxcompRenameModelW,W)
  _ZPX_AUX_FUNC(zpxcompGetModelDataByNameA,A)
  _ZPX_AUX_FUNC(zpxcompGetModelDataByNameW,W)
  _ZPX_AUX_FUNC(zpxcompCompileAll,-)
  _ZPX_AUX_FUNC(zpxcompCompileModel,-)
  _ZPX_AUX_FUNC(zpxcompReturnModelNameA,A)
  _ZPX_AUX_FUNC(zpxcompReturnModelNameW,W)
  _ZPX_AUX_FUNC(zpxcompReturnModelNameLabelA,A)
  _ZPX_AUX_FUNC(zpxcompReturnModelNameLabelW,W)
  _ZPX_AUX_FUNC(zpxcompSetAltModelNameA,A)
  _ZPX_AUX_FUNC(zpxcompSetAltModelNameW,W)
  _ZPX_AUX_FUNC(zpxcompAttachDifferentModelA,A)
  _ZPX_AUX_FUNC(zpxcompAttachDifferentModelW,W)
  _ZPX_AUX_FUNC(zpxcompSetBlockModelA,A)
  _ZPX_AUX_FUNC(zpxcompSetBlockModelW,W)
  _ZPX_AUX_FUNC(zpxcompGetBlockModelData,-)
  _ZPX_AUX_FUNC(zpxcompGetModelModuleData,-)
  _ZPX_AUX_FUNC(zpxcompIsEditorOpen,-)
  _ZPX_AUX_FUNC(zpxcompOpenBlockModelEditor,-)
  _ZPX_AUX_FUNC(zpxcompLibraryOperation,-)
  _ZPX_AUX_FUNC(zpxcompForceModelNextCompile,-)
  _ZPX_AUX_FUNC(zpxcompCompileBlockModelDelayed,-)
  _ZPX_AUX_FUNC(zpxcompLinkAvailableModuleA,A)
  _ZPX_AUX_FUNC(zpxcompLinkAvailableModuleW,W)
  _ZPX_AUX_FUNC(zpxcompLinkModuleAllowed,-)
  _ZPX_AUX_FUNC(zpxcompTestCompileA,A)
  _ZPX_AUX_FUNC(zpxcompTestCompileW,W)
  _ZPX_AUX_FUNC(zpxcompTestCompReturnStringA,A)
  _ZPX_AUX_FUNC(zpxcompTestCompReturnStringW,W)
  _ZPX_AUX_FUNC(zpxRegisterUserNameSetA,A)
  _ZPX_AUX_FUNC(zpxRegisterUserNameSetW,W)
  _ZPX_AUX_FUNC(zpxRegisterUserNameA,A)
  _ZPX_AUX_FUNC(zpxRegisterUserNameW,W)
  _ZPX_AUX_FUNC(zpxGetRegisteredUserNameA,A)
  _ZPX_AUX_FUNC(zpxGetRegisteredUserNameW,W)
  _ZPX_AUX_FUNC(zpxGetExtId,-)
  _ZPX_AUX_FUNC(zpxBlockOrConnByExtId,-)
  _ZPX_AUX_FUNC(zpxUpdateExtIdsRange,-)
  _ZPX_AUX_FUNC(zpxGetBlockLink,-)
  _ZPX_AUX_FUNC(zpxGetBlockConnPoint,-)
  _ZPX_AUX_FUNC(zpxGetIOBlockLink,-)
  _ZPX_AUX_FUNC(zpxGetBlockType,-)
  _ZPX_AUX_FUNC(zpxGetBlockFlags,-)
  _ZPX_AUX_FUNC(zpxSetBlockFlags,-)
  _ZPX_AUX_FUNC(zpxGetConnectionFlags,-)
  _ZPX_AUX_FUNC(zpxSetConnectionFlags,-)
  _ZPX_AUX_FUNC(zpxGetConnAppearance,-)
  _ZPX_AUX_FUNC(zpxSetConnAppearance,-)
  _ZPX_AUX_FUNC(zpxGetConnStyleAppearanceA,A)
  _ZPX_AUX_FUNC(zpxGetConnStyleAppearanceW,W)
  _ZPX_AUX_FUNC(zpxAltConnAppearanceOp,-)
  _ZPX_AUX_FUNC(zpxPictureObjectDimensions,-)
  _ZPX_AUX_FUNC(zpxGetPictureObjectId,-)
  _ZPX_AUX_FUNC(zpxGetMouseObjectId,-)
  _ZPX_AUX_FUNC(zpxVarArrayIndexCheckA,A)
  _ZPX_AUX_FUNC(zpxVarArrayIndexCheckW,W)
  _ZPX_AUX_FUNC(zpxGetVarArrayParams,-)
  _ZPX_AUX_FUNC(zpxGetVarArrayElementType,-)
  _ZPX_AUX_FUNC(zpxGetVarArrayAccessData,-)
  _ZPX_AUX_FUNC(zpxGetVarArrayItemAddr,-)
  _ZPX_AUX_FUNC(zpxGetVarMatrItemAddr,-)
  _ZPX_AUX_FUNC(zpxResizeVarArray,-)
  _ZPX_AUX_FUNC(zpxSortVarArray,-)
  _ZPX_AUX_FUNC(zpxCopyVarArray,-)
  _ZPX_AUX_FUNC(zpxCompareVarArray,-)
  _ZPX_AUX_FUNC(zpxExchangeVarArrays,-)
  _ZPX_AUX_FUNC(zpxVarArrayOp,-)
  _ZPX_AUX_FUNC(zpxCopyVarGeneral,-)
  _ZPX_AUX_FUNC(zpxCompareVarGeneral,-)
  _ZPX_AUX_FUNC(zpxCopyRuntimeType,-)
  _ZPX_AUX_FUNC(zpxClearRuntimeType,-)
  _ZPX_AUX_FUNC(zpxGetRuntimeTypeDataA,A)
  _ZPX_AUX_FUNC(zpxGetRuntimeTypeDataW,W)
  _ZPX_AUX_FUNC(zpxSetRuntimeTypeA,A)
  _ZPX_AUX_FUNC(zpxSetRuntimeTypeW,W)
  _ZPX_AUX_FUNC(zpxGetLayerConfigNameA,A)
  _ZPX_AUX_FUNC(zpxGetLayerConfigNameW,W)
  _ZPX_AUX_FUNC(zpxGetLayerConfigId,-)
  _ZPX_AUX_FUNC(zpxGetLayerConfigNumById,-)
  _ZPX_AUX_FUNC(zpxSetCurLayerConfig,-)
  _ZPX_AUX_FUNC(zpxSetCurLayerConfigByNameA,A)
  _ZPX_AUX_FUNC(zpxSetCurLayerConfigByNameW,W)
  _ZPX_AUX_FUNC(zpxGetLayerNameA,A)
  _ZPX_AUX_FUNC(zpxGetLayerNameW,W)
  _ZPX_AUX_FUNC(zpxGetLayerIdA,A)
  _ZPX_AUX_FUNC(zpxGetLayerIdW,W)
  _ZPX_AUX_FUNC(zpxAddLayerA,A)
  _ZPX_AUX_FUNC(zpxAddLayerW,W)
  _ZPX_AUX_FUNC(zpxSetLayerPosition,-)
  _ZPX_AUX_FUNC(zpxGetLayerParams,-)
  _ZPX_AUX_FUNC(zpxSetLayerParams,-)
  _ZPX_AUX_FUNC(zpxGetLayerIdInConfig,-)
  _ZPX_AUX_FUNC(zpxSetBlockLayer,-)
  _ZPX_AUX_FUNC(zpxSetConnLayer,-)
  _ZPX_AUX_FUNC(zpxRegisterMenuItemA,A)
  _ZPX_AUX_FUNC(zpxRegisterMenuItemW,W)
  _ZPX_AUX_FUNC(zpxRegisterContextMenuItemExA,A)
  _ZPX_AUX_FUNC(zpxRegisterContextMenuItemExW,W)
  _ZPX_AUX_FUNC(zpxRegisterContextMenuItemA,A)
  _ZPX_AUX_FUNC(zpxRegisterContextMenuItemW,W)
  _ZPX_AUX_FUNC(zpxAdditionalContextMenuItemExA,A)
  _ZPX_AUX_FUNC(zpxAdditionalContextMenuItemExW,W)
  _ZPX_AUX_FUNC(zpxAdditionalContextMenuItemA,A)
  _ZPX_AUX_FUNC(zpxAdditionalContextMenuItemW,W)
  _ZPX_AUX_FUNC(zpxChangeMenuItemA,A)
  _ZPX_AUX_FUNC(zpxChangeMenuItemW,W)
  _ZPX_AUX_FUNC(zpxEnableMenuItem,-)
  _ZPX_AUX_FUNC(zpxSetMenuItemOptions,-)
  _ZPX_AUX_FUNC(zpxUnregisterMenuItem,-)
  _ZPX_AUX_FUNC(zpxExecMenuItem,-)
  _ZPX_AUX_FUNC(zpxRegisterFuncCallMenuItemA,A)
  _ZPX_AUX_FUNC(zpxRegisterFuncCallMenuItemW,W)
  _ZPX_AUX_FUNC(zpxChangeFuncCallMenuItemA,A)
  _ZPX_AUX_FUNC(zpxChangeFuncCallMenuItemW,W)
  _ZPX_AUX_FUNC(zpxSetFuncCallMenuItemFlags,-)
  _ZPX_AUX_FUNC(zpxUnregisterFuncCallMenuItem,-)
  _ZPX_AUX_FUNC(zpxGetCmdParamCount,-)
  _ZPX_AUX_FUNC(zpxGetCmdParamA,A)
  _ZPX_AUX_FUNC(zpxGetCmdParamW,W)
  _ZPX_AUX_FUNC(zpxFindCmdParamA,A)
  _ZPX_AUX_FUNC(zpxFindCmdParamW,W)
  _ZPX_AUX_FUNC(zpxApplicationIsActive,-)
  _ZPX_AUX_FUNC(zpxGetAppInstance,-)
  _ZPX_AUX_FUNC(zpxRegisterWindowA,A)
  _ZPX_AUX_FUNC(zpxRegisterWindowW,W)
  _ZPX_AUX_FUNC(zpxUnregisterWindow,-)
  _ZPX_AUX_FUNC(zpxChangeRegWinTitleA,A)
  _ZPX_AUX_FUNC(zpxChangeRegWinTitleW,W)
  _ZPX_AUX_FUNC(zpxRegWinActivateNotify,-)
  _ZPX_AUX_FUNC(zpxStringReplaceA,A)
  _ZPX_AUX_FUNC(zpxStringReplaceW,W)
  _ZPX_AUX_FUNC(zpxShiftBakFileChainA,A)
  _ZPX_AUX_FUNC(zpxShiftBakFileChainW,W)
  _ZPX_AUX_FUNC(zpxTransformFileNameA,A)
  _ZPX_AUX_FUNC(zpxTransformFileNameW,W)
  _ZPX_AUX_FUNC(zpxGetFullFilePathA,A)
  _ZPX_AUX_FUNC(zpxGetFullFilePathW,W)
  _ZPX_AUX_FUNC(zpxGetRelFilePathA,A)
  _ZPX_AUX_FUNC(zpxGetRelFilePathW,W)
  _ZPX_AUX_FUNC(zpxForceDirectoriesA,A)
  _ZPX_AUX_FUNC(zpxForceDirectoriesW,W)
  _ZPX_AUX_FUNC(zpxFileExistsA,A)
  _ZPX_AUX_FUNC(zpxFileExistsW,W)
  _ZPX_AUX_FUNC(zpxXGSetPenStyle,-)
  _ZPX_AUX_FUNC(zpxXGSetBrushStyle,-)
  _ZPX_AUX_FUNC(zpxXGSetFontA,A)
  _ZPX_AUX_FUNC(zpxXGSetFontW,W)
  _ZPX_AUX_FUNC(zpxXGSetLogFontA,A)
  _ZPX_AUX_FUNC(zpxXGSetLogFontW,W)
  _ZPX_AUX_FUNC(zpxXGSetFontByParStrA,A)
  _ZPX_AUX_FUNC(zpxXGSetFontByParStrW,W)
  _ZPX_AUX_FUNC(zpxXGFontSizeToHeight,-)
  _ZPX_AUX_FUNC(zpxXGGetTextSizeA,A)
  _ZPX_AUX_FUNC(zpxXGGetTextSizeW,W)
  _ZPX_AUX_FUNC(zpxXGRectangle,-)
  _ZPX_AUX_FUNC(zpxXGFillRect,-)
  _ZPX_AUX_FUNC(zpxXGRoundRect,-)
  _ZPX_AUX_FUNC(zpxXGInvertRect,-)
  _ZPX_AUX_FUNC(zpxXGEllipse,-)
  _ZPX_AUX_FUNC(zpxXGArc,-)
  _ZPX_AUX_FUNC(zpxXGPie,-)
  _ZPX_AUX_FUNC(zpxXGChord,-)
  _ZPX_AUX_FUNC(zpxXGPolygon,-)
  _ZPX_AUX_FUNC(zpxXGPolyline,-)
  _ZPX_AUX_FUNC(zpxXGTriangle,-)
  _ZPX_AUX_FUNC(zpxXGMoveTo,-)
  _ZPX_AUX_FUNC(zpxXGLineTo,-)
  _ZPX_AUX_FUNC(zpxXGSetPixel,-)
  _ZPX_AUX_FUNC(zpxXGTextOutA,A)
  _ZPX_AUX_FUNC(zpxXGTextOutW,W)
  _ZPX_AUX_FUNC(zpxXGTextRectA,A)
  _ZPX_AUX_FUNC(zpxXGTextRectW,W)
  _ZPX_AUX_FUNC(zpxXGGetVisibleRect,-)
  _ZPX_AUX_FUNC(zpxXGSetClipRect,-)
  _ZPX_AUX_FUNC(zpxXGDrawStdIcon,-)
  _ZPX_AUX_FUNC(zpxXGDrawStdIconOnBlock,-)
  _ZPX_AUX_FUNC(zpxXGDrawStdIconDC,-)
  _ZPX_AUX_FUNC(zpxXGGetStdIconSize,-)
  _ZPX_AUX_FUNC(zpxXGDrawBlockPicture,-)
  _ZPX_AUX_FUNC(zpxXGCalcBlockPointCoords,-)
  _ZPX_AUX_FUNC(zpxGetCustomColors,-)
  _ZPX_AUX_FUNC(zpxCallFontDialogEx,-)
  _ZPX_AUX_FUNC(zpxCallFontDialog,-)
  _ZPX_AUX_FUNC(zpxCallColorDialog,-)
  _ZPX_AUX_FUNC(zpxCallFileDialogA,A)
  _ZPX_AUX_FUNC(zpxCallFileDialogW,W)
  _ZPX_AUX_FUNC(zpxCallDirDialogA,A)
  _ZPX_AUX_FUNC(zpxCallDirDialogW,W)
  _ZPX_AUX_FUNC(zpxGetSystemPathA,A)
  _ZPX_AUX_FUNC(zpxGetSystemPathW,W)
  _ZPX_AUX_FUNC(zpxGetUICurrentModA,A)
  _ZPX_AUX_FUNC(zpxGetUICurrentModW,W)
  _ZPX_AUX_FUNC(zpxGetUIModsListA,A)
  _ZPX_AUX_FUNC(zpxGetUIModsListW,W)
  _ZPX_AUX_FUNC(zpxRemoteControllerCallA,A)
  _ZPX_AUX_FUNC(zpxRemoteControllerCallW,W)
  _ZPX_AUX_FUNC(zpxRemoteReplyA,A)
  _ZPX_AUX_FUNC(zpxRemoteReplyW,W)
  _ZPX_AUX_FUNC(zpxHasRemoteController,-)
  _ZPX_AUX_FUNC(zpxGetRemoteControllerNameA,A)
  _ZPX_AUX_FUNC(zpxGetRemoteControllerNameW,W)
  _ZPX_AUX_FUNC(zpxGetRemoteControllerStringA,A)
  _ZPX_AUX_FUNC(zpxGetRemoteControllerStringW,W)
  _ZPX_AUX_FUNC(zpxCECreateEditor,-)
  _ZPX_AUX_FUNC(zpxCECreateConnBus,-)
  _ZPX_AUX_FUNC(zpxCEReadConnBus,-)
  _ZPX_AUX_FUNC(zpxCEGetPointDescription,-)
  _ZPX_AUX_FUNC(zpxCEGetLineDescription,-)
  _ZPX_AUX_FUNC(zpxCEEditConnBus,-)
  _ZPX_AUX_FUNC(zpxCEAddChannelA,A)
  _ZPX_AUX_FUNC(zpxCEAddChannelW,W)
  _ZPX_AUX_FUNC(zpxCEAddInternalPoint,-)
  _ZPX_AUX_FUNC(zpxCESetInternalPoint,-)
  _ZPX_AUX_FUNC(zpxCEAddBlockPointA,A)
  _ZPX_AUX_FUNC(zpxCEAddBlockPointW,W)
  _ZPX_AUX_FUNC(zpxCESetBlockPointA,A)
  _ZPX_AUX_FUNC(zpxCESetBlockPointW,W)
  _ZPX_AUX_FUNC(zpxCEAddBusPointA,A)
  _ZPX_AUX_FUNC(zpxCEAddBusPointW,W)
  _ZPX_AUX_FUNC(zpxCESetBusPointA,A)
  _ZPX_AUX_FUNC(zpxCESetBusPointW,W)
  _ZPX_AUX_FUNC(zpxCEAddLine,-)
  _ZPX_AUX_FUNC(zpxCESetLine,-)
  _ZPX_AUX_FUNC(zpxCEAddBezier,-)
  _ZPX_AUX_FUNC(zpxCESetBezier,-)
  _ZPX_AUX_FUNC(zpxBCLCreateList,-)
  _ZPX_AUX_FUNC(zpxBCLAddBlock,-)
  _ZPX_AUX_FUNC(zpxBCLRemoveBlock,-)
  _ZPX_AUX_FUNC(zpxBCLGetBlockIndex,-)
  _ZPX_AUX_FUNC(zpxBCLListConnectedBlocksByVar,-)
  _ZPX_AUX_FUNC(zpxBCLAddConn,-)
  _ZPX_AUX_FUNC(zpxBCLRemoveConn,-)
  _ZPX_AUX_FUNC(zpxBCLGetConnIndex,-)
  _ZPX_AUX_FUNC(zpxBCLExecuteGroupSetDialogW,W)
  _ZPX_AUX_FUNC(zpxBCLExecuteGroupSetDialogA,A)
  _ZPX_AUX_FUNC(zpxVSCreateEditor,-)
  _ZPX_AUX_FUNC(zpxVSCompare,-)
  _ZPX_AUX_FUNC(zpxVSInstallStruct,-)
  _ZPX_AUX_FUNC(zpxVSAddVarA,A)
  _ZPX_AUX_FUNC(zpxVSAddVarW,W)
  _ZPX_AUX_FUNC(zpxVSAddVarByTypeTextA,A)
  _ZPX_AUX_FUNC(zpxVSAddVarByTypeTextW,W)
  _ZPX_AUX_FUNC(zpxVSCreateFromBlock,-)
  _ZPX_AUX_FUNC(zpxVSCreateFromConnA,A)
  _ZPX_AUX_FUNC(zpxVSCreateFromConnW,W)
  _ZPX_AUX_FUNC(zpxVSApplyToBlock,-)
  _ZPX_AUX_FUNC(zpxVSApplyVarRenames,-)
  _ZPX_AUX_FUNC(zpxVSAddAutoConnA,A)
  _ZPX_AUX_FUNC(zpxVSAddAutoConnW,W)
  _ZPX_AUX_FUNC(zpxVSFindAutoConnA,A)
  _ZPX_AUX_FUNC(zpxVSFindAutoConnW,W)
  _ZPX_AUX_FUNC(zpxVSAddTypeRenameA,A)
  _ZPX_AUX_FUNC(zpxVSAddTypeRenameW,W)
  _ZPX_AUX_FUNC(zpxVSAddVarRenameA,A)
  _ZPX_AUX_FUNC(zpxVSAddVarRenameW,W)
  _ZPX_AUX_FUNC(zpxVSGetVarDescription,-)
  _ZPX_AUX_FUNC(zpxVSGetVarParamsA,A)
  _ZPX_AUX_FUNC(zpxVSGetVarParamsW,W)
  _ZPX_AUX_FUNC(zpxVSSetVarFlags,-)
  _ZPX_AUX_FUNC(zpxVSGetVarDefValueStrA,A)
  _ZPX_AUX_FUNC(zpxVSGetVarDefValueStrW,W)
  _ZPX_AUX_FUNC(zpxVSUsesStructTypeA,A)
  _ZPX_AUX_FUNC(zpxVSUsesStructTypeW,W)
  _ZPX_AUX_FUNC(zpxVSExecuteEditorA,A)
  _ZPX_AUX_FUNC(zpxVSExecuteEditorW,W)
  _ZPX_AUX_FUNC(zpxVSExecuteEditorExA,A)
  _ZPX_AUX_FUNC(zpxVSExecuteEditorExW,W)
  _ZPX_AUX_FUNC(zpxVSAddVarByDescrA,A)
  _ZPX_AUX_FUNC(zpxVSAddVarByDescrW,W)
  _ZPX_AUX_FUNC(zpxVSCreateByDescrA,A)
  _ZPX_AUX_FUNC(zpxVSCreateByDescrW,W)
  _ZPX_AUX_FUNC(zpxVSCreateAutoConnsByDescrA,A)
  _ZPX_AUX_FUNC(zpxVSCreateAutoConnsByDescrW,W)
  _ZPX_AUX_FUNC(zpxMakeUniqueBlockNameA,A)
  _ZPX_AUX_FUNC(zpxMakeUniqueBlockNameW,W)
  _ZPX_AUX_FUNC(zpxRenameBlockA,A)
  _ZPX_AUX_FUNC(zpxRenameBlockW,W)
  _ZPX_AUX_FUNC(zpxSetBlockAltNameTextA,A)
  _ZPX_AUX_FUNC(zpxSetBlockAltNameTextW,W)
  _ZPX_AUX_FUNC(zpxSetBlockModelA,A)
  _ZPX_AUX_FUNC(zpxSetBlockModelW,W)
  _ZPX_AUX_FUNC(zpxSetBlockModelKeepDataA,A)
  _ZPX_AUX_FUNC(zpxSetBlockModelKeepDataW,W)
  _ZPX_AUX_FUNC(zpxForceBlockRedraw,-)
  _ZPX_AUX_FUNC(zpxGetBlockClass,-)
  _ZPX_AUX_FUNC(zpxGetConnectionClass,-)
  _ZPX_AUX_FUNC(zpxSetBlockClass,-)
  _ZPX_AUX_FUNC(zpxSetConnectionClass,-)
  _ZPX_AUX_FUNC(zpxGetObjectClassNameA,A)
  _ZPX_AUX_FUNC(zpxGetObjectClassNameW,W)
  _ZPX_AUX_FUNC(zpxGetObjectClassId,-)
  _ZPX_AUX_FUNC(zpxBlockBelongsToClass,-)
  _ZPX_AUX_FUNC(zpxConnBelongsToClass,-)
  _ZPX_AUX_FUNC(zpxIsClassVisible,-)
  _ZPX_AUX_FUNC(zpxSearchConnErrors,-)
  _ZPX_AUX_FUNC(zpxExecuteCommandA,A)
  _ZPX_AUX_FUNC(zpxExecuteCommandW,W)
  _ZPX_AUX_FUNC(zpxEnableCommandQueue,-)
  _ZPX_AUX_FUNC(zpxBlockModalWinOpen,-)
  _ZPX_AUX_FUNC(zpxBlockModalWinClose,-)
  _ZPX_AUX_FUNC(zpxModalWindowMustClose,-)
  _ZPX_AUX_FUNC(zpxModalWindowExists,-)
  _ZPX_AUX_FUNC(zpxSetSystemWindowCaptionA,A)
  _ZPX_AUX_FUNC(zpxSetSystemWindowCaptionW,W)
  _ZPX_AUX_FUNC(zpxShowMainWindow,-)
  _ZPX_AUX_FUNC(zpxMainWindowVisible,-)
  _ZPX_AUX_FUNC(zpxBringAppToFront,-)
  _ZPX_AUX_FUNC(zpxBringAppToFrontEx,-)
  _ZPX_AUX_FUNC(zpxLockDrawUpdates,-)
  _ZPX_AUX_FUNC(zpxConsoleWindowOpA,A)
  _ZPX_AUX_FUNC(zpxConsoleWindowOpW,W)
  _ZPX_AUX_FUNC(zpxShowHelpA,A)
  _ZPX_AUX_FUNC(zpxShowHelpW,W)
  _ZPX_AUX_FUNC(zpxShowHelpFileA,A)
  _ZPX_AUX_FUNC(zpxShowHelpFileW,W)
  _ZPX_AUX_FUNC(zpxCallSaveAsDialog,-)
  _ZPX_AUX_FUNC(zpxExecutePrintDialog,-)
  _ZPX_AUX_FUNC(zpxShowBlockPanelTabA,A)
  _ZPX_AUX_FUNC(zpxShowBlockPanelTabW,W)
  _ZPX_AUX_FUNC(zpxShowSeeAlsoExamplesA,A)
  _ZPX_AUX_FUNC(zpxShowSeeAlsoExamplesW,W)
  _ZPX_AUX_FUNC(zpxCancelPaste,-)
  _ZPX_AUX_FUNC(zpxSaveWindowConfigA,A)
  _ZPX_AUX_FUNC(zpxSaveWindowConfigW,W)
  _ZPX_AUX_FUNC(zpxInputStringA,A)
  _ZPX_AUX_FUNC(zpxInputStringW,W)
  _ZPX_AUX_FUNC(zpxXGDrawBitmap,-)
  _ZPX_AUX_FUNC(zpxRunWithoutEvents,-)
  _ZPX_AUX_FUNC(zpxUnlockAndCall,-)
  _ZPX_AUX_FUNC(zpxSuspendCalc,-)
  _ZPX_AUX_FUNC(zpxSubscribeToContentChange,-)
  _ZPX_AUX_FUNC(zpxUnsubscribeFromContentChange,-)
  _ZPX_AUX_FUNC(zpxBlockHookAdd,-)
  _ZPX_AUX_FUNC(zpxBlockHookChange,-)
  _ZPX_AUX_FUNC(zpxBlockHookDelete,-)
  _ZPX_AUX_FUNC(zpxBEUCreate,-)
  _ZPX_AUX_FUNC(zpxCEUCreate,-)
  _ZPX_AUX_FUNC(zpxSCEUCreate,-)
  _ZPX_AUX_FUNC(zpxMUOCreate,-)
  _ZPX_AUX_FUNC(zpxSCEUSaveBlock,-)
  _ZPX_AUX_FUNC(zpxSCEUSaveConn,-)
  _ZPX_AUX_FUNC(zpxMUOBlockOp,-)
  _ZPX_AUX_FUNC(zpxMUOConnOp,-)
  _ZPX_AUX_FUNC(zpxGBLCreateA,A)
  _ZPX_AUX_FUNC(zpxGBLCreateW,W)
  _ZPX_AUX_FUNC(zpxGBLBlockOp,-)
  _ZPX_AUX_FUNC(zpxGBLGetBlock,-)
  _ZPX_AUX_FUNC(zpxGBLBroadcastFunctionCalls,-)
  _ZPX_AUX_FUNC(zpxCSVCreate,-)
  _ZPX_AUX_FUNC(zpxCSVSetItemA,A)
  _ZPX_AUX_FUNC(zpxCSVSetItemW,W)
  _ZPX_AUX_FUNC(zpxCSVGetItemA,A)
  _ZPX_AUX_FUNC(zpxCSVGetItemW,W)
  _ZPX_AUX_FUNC(zpxGetConnExtParamsCount,-)
  _ZPX_AUX_FUNC(zpxGetConnExtParamByNumA,A)
  _ZPX_AUX_FUNC(zpxGetConnExtParamByNumW,W)
  _ZPX_AUX_FUNC(zpxGetConnExtParamByNumExA,A)
  _ZPX_AUX_FUNC(zpxGetConnExtParamByNumExW,W)
  _ZPX_AUX_FUNC(zpxGetConnExtParamByIdA,A)
  _ZPX_AUX_FUNC(zpxGetConnExtParamByIdW,W)
  _ZPX_AUX_FUNC(zpxGetConnExtParamByIdExA,A)
  _ZPX_AUX_FUNC(zpxGetConnExtParamByIdExW,W)
  _ZPX_AUX_FUNC(zpxSetConnExtParamByIdA,A)
  _ZPX_AUX_FUNC(zpxSetConnExtParamByIdW,W)
  _ZPX_AUX_FUNC(zpxSetConnExtParamByIdExA,A)
  _ZPX_AUX_FUNC(zpxSetConnExtParamByIdExW,W)
  _ZPX_AUX_FUNC(zpxDeleteConnExtParamById,-)
  _ZPX_AUX_FUNC(zpxConnSetupMenuNameA,A)
  _ZPX_AUX_FUNC(zpxConnSetupMenuNameW,W)
  _ZPX_AUX_FUNC(zpxTranslateTextA,A)
  _ZPX_AUX_FUNC(zpxTranslateTextW,W)
  _ZPX_AUX_FUNC(zpxTranslateParameterA,A)
  _ZPX_AUX_FUNC(zpxTranslateParameterW,W)
  _ZPX_AUX_FUNC(zpxPBARCreateA,A)
  _ZPX_AUX_FUNC(zpxPBARCreateW,W)
  _ZPX_AUX_FUNC(zpxINTCreate,-)
  _ZPX_AUX_FUNC(zpxTMPCreateFileSet,-)
  _ZPX_AUX_FUNC(zpxTMPDeleteFileSet,-)
  _ZPX_AUX_FUNC(zpxTMPCreateEmptyFileA,A)
  _ZPX_AUX_FUNC(zpxTMPCreateEmptyFileW,W)
  _ZPX_AUX_FUNC(zpxTMPCreateEmptyFileAnyExtA,A)
  _ZPX_AUX_FUNC(zpxTMPCreateEmptyFileAnyExtW,W)
  _ZPX_AUX_FUNC(zpxTMPRememberFileNameA,A)
  _ZPX_AUX_FUNC(zpxTMPRememberFileNameW,W)
  _ZPX_AUX_FUNC(zpxTMPForgetFileNameA,A)
  _ZPX_AUX_FUNC(zpxTMPForgetFileNameW,W)
  _ZPX_AUX_FUNC(zpxTMPDeleteFileA,A)
  _ZPX_AUX_FUNC(zpxTMPDeleteFileW,W)
  _ZPX_AUX_FUNC(zpxExclusiveFileOpA,A)
  _ZPX_AUX_FUNC(zpxExclusiveFileOpW,W)
  _ZPX_AUX_FUNC(zpxStoreTempGlobalA,A)
  _ZPX_AUX_FUNC(zpxStoreTempGlobalW,W)
  _ZPX_AUX_FUNC(zpxReadTempGlobalA,A)
  _ZPX_AUX_FUNC(zpxReadTempGlobalW,W)
  _ZPX_AUX_FUNC(zpxGetSystemPtr,-)
  _ZPX_AUX_FUNC(zpxInitExecToolExtData,-)
  _ZPX_AUX_FUNC(zpxSaveSystemBitmapA,A)
  _ZPX_AUX_FUNC(zpxSaveSystemBitmapW,W)
  _ZPX_AUX_FUNC(zpxCWCreateA,A)
  _ZPX_AUX_FUNC(zpxCWCreateW,W)
  _ZPX_AUX_FUNC(zpxCWCreateCopyA,A)
  _ZPX_AUX_FUNC(zpxCWCreateCopyW,W)
  _ZPX_AUX_FUNC(zpxCWGetParameters,-)
  _ZPX_AUX_FUNC(zpxCWTranslateChanges,-)
  _ZPX_AUX_FUNC(zpxUIMODCreate,-)
  _ZPX_AUX_FUNC(zpxUIMODLoadGroupA,A)
  _ZPX_AUX_FUNC(zpxUIMODLoadGroupW,W)
  _ZPX_AUX_FUNC(zpxUIMODLoadSingleObjectA,A)
  _ZPX_AUX_FUNC(zpxUIMODLoadSingleObjectW,W)
  _ZPX_AUX_FUNC(zpxUIMODGetParamStringA,A)
  _ZPX_AUX_FUNC(zpxUIMODGetParamStringW,W)
  _ZPX_AUX_FUNC(zpxUIMODGetParamListStringA,A)
  _ZPX_AUX_FUNC(zpxUIMODGetParamListStringW,W)
  _ZPX_AUX_FUNC(zpxUIMODGetParamStrByNumA,A)
  _ZPX_AUX_FUNC(zpxUIMODGetParamStrByNumW,W)
  _ZPX_AUX_FUNC(zpxUIMODGetParamStrByNameA,A)
  _ZPX_AUX_FUNC(zpxUIMODGetParamStrByNameW,W)
  _ZPX_AUX_FUNC(zpxUIMODSetParamStrByNameA,A)
  _ZPX_AUX_FUNC(zpxUIMODSetParamStrByNameW,W)
  _ZPX_AUX_FUNC(zpxVNCreateNameValidatorA,A)
  _ZPX_AUX_FUNC(zpxVNCreateNameValidatorW,W)
  _ZPX_AUX_FUNC(zpxVNCheckA,A)
  _ZPX_AUX_FUNC(zpxVNCheckW,W)
  _ZPX_AUX_FUNC(zpxVNValidateA,A)
  _ZPX_AUX_FUNC(zpxVNValidateW,W)
  _ZPX_AUX_FUNC(zpxPANCreateA,A)
  _ZPX_AUX_FUNC(zpxPANCreateW,W)
  _ZPX_AUX_FUNC(zpxPANGetDescr,-)
  _ZPX_AUX_FUNC(zpxBMPCreateA,A)
  _ZPX_AUX_FUNC(zpxBMPCreateW,W)
  _ZPX_AUX_FUNC(zpxBMPCreateExA,A)
  _ZPX_AUX_FUNC(zpxBMPCreateExW,W)
  _ZPX_AUX_FUNC(zpxBMPCreateManual,-)
  _ZPX_AUX_FUNC(zpxBMPDraw,-)
  _ZPX_AUX_FUNC(zpxBMPStretchDraw,-)
  _ZPX_AUX_FUNC(zpxBMPManualDraw,-)
  _ZPX_AUX_FUNC(zpxBMPMakeDynamicBuffer,-)
  _ZPX_AUX_FUNC(zpxBMPLoadFromBuffer,-)
  _ZPX_AUX_FUNC(zpxPICCreate,-)
  _ZPX_AUX_FUNC(zpxINFOCreate,-)
  _ZPX_AUX_FUNC(zpxINFOSetSize,-)
  _ZPX_AUX_FUNC(zpxINFOSetPos,-)
  _ZPX_AUX_FUNC(zpxINFOSetRelPosBySys,-)
  _ZPX_AUX_FUNC(zpxINFOSetRelPosPrimary,-)
  _ZPX_AUX_FUNC(zpxNetServerA,A)
  _ZPX_AUX_FUNC(zpxNetServerW,W)
  _ZPX_AUX_FUNC(zpxNetConnectA,A)
  _ZPX_AUX_FUNC(zpxNetConnectW,W)
  _ZPX_AUX_FUNC(zpxNetListServerChannelsA,A)
  _ZPX_AUX_FUNC(zpxNetListServerChannelsW,W)
  _ZPX_AUX_FUNC(zpxNetListChannelsA,A)
  _ZPX_AUX_FUNC(zpxNetListChannelsW,W)
  _ZPX_AUX_FUNC(zpxNetGetServerConnectionData,-)
  _ZPX_AUX_FUNC(zpxNetGetServerStationConnIndex,-)
  _ZPX_AUX_FUNC(zpxNetCloseConnection,-)
  _ZPX_AUX_FUNC(zpxNetBroadcastDataA,A)
  _ZPX_AUX_FUNC(zpxNetBroadcastDataW,W)
  _ZPX_AUX_FUNC(zpxNetSendDataA,A)
  _ZPX_AUX_FUNC(zpxNetSendDataW,W)
  // service function entries end
#undef _ZPX_AUX_FUNC
};

// Sets every entry to what `resolve` gives for its exported name (its
// address, or null when the program has no such function). The number of
// names it did not find.
template <typename TResolve>
int BindServiceFunctions(ZPX_SERVICEFUNCTIONS& table, TResolve&& resolve) {
  int missing = 0;
#define _ZPX_AUX_FUNC(name, form, proc)                                \
  table.name = reinterpret_cast<decltype(table.name)>(resolve(proc)); \
  if (table.name == nullptr) ++missing;
  // service function lookups begin
  _ZPX_AUX_FUNC(zpxServiceVersion,-,"zpxServiceVersion")
  _ZPX_AUX_FUNC(zpxServiceVersionDate,-,"zpxServiceVersionDate")
  _ZPX_AUX_FUNC(zpxReportVersion,-,"zpxReportVersion")
  _ZPX_AUX_FUNC(zpxThisIsDebugVersion,-,"zpxThisIsDebugVersion")
  _ZPX_AUX_FUNC(zpxIncompatibleDll,-,"zpxIncompatibleDll")
  _ZPX_AUX_FUNC(zpxGetBlockVarTypeStringA,A,"zpxGetBlockVarTypeStringA")
  _ZPX_AUX_FUNC(zpxGetBlockVarTypeStringW,W,"zpxGetBlockVarTypeStringW")
  _ZPX_AUX_FUNC(zpxCreateVarTypeStringA,A,"zpxCreateVarTypeStringA")
  _ZPX_AUX_FUNC(zpxCreateVarTypeStringW,W,"zpxCreateVarTypeStringW")
  _ZPX_AUX_FUNC(zpxCreateVarTypeTextA,A,"zpxCreateVarTypeTextA")
  _ZPX_AUX_FUNC(zpxCreateVarTypeTextW,W,"zpxCreateVarTypeTextW")
  _ZPX_AUX_FUNC(zpxCreateVarDescriptionStringA,A,"zpxCreateVarDescriptionStringA")
  _ZPX_AUX_FUNC(zpxCreateVarDescriptionStringW,W,"zpxCreateVarDescriptionStringW")
  _ZPX_AUX_FUNC(zpxGetVarParamsA,A,"zpxGetVarParamsA")
  _ZPX_AUX_FUNC(zpxGetVarParamsW,W,"zpxGetVarParamsW")
  _ZPX_AUX_FUNC(zpxMessageBoxA,A,"zpxMessageBoxA")
  _ZPX_AUX_FUNC(zpxMessageBoxW,W,"zpxMessageBoxW")
  _ZPX_AUX_FUNC(zpxInfoMessageA,A,"zpxInfoMessageA")
  _ZPX_AUX_FUNC(zpxInfoMessageW,W,"zpxInfoMessageW")
  _ZPX_AUX_FUNC(zpxBlockMessageBoxA,A,"zpxBlockMessageBoxA")
  _ZPX_AUX_FUNC(zpxBlockMessageBoxW,W,"zpxBlockMessageBoxW")
  _ZPX_AUX_FUNC(zpxAllocate,-,"zpxAllocate")
  _ZPX_AUX_FUNC(zpxFree,-,"zpxFree")
  _ZPX_AUX_FUNC(zpxStrLenA,A,"zpxStrLenA")
  _ZPX_AUX_FUNC(zpxStrLenW,W,"zpxStrLenW")
  _ZPX_AUX_FUNC(zpxDynStrCatA,A,"zpxDynStrCatA")
  _ZPX_AUX_FUNC(zpxDynStrCatW,W,"zpxDynStrCatW")
  _ZPX_AUX_FUNC(zpxAddToDynStrA,A,"zpxAddToDynStrA")
  _ZPX_AUX_FUNC(zpxAddToDynStrW,W,"zpxAddToDynStrW")
  _ZPX_AUX_FUNC(zpxDynStrCopyA,A,"zpxDynStrCopyA")
  _ZPX_AUX_FUNC(zpxDynStrCopyW,W,"zpxDynStrCopyW")
  _ZPX_AUX_FUNC(zpxCreateFullBlockNameStringA,A,"zpxCreateFullBlockNameStringA")
  _ZPX_AUX_FUNC(zpxCreateFullBlockNameStringW,W,"zpxCreateFullBlockNameStringW")
  _ZPX_AUX_FUNC(zpxBlockByFullNameA,A,"zpxBlockByFullNameA")
  _ZPX_AUX_FUNC(zpxBlockByFullNameW,W,"zpxBlockByFullNameW")
  _ZPX_AUX_FUNC(zpxVarTypeTextByParamsA,A,"zpxVarTypeTextByParamsA")
  _ZPX_AUX_FUNC(zpxVarTypeTextByParamsW,W,"zpxVarTypeTextByParamsW")
  _ZPX_AUX_FUNC(zpxVarParamsByTypeTextA,A,"zpxVarParamsByTypeTextA")
  _ZPX_AUX_FUNC(zpxVarParamsByTypeTextW,W,"zpxVarParamsByTypeTextW")
  _ZPX_AUX_FUNC(zpxRegisterFunctionA,A,"zpxRegisterFunctionA")
  _ZPX_AUX_FUNC(zpxRegisterFunctionW,W,"zpxRegisterFunctionW")
  _ZPX_AUX_FUNC(zpxRegisterConnExtParamNameA,A,"zpxRegisterConnExtParamNameA")
  _ZPX_AUX_FUNC(zpxRegisterConnExtParamNameW,W,"zpxRegisterConnExtParamNameW")
  _ZPX_AUX_FUNC(zpxSGPRegisterNameA,A,"zpxSGPRegisterNameA")
  _ZPX_AUX_FUNC(zpxSGPRegisterNameW,W,"zpxSGPRegisterNameW")
  _ZPX_AUX_FUNC(zpxRegisterGlobalIntVarA,A,"zpxRegisterGlobalIntVarA")
  _ZPX_AUX_FUNC(zpxRegisterGlobalIntVarW,W,"zpxRegisterGlobalIntVarW")
  _ZPX_AUX_FUNC(zpxDeleteObject,-,"zpxDeleteObject")
  _ZPX_AUX_FUNC(zpxCommandObject,-,"zpxCommandObject")
  _ZPX_AUX_FUNC(zpxCommandObjectEx,-,"zpxCommandObjectEx")
  _ZPX_AUX_FUNC(zpxGetObjectArray,-,"zpxGetObjectArray")
  _ZPX_AUX_FUNC(zpxGetObjectInt,-,"zpxGetObjectInt")
  _ZPX_AUX_FUNC(zpxSetObjectInt,-,"zpxSetObjectInt")
  _ZPX_AUX_FUNC(zpxGetObjectDouble,-,"zpxGetObjectDouble")
  _ZPX_AUX_FUNC(zpxGetObjectDoubleP,-,"zpxGetObjectDoubleP")
  _ZPX_AUX_FUNC(zpxSetObjectDouble,-,"zpxSetObjectDouble")
  _ZPX_AUX_FUNC(zpxGetObjectStrA,A,"zpxGetObjectStrA")
  _ZPX_AUX_FUNC(zpxGetObjectStrW,W,"zpxGetObjectStrW")
  _ZPX_AUX_FUNC(zpxSetObjectStrA,A,"zpxSetObjectStrA")
  _ZPX_AUX_FUNC(zpxSetObjectStrW,W,"zpxSetObjectStrW")
  _ZPX_AUX_FUNC(zpxSetObjectPtrA,A,"zpxSetObjectPtrA")
  _ZPX_AUX_FUNC(zpxSetObjectPtrW,W,"zpxSetObjectPtrW")
  _ZPX_AUX_FUNC(zpxGetObjectPtrA,A,"zpxGetObjectPtrA")
  _ZPX_AUX_FUNC(zpxGetObjectPtrW,W,"zpxGetObjectPtrW")
  _ZPX_AUX_FUNC(zpxGetObjectPtrCheckA,A,"zpxGetObjectPtrCheckA")
  _ZPX_AUX_FUNC(zpxGetObjectPtrCheckW,W,"zpxGetObjectPtrCheckW")
  _ZPX_AUX_FUNC(zpxSTRCreateTextReader,-,"zpxSTRCreateTextReader")
  _ZPX_AUX_FUNC(zpxSTRAddKeywordA,A,"zpxSTRAddKeywordA")
  _ZPX_AUX_FUNC(zpxSTRAddKeywordW,W,"zpxSTRAddKeywordW")
  _ZPX_AUX_FUNC(zpxSTRAddKeywordsArrayA,A,"zpxSTRAddKeywordsArrayA")
  _ZPX_AUX_FUNC(zpxSTRAddKeywordsArrayW,W,"zpxSTRAddKeywordsArrayW")
  _ZPX_AUX_FUNC(zpxSTRGetWordA,A,"zpxSTRGetWordA")
  _ZPX_AUX_FUNC(zpxSTRGetWordW,W,"zpxSTRGetWordW")
  _ZPX_AUX_FUNC(zpxINICreateTextHolder,-,"zpxINICreateTextHolder")
  _ZPX_AUX_FUNC(zpxINIOpenSectionA,A,"zpxINIOpenSectionA")
  _ZPX_AUX_FUNC(zpxINIOpenSectionW,W,"zpxINIOpenSectionW")
  _ZPX_AUX_FUNC(zpxINIWriteIntA,A,"zpxINIWriteIntA")
  _ZPX_AUX_FUNC(zpxINIWriteIntW,W,"zpxINIWriteIntW")
  _ZPX_AUX_FUNC(zpxINIReadIntA,A,"zpxINIReadIntA")
  _ZPX_AUX_FUNC(zpxINIReadIntW,W,"zpxINIReadIntW")
  _ZPX_AUX_FUNC(zpxINIWriteDoubleA,A,"zpxINIWriteDoubleA")
  _ZPX_AUX_FUNC(zpxINIWriteDoubleW,W,"zpxINIWriteDoubleW")
  _ZPX_AUX_FUNC(zpxINIReadDoubleA,A,"zpxINIReadDoubleA")
  _ZPX_AUX_FUNC(zpxINIReadDoubleW,W,"zpxINIReadDoubleW")
  _ZPX_AUX_FUNC(zpxINIReadDoublePA,A,"zpxINIReadDoublePA")
  _ZPX_AUX_FUNC(zpxINIReadDoublePW,W,"zpxINIReadDoublePW")
  _ZPX_AUX_FUNC(zpxINIWriteStringA,A,"zpxINIWriteStringA")
  _ZPX_AUX_FUNC(zpxINIWriteStringW,W,"zpxINIWriteStringW")
  _ZPX_AUX_FUNC(zpxINIReadStringA,A,"zpxINIReadStringA")
  _ZPX_AUX_FUNC(zpxINIReadStringW,W,"zpxINIReadStringW")
  _ZPX_AUX_FUNC(zpxFORMCreateA,A,"zpxFORMCreateA")
  _ZPX_AUX_FUNC(zpxFORMCreateW,W,"zpxFORMCreateW")
  _ZPX_AUX_FUNC(zpxFORMAddTabA,A,"zpxFORMAddTabA")
  _ZPX_AUX_FUNC(zpxFORMAddTabW,W,"zpxFORMAddTabW")
  _ZPX_AUX_FUNC(zpxFORMEnableSidePanel,-,"zpxFORMEnableSidePanel")
  _ZPX_AUX_FUNC(zpxFORMAddEditA,A,"zpxFORMAddEditA")
  _ZPX_AUX_FUNC(zpxFORMAddEditW,W,"zpxFORMAddEditW")
  _ZPX_AUX_FUNC(zpxFORMSetMainButtonsA,A,"zpxFORMSetMainButtonsA")
  _ZPX_AUX_FUNC(zpxFORMSetMainButtonsW,W,"zpxFORMSetMainButtonsW")
  _ZPX_AUX_FUNC(zpxFORMHelpButtonA,A,"zpxFORMHelpButtonA")
  _ZPX_AUX_FUNC(zpxFORMHelpButtonW,W,"zpxFORMHelpButtonW")
  _ZPX_AUX_FUNC(zpxFORMMakeSearchA,A,"zpxFORMMakeSearchA")
  _ZPX_AUX_FUNC(zpxFORMMakeSearchW,W,"zpxFORMMakeSearchW")
  _ZPX_AUX_FUNC(zpxFORMAddSearchResultA,A,"zpxFORMAddSearchResultA")
  _ZPX_AUX_FUNC(zpxFORMAddSearchResultW,W,"zpxFORMAddSearchResultW")
  _ZPX_AUX_FUNC(zpxFORMGetSearchResultA,A,"zpxFORMGetSearchResultA")
  _ZPX_AUX_FUNC(zpxFORMGetSearchResultW,W,"zpxFORMGetSearchResultW")
  _ZPX_AUX_FUNC(zpxFORMShowModalEx,-,"zpxFORMShowModalEx")
  _ZPX_AUX_FUNC(zpxFORMShowModalServ,-,"zpxFORMShowModalServ")
  _ZPX_AUX_FUNC(zpxFORMTBLSetHeaderA,A,"zpxFORMTBLSetHeaderA")
  _ZPX_AUX_FUNC(zpxFORMTBLSetHeaderW,W,"zpxFORMTBLSetHeaderW")
  _ZPX_AUX_FUNC(zpxFORMTBLAddHeader,-,"zpxFORMTBLAddHeader")
  _ZPX_AUX_FUNC(zpxFORMTBLSetColTextListA,A,"zpxFORMTBLSetColTextListA")
  _ZPX_AUX_FUNC(zpxFORMTBLSetColTextListW,W,"zpxFORMTBLSetColTextListW")
  _ZPX_AUX_FUNC(zpxFORMTBLSetColDefValueA,A,"zpxFORMTBLSetColDefValueA")
  _ZPX_AUX_FUNC(zpxFORMTBLSetColDefValueW,W,"zpxFORMTBLSetColDefValueW")
  _ZPX_AUX_FUNC(zpxFORMTBLSetStrA,A,"zpxFORMTBLSetStrA")
  _ZPX_AUX_FUNC(zpxFORMTBLSetStrW,W,"zpxFORMTBLSetStrW")
  _ZPX_AUX_FUNC(zpxFORMTBLGetStrA,A,"zpxFORMTBLGetStrA")
  _ZPX_AUX_FUNC(zpxFORMTBLGetStrW,W,"zpxFORMTBLGetStrW")
  _ZPX_AUX_FUNC(zpxFORMTBLSetInt,-,"zpxFORMTBLSetInt")
  _ZPX_AUX_FUNC(zpxFORMTBLGetInt,-,"zpxFORMTBLGetInt")
  _ZPX_AUX_FUNC(zpxFORMTBLSetDouble,-,"zpxFORMTBLSetDouble")
  _ZPX_AUX_FUNC(zpxFORMTBLGetDouble,-,"zpxFORMTBLGetDouble")
  _ZPX_AUX_FUNC(zpxFORMTBLGetDoubleP,-,"zpxFORMTBLGetDoubleP")
  _ZPX_AUX_FUNC(zpxFORMTBLSortTable,-,"zpxFORMTBLSortTable")
  _ZPX_AUX_FUNC(zpxFORMTBLMoveLine,-,"zpxFORMTBLMoveLine")
  _ZPX_AUX_FUNC(zpxFORMTBLExchangeLines,-,"zpxFORMTBLExchangeLines")
  _ZPX_AUX_FUNC(zpxFORMTBLSetServFunc,-,"zpxFORMTBLSetServFunc")
  _ZPX_AUX_FUNC(zpxIsValidVarNameA,A,"zpxIsValidVarNameA")
  _ZPX_AUX_FUNC(zpxIsValidVarNameW,W,"zpxIsValidVarNameW")
  _ZPX_AUX_FUNC(zpxIsValidVarNameRemA,A,"zpxIsValidVarNameRemA")
  _ZPX_AUX_FUNC(zpxIsValidVarNameRemW,W,"zpxIsValidVarNameRemW")
  _ZPX_AUX_FUNC(zpxGetHugeDouble,-,"zpxGetHugeDouble")
  _ZPX_AUX_FUNC(zpxIsHugeDoubleSafe,-,"zpxIsHugeDoubleSafe")
  _ZPX_AUX_FUNC(zpxListVarTypesA,A,"zpxListVarTypesA")
  _ZPX_AUX_FUNC(zpxListVarTypesW,W,"zpxListVarTypesW")
  _ZPX_AUX_FUNC(zpxAtoIA,A,"zpxAtoIA")
  _ZPX_AUX_FUNC(zpxAtoIW,W,"zpxAtoIW")
  _ZPX_AUX_FUNC(zpxItoAA,A,"zpxItoAA")
  _ZPX_AUX_FUNC(zpxItoAW,W,"zpxItoAW")
  _ZPX_AUX_FUNC(zpxAtoDwA,A,"zpxAtoDwA")
  _ZPX_AUX_FUNC(zpxAtoDwW,W,"zpxAtoDwW")
  _ZPX_AUX_FUNC(zpxDwtoAA,A,"zpxDwtoAA")
  _ZPX_AUX_FUNC(zpxDwtoAW,W,"zpxDwtoAW")
  _ZPX_AUX_FUNC(zpxAtoDA,A,"zpxAtoDA")
  _ZPX_AUX_FUNC(zpxAtoDW,W,"zpxAtoDW")
  _ZPX_AUX_FUNC(zpxDtoAA,A,"zpxDtoAA")
  _ZPX_AUX_FUNC(zpxDtoAW,W,"zpxDtoAW")
  _ZPX_AUX_FUNC(zpxMatchesMaskA,A,"zpxMatchesMaskA")
  _ZPX_AUX_FUNC(zpxMatchesMaskW,W,"zpxMatchesMaskW")
  _ZPX_AUX_FUNC(zpxUTF16toUTF8,-,"zpxUTF16toUTF8")
  _ZPX_AUX_FUNC(zpxUTF8toUTF16,-,"zpxUTF8toUTF16")
  _ZPX_AUX_FUNC(zpxGetEnvironmentVariableW,W,"zpxGetEnvironmentVariableW")
  _ZPX_AUX_FUNC(zpxGetEnvironmentVariableA,A,"zpxGetEnvironmentVariableA")
  _ZPX_AUX_FUNC(zpxSetEnvironmentVariableW,W,"zpxSetEnvironmentVariableW")
  _ZPX_AUX_FUNC(zpxSetEnvironmentVariableA,A,"zpxSetEnvironmentVariableA")
  _ZPX_AUX_FUNC(zpxIsUTF8Text,-,"zpxIsUTF8Text")
  _ZPX_AUX_FUNC(zpxGetFlag,-,"zpxGetFlag")
  _ZPX_AUX_FUNC(zpxSetFlag,-,"zpxSetFlag")
  _ZPX_AUX_FUNC(zpxSetFlagP,-,"zpxSetFlagP")
  _ZPX_AUX_FUNC(zpxCreateSharedMemPlainA,A,"zpxCreateSharedMemPlainA")
  _ZPX_AUX_FUNC(zpxCreateSharedMemPlainW,W,"zpxCreateSharedMemPlainW")
  _ZPX_AUX_FUNC(zpxCreateSharedMemVarA,A,"zpxCreateSharedMemVarA")
  _ZPX_AUX_FUNC(zpxCreateSharedMemVarW,W,"zpxCreateSharedMemVarW")
  _ZPX_AUX_FUNC(zpxDeleteSharedMem,-,"zpxDeleteSharedMem")
  _ZPX_AUX_FUNC(zpxNotifySharedMemUsers,-,"zpxNotifySharedMemUsers")
  _ZPX_AUX_FUNC(zpxEnumSharedMemUsers,-,"zpxEnumSharedMemUsers")
  _ZPX_AUX_FUNC(zpxExecutesRemoteOpsSetA,A,"zpxExecutesRemoteOpsSetA")
  _ZPX_AUX_FUNC(zpxExecutesRemoteOpsSetW,W,"zpxExecutesRemoteOpsSetW")
  _ZPX_AUX_FUNC(zpxCreateDynamicVarA,A,"zpxCreateDynamicVarA")
  _ZPX_AUX_FUNC(zpxCreateDynamicVarW,W,"zpxCreateDynamicVarW")
  _ZPX_AUX_FUNC(zpxDeleteDynamicVarA,A,"zpxDeleteDynamicVarA")
  _ZPX_AUX_FUNC(zpxDeleteDynamicVarW,W,"zpxDeleteDynamicVarW")
  _ZPX_AUX_FUNC(zpxSubscribeToDynamicVarA,A,"zpxSubscribeToDynamicVarA")
  _ZPX_AUX_FUNC(zpxSubscribeToDynamicVarW,W,"zpxSubscribeToDynamicVarW")
  _ZPX_AUX_FUNC(zpxUnsubscribeFromDynamicVar,-,"zpxUnsubscribeFromDynamicVar")
  _ZPX_AUX_FUNC(zpxNotifyDynVarSubscribers,-,"zpxNotifyDynVarSubscribers")
  _ZPX_AUX_FUNC(zpxCreateAndSubscribeDVA,A,"zpxCreateAndSubscribeDVA")
  _ZPX_AUX_FUNC(zpxCreateAndSubscribeDVW,W,"zpxCreateAndSubscribeDVW")
  _ZPX_AUX_FUNC(zpxDeleteDVByLink,-,"zpxDeleteDVByLink")
  _ZPX_AUX_FUNC(zpxEnumDynVarSubscribers,-,"zpxEnumDynVarSubscribers")
  _ZPX_AUX_FUNC(zpxEnumDynVarsA,A,"zpxEnumDynVarsA")
  _ZPX_AUX_FUNC(zpxEnumDynVarsW,W,"zpxEnumDynVarsW")
  _ZPX_AUX_FUNC(zpxEnumDynVarsExA,A,"zpxEnumDynVarsExA")
  _ZPX_AUX_FUNC(zpxEnumDynVarsExW,W,"zpxEnumDynVarsExW")
  _ZPX_AUX_FUNC(zpxEnumExternalDynVarsA,A,"zpxEnumExternalDynVarsA")
  _ZPX_AUX_FUNC(zpxEnumExternalDynVarsW,W,"zpxEnumExternalDynVarsW")
  _ZPX_AUX_FUNC(zpxEnumExternalDynVarsExA,A,"zpxEnumExternalDynVarsExA")
  _ZPX_AUX_FUNC(zpxEnumExternalDynVarsExW,W,"zpxEnumExternalDynVarsExW")
  _ZPX_AUX_FUNC(zpxCheckBlockFunctionSupport,-,"zpxCheckBlockFunctionSupport")
  _ZPX_AUX_FUNC(zpxCallBlockFunction,-,"zpxCallBlockFunction")
  _ZPX_AUX_FUNC(zpxCallConnectedBlocksFunction,-,"zpxCallConnectedBlocksFunction")
  _ZPX_AUX_FUNC(zpxFindDataSourceBlock,-,"zpxFindDataSourceBlock")
  _ZPX_AUX_FUNC(zpxCallBlockFunctionDelayed,-,"zpxCallBlockFunctionDelayed")
  _ZPX_AUX_FUNC(zpxQueueCallBlockFunction,-,"zpxQueueCallBlockFunction")
  _ZPX_AUX_FUNC(zpxBroadcastFunctionCalls,-,"zpxBroadcastFunctionCalls")
  _ZPX_AUX_FUNC(zpxBroadcastFunctionCallsEx,-,"zpxBroadcastFunctionCallsEx")
  _ZPX_AUX_FUNC(zpxBroadcastFuncCallsDelayed,-,"zpxBroadcastFuncCallsDelayed")
  _ZPX_AUX_FUNC(zpxRegisterFuncProvider,-,"zpxRegisterFuncProvider")
  _ZPX_AUX_FUNC(zpxUnregisterFuncProvider,-,"zpxUnregisterFuncProvider")
  _ZPX_AUX_FUNC(zpxSubscribeToFuncProvider,-,"zpxSubscribeToFuncProvider")
  _ZPX_AUX_FUNC(zpxSubscribeToFuncProviderSameSystem,-,"zpxSubscribeToFuncProviderSameSystem")
  _ZPX_AUX_FUNC(zpxUnsubscribeFromFuncProvider,-,"zpxUnsubscribeFromFuncProvider")
  _ZPX_AUX_FUNC(zpxGetRootSystem,-,"zpxGetRootSystem")
  _ZPX_AUX_FUNC(zpxGetCallerBlock,-,"zpxGetCallerBlock")
  _ZPX_AUX_FUNC(zpxIsRoot,-,"zpxIsRoot")
  _ZPX_AUX_FUNC(zpxGetParentBlock,-,"zpxGetParentBlock")
  _ZPX_AUX_FUNC(zpxParentIsRoot,-,"zpxParentIsRoot")
  _ZPX_AUX_FUNC(zpxCountBlocks,-,"zpxCountBlocks")
  _ZPX_AUX_FUNC(zpxGetFirstBlock,-,"zpxGetFirstBlock")
  _ZPX_AUX_FUNC(zpxGetNextBlock,-,"zpxGetNextBlock")
  _ZPX_AUX_FUNC(zpxEnumBlocks,-,"zpxEnumBlocks")
  _ZPX_AUX_FUNC(zpxGetChildBlockByNameA,A,"zpxGetChildBlockByNameA")
  _ZPX_AUX_FUNC(zpxGetChildBlockByNameW,W,"zpxGetChildBlockByNameW")
  _ZPX_AUX_FUNC(zpxGetIOBlockByVarNameA,A,"zpxGetIOBlockByVarNameA")
  _ZPX_AUX_FUNC(zpxGetIOBlockByVarNameW,W,"zpxGetIOBlockByVarNameW")
  _ZPX_AUX_FUNC(zpxGetIOBlockByVarNum,-,"zpxGetIOBlockByVarNum")
  _ZPX_AUX_FUNC(zpxGetConnDescription,-,"zpxGetConnDescription")
  _ZPX_AUX_FUNC(zpxGetFirstConn,-,"zpxGetFirstConn")
  _ZPX_AUX_FUNC(zpxGetNextConn,-,"zpxGetNextConn")
  _ZPX_AUX_FUNC(zpxEnumConnectedBlocks,-,"zpxEnumConnectedBlocks")
  _ZPX_AUX_FUNC(zpxEnumConnectedBlocksByVar,-,"zpxEnumConnectedBlocksByVar")
  _ZPX_AUX_FUNC(zpxCountSimpleSourceBlocks,-,"zpxCountSimpleSourceBlocks")
  _ZPX_AUX_FUNC(zpxCountSimpleSourceBlocksN,-,"zpxCountSimpleSourceBlocksN")
  _ZPX_AUX_FUNC(zpxCountSimpleDestBlocks,-,"zpxCountSimpleDestBlocks")
  _ZPX_AUX_FUNC(zpxCountSimpleDestBlocksN,-,"zpxCountSimpleDestBlocksN")
  _ZPX_AUX_FUNC(zpxEnumConnectedBuses,-,"zpxEnumConnectedBuses")
  _ZPX_AUX_FUNC(zpxEnumBusLinks,-,"zpxEnumBusLinks")
  _ZPX_AUX_FUNC(zpxBusChannelNameByNumA,A,"zpxBusChannelNameByNumA")
  _ZPX_AUX_FUNC(zpxBusChannelNameByNumW,W,"zpxBusChannelNameByNumW")
  _ZPX_AUX_FUNC(zpxSetBlockTimer,-,"zpxSetBlockTimer")
  _ZPX_AUX_FUNC(zpxGetBlockTimerDescr,-,"zpxGetBlockTimerDescr")
  _ZPX_AUX_FUNC(zpxDeleteBlockTimer,-,"zpxDeleteBlockTimer")
  _ZPX_AUX_FUNC(zpxStopBlockTimer,-,"zpxStopBlockTimer")
  _ZPX_AUX_FUNC(zpxRestartBlockTimer,-,"zpxRestartBlockTimer")
  _ZPX_AUX_FUNC(zpxCallerThreadType,-,"zpxCallerThreadType")
  _ZPX_AUX_FUNC(zpxSystemInEditMode,-,"zpxSystemInEditMode")
  _ZPX_AUX_FUNC(zpxCalcProcessIsRunning,-,"zpxCalcProcessIsRunning")
  _ZPX_AUX_FUNC(zpxCalcProcessNeverStarted,-,"zpxCalcProcessNeverStarted")
  _ZPX_AUX_FUNC(zpxStartCalc,-,"zpxStartCalc")
  _ZPX_AUX_FUNC(zpxStopCalc,-,"zpxStopCalc")
  _ZPX_AUX_FUNC(zpxResetSystemState,-,"zpxResetSystemState")
  _ZPX_AUX_FUNC(zpxDoInitialCalc,-,"zpxDoInitialCalc")
  _ZPX_AUX_FUNC(zpxActivateOutputConnections,-,"zpxActivateOutputConnections")
  _ZPX_AUX_FUNC(zpxExecuteBlockSetup,-,"zpxExecuteBlockSetup")
  _ZPX_AUX_FUNC(zpxLockBlockData,-,"zpxLockBlockData")
  _ZPX_AUX_FUNC(zpxUnlockBlockData,-,"zpxUnlockBlockData")
  _ZPX_AUX_FUNC(zpxBlockDataSyncCall,-,"zpxBlockDataSyncCall")
  _ZPX_AUX_FUNC(zpxDeleteBlock,-,"zpxDeleteBlock")
  _ZPX_AUX_FUNC(zpxDeleteConnection,-,"zpxDeleteConnection")
  _ZPX_AUX_FUNC(zpxSetSystemUpdate,-,"zpxSetSystemUpdate")
  _ZPX_AUX_FUNC(zpxSetModifiedFlag,-,"zpxSetModifiedFlag")
  _ZPX_AUX_FUNC(zpxSetSysModifiedFlag,-,"zpxSetSysModifiedFlag")
  _ZPX_AUX_FUNC(zpxCanEditSystem,-,"zpxCanEditSystem")
  _ZPX_AUX_FUNC(zpxSetExclusiveCalc,-,"zpxSetExclusiveCalc")
  _ZPX_AUX_FUNC(zpxAuxThreadStart,-,"zpxAuxThreadStart")
  _ZPX_AUX_FUNC(zpxAuxThreadSync,-,"zpxAuxThreadSync")
  _ZPX_AUX_FUNC(zpxAuxThreadAskStop,-,"zpxAuxThreadAskStop")
  _ZPX_AUX_FUNC(zpxExecToolA,A,"zpxExecToolA")
  _ZPX_AUX_FUNC(zpxExecToolW,W,"zpxExecToolW")
  _ZPX_AUX_FUNC(zpxExecToolExtA,A,"zpxExecToolExtA")
  _ZPX_AUX_FUNC(zpxExecToolExtW,W,"zpxExecToolExtW")
  _ZPX_AUX_FUNC(zpxExecToolDelayedA,A,"zpxExecToolDelayedA")
  _ZPX_AUX_FUNC(zpxExecToolDelayedW,W,"zpxExecToolDelayedW")
  _ZPX_AUX_FUNC(zpxClearExecToolExtResults,-,"zpxClearExecToolExtResults")
  _ZPX_AUX_FUNC(zpxReportToolInfoA,A,"zpxReportToolInfoA")
  _ZPX_AUX_FUNC(zpxReportToolInfoW,W,"zpxReportToolInfoW")
  _ZPX_AUX_FUNC(zpxSetToolTimer,-,"zpxSetToolTimer")
  _ZPX_AUX_FUNC(zpxRefreshBlockWindows,-,"zpxRefreshBlockWindows")
  _ZPX_AUX_FUNC(zpxInvalidateSystemWindows,-,"zpxInvalidateSystemWindows")
  _ZPX_AUX_FUNC(zpxEnableWindowRefresh,-,"zpxEnableWindowRefresh")
  _ZPX_AUX_FUNC(zpxOpenSystemWindow,-,"zpxOpenSystemWindow")
  _ZPX_AUX_FUNC(zpxOpenSystemWindowEx,-,"zpxOpenSystemWindowEx")
  _ZPX_AUX_FUNC(zpxSetSystemWindowBounds,-,"zpxSetSystemWindowBounds")
  _ZPX_AUX_FUNC(zpxCloseSystemWindow,-,"zpxCloseSystemWindow")
  _ZPX_AUX_FUNC(zpxCheckSystemWindow,-,"zpxCheckSystemWindow")
  _ZPX_AUX_FUNC(zpxSetSystemWindowRect,-,"zpxSetSystemWindowRect")
  _ZPX_AUX_FUNC(zpxScrollWindowToBlock,-,"zpxScrollWindowToBlock")
  _ZPX_AUX_FUNC(zpxScrollWindowToRectEx,-,"zpxScrollWindowToRectEx")
  _ZPX_AUX_FUNC(zpxScrollWindowToRect,-,"zpxScrollWindowToRect")
  _ZPX_AUX_FUNC(zpxCheckRectVisibility,-,"zpxCheckRectVisibility")
  _ZPX_AUX_FUNC(zpxSetZoomPercent,-,"zpxSetZoomPercent")
  _ZPX_AUX_FUNC(zpxSetZoomPercentDbl,-,"zpxSetZoomPercentDbl")
  _ZPX_AUX_FUNC(zpxGetEditorWindowFlags,-,"zpxGetEditorWindowFlags")
  _ZPX_AUX_FUNC(zpxSetEditorWindowFlags,-,"zpxSetEditorWindowFlags")
  _ZPX_AUX_FUNC(zpxGetEditorToolBars,-,"zpxGetEditorToolBars")
  _ZPX_AUX_FUNC(zpxSetEditorToolBars,-,"zpxSetEditorToolBars")
  _ZPX_AUX_FUNC(zpxHideAllEditorToolBars,-,"zpxHideAllEditorToolBars")
  _ZPX_AUX_FUNC(zpxGetScreenCoords,-,"zpxGetScreenCoords")
  _ZPX_AUX_FUNC(zpxSelectBlock,-,"zpxSelectBlock")
  _ZPX_AUX_FUNC(zpxSelectConn,-,"zpxSelectConn")
  _ZPX_AUX_FUNC(zpxSelectAll,-,"zpxSelectAll")
  _ZPX_AUX_FUNC(zpxSetHintTextA,A,"zpxSetHintTextA")
  _ZPX_AUX_FUNC(zpxSetHintTextW,W,"zpxSetHintTextW")
  _ZPX_AUX_FUNC(zpxSetDebugTextA,A,"zpxSetDebugTextA")
  _ZPX_AUX_FUNC(zpxSetDebugTextW,W,"zpxSetDebugTextW")
  _ZPX_AUX_FUNC(zpxGetAppWindowHandle,-,"zpxGetAppWindowHandle")
  _ZPX_AUX_FUNC(zpxGetMainWindow,-,"zpxGetMainWindow")
  _ZPX_AUX_FUNC(zpxGetBusChannelParamsA,A,"zpxGetBusChannelParamsA")
  _ZPX_AUX_FUNC(zpxGetBusChannelParamsW,W,"zpxGetBusChannelParamsW")
  _ZPX_AUX_FUNC(zpxGetTopWindowBlock,-,"zpxGetTopWindowBlock")
  _ZPX_AUX_FUNC(zpxSetBlockCommentA,A,"zpxSetBlockCommentA")
  _ZPX_AUX_FUNC(zpxSetBlockCommentW,W,"zpxSetBlockCommentW")
  _ZPX_AUX_FUNC(zpxSetBlockSetupFuncNameA,A,"zpxSetBlockSetupFuncNameA")
  _ZPX_AUX_FUNC(zpxSetBlockSetupFuncNameW,W,"zpxSetBlockSetupFuncNameW")
  _ZPX_AUX_FUNC(zpxGetBlockDescription,-,"zpxGetBlockDescription")
  _ZPX_AUX_FUNC(zpxGetBlockDimensions,-,"zpxGetBlockDimensions")
  _ZPX_AUX_FUNC(zpxGetBlockDimensionsEx,-,"zpxGetBlockDimensionsEx")
  _ZPX_AUX_FUNC(zpxGetConnDimensions,-,"zpxGetConnDimensions")
  _ZPX_AUX_FUNC(zpxMoveBlock,-,"zpxMoveBlock")
  _ZPX_AUX_FUNC(zpxSetBlockOrder,-,"zpxSetBlockOrder")
  _ZPX_AUX_FUNC(zpxSetConnOrder,-,"zpxSetConnOrder")
  _ZPX_AUX_FUNC(zpxSetBlockRect,-,"zpxSetBlockRect")
  _ZPX_AUX_FUNC(zpxGetEditorParameters,-,"zpxGetEditorParameters")
  _ZPX_AUX_FUNC(zpxGetEditorWinAndScroll,-,"zpxGetEditorWinAndScroll")
  _ZPX_AUX_FUNC(zpxSetEditorWorkspace,-,"zpxSetEditorWorkspace")
  _ZPX_AUX_FUNC(zpxGetEditorFontA,A,"zpxGetEditorFontA")
  _ZPX_AUX_FUNC(zpxGetEditorFontW,W,"zpxGetEditorFontW")
  _ZPX_AUX_FUNC(zpxSetConnTextA,A,"zpxSetConnTextA")
  _ZPX_AUX_FUNC(zpxSetConnTextW,W,"zpxSetConnTextW")
  _ZPX_AUX_FUNC(zpxSetConnTextExA,A,"zpxSetConnTextExA")
  _ZPX_AUX_FUNC(zpxSetConnTextExW,W,"zpxSetConnTextExW")
  _ZPX_AUX_FUNC(zpxGetPointDescription,-,"zpxGetPointDescription")
  _ZPX_AUX_FUNC(zpxSetPointPosition,-,"zpxSetPointPosition")
  _ZPX_AUX_FUNC(zpxGetLineDescription,-,"zpxGetLineDescription")
  _ZPX_AUX_FUNC(zpxFindNextConnectedLine,-,"zpxFindNextConnectedLine")
  _ZPX_AUX_FUNC(zpxSGPSetDataA,A,"zpxSGPSetDataA")
  _ZPX_AUX_FUNC(zpxSGPSetDataW,W,"zpxSGPSetDataW")
  _ZPX_AUX_FUNC(zpxSGPGetDataA,A,"zpxSGPGetDataA")
  _ZPX_AUX_FUNC(zpxSGPGetDataW,W,"zpxSGPGetDataW")
  _ZPX_AUX_FUNC(zpxSGPDelete,-,"zpxSGPDelete")
  _ZPX_AUX_FUNC(zpxSGPGetDataByNum,-,"zpxSGPGetDataByNum")
  _ZPX_AUX_FUNC(zpxWriteBlockData,-,"zpxWriteBlockData")
  _ZPX_AUX_FUNC(zpxReadBlockData,-,"zpxReadBlockData")
  _ZPX_AUX_FUNC(zpxBLOBStartWrite,-,"zpxBLOBStartWrite")
  _ZPX_AUX_FUNC(zpxBLOBWrite,-,"zpxBLOBWrite")
  _ZPX_AUX_FUNC(zpxBLOBEndWrite,-,"zpxBLOBEndWrite")
  _ZPX_AUX_FUNC(zpxBLOBStartRead,-,"zpxBLOBStartRead")
  _ZPX_AUX_FUNC(zpxBLOBRead,-,"zpxBLOBRead")
  _ZPX_AUX_FUNC(zpxBLOBEndRead,-,"zpxBLOBEndRead")
  _ZPX_AUX_FUNC(zpxWriteBlockDataTextA,A,"zpxWriteBlockDataTextA")
  _ZPX_AUX_FUNC(zpxWriteBlockDataTextW,W,"zpxWriteBlockDataTextW")
  _ZPX_AUX_FUNC(zpxWriteWordValueTextA,A,"zpxWriteWordValueTextA")
  _ZPX_AUX_FUNC(zpxWriteWordValueTextW,W,"zpxWriteWordValueTextW")
  _ZPX_AUX_FUNC(zpxWriteWordStringTextA,A,"zpxWriteWordStringTextA")
  _ZPX_AUX_FUNC(zpxWriteWordStringTextW,W,"zpxWriteWordStringTextW")
  _ZPX_AUX_FUNC(zpxWriteWordDoubleTextA,A,"zpxWriteWordDoubleTextA")
  _ZPX_AUX_FUNC(zpxWriteWordDoubleTextW,W,"zpxWriteWordDoubleTextW")
  _ZPX_AUX_FUNC(zpxWriteColorTextA,A,"zpxWriteColorTextA")
  _ZPX_AUX_FUNC(zpxWriteColorTextW,W,"zpxWriteColorTextW")
  _ZPX_AUX_FUNC(zpxWriteLineStyleText,-,"zpxWriteLineStyleText")
  _ZPX_AUX_FUNC(zpxWriteFontTextA,A,"zpxWriteFontTextA")
  _ZPX_AUX_FUNC(zpxWriteFontTextW,W,"zpxWriteFontTextW")
  _ZPX_AUX_FUNC(zpxWriteHexText,-,"zpxWriteHexText")
  _ZPX_AUX_FUNC(zpxStructToFontTextA,A,"zpxStructToFontTextA")
  _ZPX_AUX_FUNC(zpxStructToFontTextW,W,"zpxStructToFontTextW")
  _ZPX_AUX_FUNC(zpxGetTextWordA,A,"zpxGetTextWordA")
  _ZPX_AUX_FUNC(zpxGetTextWordW,W,"zpxGetTextWordW")
  _ZPX_AUX_FUNC(zpxGetTextWordDynA,A,"zpxGetTextWordDynA")
  _ZPX_AUX_FUNC(zpxGetTextWordDynW,W,"zpxGetTextWordDynW")
  _ZPX_AUX_FUNC(zpxReadHexText,-,"zpxReadHexText")
  _ZPX_AUX_FUNC(zpxReadColorText,-,"zpxReadColorText")
  _ZPX_AUX_FUNC(zpxReadLineStyleText,-,"zpxReadLineStyleText")
  _ZPX_AUX_FUNC(zpxReadFontTextA,A,"zpxReadFontTextA")
  _ZPX_AUX_FUNC(zpxReadFontTextW,W,"zpxReadFontTextW")
  _ZPX_AUX_FUNC(zpxFontTextToStruct,-,"zpxFontTextToStruct")
  _ZPX_AUX_FUNC(zpxReportTextLoadErrorA,A,"zpxReportTextLoadErrorA")
  _ZPX_AUX_FUNC(zpxReportTextLoadErrorW,W,"zpxReportTextLoadErrorW")
  _ZPX_AUX_FUNC(zpxSaveSystemState,-,"zpxSaveSystemState")
  _ZPX_AUX_FUNC(zpxLoadSystemState,-,"zpxLoadSystemState")
  _ZPX_AUX_FUNC(zpxDeleteSystemState,-,"zpxDeleteSystemState")
  _ZPX_AUX_FUNC(zpxBlockStateToBuffer,-,"zpxBlockStateToBuffer")
  _ZPX_AUX_FUNC(zpxBlockStateFromBuffer,-,"zpxBlockStateFromBuffer")
  _ZPX_AUX_FUNC(zpxProcessTextA,A,"zpxProcessTextA")
  _ZPX_AUX_FUNC(zpxProcessTextW,W,"zpxProcessTextW")
  _ZPX_AUX_FUNC(zpxGetBlockTextRectParams,-,"zpxGetBlockTextRectParams")
  _ZPX_AUX_FUNC(zpxSetBlockTextRectParamsA,A,"zpxSetBlockTextRectParamsA")
  _ZPX_AUX_FUNC(zpxSetBlockTextRectParamsW,W,"zpxSetBlockTextRectParamsW")
  _ZPX_AUX_FUNC(zpxdebugLogStringA,A,"zpxdebugLogStringA")
  _ZPX_AUX_FUNC(zpxdebugLogStringW,W,"zpxdebugLogStringW")
  _ZPX_AUX_FUNC(zpxdebugBlockInfoA,A,"zpxdebugBlockInfoA")
  _ZPX_AUX_FUNC(zpxdebugBlockInfoW,W,"zpxdebugBlockInfoW")
  _ZPX_AUX_FUNC(zpxSaveBlockToFileA,A,"zpxSaveBlockToFileA")
  _ZPX_AUX_FUNC(zpxSaveBlockToFileW,W,"zpxSaveBlockToFileW")
  _ZPX_AUX_FUNC(zpxCreateBlockA,A,"zpxCreateBlockA")
  _ZPX_AUX_FUNC(zpxCreateBlockW,W,"zpxCreateBlockW")
  _ZPX_AUX_FUNC(zpxCreateSystemA,A,"zpxCreateSystemA")
  _ZPX_AUX_FUNC(zpxCreateSystemW,W,"zpxCreateSystemW")
  _ZPX_AUX_FUNC(zpxCreateBlockFromFileA,A,"zpxCreateBlockFromFileA")
  _ZPX_AUX_FUNC(zpxCreateBlockFromFileW,W,"zpxCreateBlockFromFileW")
  _ZPX_AUX_FUNC(zpxDuplicateBlock,-,"zpxDuplicateBlock")
  _ZPX_AUX_FUNC(zpxCountSelectedObjects,-,"zpxCountSelectedObjects")
  _ZPX_AUX_FUNC(zpxCopySelectedToMem,-,"zpxCopySelectedToMem")
  _ZPX_AUX_FUNC(zpxDeleteSelected,-,"zpxDeleteSelected")
  _ZPX_AUX_FUNC(zpxPasteFromMem,-,"zpxPasteFromMem")
  _ZPX_AUX_FUNC(zpxGetBlockVar,-,"zpxGetBlockVar")
  _ZPX_AUX_FUNC(zpxSetBlockVarFlags,-,"zpxSetBlockVarFlags")
  _ZPX_AUX_FUNC(zpxSetBlockVarDefValueStrA,A,"zpxSetBlockVarDefValueStrA")
  _ZPX_AUX_FUNC(zpxSetBlockVarDefValueStrW,W,"zpxSetBlockVarDefValueStrW")
  _ZPX_AUX_FUNC(zpxSetBlockVarDefValueByCur,-,"zpxSetBlockVarDefValueByCur")
  _ZPX_AUX_FUNC(zpxGetBlockVarDefValueStrA,A,"zpxGetBlockVarDefValueStrA")
  _ZPX_AUX_FUNC(zpxGetBlockVarDefValueStrW,W,"zpxGetBlockVarDefValueStrW")
  _ZPX_AUX_FUNC(zpxGetBlockVarBase,-,"zpxGetBlockVarBase")
  _ZPX_AUX_FUNC(zpxGetBlockVarOffset,-,"zpxGetBlockVarOffset")
  _ZPX_AUX_FUNC(zpxBlockVarToMem,-,"zpxBlockVarToMem")
  _ZPX_AUX_FUNC(zpxVarToMem,-,"zpxVarToMem")
  _ZPX_AUX_FUNC(zpxBlockVarFromMem,-,"zpxBlockVarFromMem")
  _ZPX_AUX_FUNC(zpxVarFromMem,-,"zpxVarFromMem")
  _ZPX_AUX_FUNC(zpxResetAllBlockSignals,-,"zpxResetAllBlockSignals")
  _ZPX_AUX_FUNC(zpxBlockVarCompareMem,-,"zpxBlockVarCompareMem")
  _ZPX_AUX_FUNC(zpxFindStructVarA,A,"zpxFindStructVarA")
  _ZPX_AUX_FUNC(zpxFindStructVarW,W,"zpxFindStructVarW")
  _ZPX_AUX_FUNC(zpxGetSystemInt,-,"zpxGetSystemInt")
  _ZPX_AUX_FUNC(zpxSetSystemInt,-,"zpxSetSystemInt")
  _ZPX_AUX_FUNC(zpxGetStructVar,-,"zpxGetStructVar")
  _ZPX_AUX_FUNC(zpxGetVarField,-,"zpxGetVarField")
  _ZPX_AUX_FUNC(zpxVarUsesStructTypeA,A,"zpxVarUsesStructTypeA")
  _ZPX_AUX_FUNC(zpxVarUsesStructTypeW,W,"zpxVarUsesStructTypeW")
  _ZPX_AUX_FUNC(zpxFindBlockVarA,A,"zpxFindBlockVarA")
  _ZPX_AUX_FUNC(zpxFindBlockVarW,W,"zpxFindBlockVarW")
  _ZPX_AUX_FUNC(zpxFindBlockVarIndexA,A,"zpxFindBlockVarIndexA")
  _ZPX_AUX_FUNC(zpxFindBlockVarIndexW,W,"zpxFindBlockVarIndexW")
  _ZPX_AUX_FUNC(zpxcompSetModelFunctionA,A,"zpxcompSetModelFunctionA")
  _ZPX_AUX_FUNC(zpxcompSetModelFunctionW,W,"zpxcompSetModelFunctionW")
  _ZPX_AUX_FUNC(zpxcompSetModelFunctionExA,A,"zpxcompSetModelFunctionExA")
  _ZPX_AUX_FUNC(zpxcompSetModelFunctionExW,W,"zpxcompSetModelFunctionExW")
  _ZPX_AUX_FUNC(zpxcompGetModelData,-,"zpxcompGetModelData")
  _ZPX_AUX_FUNC(zpxcompGetModelBlock,-,"zpxcompGetModelBlock")
  _ZPX_AUX_FUNC(zpxcompRenameModelA,A,"zpxcompRenameModelA")
  _ZPX_AUX_FUNC(zpxcompRenameModelW,W,"zpxcompRenameModelW")
  _ZPX_AUX_FUNC(zpxcompGetModelDataByNameA,A,"zpxcompGetModelDataByNameA")
  _ZPX_AUX_FUNC(zpxcompGetModelDataByNameW,W,"zpxcompGetModelDataByNameW")
  _ZPX_AUX_FUNC(zpxcompCompileAll,-,"zpxcompCompileAll")
  _ZPX_AUX_FUNC(zpxcompCompileModel,-,"zpxcompCompileModel")
  _ZPX_AUX_FUNC(zpxcompReturnModelNameA,A,"zpxcompReturnModelNameA")
  _ZPX_AUX_FUNC(zpxcompReturnModelNameW,W,"zpxcompReturnModelNameW")
  _ZPX_AUX_FUNC(zpxcompReturnModelNameLabelA,A,"zpxcompReturnModelNameLabelA")
  _ZPX_AUX_FUNC(zpxcompReturnModelNameLabelW,W,"zpxcompReturnModelNameLabelW")
  _ZPX_AUX_FUNC(zpxcompSetAltModelNameA,A,"zpxcompSetAltModelNameA")
  _ZPX_AUX_FUNC(zpxcompSetAltModelNameW,W,"zpxcompSetAltModelNameW")
  _ZPX_AUX_FUNC(zpxcompAttachDifferentModelA,A,"zpxcompAttachDifferentModelA")
  _ZPX_AUX_FUNC(zpxcompAttachDifferentModelW,W,"zpxcompAttachDifferentModelW")
  _ZPX_AUX_FUNC(zpxcompSetBlockModelA,A,"zpxcompSetBlockModelA")
  _ZPX_AUX_FUNC(zpxcompSetBlockModelW,W,"zpxcompSetBlockModelW")
  _ZPX_AUX_FUNC(zpxcompGetBlockModelData,-,"zpxcompGetBlockModelData")
  _ZPX_AUX_FUNC(zpxcompGetModelModuleData,-,"zpxcompGetModelModuleData")
  _ZPX_AUX_FUNC(zpxcompIsEditorOpen,-,"zpxcompIsEditorOpen")
  _ZPX_AUX_FUNC(zpxcompOpenBlockModelEditor,-,"zpxcompOpenBlockModelEditor")
  _ZPX_AUX_FUNC(zpxcompLibraryOperation,-,"zpxcompLibraryOperation")
  _ZPX_AUX_FUNC(zpxcompForceModelNextCompile,-,"zpxcompForceModelNextCompile")
  _ZPX_AUX_FUNC(zpxcompCompileBlockModelDelayed,-,"zpxcompCompileBlockModelDelayed")
  _ZPX_AUX_FUNC(zpxcompLinkAvailableModuleA,A,"zpxcompLinkAvailableModuleA")
  _ZPX_AUX_FUNC(zpxcompLinkAvailableModuleW,W,"zpxcompLinkAvailableModuleW")
  _ZPX_AUX_FUNC(zpxcompLinkModuleAllowed,-,"zpxcompLinkModuleAllowed")
  _ZPX_AUX_FUNC(zpxcompTestCompileA,A,"zpxcompTestCompileA")
  _ZPX_AUX_FUNC(zpxcompTestCompileW,W,"zpxcompTestCompileW")
  _ZPX_AUX_FUNC(zpxcompTestCompReturnStringA,A,"zpxcompTestCompReturnStringA")
  _ZPX_AUX_FUNC(zpxcompTestCompReturnStringW,W,"zpxcompTestCompReturnStringW")
  _ZPX_AUX_FUNC(zpxRegisterUserNameSetA,A,"zpxRegisterUserNameSetA")
  _ZPX_AUX_FUNC(zpxRegisterUserNameSetW,W,"zpxRegisterUserNameSetW")
  _ZPX_AUX_FUNC(zpxRegisterUserNameA,A,"zpxRegisterUserNameA")
  _ZPX_AUX_FUNC(zpxRegisterUserNameW,W,"zpxRegisterUserNameW")
  _ZPX_AUX_FUNC(zpxGetRegisteredUserNameA,A,"zpxGetRegisteredUserNameA")
  _ZPX_AUX_FUNC(zpxGetRegisteredUserNameW,W,"zpxGetRegisteredUserNameW")
  _ZPX_AUX_FUNC(zpxGetExtId,-,"zpxGetExtId")
  _ZPX_AUX_FUNC(zpxBlockOrConnByExtId,-,"zpxBlockOrConnByExtId")
  _ZPX_AUX_FUNC(zpxUpdateExtIdsRange,-,"zpxUpdateExtIdsRange")
  _ZPX_AUX_FUNC(zpxGetBlockLink,-,"zpxGetBlockLink")
  _ZPX_AUX_FUNC(zpxGetBlockConnPoint,-,"zpxGetBlockConnPoint")
  _ZPX_AUX_FUNC(zpxGetIOBlockLink,-,"zpxGetIOBlockLink")
  _ZPX_AUX_FUNC(zpxGetBlockType,-,"zpxGetBlockType")
  _ZPX_AUX_FUNC(zpxGetBlockFlags,-,"zpxGetBlockFlags")
  _ZPX_AUX_FUNC(zpxSetBlockFlags,-,"zpxSetBlockFlags")
  _ZPX_AUX_FUNC(zpxGetConnectionFlags,-,"zpxGetConnectionFlags")
  _ZPX_AUX_FUNC(zpxSetConnectionFlags,-,"zpxSetConnectionFlags")
  _ZPX_AUX_FUNC(zpxGetConnAppearance,-,"zpxGetConnAppearance")
  _ZPX_AUX_FUNC(zpxSetConnAppearance,-,"zpxSetConnAppearance")
  _ZPX_AUX_FUNC(zpxGetConnStyleAppearanceA,A,"zpxGetConnStyleAppearanceA")
  _ZPX_AUX_FUNC(zpxGetConnStyleAppearanceW,W,"zpxGetConnStyleAppearanceW")
  _ZPX_AUX_FUNC(zpxAltConnAppearanceOp,-,"zpxAltConnAppearanceOp")
  _ZPX_AUX_FUNC(zpxPictureObjectDimensions,-,"zpxPictureObjectDimensions")
  _ZPX_AUX_FUNC(zpxGetPictureObjectId,-,"zpxGetPictureObjectId")
  _ZPX_AUX_FUNC(zpxGetMouseObjectId,-,"zpxGetMouseObjectId")
  _ZPX_AUX_FUNC(zpxVarArrayIndexCheckA,A,"zpxVarArrayIndexCheckA")
  _ZPX_AUX_FUNC(zpxVarArrayIndexCheckW,W,"zpxVarArrayIndexCheckW")
  _ZPX_AUX_FUNC(zpxGetVarArrayParams,-,"zpxGetVarArrayParams")
  _ZPX_AUX_FUNC(zpxGetVarArrayElementType,-,"zpxGetVarArrayElementType")
  _ZPX_AUX_FUNC(zpxGetVarArrayAccessData,-,"zpxGetVarArrayAccessData")
  _ZPX_AUX_FUNC(zpxGetVarArrayItemAddr,-,"zpxGetVarArrayItemAddr")
  _ZPX_AUX_FUNC(zpxGetVarMatrItemAddr,-,"zpxGetVarMatrItemAddr")
  _ZPX_AUX_FUNC(zpxResizeVarArray,-,"zpxResizeVarArray")
  _ZPX_AUX_FUNC(zpxSortVarArray,-,"zpxSortVarArray")
  _ZPX_AUX_FUNC(zpxCopyVarArray,-,"zpxCopyVarArray")
  _ZPX_AUX_FUNC(zpxCompareVarArray,-,"zpxCompareVarArray")
  _ZPX_AUX_FUNC(zpxExchangeVarArrays,-,"zpxExchangeVarArrays")
  _ZPX_AUX_FUNC(zpxVarArrayOp,-,"zpxVarArrayOp")
  _ZPX_AUX_FUNC(zpxCopyVarGeneral,-,"zpxCopyVarGeneral")
  _ZPX_AUX_FUNC(zpxCompareVarGeneral,-,"zpxCompareVarGeneral")
  _ZPX_AUX_FUNC(zpxCopyRuntimeType,-,"zpxCopyRuntimeType")
  _ZPX_AUX_FUNC(zpxClearRuntimeType,-,"zpxClearRuntimeType")
  _ZPX_AUX_FUNC(zpxGetRuntimeTypeDataA,A,"zpxGetRuntimeTypeDataA")
  _ZPX_AUX_FUNC(zpxGetRuntimeTypeDataW,W,"zpxGetRuntimeTypeDataW")
  _ZPX_AUX_FUNC(zpxSetRuntimeTypeA,A,"zpxSetRuntimeTypeA")
  _ZPX_AUX_FUNC(zpxSetRuntimeTypeW,W,"zpxSetRuntimeTypeW")
  _ZPX_AUX_FUNC(zpxGetLayerConfigNameA,A,"zpxGetLayerConfigNameA")
  _ZPX_AUX_FUNC(zpxGetLayerConfigNameW,W,"zpxGetLayerConfigNameW")
  _ZPX_AUX_FUNC(zpxGetLayerConfigId,-,"zpxGetLayerConfigId")
  _ZPX_AUX_FUNC(zpxGetLayerConfigNumById,-,"zpxGetLayerConfigNumById")
  _ZPX_AUX_FUNC(zpxSetCurLayerConfig,-,"zpxSetCurLayerConfig")
  _ZPX_AUX_FUNC(zpxSetCurLayerConfigByNameA,A,"zpxSetCurLayerConfigByNameA")
  _ZPX_AUX_FUNC(zpxSetCurLayerConfigByNameW,W,"zpxSetCurLayerConfigByNameW")
  _ZPX_AUX_FUNC(zpxGetLayerNameA,A,"zpxGetLayerNameA")
  _ZPX_AUX_FUNC(zpxGetLayerNameW,W,"zpxGetLayerNameW")
  _ZPX_AUX_FUNC(zpxGetLayerIdA,A,"zpxGetLayerIdA")
  _ZPX_AUX_FUNC(zpxGetLayerIdW,W,"zpxGetLayerIdW")
  _ZPX_AUX_FUNC(zpxAddLayerA,A,"zpxAddLayerA")
  _ZPX_AUX_FUNC(zpxAddLayerW,W,"zpxAddLayerW")
  _ZPX_AUX_FUNC(zpxSetLayerPosition,-,"zpxSetLayerPosition")
  _ZPX_AUX_FUNC(zpxGetLayerParams,-,"zpxGetLayerParams")
  _ZPX_AUX_FUNC(zpxSetLayerParams,-,"zpxSetLayerParams")
  _ZPX_AUX_FUNC(zpxGetLayerIdInConfig,-,"zpxGetLayerIdInConfig")
  _ZPX_AUX_FUNC(zpxSetBlockLayer,-,"zpxSetBlockLayer")
  _ZPX_AUX_FUNC(zpxSetConnLayer,-,"zpxSetConnLayer")
  _ZPX_AUX_FUNC(zpxRegisterMenuItemA,A,"zpxRegisterMenuItemA")
  _ZPX_AUX_FUNC(zpxRegisterMenuItemW,W,"zpxRegisterMenuItemW")
  _ZPX_AUX_FUNC(zpxRegisterContextMenuItemExA,A,"zpxRegisterContextMenuItemExA")
  _ZPX_AUX_FUNC(zpxRegisterContextMenuItemExW,W,"zpxRegisterContextMenuItemExW")
  _ZPX_AUX_FUNC(zpxRegisterContextMenuItemA,A,"zpxRegisterContextMenuItemA")
  _ZPX_AUX_FUNC(zpxRegisterContextMenuItemW,W,"zpxRegisterContextMenuItemW")
  _ZPX_AUX_FUNC(zpxAdditionalContextMenuItemExA,A,"zpxAdditionalContextMenuItemExA")
  _ZPX_AUX_FUNC(zpxAdditionalContextMenuItemExW,W,"zpxAdditionalContextMenuItemExW")
  _ZPX_AUX_FUNC(zpxAdditionalContextMenuItemA,A,"zpxAdditionalContextMenuItemA")
  _ZPX_AUX_FUNC(zpxAdditionalContextMenuItemW,W,"zpxAdditionalContextMenuItemW")
  _ZPX_AUX_FUNC(zpxChangeMenuItemA,A,"zpxChangeMenuItemA")
  _ZPX_AUX_FUNC(zpxChangeMenuItemW,W,"zpxChangeMenuItemW")
  _ZPX_AUX_FUNC(zpxEnableMenuItem,-,"zpxEnableMenuItem")
  _ZPX_AUX_FUNC(zpxSetMenuItemOptions,-,"zpxSetMenuItemOptions")
  _ZPX_AUX_FUNC(zpxUnregisterMenuItem,-,"zpxUnregisterMenuItem")
  _ZPX_AUX_FUNC(zpxExecMenuItem,-,"zpxExecMenuItem")
  _ZPX_AUX_FUNC(zpxRegisterFuncCallMenuItemA,A,"zpxRegisterFuncCallMenuItemA")
  _ZPX_AUX_FUNC(zpxRegisterFuncCallMenuItemW,W,"zpxRegisterFuncCallMenuItemW")
  _ZPX_AUX_FUNC(zpxChangeFuncCallMenuItemA,A,"zpxChangeFuncCallMenuItemA")
  _ZPX_AUX_FUNC(zpxChangeFuncCallMenuItemW,W,"zpxChangeFuncCallMenuItemW")
  _ZPX_AUX_FUNC(zpxSetFuncCallMenuItemFlags,-,"zpxSetFuncCallMenuItemFlags")
  _ZPX_AUX_FUNC(zpxUnregisterFuncCallMenuItem,-,"zpxUnregisterFuncCallMenuItem")
  _ZPX_AUX_FUNC(zpxGetCmdParamCount,-,"zpxGetCmdParamCount")
  _ZPX_AUX_FUNC(zpxGetCmdParamA,A,"zpxGetCmdParamA")
  _ZPX_AUX_FUNC(zpxGetCmdParamW,W,"zpxGetCmdParamW")
  _ZPX_AUX_FUNC(zpxFindCmdParamA,A,"zpxFindCmdParamA")
  _ZPX_AUX_FUNC(zpxFindCmdParamW,W,"zpxFindCmdParamW")
  _ZPX_AUX_FUNC(zpxApplicationIsActive,-,"zpxApplicationIsActive")
  _ZPX_AUX_FUNC(zpxGetAppInstance,-,"zpxGetAppInstance")
  _ZPX_AUX_FUNC(zpxRegisterWindowA,A,"zpxRegisterWindowA")
  _ZPX_AUX_FUNC(zpxRegisterWindowW,W,"zpxRegisterWindowW")
  _ZPX_AUX_FUNC(zpxUnregisterWindow,-,"zpxUnregisterWindow")
  _ZPX_AUX_FUNC(zpxChangeRegWinTitleA,A,"zpxChangeRegWinTitleA")
  _ZPX_AUX_FUNC(zpxChangeRegWinTitleW,W,"zpxChangeRegWinTitleW")
  _ZPX_AUX_FUNC(zpxRegWinActivateNotify,-,"zpxRegWinActivateNotify")
  _ZPX_AUX_FUNC(zpxStringReplaceA,A,"zpxStringReplaceA")
  _ZPX_AUX_FUNC(zpxStringReplaceW,W,"zpxStringReplaceW")
  _ZPX_AUX_FUNC(zpxShiftBakFileChainA,A,"zpxShiftBakFileChainA")
  _ZPX_AUX_FUNC(zpxShiftBakFileChainW,W,"zpxShiftBakFileChainW")
  _ZPX_AUX_FUNC(zpxTransformFileNameA,A,"zpxTransformFileNameA")
  _ZPX_AUX_FUNC(zpxTransformFileNameW,W,"zpxTransformFileNameW")
  _ZPX_AUX_FUNC(zpxGetFullFilePathA,A,"zpxGetFullFilePathA")
  _ZPX_AUX_FUNC(zpxGetFullFilePathW,W,"zpxGetFullFilePathW")
  _ZPX_AUX_FUNC(zpxGetRelFilePathA,A,"zpxGetRelFilePathA")
  _ZPX_AUX_FUNC(zpxGetRelFilePathW,W,"zpxGetRelFilePathW")
  _ZPX_AUX_FUNC(zpxForceDirectoriesA,A,"zpxForceDirectoriesA")
  _ZPX_AUX_FUNC(zpxForceDirectoriesW,W,"zpxForceDirectoriesW")
  _ZPX_AUX_FUNC(zpxFileExistsA,A,"zpxFileExistsA")
  _ZPX_AUX_FUNC(zpxFileExistsW,W,"zpxFileExistsW")
  _ZPX_AUX_FUNC(zpxXGSetPenStyle,-,"zpxXGSetPenStyle")
  _ZPX_AUX_FUNC(zpxXGSetBrushStyle,-,"zpxXGSetBrushStyle")
  _ZPX_AUX_FUNC(zpxXGSetFontA,A,"zpxXGSetFontA")
  _ZPX_AUX_FUNC(zpxXGSetFontW,W,"zpxXGSetFontW")
  _ZPX_AUX_FUNC(zpxXGSetLogFontA,A,"zpxXGSetLogFontA")
  _ZPX_AUX_FUNC(zpxXGSetLogFontW,W,"zpxXGSetLogFontW")
  _ZPX_AUX_FUNC(zpxXGSetFontByParStrA,A,"zpxXGSetFontByParStrA")
  _ZPX_AUX_FUNC(zpxXGSetFontByParStrW,W,"zpxXGSetFontByParStrW")
  _ZPX_AUX_FUNC(zpxXGFontSizeToHeight,-,"zpxXGFontSizeToHeight")
  _ZPX_AUX_FUNC(zpxXGGetTextSizeA,A,"zpxXGGetTextSizeA")
  _ZPX_AUX_FUNC(zpxXGGetTextSizeW,W,"zpxXGGetTextSizeW")
  _ZPX_AUX_FUNC(zpxXGRectangle,-,"zpxXGRectangle")
  _ZPX_AUX_FUNC(zpxXGFillRect,-,"zpxXGFillRect")
  _ZPX_AUX_FUNC(zpxXGRoundRect,-,"zpxXGRoundRect")
  _ZPX_AUX_FUNC(zpxXGInvertRect,-,"zpxXGInvertRect")
  _ZPX_AUX_FUNC(zpxXGEllipse,-,"zpxXGEllipse")
  _ZPX_AUX_FUNC(zpxXGArc,-,"zpxXGArc")
  _ZPX_AUX_FUNC(zpxXGPie,-,"zpxXGPie")
  _ZPX_AUX_FUNC(zpxXGChord,-,"zpxXGChord")
  _ZPX_AUX_FUNC(zpxXGPolygon,-,"zpxXGPolygon")
  _ZPX_AUX_FUNC(zpxXGPolyline,-,"zpxXGPolyline")
  _ZPX_AUX_FUNC(zpxXGTriangle,-,"zpxXGTriangle")
  _ZPX_AUX_FUNC(zpxXGMoveTo,-,"zpxXGMoveTo")
  _ZPX_AUX_FUNC(zpxXGLineTo,-,"zpxXGLineTo")
  _ZPX_AUX_FUNC(zpxXGSetPixel,-,"zpxXGSetPixel")
  _ZPX_AUX_FUNC(zpxXGTextOutA,A,"zpxXGTextOutA")
  _ZPX_AUX_FUNC(zpxXGTextOutW,W,"zpxXGTextOutW")
  _ZPX_AUX_FUNC(zpxXGTextRectA,A,"zpxXGTextRectA")
  _ZPX_AUX_FUNC(zpxXGTextRectW,W,"zpxXGTextRectW")
  _ZPX_AUX_FUNC(zpxXGGetVisibleRect,-,"zpxXGGetVisibleRect")
  _ZPX_AUX_FUNC(zpxXGSetClipRect,-,"zpxXGSetClipRect")
  _ZPX_AUX_FUNC(zpxXGDrawStdIcon,-,"zpxXGDrawStdIcon")
  _ZPX_AUX_FUNC(zpxXGDrawStdIconOnBlock,-,"zpxXGDrawStdIconOnBlock")
  _ZPX_AUX_FUNC(zpxXGDrawStdIconDC,-,"zpxXGDrawStdIconDC")
  _ZPX_AUX_FUNC(zpxXGGetStdIconSize,-,"zpxXGGetStdIconSize")
  _ZPX_AUX_FUNC(zpxXGDrawBlockPicture,-,"zpxXGDrawBlockPicture")
  _ZPX_AUX_FUNC(zpxXGCalcBlockPointCoords,-,"zpxXGCalcBlockPointCoords")
  _ZPX_AUX_FUNC(zpxGetCustomColors,-,"zpxGetCustomColors")
  _ZPX_AUX_FUNC(zpxCallFontDialogEx,-,"zpxCallFontDialogEx")
  _ZPX_AUX_FUNC(zpxCallFontDialog,-,"zpxCallFontDialog")
  _ZPX_AUX_FUNC(zpxCallColorDialog,-,"zpxCallColorDialog")
  _ZPX_AUX_FUNC(zpxCallFileDialogA,A,"zpxCallFileDialogA")
  _ZPX_AUX_FUNC(zpxCallFileDialogW,W,"zpxCallFileDialogW")
  _ZPX_AUX_FUNC(zpxCallDirDialogA,A,"zpxCallDirDialogA")
  _ZPX_AUX_FUNC(zpxCallDirDialogW,W,"zpxCallDirDialogW")
  _ZPX_AUX_FUNC(zpxGetSystemPathA,A,"zpxGetSystemPathA")
  _ZPX_AUX_FUNC(zpxGetSystemPathW,W,"zpxGetSystemPathW")
  _ZPX_AUX_FUNC(zpxGetUICurrentModA,A,"zpxGetUICurrentModA")
  _ZPX_AUX_FUNC(zpxGetUICurrentModW,W,"zpxGetUICurrentModW")
  _ZPX_AUX_FUNC(zpxGetUIModsListA,A,"zpxGetUIModsListA")
  _ZPX_AUX_FUNC(zpxGetUIModsListW,W,"zpxGetUIModsListW")
  _ZPX_AUX_FUNC(zpxRemoteControllerCallA,A,"zpxRemoteControllerCallA")
  _ZPX_AUX_FUNC(zpxRemoteControllerCallW,W,"zpxRemoteControllerCallW")
  _ZPX_AUX_FUNC(zpxRemoteReplyA,A,"zpxRemoteReplyA")
  _ZPX_AUX_FUNC(zpxRemoteReplyW,W,"zpxRemoteReplyW")
  _ZPX_AUX_FUNC(zpxHasRemoteController,-,"zpxHasRemoteController")
  _ZPX_AUX_FUNC(zpxGetRemoteControllerNameA,A,"zpxGetRemoteControllerNameA")
  _ZPX_AUX_FUNC(zpxGetRemoteControllerNameW,W,"zpxGetRemoteControllerNameW")
  _ZPX_AUX_FUNC(zpxGetRemoteControllerStringA,A,"zpxGetRemoteControllerStringA")
  _ZPX_AUX_FUNC(zpxGetRemoteControllerStringW,W,"zpxGetRemoteControllerStringW")
  _ZPX_AUX_FUNC(zpxCECreateEditor,-,"zpxCECreateEditor")
  _ZPX_AUX_FUNC(zpxCECreateConnBus,-,"zpxCECreateConnBus")
  _ZPX_AUX_FUNC(zpxCEReadConnBus,-,"zpxCEReadConnBus")
  _ZPX_AUX_FUNC(zpxCEGetPointDescription,-,"zpxCEGetPointDescription")
  _ZPX_AUX_FUNC(zpxCEGetLineDescription,-,"zpxCEGetLineDescription")
  _ZPX_AUX_FUNC(zpxCEEditConnBus,-,"zpxCEEditConnBus")
  _ZPX_AUX_FUNC(zpxCEAddChannelA,A,"zpxCEAddChannelA")
  _ZPX_AUX_FUNC(zpxCEAddChannelW,W,"zpxCEAddChannelW")
  _ZPX_AUX_FUNC(zpxCEAddInternalPoint,-,"zpxCEAddInternalPoint")
  _ZPX_AUX_FUNC(zpxCESetInternalPoint,-,"zpxCESetInternalPoint")
  _ZPX_AUX_FUNC(zpxCEAddBlockPointA,A,"zpxCEAddBlockPointA")
  _ZPX_AUX_FUNC(zpxCEAddBlockPointW,W,"zpxCEAddBlockPointW")
  _ZPX_AUX_FUNC(zpxCESetBlockPointA,A,"zpxCESetBlockPointA")
  _ZPX_AUX_FUNC(zpxCESetBlockPointW,W,"zpxCESetBlockPointW")
  _ZPX_AUX_FUNC(zpxCEAddBusPointA,A,"zpxCEAddBusPointA")
  _ZPX_AUX_FUNC(zpxCEAddBusPointW,W,"zpxCEAddBusPointW")
  _ZPX_AUX_FUNC(zpxCESetBusPointA,A,"zpxCESetBusPointA")
  _ZPX_AUX_FUNC(zpxCESetBusPointW,W,"zpxCESetBusPointW")
  _ZPX_AUX_FUNC(zpxCEAddLine,-,"zpxCEAddLine")
  _ZPX_AUX_FUNC(zpxCESetLine,-,"zpxCESetLine")
  _ZPX_AUX_FUNC(zpxCEAddBezier,-,"zpxCEAddBezier")
  _ZPX_AUX_FUNC(zpxCESetBezier,-,"zpxCESetBezier")
  _ZPX_AUX_FUNC(zpxBCLCreateList,-,"zpxBCLCreateList")
  _ZPX_AUX_FUNC(zpxBCLAddBlock,-,"zpxBCLAddBlock")
  _ZPX_AUX_FUNC(zpxBCLRemoveBlock,-,"zpxBCLRemoveBlock")
  _ZPX_AUX_FUNC(zpxBCLGetBlockIndex,-,"zpxBCLGetBlockIndex")
  _ZPX_AUX_FUNC(zpxBCLListConnectedBlocksByVar,-,"zpxBCLListConnectedBlocksByVar")
  _ZPX_AUX_FUNC(zpxBCLAddConn,-,"zpxBCLAddConn")
  _ZPX_AUX_FUNC(zpxBCLRemoveConn,-,"zpxBCLRemoveConn")
  _ZPX_AUX_FUNC(zpxBCLGetConnIndex,-,"zpxBCLGetConnIndex")
  _ZPX_AUX_FUNC(zpxBCLExecuteGroupSetDialogW,W,"zpxBCLExecuteGroupSetDialogW")
  _ZPX_AUX_FUNC(zpxBCLExecuteGroupSetDialogA,A,"zpxBCLExecuteGroupSetDialogA")
  _ZPX_AUX_FUNC(zpxVSCreateEditor,-,"zpxVSCreateEditor")
  _ZPX_AUX_FUNC(zpxVSCompare,-,"zpxVSCompare")
  _ZPX_AUX_FUNC(zpxVSInstallStruct,-,"zpxVSInstallStruct")
  _ZPX_AUX_FUNC(zpxVSAddVarA,A,"zpxVSAddVarA")
  _ZPX_AUX_FUNC(zpxVSAddVarW,W,"zpxVSAddVarW")
  _ZPX_AUX_FUNC(zpxVSAddVarByTypeTextA,A,"zpxVSAddVarByTypeTextA")
  _ZPX_AUX_FUNC(zpxVSAddVarByTypeTextW,W,"zpxVSAddVarByTypeTextW")
  _ZPX_AUX_FUNC(zpxVSCreateFromBlock,-,"zpxVSCreateFromBlock")
  _ZPX_AUX_FUNC(zpxVSCreateFromConnA,A,"zpxVSCreateFromConnA")
  _ZPX_AUX_FUNC(zpxVSCreateFromConnW,W,"zpxVSCreateFromConnW")
  _ZPX_AUX_FUNC(zpxVSApplyToBlock,-,"zpxVSApplyToBlock")
  _ZPX_AUX_FUNC(zpxVSApplyVarRenames,-,"zpxVSApplyVarRenames")
  _ZPX_AUX_FUNC(zpxVSAddAutoConnA,A,"zpxVSAddAutoConnA")
  _ZPX_AUX_FUNC(zpxVSAddAutoConnW,W,"zpxVSAddAutoConnW")
  _ZPX_AUX_FUNC(zpxVSFindAutoConnA,A,"zpxVSFindAutoConnA")
  _ZPX_AUX_FUNC(zpxVSFindAutoConnW,W,"zpxVSFindAutoConnW")
  _ZPX_AUX_FUNC(zpxVSAddTypeRenameA,A,"zpxVSAddTypeRenameA")
  _ZPX_AUX_FUNC(zpxVSAddTypeRenameW,W,"zpxVSAddTypeRenameW")
  _ZPX_AUX_FUNC(zpxVSAddVarRenameA,A,"zpxVSAddVarRenameA")
  _ZPX_AUX_FUNC(zpxVSAddVarRenameW,W,"zpxVSAddVarRenameW")
  _ZPX_AUX_FUNC(zpxVSGetVarDescription,-,"zpxVSGetVarDescription")
  _ZPX_AUX_FUNC(zpxVSGetVarParamsA,A,"zpxVSGetVarParamsA")
  _ZPX_AUX_FUNC(zpxVSGetVarParamsW,W,"zpxVSGetVarParamsW")
  _ZPX_AUX_FUNC(zpxVSSetVarFlags,-,"zpxVSSetVarFlags")
  _ZPX_AUX_FUNC(zpxVSGetVarDefValueStrA,A,"zpxVSGetVarDefValueStrA")
  _ZPX_AUX_FUNC(zpxVSGetVarDefValueStrW,W,"zpxVSGetVarDefValueStrW")
  _ZPX_AUX_FUNC(zpxVSUsesStructTypeA,A,"zpxVSUsesStructTypeA")
  _ZPX_AUX_FUNC(zpxVSUsesStructTypeW,W,"zpxVSUsesStructTypeW")
  _ZPX_AUX_FUNC(zpxVSExecuteEditorA,A,"zpxVSExecuteEditorA")
  _ZPX_AUX_FUNC(zpxVSExecuteEditorW,W,"zpxVSExecuteEditorW")
  _ZPX_AUX_FUNC(zpxVSExecuteEditorExA,A,"zpxVSExecuteEditorExA")
  _ZPX_AUX_FUNC(zpxVSExecuteEditorExW,W,"zpxVSExecuteEditorExW")
  _ZPX_AUX_FUNC(zpxVSAddVarByDescrA,A,"zpxVSAddVarByDescrA")
  _ZPX_AUX_FUNC(zpxVSAddVarByDescrW,W,"zpxVSAddVarByDescrW")
  _ZPX_AUX_FUNC(zpxVSCreateByDescrA,A,"zpxVSCreateByDescrA")
  _ZPX_AUX_FUNC(zpxVSCreateByDescrW,W,"zpxVSCreateByDescrW")
  _ZPX_AUX_FUNC(zpxVSCreateAutoConnsByDescrA,A,"zpxVSCreateAutoConnsByDescrA")
  _ZPX_AUX_FUNC(zpxVSCreateAutoConnsByDescrW,W,"zpxVSCreateAutoConnsByDescrW")
  _ZPX_AUX_FUNC(zpxMakeUniqueBlockNameA,A,"zpxMakeUniqueBlockNameA")
  _ZPX_AUX_FUNC(zpxMakeUniqueBlockNameW,W,"zpxMakeUniqueBlockNameW")
  _ZPX_AUX_FUNC(zpxRenameBlockA,A,"zpxRenameBlockA")
  _ZPX_AUX_FUNC(zpxRenameBlockW,W,"zpxRenameBlockW")
  _ZPX_AUX_FUNC(zpxSetBlockAltNameTextA,A,"zpxSetBlockAltNameTextA")
  _ZPX_AUX_FUNC(zpxSetBlockAltNameTextW,W,"zpxSetBlockAltNameTextW")
  _ZPX_AUX_FUNC(zpxSetBlockModelA,A,"zpxSetBlockModelA")
  _ZPX_AUX_FUNC(zpxSetBlockModelW,W,"zpxSetBlockModelW")
  _ZPX_AUX_FUNC(zpxSetBlockModelKeepDataA,A,"zpxSetBlockModelKeepDataA")
  _ZPX_AUX_FUNC(zpxSetBlockModelKeepDataW,W,"zpxSetBlockModelKeepDataW")
  _ZPX_AUX_FUNC(zpxForceBlockRedraw,-,"zpxForceBlockRedraw")
  _ZPX_AUX_FUNC(zpxGetBlockClass,-,"zpxGetBlockClass")
  _ZPX_AUX_FUNC(zpxGetConnectionClass,-,"zpxGetConnectionClass")
  _ZPX_AUX_FUNC(zpxSetBlockClass,-,"zpxSetBlockClass")
  _ZPX_AUX_FUNC(zpxSetConnectionClass,-,"zpxSetConnectionClass")
  _ZPX_AUX_FUNC(zpxGetObjectClassNameA,A,"zpxGetObjectClassNameA")
  _ZPX_AUX_FUNC(zpxGetObjectClassNameW,W,"zpxGetObjectClassNameW")
  _ZPX_AUX_FUNC(zpxGetObjectClassId,-,"zpxGetObjectClassId")
  _ZPX_AUX_FUNC(zpxBlockBelongsToClass,-,"zpxBlockBelongsToClass")
  _ZPX_AUX_FUNC(zpxConnBelongsToClass,-,"zpxConnBelongsToClass")
  _ZPX_AUX_FUNC(zpxIsClassVisible,-,"zpxIsClassVisible")
  _ZPX_AUX_FUNC(zpxSearchConnErrors,-,"zpxSearchConnErrors")
  _ZPX_AUX_FUNC(zpxExecuteCommandA,A,"zpxExecuteCommandA")
  _ZPX_AUX_FUNC(zpxExecuteCommandW,W,"zpxExecuteCommandW")
  _ZPX_AUX_FUNC(zpxEnableCommandQueue,-,"zpxEnableCommandQueue")
  _ZPX_AUX_FUNC(zpxBlockModalWinOpen,-,"zpxBlockModalWinOpen")
  _ZPX_AUX_FUNC(zpxBlockModalWinClose,-,"zpxBlockModalWinClose")
  _ZPX_AUX_FUNC(zpxModalWindowMustClose,-,"zpxModalWindowMustClose")
  _ZPX_AUX_FUNC(zpxModalWindowExists,-,"zpxModalWindowExists")
  _ZPX_AUX_FUNC(zpxSetSystemWindowCaptionA,A,"zpxSetSystemWindowCaptionA")
  _ZPX_AUX_FUNC(zpxSetSystemWindowCaptionW,W,"zpxSetSystemWindowCaptionW")
  _ZPX_AUX_FUNC(zpxShowMainWindow,-,"zpxShowMainWindow")
  _ZPX_AUX_FUNC(zpxMainWindowVisible,-,"zpxMainWindowVisible")
  _ZPX_AUX_FUNC(zpxBringAppToFront,-,"zpxBringAppToFront")
  _ZPX_AUX_FUNC(zpxBringAppToFrontEx,-,"zpxBringAppToFrontEx")
  _ZPX_AUX_FUNC(zpxLockDrawUpdates,-,"zpxLockDrawUpdates")
  _ZPX_AUX_FUNC(zpxConsoleWindowOpA,A,"zpxConsoleWindowOpA")
  _ZPX_AUX_FUNC(zpxConsoleWindowOpW,W,"zpxConsoleWindowOpW")
  _ZPX_AUX_FUNC(zpxShowHelpA,A,"zpxShowHelpA")
  _ZPX_AUX_FUNC(zpxShowHelpW,W,"zpxShowHelpW")
  _ZPX_AUX_FUNC(zpxShowHelpFileA,A,"zpxShowHelpFileA")
  _ZPX_AUX_FUNC(zpxShowHelpFileW,W,"zpxShowHelpFileW")
  _ZPX_AUX_FUNC(zpxCallSaveAsDialog,-,"zpxCallSaveAsDialog")
  _ZPX_AUX_FUNC(zpxExecutePrintDialog,-,"zpxExecutePrintDialog")
  _ZPX_AUX_FUNC(zpxShowBlockPanelTabA,A,"zpxShowBlockPanelTabA")
  _ZPX_AUX_FUNC(zpxShowBlockPanelTabW,W,"zpxShowBlockPanelTabW")
  _ZPX_AUX_FUNC(zpxShowSeeAlsoExamplesA,A,"zpxShowSeeAlsoExamplesA")
  _ZPX_AUX_FUNC(zpxShowSeeAlsoExamplesW,W,"zpxShowSeeAlsoExamplesW")
  _ZPX_AUX_FUNC(zpxCancelPaste,-,"zpxCancelPaste")
  _ZPX_AUX_FUNC(zpxSaveWindowConfigA,A,"zpxSaveWindowConfigA")
  _ZPX_AUX_FUNC(zpxSaveWindowConfigW,W,"zpxSaveWindowConfigW")
  _ZPX_AUX_FUNC(zpxInputStringA,A,"zpxInputStringA")
  _ZPX_AUX_FUNC(zpxInputStringW,W,"zpxInputStringW")
  _ZPX_AUX_FUNC(zpxXGDrawBitmap,-,"zpxXGDrawBitmap")
  _ZPX_AUX_FUNC(zpxRunWithoutEvents,-,"zpxRunWithoutEvents")
  _ZPX_AUX_FUNC(zpxUnlockAndCall,-,"zpxUnlockAndCall")
  _ZPX_AUX_FUNC(zpxSuspendCalc,-,"zpxSuspendCalc")
  _ZPX_AUX_FUNC(zpxSubscribeToContentChange,-,"zpxSubscribeToContentChange")
  _ZPX_AUX_FUNC(zpxUnsubscribeFromContentChange,-,"zpxUnsubscribeFromContentChange")
  _ZPX_AUX_FUNC(zpxBlockHookAdd,-,"zpxBlockHookAdd")
  _ZPX_AUX_FUNC(zpxBlockHookChange,-,"zpxBlockHookChange")
  _ZPX_AUX_FUNC(zpxBlockHookDelete,-,"zpxBlockHookDelete")
  _ZPX_AUX_FUNC(zpxBEUCreate,-,"zpxBEUCreate")
  _ZPX_AUX_FUNC(zpxCEUCreate,-,"zpxCEUCreate")
  _ZPX_AUX_FUNC(zpxSCEUCreate,-,"zpxSCEUCreate")
  _ZPX_AUX_FUNC(zpxMUOCreate,-,"zpxMUOCreate")
  _ZPX_AUX_FUNC(zpxSCEUSaveBlock,-,"zpxSCEUSaveBlock")
  _ZPX_AUX_FUNC(zpxSCEUSaveConn,-,"zpxSCEUSaveConn")
  _ZPX_AUX_FUNC(zpxMUOBlockOp,-,"zpxMUOBlockOp")
  _ZPX_AUX_FUNC(zpxMUOConnOp,-,"zpxMUOConnOp")
  _ZPX_AUX_FUNC(zpxGBLCreateA,A,"zpxGBLCreateA")
  _ZPX_AUX_FUNC(zpxGBLCreateW,W,"zpxGBLCreateW")
  _ZPX_AUX_FUNC(zpxGBLBlockOp,-,"zpxGBLBlockOp")
  _ZPX_AUX_FUNC(zpxGBLGetBlock,-,"zpxGBLGetBlock")
  _ZPX_AUX_FUNC(zpxGBLBroadcastFunctionCalls,-,"zpxGBLBroadcastFunctionCalls")
  _ZPX_AUX_FUNC(zpxCSVCreate,-,"zpxCSVCreate")
  _ZPX_AUX_FUNC(zpxCSVSetItemA,A,"zpxCSVSetItemA")
  _ZPX_AUX_FUNC(zpxCSVSetItemW,W,"zpxCSVSetItemW")
  _ZPX_AUX_FUNC(zpxCSVGetItemA,A,"zpxCSVGetItemA")
  _ZPX_AUX_FUNC(zpxCSVGetItemW,W,"zpxCSVGetItemW")
  _ZPX_AUX_FUNC(zpxGetConnExtParamsCount,-,"zpxGetConnExtParamsCount")
  _ZPX_AUX_FUNC(zpxGetConnExtParamByNumA,A,"zpxGetConnExtParamByNumA")
  _ZPX_AUX_FUNC(zpxGetConnExtParamByNumW,W,"zpxGetConnExtParamByNumW")
  _ZPX_AUX_FUNC(zpxGetConnExtParamByNumExA,A,"zpxGetConnExtParamByNumExA")
  _ZPX_AUX_FUNC(zpxGetConnExtParamByNumExW,W,"zpxGetConnExtParamByNumExW")
  _ZPX_AUX_FUNC(zpxGetConnExtParamByIdA,A,"zpxGetConnExtParamByIdA")
  _ZPX_AUX_FUNC(zpxGetConnExtParamByIdW,W,"zpxGetConnExtParamByIdW")
  _ZPX_AUX_FUNC(zpxGetConnExtParamByIdExA,A,"zpxGetConnExtParamByIdExA")
  _ZPX_AUX_FUNC(zpxGetConnExtParamByIdExW,W,"zpxGetConnExtParamByIdExW")
  _ZPX_AUX_FUNC(zpxSetConnExtParamByIdA,A,"zpxSetConnExtParamByIdA")
  _ZPX_AUX_FUNC(zpxSetConnExtParamByIdW,W,"zpxSetConnExtParamByIdW")
  _ZPX_AUX_FUNC(zpxSetConnExtParamByIdExA,A,"zpxSetConnExtParamByIdExA")
  _ZPX_AUX_FUNC(zpxSetConnExtParamByIdExW,W,"zpxSetConnExtParamByIdExW")
  _ZPX_AUX_FUNC(zpxDeleteConnExtParamById,-,"zpxDeleteConnExtParamById")
  _ZPX_AUX_FUNC(zpxConnSetupMenuNameA,A,"zpxConnSetupMenuNameA")
  _ZPX_AUX_FUNC(zpxConnSetupMenuNameW,W,"zpxConnSetupMenuNameW")
  _ZPX_AUX_FUNC(zpxTranslateTextA,A,"zpxTranslateTextA")
  _ZPX_AUX_FUNC(zpxTranslateTextW,W,"zpxTranslateTextW")
  _ZPX_AUX_FUNC(zpxTranslateParameterA,A,"zpxTranslateParameterA")
  _ZPX_AUX_FUNC(zpxTranslateParameterW,W,"zpxTranslateParameterW")
  _ZPX_AUX_FUNC(zpxPBARCreateA,A,"zpxPBARCreateA")
  _ZPX_AUX_FUNC(zpxPBARCreateW,W,"zpxPBARCreateW")
  _ZPX_AUX_FUNC(zpxINTCreate,-,"zpxINTCreate")
  _ZPX_AUX_FUNC(zpxTMPCreateFileSet,-,"zpxTMPCreateFileSet")
  _ZPX_AUX_FUNC(zpxTMPDeleteFileSet,-,"zpxTMPDeleteFileSet")
  _ZPX_AUX_FUNC(zpxTMPCreateEmptyFileA,A,"zpxTMPCreateEmptyFileA")
  _ZPX_AUX_FUNC(zpxTMPCreateEmptyFileW,W,"zpxTMPCreateEmptyFileW")
  _ZPX_AUX_FUNC(zpxTMPCreateEmptyFileAnyExtA,A,"zpxTMPCreateEmptyFileAnyExtA")
  _ZPX_AUX_FUNC(zpxTMPCreateEmptyFileAnyExtW,W,"zpxTMPCreateEmptyFileAnyExtW")
  _ZPX_AUX_FUNC(zpxTMPRememberFileNameA,A,"zpxTMPRememberFileNameA")
  _ZPX_AUX_FUNC(zpxTMPRememberFileNameW,W,"zpxTMPRememberFileNameW")
  _ZPX_AUX_FUNC(zpxTMPForgetFileNameA,A,"zpxTMPForgetFileNameA")
  _ZPX_AUX_FUNC(zpxTMPForgetFileNameW,W,"zpxTMPForgetFileNameW")
  _ZPX_AUX_FUNC(zpxTMPDeleteFileA,A,"zpxTMPDeleteFileA")
  _ZPX_AUX_FUNC(zpxTMPDeleteFileW,W,"zpxTMPDeleteFileW")
  _ZPX_AUX_FUNC(zpxExclusiveFileOpA,A,"zpxExclusiveFileOpA")
  _ZPX_AUX_FUNC(zpxExclusiveFileOpW,W,"zpxExclusiveFileOpW")
  _ZPX_AUX_FUNC(zpxStoreTempGlobalA,A,"zpxStoreTempGlobalA")
  _ZPX_AUX_FUNC(zpxStoreTempGlobalW,W,"zpxStoreTempGlobalW")
  _ZPX_AUX_FUNC(zpxReadTempGlobalA,A,"zpxReadTempGlobalA")
  _ZPX_AUX_FUNC(zpxReadTempGlobalW,W,"zpxReadTempGlobalW")
  _ZPX_AUX_FUNC(zpxGetSystemPtr,-,"zpxGetSystemPtr")
  _ZPX_AUX_FUNC(zpxInitExecToolExtData,-,"zpxInitExecToolExtData")
  _ZPX_AUX_FUNC(zpxSaveSystemBitmapA,A,"zpxSaveSystemBitmapA")
  _ZPX_AUX_FUNC(zpxSaveSystemBitmapW,W,"zpxSaveSystemBitmapW")
  _ZPX_AUX_FUNC(zpxCWCreateA,A,"zpxCWCreateA")
  _ZPX_AUX_FUNC(zpxCWCreateW,W,"zpxCWCreateW")
  _ZPX_AUX_FUNC(zpxCWCreateCopyA,A,"zpxCWCreateCopyA")
  _ZPX_AUX_FUNC(zpxCWCreateCopyW,W,"zpxCWCreateCopyW")
  _ZPX_AUX_FUNC(zpxCWGetParameters,-,"zpxCWGetParameters")
  _ZPX_AUX_FUNC(zpxCWTranslateChanges,-,"zpxCWTranslateChanges")
  _ZPX_AUX_FUNC(zpxUIMODCreate,-,"zpxUIMODCreate")
  _ZPX_AUX_FUNC(zpxUIMODLoadGroupA,A,"zpxUIMODLoadGroupA")
  _ZPX_AUX_FUNC(zpxUIMODLoadGroupW,W,"zpxUIMODLoadGroupW")
  _ZPX_AUX_FUNC(zpxUIMODLoadSingleObjectA,A,"zpxUIMODLoadSingleObjectA")
  _ZPX_AUX_FUNC(zpxUIMODLoadSingleObjectW,W,"zpxUIMODLoadSingleObjectW")
  _ZPX_AUX_FUNC(zpxUIMODGetParamStringA,A,"zpxUIMODGetParamStringA")
  _ZPX_AUX_FUNC(zpxUIMODGetParamStringW,W,"zpxUIMODGetParamStringW")
  _ZPX_AUX_FUNC(zpxUIMODGetParamListStringA,A,"zpxUIMODGetParamListStringA")
  _ZPX_AUX_FUNC(zpxUIMODGetParamListStringW,W,"zpxUIMODGetParamListStringW")
  _ZPX_AUX_FUNC(zpxUIMODGetParamStrByNumA,A,"zpxUIMODGetParamStrByNumA")
  _ZPX_AUX_FUNC(zpxUIMODGetParamStrByNumW,W,"zpxUIMODGetParamStrByNumW")
  _ZPX_AUX_FUNC(zpxUIMODGetParamStrByNameA,A,"zpxUIMODGetParamStrByNameA")
  _ZPX_AUX_FUNC(zpxUIMODGetParamStrByNameW,W,"zpxUIMODGetParamStrByNameW")
  _ZPX_AUX_FUNC(zpxUIMODSetParamStrByNameA,A,"zpxUIMODSetParamStrByNameA")
  _ZPX_AUX_FUNC(zpxUIMODSetParamStrByNameW,W,"zpxUIMODSetParamStrByNameW")
  _ZPX_AUX_FUNC(zpxVNCreateNameValidatorA,A,"zpxVNCreateNameValidatorA")
  _ZPX_AUX_FUNC(zpxVNCreateNameValidatorW,W,"zpxVNCreateNameValidatorW")
  _ZPX_AUX_FUNC(zpxVNCheckA,A,"zpxVNCheckA")
  _ZPX_AUX_FUNC(zpxVNCheckW,W,"zpxVNCheckW")
  _ZPX_AUX_FUNC(zpxVNValidateA,A,"zpxVNValidateA")
  _ZPX_AUX_FUNC(zpxVNValidateW,W,"zpxVNValidateW")
  _ZPX_AUX_FUNC(zpxPANCreateA,A,"zpxPANCreateA")
  _ZPX_AUX_FUNC(zpxPANCreateW,W,"zpxPANCreateW")
  _ZPX_AUX_FUNC(zpxPANGetDescr,-,"zpxPANGetDescr")
  _ZPX_AUX_FUNC(zpxBMPCreateA,A,"zpxBMPCreateA")
  _ZPX_AUX_FUNC(zpxBMPCreateW,W,"zpxBMPCreateW")
  _ZPX_AUX_FUNC(zpxBMPCreateExA,A,"zpxBMPCreateExA")
  _ZPX_AUX_FUNC(zpxBMPCreateExW,W,"zpxBMPCreateExW")
  _ZPX_AUX_FUNC(zpxBMPCreateManual,-,"zpxBMPCreateManual")
  _ZPX_AUX_FUNC(zpxBMPDraw,-,"zpxBMPDraw")
  _ZPX_AUX_FUNC(zpxBMPStretchDraw,-,"zpxBMPStretchDraw")
  _ZPX_AUX_FUNC(zpxBMPManualDraw,-,"zpxBMPManualDraw")
  _ZPX_AUX_FUNC(zpxBMPMakeDynamicBuffer,-,"zpxBMPMakeDynamicBuffer")
  _ZPX_AUX_FUNC(zpxBMPLoadFromBuffer,-,"zpxBMPLoadFromBuffer")
  _ZPX_AUX_FUNC(zpxPICCreate,-,"zpxPICCreate")
  _ZPX_AUX_FUNC(zpxINFOCreate,-,"zpxINFOCreate")
  _ZPX_AUX_FUNC(zpxINFOSetSize,-,"zpxINFOSetSize")
  _ZPX_AUX_FUNC(zpxINFOSetPos,-,"zpxINFOSetPos")
  _ZPX_AUX_FUNC(zpxINFOSetRelPosBySys,-,"zpxINFOSetRelPosBySys")
  _ZPX_AUX_FUNC(zpxINFOSetRelPosPrimary,-,"zpxINFOSetRelPosPrimary")
  _ZPX_AUX_FUNC(zpxNetServerA,A,"zpxNetServerA")
  _ZPX_AUX_FUNC(zpxNetServerW,W,"zpxNetServerW")
  _ZPX_AUX_FUNC(zpxNetConnectA,A,"zpxNetConnectA")
  _ZPX_AUX_FUNC(zpxNetConnectW,W,"zpxNetConnectW")
  _ZPX_AUX_FUNC(zpxNetListServerChannelsA,A,"zpxNetListServerChannelsA")
  _ZPX_AUX_FUNC(zpxNetListServerChannelsW,W,"zpxNetListServerChannelsW")
  _ZPX_AUX_FUNC(zpxNetListChannelsA,A,"zpxNetListChannelsA")
  _ZPX_AUX_FUNC(zpxNetListChannelsW,W,"zpxNetListChannelsW")
  _ZPX_AUX_FUNC(zpxNetGetServerConnectionData,-,"zpxNetGetServerConnectionData")
  _ZPX_AUX_FUNC(zpxNetGetServerStationConnIndex,-,"zpxNetGetServerStationConnIndex")
  _ZPX_AUX_FUNC(zpxNetCloseConnection,-,"zpxNetCloseConnection")
  _ZPX_AUX_FUNC(zpxNetBroadcastDataA,A,"zpxNetBroadcastDataA")
  _ZPX_AUX_FUNC(zpxNetBroadcastDataW,W,"zpxNetBroadcastDataW")
  _ZPX_AUX_FUNC(zpxNetSendDataA,A,"zpxNetSendDataA")
  _ZPX_AUX_FUNC(zpxNetSendDataW,W,"zpxNetSendDataW")
  // service function lookups end
#undef _ZPX_AUX_FUNC
  return missing;
}

}  // namespace zpx_generated

// The common name of each text pair: the UTF-8 function where
// ZPX_UNICODE_TEXTS is not defined, the UTF-16 one where it is
// (table.zpxMessageBox is then the entry of the library's text form).
// service function aliases begin
#ifndef ZPX_UNICODE_TEXTS
  #define zpxGetBlockVarTypeString zpxGetBlockVarTypeStringA
  #define zpxCreateVarTypeString zpxCreateVarTypeStringA
  #define zpxCreateVarTypeText zpxCreateVarTypeTextA
  #define zpxCreateVarDescriptionString zpxCreateVarDescriptionStringA
  #define zpxGetVarParams zpxGetVarParamsA
  #define zpxMessageBox zpxMessageBoxA
  #define zpxInfoMessage zpxInfoMessageA
  #define zpxBlockMessageBox zpxBlockMessageBoxA
  #define zpxStrLen zpxStrLenA
  #define zpxDynStrCat zpxDynStrCatA
  #define zpxAddToDynStr zpxAddToDynStrA
  #define zpxDynStrCopy zpxDynStrCopyA
  #define zpxCreateFullBlockNameString zpxCreateFullBlockNameStringA
  #define zpxBlockByFullName zpxBlockByFullNameA
  #define zpxVarTypeTextByParams zpxVarTypeTextByParamsA
  #define zpxVarParamsByTypeText zpxVarParamsByTypeTextA
  #define zpxRegisterFunction zpxRegisterFunctionA
  #define zpxRegisterConnExtParamName zpxRegisterConnExtParamNameA
  #define zpxSGPRegisterName zpxSGPRegisterNameA
  #define zpxRegisterGlobalIntVar zpxRegisterGlobalIntVarA
  #define zpxGetObjectStr zpxGetObjectStrA
  #define zpxSetObjectStr zpxSetObjectStrA
  #define zpxSetObjectPtr zpxSetObjectPtrA
  #define zpxGetObjectPtr zpxGetObjectPtrA
  #define zpxGetObjectPtrCheck zpxGetObjectPtrCheckA
  #define zpxSTRAddKeyword zpxSTRAddKeywordA
  #define zpxSTRAddKeywordsArray zpxSTRAddKeywordsArrayA
  #define zpxSTRGetWord zpxSTRGetWordA
  #define zpxINIOpenSection zpxINIOpenSectionA
  #define zpxINIWriteInt zpxINIWriteIntA
  #define zpxINIReadInt zpxINIReadIntA
  #define zpxINIWriteDouble zpxINIWriteDoubleA
  #define zpxINIReadDouble zpxINIReadDoubleA
  #define zpxINIReadDoubleP zpxINIReadDoublePA
  #define zpxINIWriteString zpxINIWriteStringA
  #define zpxINIReadString zpxINIReadStringA
  #define zpxFORMCreate zpxFORMCreateA
  #define zpxFORMAddTab zpxFORMAddTabA
  #define zpxFORMAddEdit zpxFORMAddEditA
  #define zpxFORMSetMainButtons zpxFORMSetMainButtonsA
  #define zpxFORMHelpButton zpxFORMHelpButtonA
  #define zpxFORMMakeSearch zpxFORMMakeSearchA
  #define zpxFORMAddSearchResult zpxFORMAddSearchResultA
  #define zpxFORMGetSearchResult zpxFORMGetSearchResultA
  #define zpxFORMTBLSetHeader zpxFORMTBLSetHeaderA
  #define zpxFORMTBLSetColTextList zpxFORMTBLSetColTextListA
  #define zpxFORMTBLSetColDefValue zpxFORMTBLSetColDefValueA
  #define zpxFORMTBLSetStr zpxFORMTBLSetStrA
  #define zpxFORMTBLGetStr zpxFORMTBLGetStrA
  #define zpxIsValidVarName zpxIsValidVarNameA
  #define zpxIsValidVarNameRem zpxIsValidVarNameRemA
  #define zpxListVarTypes zpxListVarTypesA
  #define zpxAtoI zpxAtoIA
  #define zpxItoA zpxItoAA
  #define zpxAtoDw zpxAtoDwA
  #define zpxDwtoA zpxDwtoAA
  #define zpxAtoD zpxAtoDA
  #define zpxDtoA zpxDtoAA
  #define zpxMatchesMask zpxMatchesMaskA
  #define zpxGetEnvironmentVariable zpxGetEnvironmentVariableA
  #define zpxSetEnvironmentVariable zpxSetEnvironmentVariableA
  #define zpxCreateSharedMemPlain zpxCreateSharedMemPlainA
  #define zpxCreateSharedMemVar zpxCreateSharedMemVarA
  #define zpxExecutesRemoteOpsSet zpxExecutesRemoteOpsSetA
  #define zpxCreateDynamicVar zpxCreateDynamicVarA
  #define zpxDeleteDynamicVar zpxDeleteDynamicVarA
  #define zpxSubscribeToDynamicVar zpxSubscribeToDynamicVarA
  #define zpxCreateAndSubscribeDV zpxCreateAndSubscribeDVA
  #define zpxEnumDynVars zpxEnumDynVarsA
  #define zpxEnumDynVarsEx zpxEnumDynVarsExA
  #define zpxEnumExternalDynVars zpxEnumExternalDynVarsA
  #define zpxEnumExternalDynVarsEx zpxEnumExternalDynVarsExA
  #define zpxGetChildBlockByName zpxGetChildBlockByNameA
  #define zpxGetIOBlockByVarName zpxGetIOBlockByVarNameA
  #define zpxBusChannelNameByNum zpxBusChannelNameByNumA
  #define zpxExecTool zpxExecToolA
  #define zpxExecToolExt zpxExecToolExtA
  #define zpxExecToolDelayed zpxExecToolDelayedA
  #define zpxReportToolInfo zpxReportToolInfoA
  #define zpxSetHintText zpxSetHintTextA
  #define zpxSetDebugText zpxSetDebugTextA
  #define zpxGetBusChannelParams zpxGetBusChannelParamsA
  #define zpxSetBlockComment zpxSetBlockCommentA
  #define zpxSetBlockSetupFuncName zpxSetBlockSetupFuncNameA
  #define zpxGetEditorFont zpxGetEditorFontA
  #define zpxSetConnText zpxSetConnTextA
  #define zpxSetConnTextEx zpxSetConnTextExA
  #define zpxSGPSetData zpxSGPSetDataA
  #define zpxSGPGetData zpxSGPGetDataA
  #define zpxWriteBlockDataText zpxWriteBlockDataTextA
  #define zpxWriteWordValueText zpxWriteWordValueTextA
  #define zpxWriteWordStringText zpxWriteWordStringTextA
  #define zpxWriteWordDoubleText zpxWriteWordDoubleTextA
  #define zpxWriteColorText zpxWriteColorTextA
  #define zpxWriteFontText zpxWriteFontTextA
  #define zpxStructToFontText zpxStructToFontTextA
  #define zpxGetTextWord zpxGetTextWordA
  #define zpxGetTextWordDyn zpxGetTextWordDynA
  #define zpxReadFontText zpxReadFontTextA
  #define zpxReportTextLoadError zpxReportTextLoadErrorA
  #define zpxProcessText zpxProcessTextA
  #define zpxSetBlockTextRectParams zpxSetBlockTextRectParamsA
  #define zpxdebugLogString zpxdebugLogStringA
  #define zpxdebugBlockInfo zpxdebugBlockInfoA
  #define zpxSaveBlockToFile zpxSaveBlockToFileA
  #define zpxCreateBlock zpxCreateBlockA
  #define zpxCreateSystem zpxCreateSystemA
  #define zpxCreateBlockFromFile zpxCreateBlockFromFileA
  #define zpxSetBlockVarDefValueStr zpxSetBlockVarDefValueStrA
  #define zpxGetBlockVarDefValueStr zpxGetBlockVarDefValueStrA
  #define zpxFindStructVar zpxFindStructVarA
  #define zpxVarUsesStructType zpxVarUsesStructTypeA
  #define zpxFindBlockVar zpxFindBlockVarA
  #define zpxFindBlockVarIndex zpxFindBlockVarIndexA
  #define zpxcompSetModelFunction zpxcompSetModelFunctionA
  #define zpxcompSetModelFunctionEx zpxcompSetModelFunctionExA
  #define zpxcompRenameModel zpxcompRenameModelA
  #define zpxcompGetModelDataByName zpxcompGetModelDataByNameA
  #define zpxcompReturnModelName zpxcompReturnModelNameA
  #define zpxcompReturnModelNameLabel zpxcompReturnModelNameLabelA
  #define zpxcompSetAltModelName zpxcompSetAltModelNameA
  #define zpxcompAttachDifferentModel zpxcompAttachDifferentModelA
  #define zpxcompSetBlockModel zpxcompSetBlockModelA
  #define zpxcompLinkAvailableModule zpxcompLinkAvailableModuleA
  #define zpxcompTestCompile zpxcompTestCompileA
  #define zpxcompTestCompReturnString zpxcompTestCompReturnStringA
  #define zpxRegisterUserNameSet zpxRegisterUserNameSetA
  #define zpxRegisterUserName zpxRegisterUserNameA
  #define zpxGetRegisteredUserName zpxGetRegisteredUserNameA
  #define zpxGetConnStyleAppearance zpxGetConnStyleAppearanceA
  #define zpxVarArrayIndexCheck zpxVarArrayIndexCheckA
  #define zpxGetRuntimeTypeData zpxGetRuntimeTypeDataA
  #define zpxSetRuntimeType zpxSetRuntimeTypeA
  #define zpxGetLayerConfigName zpxGetLayerConfigNameA
  #define zpxSetCurLayerConfigByName zpxSetCurLayerConfigByNameA
  #define zpxGetLayerName zpxGetLayerNameA
  #define zpxGetLayerId zpxGetLayerIdA
  #define zpxAddLayer zpxAddLayerA
  #define zpxRegisterMenuItem zpxRegisterMenuItemA
  #define zpxRegisterContextMenuItemEx zpxRegisterContextMenuItemExA
  #define zpxRegisterContextMenuItem zpxRegisterContextMenuItemA
  #define zpxAdditionalContextMenuItemEx zpxAdditionalContextMenuItemExA
  #define zpxAdditionalContextMenuItem zpxAdditionalContextMenuItemA
  #define zpxChangeMenuItem zpxChangeMenuItemA
  #define zpxRegisterFuncCallMenuItem zpxRegisterFuncCallMenuItemA
  #define zpxChangeFuncCallMenuItem zpxChangeFuncCallMenuItemA
  #define zpxGetCmdParam zpxGetCmdParamA
  #define zpxFindCmdParam zpxFindCmdParamA
  #define zpxRegisterWindow zpxRegisterWindowA
  #define zpxChangeRegWinTitle zpxChangeRegWinTitleA
  #define zpxStringReplace zpxStringReplaceA
  #define zpxShiftBakFileChain zpxShiftBakFileChainA
  #define zpxTransformFileName zpxTransformFileNameA
  #define zpxGetFullFilePath zpxGetFullFilePathA
  #define zpxGetRelFilePath zpxGetRelFilePathA
  #define zpxForceDirectories zpxForceDirectoriesA
  #define zpxFileExists zpxFileExistsA
  #define zpxXGSetFont zpxXGSetFontA
  #define zpxXGSetLogFont zpxXGSetLogFontA
  #define zpxXGSetFontByParStr zpxXGSetFontByParStrA
  #define zpxXGGetTextSize zpxXGGetTextSizeA
  #define zpxXGTextOut zpxXGTextOutA
  #define zpxXGTextRect zpxXGTextRectA
  #define zpxCallFileDialog zpxCallFileDialogA
  #define zpxCallDirDialog zpxCallDirDialogA
  #define zpxGetSystemPath zpxGetSystemPathA
  #define zpxGetUICurrentMod zpxGetUICurrentModA
  #define zpxGetUIModsList zpxGetUIModsListA
  #define zpxRemoteControllerCall zpxRemoteControllerCallA
  #define zpxRemoteReply zpxRemoteReplyA
  #define zpxGetRemoteControllerName zpxGetRemoteControllerNameA
  #define zpxGetRemoteControllerString zpxGetRemoteControllerStringA
  #define zpxCEAddChannel zpxCEAddChannelA
  #define zpxCEAddBlockPoint zpxCEAddBlockPointA
  #define zpxCESetBlockPoint zpxCESetBlockPointA
  #define zpxCEAddBusPoint zpxCEAddBusPointA
  #define zpxCESetBusPoint zpxCESetBusPointA
  #define zpxBCLExecuteGroupSetDialog zpxBCLExecuteGroupSetDialogA
  #define zpxVSAddVar zpxVSAddVarA
  #define zpxVSAddVarByTypeText zpxVSAddVarByTypeTextA
  #define zpxVSCreateFromConn zpxVSCreateFromConnA
  #define zpxVSAddAutoConn zpxVSAddAutoConnA
  #define zpxVSFindAutoConn zpxVSFindAutoConnA
  #define zpxVSAddTypeRename zpxVSAddTypeRenameA
  #define zpxVSAddVarRename zpxVSAddVarRenameA
  #define zpxVSGetVarParams zpxVSGetVarParamsA
  #define zpxVSGetVarDefValueStr zpxVSGetVarDefValueStrA
  #define zpxVSUsesStructType zpxVSUsesStructTypeA
  #define zpxVSExecuteEditor zpxVSExecuteEditorA
  #define zpxVSExecuteEditorEx zpxVSExecuteEditorExA
  #define zpxVSAddVarByDescr zpxVSAddVarByDescrA
  #define zpxVSCreateByDescr zpxVSCreateByDescrA
  #define zpxVSCreateAutoConnsByDescr zpxVSCreateAutoConnsByDescrA
  #define zpxMakeUniqueBlockName zpxMakeUniqueBlockNameA
  #define zpxRenameBlock zpxRenameBlockA
  #define zpxSetBlockAltNameText zpxSetBlockAltNameTextA
  #define zpxSetBlockModel zpxSetBlockModelA
  #define zpxSetBlockModelKeepData zpxSetBlockModelKeepDataA
  #define zpxGetObjectClassName zpxGetObjectClassNameA
  #define zpxExecuteCommand zpxExecuteCommandA
  #define zpxSetSystemWindowCaption zpxSetSystemWindowCaptionA
  #define zpxConsoleWindowOp zpxConsoleWindowOpA
  #define zpxShowHelp zpxShowHelpA
  #define zpxShowHelpFile zpxShowHelpFileA
  #define zpxShowBlockPanelTab zpxShowBlockPanelTabA
  #define zpxShowSeeAlsoExamples zpxShowSeeAlsoExamplesA
  #define zpxSaveWindowConfig zpxSaveWindowConfigA
  #define zpxInputString zpxInputStringA
  #define zpxGBLCreate zpxGBLCreateA
  #define zpxCSVSetItem zpxCSVSetItemA
  #define zpxCSVGetItem zpxCSVGetItemA
  #define zpxGetConnExtParamByNum zpxGetConnExtParamByNumA
  #define zpxGetConnExtParamByNumEx zpxGetConnExtParamByNumExA
  #define zpxGetConnExtParamById zpxGetConnExtParamByIdA
  #define zpxGetConnExtParamByIdEx zpxGetConnExtParamByIdExA
  #define zpxSetConnExtParamById zpxSetConnExtParamByIdA
  #define zpxSetConnExtParamByIdEx zpxSetConnExtParamByIdExA
  #define zpxConnSetupMenuName zpxConnSetupMenuNameA
  #define zpxTranslateText zpxTranslateTextA
  #define zpxTranslateParameter zpxTranslateParameterA
  #define zpxPBARCreate zpxPBARCreateA
  #define zpxTMPCreateEmptyFile zpxTMPCreateEmptyFileA
  #define zpxTMPCreateEmptyFileAnyExt zpxTMPCreateEmptyFileAnyExtA
  #define zpxTMPRememberFileName zpxTMPRememberFileNameA
  #define zpxTMPForgetFileName zpxTMPForgetFileNameA
  #define zpxTMPDeleteFile zpxTMPDeleteFileA
  #define zpxExclusiveFileOp zpxExclusiveFileOpA
  #define zpxStoreTempGlobal zpxStoreTempGlobalA
  #define zpxReadTempGlobal zpxReadTempGlobalA
  #define zpxSaveSystemBitmap zpxSaveSystemBitmapA
  #define zpxCWCreate zpxCWCreateA
  #define zpxCWCreateCopy zpxCWCreateCopyA
  #define zpxUIMODLoadGroup zpxUIMODLoadGroupA
  #define zpxUIMODLoadSingleObject zpxUIMODLoadSingleObjectA
  #define zpxUIMODGetParamString zpxUIMODGetParamStringA
  #define zpxUIMODGetParamListString zpxUIMODGetParamListStringA
  #define zpxUIMODGetParamStrByNum zpxUIMODGetParamStrByNumA
  #define zpxUIMODGetParamStrByName zpxUIMODGetParamStrByNameA
  #define zpxUIMODSetParamStrByName zpxUIMODSetParamStrByNameA
  #define zpxVNCreateNameValidator zpxVNCreateNameValidatorA
  #define zpxVNCheck zpxVNCheckA
  #define zpxVNValidate zpxVNValidateA
  #define zpxPANCreate zpxPANCreateA
  #define zpxBMPCreate zpxBMPCreateA
  #define zpxBMPCreateEx zpxBMPCreateExA
  #define zpxNetServer zpxNetServerA
  #define zpxNetConnect zpxNetConnectA
  #define zpxNetListServerChannels zpxNetListServerChannelsA
  #define zpxNetListChannels zpxNetListChannelsA
  #define zpxNetBroadcastData zpxNetBroadcastDataA
  #define zpxNetSendData zpxNetSendDataA
#endif // #ifndef ZPX_UNICODE_TEXTS
#ifdef ZPX_UNICODE_TEXTS
  #define zpxGetBlockVarTypeString zpxGetBlockVarTypeStringW
  #define zpxCreateVarTypeString zpxCreateVarTypeStringW
  #define zpxCreateVarTypeText zpxCreateVarTypeTextW
  #define zpxCreateVarDescriptionString zpxCreateVarDescriptionStringW
  #define zpxGetVarParams zpxGetVarParamsW
  #define zpxMessageBox zpxMessageBoxW
  #define zpxInfoMessage zpxInfoMessageW
  #define zpxBlockMessageBox zpxBlockMessageBoxW
  #define zpxStrLen zpxStrLenW
  #define zpxDynStrCat zpxDynStrCatW
  #define zpxAddToDynStr zpxAddToDynStrW
  #define zpxDynStrCopy zpxDynStrCopyW
  #define zpxCreateFullBlockNameString zpxCreateFullBlockNameStringW
  #define zpxBlockByFullName zpxBlockByFullNameW
  #define zpxVarTypeTextByParams zpxVarTypeTextByParamsW
  #define zpxVarParamsByTypeText zpxVarParamsByTypeTextW
  #define zpxRegisterFunction zpxRegisterFunctionW
  #define zpxRegisterConnExtParamName zpxRegisterConnExtParamNameW
  #define zpxSGPRegisterName zpxSGPRegisterNameW
  #define zpxRegisterGlobalIntVar zpxRegisterGlobalIntVarW
  #define zpxGetObjectStr zpxGetObjectStrW
  #define zpxSetObjectStr zpxSetObjectStrW
  #define zpxSetObjectPtr zpxSetObjectPtrW
  #define zpxGetObjectPtr zpxGetObjectPtrW
  #define zpxGetObjectPtrCheck zpxGetObjectPtrCheckW
  #define zpxSTRAddKeyword zpxSTRAddKeywordW
  #define zpxSTRAddKeywordsArray zpxSTRAddKeywordsArrayW
  #define zpxSTRGetWord zpxSTRGetWordW
  #define zpxINIOpenSection zpxINIOpenSectionW
  #define zpxINIWriteInt zpxINIWriteIntW
  #define zpxINIReadInt zpxINIReadIntW
  #define zpxINIWriteDouble zpxINIWriteDoubleW
  #define zpxINIReadDouble zpxINIReadDoubleW
  #define zpxINIReadDoubleP zpxINIReadDoublePW
  #define zpxINIWriteString zpxINIWriteStringW
  #define zpxINIReadString zpxINIReadStringW
  #define zpxFORMCreate zpxFORMCreateW
  #define zpxFORMAddTab zpxFORMAddTabW
  #define zpxFORMAddEdit zpxFORMAddEditW
  #define zpxFORMSetMainButtons zpxFORMSetMainButtonsW
  #define zpxFORMHelpButton zpxFORMHelpButtonW
  #define zpxFORMMakeSearch zpxFORMMakeSearchW
  #define zpxFORMAddSearchResult zpxFORMAddSearchResultW
  #define zpxFORMGetSearchResult zpxFORMGetSearchResultW
  #define zpxFORMTBLSetHeader zpxFORMTBLSetHeaderW
  #define zpxFORMTBLSetColTextList zpxFORMTBLSetColTextListW
  #define zpxFORMTBLSetColDefValue zpxFORMTBLSetColDefValueW
  #define zpxFORMTBLSetStr zpxFORMTBLSetStrW
  #define zpxFORMTBLGetStr zpxFORMTBLGetStrW
  #define zpxIsValidVarName zpxIsValidVarNameW
  #define zpxIsValidVarNameRem zpxIsValidVarNameRemW
  #define zpxListVarTypes zpxListVarTypesW
  #define zpxAtoI zpxAtoIW
  #define zpxItoA zpxItoAW
  #define zpxAtoDw zpxAtoDwW
  #define zpxDwtoA zpxDwtoAW
  #define zpxAtoD zpxAtoDW
  #define zpxDtoA zpxDtoAW
  #define zpxMatchesMask zpxMatchesMaskW
  #define zpxGetEnvironmentVariable zpxGetEnvironmentVariableW
  #define zpxSetEnvironmentVariable zpxSetEnvironmentVariableW
  #define zpxCreateSharedMemPlain zpxCreateSharedMemPlainW
  #define zpxCreateSharedMemVar zpxCreateSharedMemVarW
  #define zpxExecutesRemoteOpsSet zpxExecutesRemoteOpsSetW
  #define zpxCreateDynamicVar zpxCreateDynamicVarW
  #define zpxDeleteDynamicVar zpxDeleteDynamicVarW
  #define zpxSubscribeToDynamicVar zpxSubscribeToDynamicVarW
  #define zpxCreateAndSubscribeDV zpxCreateAndSubscribeDVW
  #define zpxEnumDynVars zpxEnumDynVarsW
  #define zpxEnumDynVarsEx zpxEnumDynVarsExW
  #define zpxEnumExternalDynVars zpxEnumExternalDynVarsW
  #define zpxEnumExternalDynVarsEx zpxEnumExternalDynVarsExW
  #define zpxGetChildBlockByName zpxGetChildBlockByNameW
  #define zpxGetIOBlockByVarName zpxGetIOBlockByVarNameW
  #define zpxBusChannelNameByNum zpxBusChannelNameByNumW
  #define zpxExecTool zpxExecToolW
  #define zpxExecToolExt zpxExecToolExtW
  #define zpxExecToolDelayed zpxExecToolDelayedW
  #define zpxReportToolInfo zpxReportToolInfoW
  #define zpxSetHintText zpxSetHintTextW
  #define zpxSetDebugText zpxSetDebugTextW
  #define zpxGetBusChannelParams zpxGetBusChannelParamsW
  #define zpxSetBlockComment zpxSetBlockCommentW
  #define zpxSetBlockSetupFuncName zpxSetBlockSetupFuncNameW
  #define zpxGetEditorFont zpxGetEditorFontW
  #define zpxSetConnText zpxSetConnTextW
  #define zpxSetConnTextEx zpxSetConnTextExW
  #define zpxSGPSetData zpxSGPSetDataW
  #define zpxSGPGetData zpxSGPGetDataW
  #define zpxWriteBlockDataText zpxWriteBlockDataTextW
  #define zpxWriteWordValueText zpxWriteWordValueTextW
  #define zpxWriteWordStringText zpxWriteWordStringTextW
  #define zpxWriteWordDoubleText zpxWriteWordDoubleTextW
  #define zpxWriteColorText zpxWriteColorTextW
  #define zpxWriteFontText zpxWriteFontTextW
  #define zpxStructToFontText zpxStructToFontTextW
  #define zpxGetTextWord zpxGetTextWordW
  #define zpxGetTextWordDyn zpxGetTextWordDynW
  #define zpxReadFontText zpxReadFontTextW
  #define zpxReportTextLoadError zpxReportTextLoadErrorW
  #define zpxProcessText zpxProcessTextW
  #define zpxSetBlockTextRectParams zpxSetBlockTextRectParamsW
  #define zpxdebugLogString zpxdebugLogStringW
  #define zpxdebugBlockInfo zpxdebugBlockInfoW
  #define zpxSaveBlockToFile zpxSaveBlockToFileW
  #define zpxCreateBlock zpxCreateBlockW
  #define zpxCreateSystem zpxCreateSystemW
  #define zpxCreateBlockFromFile zpxCreateBlockFromFileW
  #define zpxSetBlockVarDefValueStr zpxSetBlockVarDefValueStrW
  #define zpxGetBlockVarDefValueStr zpxGetBlockVarDefValueStrW
  #define zpxFindStructVar zpxFindStructVarW
  #define zpxVarUsesStructType zpxVarUsesStructTypeW
  #define zpxFindBlockVar zpxFindBlockVarW
  #define zpxFindBlockVarIndex zpxFindBlockVarIndexW
  #define zpxcompSetModelFunction zpxcompSetModelFunctionW
  #define zpxcompSetModelFunctionEx zpxcompSetModelFunctionExW
  #define zpxcompRenameModel zpxcompRenameModelW
  #define zpxcompGetModelDataByName zpxcompGetModelDataByNameW
  #define zpxcompReturnModelName zpxcompReturnModelNameW
  #define zpxcompReturnModelNameLabel zpxcompReturnModelNameLabelW
  #define zpxcompSetAltModelName zpxcompSetAltModelNameW
  #define zpxcompAttachDifferentModel zpxcompAttachDifferentModelW
  #define zpxcompSetBlockModel zpxcompSetBlockModelW
  #define zpxcompLinkAvailableModule zpxcompLinkAvailableModuleW
  #define zpxcompTestCompile zpxcompTestCompileW
  #define zpxcompTestCompReturnString zpxcompTestCompReturnStringW
  #define zpxRegisterUserNameSet zpxRegisterUserNameSetW
  #define zpxRegisterUserName zpxRegisterUserNameW
  #define zpxGetRegisteredUserName zpxGetRegisteredUserNameW
  #define zpxGetConnStyleAppearance zpxGetConnStyleAppearanceW
  #define zpxVarArrayIndexCheck zpxVarArrayIndexCheckW
  #define zpxGetRuntimeTypeData zpxGetRuntimeTypeDataW
  #define zpxSetRuntimeType zpxSetRuntimeTypeW
  #define zpxGetLayerConfigName zpxGetLayerConfigNameW
  #define zpxSetCurLayerConfigByName zpxSetCurLayerConfigByNameW
  #define zpxGetLayerName zpxGetLayerNameW
  #define zpxGetLayerId zpxGetLayerIdW
  #define zpxAddLayer zpxAddLayerW
  #define zpxRegisterMenuItem zpxRegisterMenuItemW
  #define zpxRegisterContextMenuItemEx zpxRegisterContextMenuItemExW
  #define zpxRegisterContextMenuItem zpxRegisterContextMenuItemW
  #define zpxAdditionalContextMenuItemEx zpxAdditionalContextMenuItemExW
  #define zpxAdditionalContextMenuItem zpxAdditionalContextMenuItemW
  #define zpxChangeMenuItem zpxChangeMenuItemW
  #define zpxRegisterFuncCallMenuItem zpxRegisterFuncCallMenuItemW
  #define zpxChangeFuncCallMenuItem zpxChangeFuncCallMenuItemW
  #define zpxGetCmdParam zpxGetCmdParamW
  #define zpxFindCmdParam zpxFindCmdParamW
  #define zpxRegisterWindow zpxRegisterWindowW
  #define zpxChangeRegWinTitle zpxChangeRegWinTitleW
  #define zpxStringReplace zpxStringReplaceW
  #define zpxShiftBakFileChain zpxShiftBakFileChainW
  #define zpxTransformFileName zpxTransformFileNameW
  #define zpxGetFullFilePath zpxGetFullFilePathW
  #define zpxGetRelFilePath zpxGetRelFilePathW
  #define zpxForceDirectories zpxForceDirectoriesW
  #define zpxFileExists zpxFileExistsW
  #define zpxXGSetFont zpxXGSetFontW
  #define zpxXGSetLogFont zpxXGSetLogFontW
  #define zpxXGSetFontByParStr zpxXGSetFontByParStrW
  #define zpxXGGetTextSize zpxXGGetTextSizeW
  #define zpxXGTextOut zpxXGTextOutW
  #define zpxXGTextRect zpxXGTextRectW
  #define zpxCallFileDialog zpxCallFileDialogW
  #define zpxCallDirDialog zpxCallDirDialogW
  #define zpxGetSystemPath zpxGetSystemPathW
  #define zpxGetUICurrentMod zpxGetUICurrentModW
  #define zpxGetUIModsList zpxGetUIModsListW
  #define zpxRemoteControllerCall zpxRemoteControllerCallW
  #define zpxRemoteReply zpxRemoteReplyW
  #define zpxGetRemoteControllerName zpxGetRemoteControllerNameW
  #define zpxGetRemoteControllerString zpxGetRemoteControllerStringW
  #define zpxCEAddChannel zpxCEAddChannelW
  #define zpxCEAddBlockPoint zpxCEAddBlockPointW
  #define zpxCESetBlockPoint zpxCESetBlockPointW
  #define zpxCEAddBusPoint zpxCEAddBusPointW
  #define zpxCESetBusPoint zpxCESetBusPointW
  #define zpxBCLExecuteGroupSetDialog zpxBCLExecuteGroupSetDialogW
  #define zpxVSAddVar zpxVSAddVarW
  #define zpxVSAddVarByTypeText zpxVSAddVarByTypeTextW
  #define zpxVSCreateFromConn zpxVSCreateFromConnW
  #define zpxVSAddAutoConn zpxVSAddAutoConnW
  #define zpxVSFindAutoConn zpxVSFindAutoConnW
  #define zpxVSAddTypeRename zpxVSAddTypeRenameW
  #define zpxVSAddVarRename zpxVSAddVarRenameW
  #define zpxVSGetVarParams zpxVSGetVarParamsW
  #define zpxVSGetVarDefValueStr zpxVSGetVarDefValueStrW
  #define zpxVSUsesStructType zpxVSUsesStructTypeW
  #define zpxVSExecuteEditor zpxVSExecuteEditorW
  #define zpxVSExecuteEditorEx zpxVSExecuteEditorExW
  #define zpxVSAddVarByDescr zpxVSAddVarByDescrW
  #define zpxVSCreateByDescr zpxVSCreateByDescrW
  #define zpxVSCreateAutoConnsByDescr zpxVSCreateAutoConnsByDescrW
  #define zpxMakeUniqueBlockName zpxMakeUniqueBlockNameW
  #define zpxRenameBlock zpxRenameBlockW
  #define zpxSetBlockAltNameText zpxSetBlockAltNameTextW
  #define zpxSetBlockModel zpxSetBlockModelW
  #define zpxSetBlockModelKeepData zpxSetBlockModelKeepDataW
  #define zpxGetObjectClassName zpxGetObjectClassNameW
  #define zpxExecuteCommand zpxExecuteCommandW
  #define zpxSetSystemWindowCaption zpxSetSystemWindowCaptionW
  #define zpxConsoleWindowOp zpxConsoleWindowOpW
  #define zpxShowHelp zpxShowHelpW
  #define zpxShowHelpFile zpxShowHelpFileW
  #define zpxShowBlockPanelTab zpxShowBlockPanelTabW
  #define zpxShowSeeAlsoExamples zpxShowSeeAlsoExamplesW
  #define zpxSaveWindowConfig zpxSaveWindowConfigW
  #define zpxInputString zpxInputStringW
  #define zpxGBLCreate zpxGBLCreateW
  #define zpxCSVSetItem zpxCSVSetItemW
  #define zpxCSVGetItem zpxCSVGetItemW
  #define zpxGetConnExtParamByNum zpxGetConnExtParamByNumW
  #define zpxGetConnExtParamByNumEx zpxGetConnExtParamByNumExW
  #define zpxGetConnExtParamById zpxGetConnExtParamByIdW
  #define zpxGetConnExtParamByIdEx zpxGetConnExtParamByIdExW
  #define zpxSetConnExtParamById zpxSetConnExtParamByIdW
  #define zpxSetConnExtParamByIdEx zpxSetConnExtParamByIdExW
  #define zpxConnSetupMenuName zpxConnSetupMenuNameW
  #define zpxTranslateText zpxTranslateTextW
  #define zpxTranslateParameter zpxTranslateParameterW
  #define zpxPBARCreate zpxPBARCreateW
  #define zpxTMPCreateEmptyFile zpxTMPCreateEmptyFileW
  #define zpxTMPCreateEmptyFileAnyExt zpxTMPCreateEmptyFileAnyExtW
  #define zpxTMPRememberFileName zpxTMPRememberFileNameW
  #define zpxTMPForgetFileName zpxTMPForgetFileNameW
  #define zpxTMPDeleteFile zpxTMPDeleteFileW
  #define zpxExclusiveFileOp zpxExclusiveFileOpW
  #define zpxStoreTempGlobal zpxStoreTempGlobalW
  #define zpxReadTempGlobal zpxReadTempGlobalW
  #define zpxSaveSystemBitmap zpxSaveSystemBitmapW
  #define zpxCWCreate zpxCWCreateW
  #define zpxCWCreateCopy zpxCWCreateCopyW
  #define zpxUIMODLoadGroup zpxUIMODLoadGroupW
  #define zpxUIMODLoadSingleObject zpxUIMODLoadSingleObjectW
  #define zpxUIMODGetParamString zpxUIMODGetParamStringW
  #define zpxUIMODGetParamListString zpxUIMODGetParamListStringW
  #define zpxUIMODGetParamStrByNum zpxUIMODGetParamStrByNumW
  #define zpxUIMODGetParamStrByName zpxUIMODGetParamStrByNameW
  #define zpxUIMODSetParamStrByName zpxUIMODSetParamStrByNameW
  #define zpxVNCreateNameValidator zpxVNCreateNameValidatorW
  #define zpxVNCheck zpxVNCheckW
  #define zpxVNValidate zpxVNValidateW
  #define zpxPANCreate zpxPANCreateW
  #define zpxBMPCreate zpxBMPCreateW
  #define zpxBMPCreateEx zpxBMPCreateExW
  #define zpxNetServer zpxNetServerW
  #define zpxNetConnect zpxNetConnectW
  #define zpxNetListServerChannels zpxNetListServerChannelsW
  #define zpxNetListChannels zpxNetListChannelsW
  #define zpxNetBroadcastData zpxNetBroadcastDataW
  #define zpxNetSendData zpxNetSendDataW
#endif // #ifdef ZPX_UNICODE_TEXTS
// service function aliases end

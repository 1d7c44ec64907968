# Fails unless `nm -D` of EXE lists every service function below as defined.
find_program(NM_TOOL nm REQUIRED)
execute_process(COMMAND ${NM_TOOL} -D --defined-only ${EXE} OUTPUT_VARIABLE symbols RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "nm failed on ${EXE}")
endif()
foreach(name zpxServiceVersion zpxServiceVersionDate zpxReportVersion zpxThisIsDebugVersion
             zpxIncompatibleDll zpxMessageBoxA zpxMessageBoxW zpxInfoMessageA zpxInfoMessageW
             zpxBlockMessageBoxA zpxBlockMessageBoxW zpxAllocate zpxFree zpxStrLenA zpxStrLenW
             zpxDynStrCatA zpxDynStrCatW zpxAddToDynStrA zpxAddToDynStrW zpxDynStrCopyA
             zpxDynStrCopyW zpxCreateFullBlockNameStringA zpxCreateFullBlockNameStringW
             zpxBlockByFullNameA zpxBlockByFullNameW zpxVarTypeTextByParamsA
             zpxVarTypeTextByParamsW zpxVarParamsByTypeTextA zpxVarParamsByTypeTextW
             zpxGetBlockVarTypeStringA zpxGetBlockVarTypeStringW zpxCreateVarTypeStringA
             zpxCreateVarTypeStringW zpxCreateVarTypeTextA zpxCreateVarTypeTextW
             zpxCreateVarDescriptionStringA zpxCreateVarDescriptionStringW zpxGetVarParamsA
             zpxGetVarParamsW zpxRegisterFunctionA zpxRegisterFunctionW
             zpxRegisterConnExtParamNameA zpxRegisterConnExtParamNameW zpxSGPRegisterNameA
             zpxSGPRegisterNameW zpxRegisterGlobalIntVarA zpxRegisterGlobalIntVarW
             zpxCreateSharedMemPlainA zpxCreateSharedMemPlainW zpxCreateSharedMemVarA zpxCreateSharedMemVarW
             zpxDeleteSharedMem zpxNotifySharedMemUsers zpxEnumSharedMemUsers zpxExecutesRemoteOpsSetA zpxExecutesRemoteOpsSetW
             zpxCreateDynamicVarA zpxCreateDynamicVarW zpxDeleteDynamicVarA zpxDeleteDynamicVarW
             zpxSubscribeToDynamicVarA zpxSubscribeToDynamicVarW zpxUnsubscribeFromDynamicVar zpxNotifyDynVarSubscribers
             zpxCreateAndSubscribeDVA zpxCreateAndSubscribeDVW zpxDeleteDVByLink zpxEnumDynVarSubscribers
             zpxEnumDynVarsA zpxEnumDynVarsW zpxEnumDynVarsExA zpxEnumDynVarsExW
             zpxEnumExternalDynVarsA zpxEnumExternalDynVarsW zpxEnumExternalDynVarsExA zpxEnumExternalDynVarsExW
             zpxCheckBlockFunctionSupport zpxCallBlockFunction zpxCallConnectedBlocksFunction
             zpxFindDataSourceBlock zpxCallBlockFunctionDelayed zpxQueueCallBlockFunction
             zpxBroadcastFunctionCalls zpxBroadcastFunctionCallsEx zpxBroadcastFuncCallsDelayed
             zpxRegisterFuncProvider zpxUnregisterFuncProvider zpxSubscribeToFuncProvider
             zpxSubscribeToFuncProviderSameSystem zpxUnsubscribeFromFuncProvider
             zpxGetRootSystem zpxGetCallerBlock zpxIsRoot zpxGetParentBlock zpxParentIsRoot
             zpxCountBlocks zpxGetFirstBlock zpxGetNextBlock zpxEnumBlocks
             zpxGetChildBlockByNameA zpxGetChildBlockByNameW zpxGetIOBlockByVarNameA
             zpxGetIOBlockByVarNameW zpxGetIOBlockByVarNum zpxGetConnDescription zpxGetFirstConn
             zpxGetNextConn zpxEnumConnectedBlocks zpxEnumConnectedBlocksByVar
             zpxCountSimpleSourceBlocks zpxCountSimpleSourceBlocksN zpxCountSimpleDestBlocks
             zpxCountSimpleDestBlocksN zpxEnumConnectedBuses zpxEnumBusLinks
             zpxBusChannelNameByNumA zpxBusChannelNameByNumW)
  if(NOT symbols MATCHES " T ${name}\n")
    message(FATAL_ERROR "${name} is not exported")
  endif()
endforeach()
# Layers, menu items and the command line, application and file-name services.
foreach(name zpxGetLayerConfigNameA zpxGetLayerConfigNameW zpxGetLayerConfigId
             zpxGetLayerConfigNumById zpxSetCurLayerConfig zpxSetCurLayerConfigByNameA
             zpxSetCurLayerConfigByNameW zpxGetLayerNameA zpxGetLayerNameW zpxGetLayerIdA
             zpxGetLayerIdW zpxAddLayerA zpxAddLayerW zpxSetLayerPosition zpxGetLayerParams
             zpxSetLayerParams zpxGetLayerIdInConfig zpxSetBlockLayer zpxSetConnLayer
             zpxRegisterMenuItemA zpxRegisterMenuItemW zpxRegisterContextMenuItemExA
             zpxRegisterContextMenuItemExW zpxRegisterContextMenuItemA zpxRegisterContextMenuItemW
             zpxAdditionalContextMenuItemExA zpxAdditionalContextMenuItemExW
             zpxAdditionalContextMenuItemA zpxAdditionalContextMenuItemW zpxChangeMenuItemA
             zpxChangeMenuItemW zpxEnableMenuItem zpxSetMenuItemOptions zpxUnregisterMenuItem
             zpxExecMenuItem zpxRegisterFuncCallMenuItemA zpxRegisterFuncCallMenuItemW
             zpxChangeFuncCallMenuItemA zpxChangeFuncCallMenuItemW zpxSetFuncCallMenuItemFlags
             zpxUnregisterFuncCallMenuItem zpxGetCmdParamCount zpxGetCmdParamA zpxGetCmdParamW
             zpxFindCmdParamA zpxFindCmdParamW zpxApplicationIsActive zpxGetAppInstance
             zpxRegisterWindowA zpxRegisterWindowW zpxUnregisterWindow zpxChangeRegWinTitleA
             zpxChangeRegWinTitleW zpxRegWinActivateNotify zpxStringReplaceA zpxStringReplaceW
             zpxShiftBakFileChainA zpxShiftBakFileChainW zpxTransformFileNameA
             zpxTransformFileNameW zpxGetFullFilePathA zpxGetFullFilePathW zpxGetRelFilePathA
             zpxGetRelFilePathW zpxForceDirectoriesA zpxForceDirectoriesW zpxFileExistsA
             zpxFileExistsW)
  if(NOT symbols MATCHES " T ${name}\n")
    message(FATAL_ERROR "${name} is not exported")
  endif()
endforeach()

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
             zpxBusChannelNameByNumA zpxBusChannelNameByNumW
             # geometry, order, editor windows, connection texts and points
             zpxGetAppWindowHandle zpxGetMainWindow zpxGetBusChannelParamsA zpxGetBusChannelParamsW
             zpxGetTopWindowBlock zpxSetBlockCommentA zpxSetBlockCommentW zpxSetBlockSetupFuncNameA
             zpxSetBlockSetupFuncNameW zpxGetBlockDescription zpxGetBlockDimensions
             zpxGetBlockDimensionsEx zpxGetConnDimensions zpxMoveBlock zpxSetBlockOrder
             zpxSetConnOrder zpxSetBlockRect zpxGetEditorParameters zpxGetEditorWinAndScroll
             zpxSetEditorWorkspace zpxGetEditorFontA zpxGetEditorFontW zpxSetConnTextA
             zpxSetConnTextW zpxSetConnTextExA zpxSetConnTextExW zpxGetPointDescription
             zpxSetPointPosition zpxGetLineDescription zpxFindNextConnectedLine
             # name registries, external ids, links; flags, appearance; matrices, run-time values
             zpxRegisterUserNameSetA zpxRegisterUserNameSetW zpxRegisterUserNameA zpxRegisterUserNameW
             zpxGetRegisteredUserNameA zpxGetRegisteredUserNameW zpxGetExtId zpxBlockOrConnByExtId
             zpxUpdateExtIdsRange zpxGetBlockLink zpxGetBlockConnPoint zpxGetIOBlockLink
             zpxGetBlockType zpxGetBlockFlags zpxSetBlockFlags zpxGetConnectionFlags
             zpxSetConnectionFlags zpxGetConnAppearance zpxSetConnAppearance
             zpxGetConnStyleAppearanceA zpxGetConnStyleAppearanceW zpxAltConnAppearanceOp
             zpxPictureObjectDimensions zpxGetPictureObjectId zpxGetMouseObjectId
             zpxVarArrayIndexCheckA zpxVarArrayIndexCheckW zpxGetVarArrayParams
             zpxGetVarArrayElementType zpxGetVarArrayAccessData zpxGetVarArrayItemAddr
             zpxGetVarMatrItemAddr zpxResizeVarArray zpxSortVarArray zpxCopyVarArray
             zpxCompareVarArray zpxExchangeVarArrays zpxVarArrayOp zpxCopyVarGeneral
             zpxCompareVarGeneral zpxCopyRuntimeType zpxClearRuntimeType zpxGetRuntimeTypeDataA
             zpxGetRuntimeTypeDataW zpxSetRuntimeTypeA zpxSetRuntimeTypeW)
  if(NOT symbols MATCHES " T ${name}\n")
    message(FATAL_ERROR "${name} is not exported")
  endif()
endforeach()

# Block timers, calculation control, tool modules and subsystem windows.
foreach(name zpxSetBlockTimer zpxGetBlockTimerDescr zpxDeleteBlockTimer zpxStopBlockTimer
             zpxRestartBlockTimer zpxCallerThreadType zpxSystemInEditMode zpxCalcProcessIsRunning
             zpxCalcProcessNeverStarted zpxStartCalc zpxStopCalc zpxResetSystemState
             zpxDoInitialCalc zpxActivateOutputConnections zpxExecuteBlockSetup zpxLockBlockData
             zpxUnlockBlockData zpxBlockDataSyncCall zpxDeleteBlock zpxDeleteConnection
             zpxSetSystemUpdate zpxSetModifiedFlag zpxSetSysModifiedFlag zpxCanEditSystem
             zpxSetExclusiveCalc zpxAuxThreadStart zpxAuxThreadSync zpxAuxThreadAskStop
             zpxExecToolA zpxExecToolW zpxExecToolExtA zpxExecToolExtW zpxExecToolDelayedA
             zpxExecToolDelayedW zpxClearExecToolExtResults zpxReportToolInfoA zpxReportToolInfoW
             zpxSetToolTimer zpxRefreshBlockWindows zpxInvalidateSystemWindows
             zpxEnableWindowRefresh zpxOpenSystemWindow zpxOpenSystemWindowEx
             zpxSetSystemWindowBounds zpxCloseSystemWindow zpxCheckSystemWindow
             zpxSetSystemWindowRect zpxScrollWindowToBlock zpxScrollWindowToRectEx
             zpxScrollWindowToRect zpxCheckRectVisibility zpxSetZoomPercent zpxSetZoomPercentDbl
             zpxGetEditorWindowFlags zpxSetEditorWindowFlags zpxGetEditorToolBars
             zpxSetEditorToolBars zpxHideAllEditorToolBars zpxGetScreenCoords zpxSelectBlock
             zpxSelectConn zpxSelectAll zpxSetHintTextA zpxSetHintTextW zpxSetDebugTextA
             zpxSetDebugTextW
             zpxSGPSetDataA zpxSGPSetDataW zpxSGPGetDataA zpxSGPGetDataW zpxSGPDelete zpxSGPGetDataByNum)
  if(NOT symbols MATCHES " T ${name}\n")
    message(FATAL_ERROR "${name} is not exported")
  endif()
endforeach()
# Block data and text words, snapshots, text transformations, the text
# rectangle, the debug log and block creation, block variables and program
# values, selections.
foreach(name zpxWriteBlockData zpxReadBlockData zpxBLOBStartWrite zpxBLOBWrite zpxBLOBEndWrite
             zpxBLOBStartRead zpxBLOBRead zpxBLOBEndRead zpxWriteBlockDataTextA zpxWriteBlockDataTextW
             zpxWriteWordValueTextA zpxWriteWordValueTextW zpxWriteWordStringTextA zpxWriteWordStringTextW
             zpxWriteWordDoubleTextA zpxWriteWordDoubleTextW zpxWriteColorTextA zpxWriteColorTextW
             zpxWriteLineStyleText zpxWriteFontTextA zpxWriteFontTextW zpxWriteHexText
             zpxStructToFontTextA zpxStructToFontTextW zpxGetTextWordA zpxGetTextWordW
             zpxGetTextWordDynA zpxGetTextWordDynW zpxReadHexText zpxReadColorText zpxReadLineStyleText
             zpxReadFontTextA zpxReadFontTextW zpxFontTextToStruct zpxReportTextLoadErrorA
             zpxReportTextLoadErrorW zpxSaveSystemState zpxLoadSystemState zpxDeleteSystemState
             zpxBlockStateToBuffer zpxBlockStateFromBuffer zpxProcessTextA zpxProcessTextW
             zpxGetBlockVar zpxSetBlockVarFlags zpxSetBlockVarDefValueStrA zpxSetBlockVarDefValueStrW
             zpxSetBlockVarDefValueByCur zpxGetBlockVarDefValueStrA zpxGetBlockVarDefValueStrW
             zpxGetBlockVarBase zpxGetBlockVarOffset zpxBlockVarToMem zpxVarToMem zpxBlockVarFromMem
             zpxVarFromMem zpxResetAllBlockSignals zpxBlockVarCompareMem zpxFindStructVarA
             zpxFindStructVarW zpxGetSystemInt zpxSetSystemInt zpxGetStructVar zpxGetVarField
             zpxVarUsesStructTypeA zpxVarUsesStructTypeW zpxFindBlockVarA zpxFindBlockVarW
             zpxFindBlockVarIndexA zpxFindBlockVarIndexW zpxGetBlockTextRectParams
             zpxSetBlockTextRectParamsA zpxSetBlockTextRectParamsW zpxdebugLogStringA
             zpxdebugLogStringW zpxdebugBlockInfoA zpxdebugBlockInfoW zpxSaveBlockToFileA
             zpxSaveBlockToFileW zpxCreateBlockA zpxCreateBlockW zpxCreateSystemA zpxCreateSystemW
             zpxCreateBlockFromFileA zpxCreateBlockFromFileW zpxDuplicateBlock
             zpxCountSelectedObjects zpxCopySelectedToMem zpxDeleteSelected zpxPasteFromMem)
  if(NOT symbols MATCHES " T ${name}\n")
    message(FATAL_ERROR "${name} is not exported")
  endif()
endforeach()

# Compiler modules: the zpxcomp functions.
foreach(name zpxcompSetModelFunctionA zpxcompSetModelFunctionW zpxcompSetModelFunctionExA
             zpxcompSetModelFunctionExW zpxcompGetModelData zpxcompGetModelBlock
             zpxcompRenameModelA zpxcompRenameModelW zpxcompGetModelDataByNameA
             zpxcompGetModelDataByNameW zpxcompCompileAll zpxcompCompileModel
             zpxcompReturnModelNameA zpxcompReturnModelNameW zpxcompReturnModelNameLabelA
             zpxcompReturnModelNameLabelW zpxcompSetAltModelNameA zpxcompSetAltModelNameW
             zpxcompAttachDifferentModelA zpxcompAttachDifferentModelW zpxcompSetBlockModelA
             zpxcompSetBlockModelW zpxcompGetBlockModelData zpxcompGetModelModuleData
             zpxcompIsEditorOpen zpxcompOpenBlockModelEditor zpxcompLibraryOperation
             zpxcompForceModelNextCompile zpxcompCompileBlockModelDelayed
             zpxcompLinkAvailableModuleA zpxcompLinkAvailableModuleW zpxcompLinkModuleAllowed
             zpxcompTestCompileA zpxcompTestCompileW zpxcompTestCompReturnStringA
             zpxcompTestCompReturnStringW)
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
# XG drawing, standard dialogs, program folders and the remote controller.
foreach(name zpxXGSetPenStyle zpxXGSetBrushStyle zpxXGSetFontA zpxXGSetFontW zpxXGSetLogFontA
             zpxXGSetLogFontW zpxXGSetFontByParStrA zpxXGSetFontByParStrW zpxXGFontSizeToHeight
             zpxXGGetTextSizeA zpxXGGetTextSizeW zpxXGRectangle zpxXGFillRect zpxXGRoundRect
             zpxXGInvertRect zpxXGEllipse zpxXGArc zpxXGPie zpxXGChord zpxXGPolygon zpxXGPolyline
             zpxXGTriangle zpxXGMoveTo zpxXGLineTo zpxXGSetPixel zpxXGTextOutA zpxXGTextOutW
             zpxXGTextRectA zpxXGTextRectW zpxXGGetVisibleRect zpxXGSetClipRect zpxXGDrawStdIcon
             zpxXGDrawStdIconOnBlock zpxXGDrawStdIconDC zpxXGGetStdIconSize zpxXGDrawBlockPicture zpxXGDrawBitmap
             zpxXGCalcBlockPointCoords zpxGetCustomColors zpxCallFontDialogEx zpxCallFontDialog
             zpxCallColorDialog zpxCallFileDialogA zpxCallFileDialogW zpxCallDirDialogA
             zpxCallDirDialogW zpxGetSystemPathA zpxGetSystemPathW zpxGetUICurrentModA
             zpxGetUICurrentModW zpxGetUIModsListA zpxGetUIModsListW zpxRemoteControllerCallA
             zpxRemoteControllerCallW zpxRemoteReplyA zpxRemoteReplyW zpxHasRemoteController
             zpxGetRemoteControllerNameA zpxGetRemoteControllerNameW zpxGetRemoteControllerStringA
             zpxGetRemoteControllerStringW
             # connection parameters and translation
             zpxGetConnExtParamsCount zpxGetConnExtParamByNumA zpxGetConnExtParamByNumW
             zpxGetConnExtParamByNumExA zpxGetConnExtParamByNumExW zpxGetConnExtParamByIdA
             zpxGetConnExtParamByIdW zpxGetConnExtParamByIdExA zpxGetConnExtParamByIdExW
             zpxSetConnExtParamByIdA zpxSetConnExtParamByIdW zpxSetConnExtParamByIdExA
             zpxSetConnExtParamByIdExW zpxDeleteConnExtParamById zpxConnSetupMenuNameA
             zpxConnSetupMenuNameW zpxTranslateTextA zpxTranslateTextW zpxTranslateParameterA
             zpxTranslateParameterW)
  if(NOT symbols MATCHES " T ${name}\n")
    message(FATAL_ERROR "${name} is not exported")
  endif()
endforeach()
# Blocks, models and classes; windows, help and commands; calculation flow.
foreach(name zpxMakeUniqueBlockNameA zpxMakeUniqueBlockNameW zpxRenameBlockA zpxRenameBlockW
             zpxSetBlockAltNameTextA zpxSetBlockAltNameTextW zpxSetBlockModelA zpxSetBlockModelW
             zpxSetBlockModelKeepDataA zpxSetBlockModelKeepDataW zpxForceBlockRedraw
             zpxGetBlockClass zpxGetConnectionClass zpxSetBlockClass zpxSetConnectionClass
             zpxGetObjectClassNameA zpxGetObjectClassNameW zpxGetObjectClassId
             zpxBlockBelongsToClass zpxConnBelongsToClass zpxIsClassVisible zpxSearchConnErrors zpxExecuteCommandA zpxExecuteCommandW
             zpxEnableCommandQueue zpxBlockModalWinOpen zpxBlockModalWinClose
             zpxModalWindowMustClose zpxModalWindowExists zpxSetSystemWindowCaptionA
             zpxSetSystemWindowCaptionW zpxShowMainWindow zpxMainWindowVisible zpxBringAppToFront
             zpxBringAppToFrontEx zpxLockDrawUpdates zpxConsoleWindowOpA zpxConsoleWindowOpW
             zpxShowHelpA zpxShowHelpW zpxShowHelpFileA zpxShowHelpFileW zpxCallSaveAsDialog
             zpxExecutePrintDialog zpxShowBlockPanelTabA zpxShowBlockPanelTabW
             zpxShowSeeAlsoExamplesA zpxShowSeeAlsoExamplesW zpxCancelPaste zpxSaveWindowConfigA
             zpxSaveWindowConfigW zpxRunWithoutEvents zpxUnlockAndCall zpxSuspendCalc
             zpxSubscribeToContentChange zpxUnsubscribeFromContentChange zpxBlockHookAdd
             zpxBlockHookChange zpxBlockHookDelete
             # temporary files and globals, files of the scheme file, subsystem
             # pictures, the extended tool call's record
             zpxTMPCreateFileSet zpxTMPDeleteFileSet zpxTMPCreateEmptyFileA
             zpxTMPCreateEmptyFileW zpxTMPCreateEmptyFileAnyExtA zpxTMPCreateEmptyFileAnyExtW
             zpxTMPRememberFileNameA zpxTMPRememberFileNameW zpxTMPForgetFileNameA
             zpxTMPForgetFileNameW zpxTMPDeleteFileA zpxTMPDeleteFileW zpxExclusiveFileOpA
             zpxExclusiveFileOpW zpxStoreTempGlobalA zpxStoreTempGlobalW zpxReadTempGlobalA
             zpxReadTempGlobalW zpxGetSystemPtr zpxInitExecToolExtData zpxSaveSystemBitmapA
             zpxSaveSystemBitmapW)
  if(NOT symbols MATCHES " T ${name}\n")
    message(FATAL_ERROR "${name} is not exported")
  endif()
endforeach()

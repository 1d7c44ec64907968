# Fails unless `nm -D` of EXE lists every service function below as defined.
find_program(NM_TOOL nm REQUIRED)
execute_process(COMMAND ${NM_TOOL} -D --defined-only ${EXE} OUTPUT_VARIABLE symbols RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "nm failed on ${EXE}")
endif()
foreach(name zpxDeleteObject zpxCommandObject zpxCommandObjectEx zpxGetObjectArray zpxGetObjectInt
             zpxSetObjectInt zpxGetObjectDouble zpxGetObjectDoubleP zpxSetObjectDouble
             zpxGetObjectStrA zpxGetObjectStrW zpxSetObjectStrA zpxSetObjectStrW zpxSetObjectPtrA
             zpxSetObjectPtrW zpxGetObjectPtrA zpxGetObjectPtrW zpxGetObjectPtrCheckA
             zpxGetObjectPtrCheckW
             # text parser and ini holder
             zpxSTRCreateTextReader zpxSTRAddKeywordA zpxSTRAddKeywordW zpxSTRAddKeywordsArrayA
             zpxSTRAddKeywordsArrayW zpxSTRGetWordA zpxSTRGetWordW zpxINICreateTextHolder
             zpxINIOpenSectionA zpxINIOpenSectionW zpxINIWriteIntA zpxINIWriteIntW zpxINIReadIntA
             zpxINIReadIntW zpxINIWriteDoubleA zpxINIWriteDoubleW zpxINIReadDoubleA
             zpxINIReadDoubleW zpxINIReadDoublePA zpxINIReadDoublePW zpxINIWriteStringA
             zpxINIWriteStringW zpxINIReadStringA zpxINIReadStringW
             # conversions and text utilities
             zpxIsValidVarNameA zpxIsValidVarNameW zpxIsValidVarNameRemA zpxIsValidVarNameRemW
             zpxGetHugeDouble zpxIsHugeDoubleSafe zpxListVarTypesA zpxListVarTypesW zpxAtoIA
             zpxAtoIW zpxItoAA zpxItoAW zpxAtoDwA zpxAtoDwW zpxDwtoAA zpxDwtoAW zpxAtoDA zpxAtoDW
             zpxDtoAA zpxDtoAW zpxMatchesMaskA zpxMatchesMaskW zpxUTF16toUTF8 zpxUTF8toUTF16
             zpxGetEnvironmentVariableW zpxGetEnvironmentVariableA zpxSetEnvironmentVariableW
             zpxSetEnvironmentVariableA zpxIsUTF8Text zpxGetFlag zpxSetFlag zpxSetFlagP
             # dialog descriptions
             zpxFORMCreateA zpxFORMCreateW zpxFORMAddTabA zpxFORMAddTabW zpxFORMEnableSidePanel
             zpxFORMAddEditA zpxFORMAddEditW zpxFORMSetMainButtonsA zpxFORMSetMainButtonsW
             zpxFORMHelpButtonA zpxFORMHelpButtonW zpxFORMMakeSearchA zpxFORMMakeSearchW
             zpxFORMAddSearchResultA zpxFORMAddSearchResultW zpxFORMGetSearchResultA
             zpxFORMGetSearchResultW zpxFORMShowModalEx zpxFORMShowModalServ
             # text input dialog
             zpxInputStringA zpxInputStringW
             # connection editors
             zpxCECreateEditor zpxCECreateConnBus zpxCEReadConnBus zpxCEGetPointDescription
             zpxCEGetLineDescription zpxCEEditConnBus zpxCEAddChannelA zpxCEAddChannelW
             zpxCEAddInternalPoint zpxCESetInternalPoint zpxCEAddBlockPointA zpxCEAddBlockPointW
             zpxCESetBlockPointA zpxCESetBlockPointW zpxCEAddBusPointA zpxCEAddBusPointW
             zpxCESetBusPointA zpxCESetBusPointW zpxCEAddLine zpxCESetLine zpxCEAddBezier
             zpxCESetBezier
             # block lists
             zpxBCLCreateList zpxBCLAddBlock zpxBCLRemoveBlock zpxBCLGetBlockIndex
             zpxBCLListConnectedBlocksByVar zpxBCLAddConn zpxBCLRemoveConn zpxBCLGetConnIndex
             zpxBCLExecuteGroupSetDialogW zpxBCLExecuteGroupSetDialogA
             # variable sets
             zpxVSCreateEditor zpxVSCompare zpxVSInstallStruct zpxVSAddVarA zpxVSAddVarW
             zpxVSAddVarByTypeTextA zpxVSAddVarByTypeTextW zpxVSCreateFromBlock
             zpxVSCreateFromConnA zpxVSCreateFromConnW zpxVSApplyToBlock zpxVSApplyVarRenames
             zpxVSAddAutoConnA zpxVSAddAutoConnW zpxVSFindAutoConnA zpxVSFindAutoConnW
             zpxVSAddTypeRenameA zpxVSAddTypeRenameW zpxVSAddVarRenameA zpxVSAddVarRenameW
             zpxVSGetVarDescription zpxVSGetVarParamsA zpxVSGetVarParamsW zpxVSSetVarFlags
             zpxVSGetVarDefValueStrA zpxVSGetVarDefValueStrW zpxVSUsesStructTypeA
             zpxVSUsesStructTypeW zpxVSExecuteEditorA zpxVSExecuteEditorW zpxVSExecuteEditorExA
             zpxVSExecuteEditorExW zpxVSAddVarByDescrA zpxVSAddVarByDescrW zpxVSCreateByDescrA
             zpxVSCreateByDescrW zpxVSCreateAutoConnsByDescrA zpxVSCreateAutoConnsByDescrW
             # dialog tables
             zpxFORMTBLSetHeaderA zpxFORMTBLSetHeaderW zpxFORMTBLAddHeader
             zpxFORMTBLSetColTextListA zpxFORMTBLSetColTextListW zpxFORMTBLSetColDefValueA
             zpxFORMTBLSetColDefValueW zpxFORMTBLSetStrA zpxFORMTBLSetStrW zpxFORMTBLGetStrA
             zpxFORMTBLGetStrW zpxFORMTBLSetInt zpxFORMTBLGetInt zpxFORMTBLSetDouble
             zpxFORMTBLGetDouble zpxFORMTBLGetDoubleP zpxFORMTBLSortTable zpxFORMTBLMoveLine
             zpxFORMTBLExchangeLines zpxFORMTBLSetServFunc
             # undo records, global block lists, CSV tables
             zpxBEUCreate zpxCEUCreate zpxSCEUCreate zpxMUOCreate zpxSCEUSaveBlock zpxSCEUSaveConn
             zpxMUOBlockOp zpxMUOConnOp zpxGBLCreateA zpxGBLCreateW zpxGBLBlockOp zpxGBLGetBlock
             zpxGBLBroadcastFunctionCalls zpxCSVCreate zpxCSVSetItemA zpxCSVSetItemW
             zpxCSVGetItemA zpxCSVGetItemW
             # progress bars, interval tables, watchers, interface modifications,
             # name validators, info boxes
             zpxPBARCreateA zpxPBARCreateW zpxINTCreate zpxCWCreateA zpxCWCreateW
             zpxCWCreateCopyA zpxCWCreateCopyW zpxCWGetParameters zpxCWTranslateChanges
             zpxUIMODCreate zpxUIMODLoadGroupA zpxUIMODLoadGroupW zpxUIMODLoadSingleObjectA
             zpxUIMODLoadSingleObjectW zpxUIMODGetParamStringA zpxUIMODGetParamStringW
             zpxUIMODGetParamListStringA zpxUIMODGetParamListStringW zpxUIMODGetParamStrByNumA
             zpxUIMODGetParamStrByNumW zpxUIMODGetParamStrByNameA zpxUIMODGetParamStrByNameW
             zpxUIMODSetParamStrByNameA zpxUIMODSetParamStrByNameW zpxVNCreateNameValidatorA
             zpxVNCreateNameValidatorW zpxVNCheckA zpxVNCheckW zpxVNValidateA zpxVNValidateW
             zpxINFOCreate zpxINFOSetSize zpxINFOSetPos zpxINFOSetRelPosBySys
             zpxINFOSetRelPosPrimary zpxPICCreate zpxPANCreateA zpxPANCreateW zpxPANGetDescr
             zpxBMPCreateA zpxBMPCreateW zpxBMPCreateExA zpxBMPCreateExW zpxBMPCreateManual
             zpxBMPDraw zpxBMPStretchDraw zpxBMPManualDraw zpxBMPMakeDynamicBuffer
             zpxBMPLoadFromBuffer)
  if(NOT symbols MATCHES " T ${name}\n")
    message(FATAL_ERROR "${name} is not exported")
  endif()
endforeach()

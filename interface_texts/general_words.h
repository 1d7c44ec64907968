#pragma once
// The general interface words: sixty-five texts that many windows and
// functions share (button captions, file-type names, default names of new
// objects, status words). Each starts as its built-in Russian text; at start-up
// the main window replaces them from the group "General" of the current
// language file (TranslateGeneralWords). They are written on the main thread
// before windows exist and only read afterwards.

#include <QString>

#include <cstdint>

// One enumerator per word, named after its key without the leading "_".
enum TGeneralWord : int32_t {
  gwOKButton,
  gwCancelButton,
  gwYesButton,
  gwNoButton,
  gwHelpButton,
  gwShowSearchResultsButton,
  gwSearchResults,
  gwSearchButton,
  gwCloseButton,
  gwBlockSetupDefaultMenuItem,
  gwGeneralCopyMenuItem,
  gwStructuresList,
  gwVarTreeGroup_Outputs,
  gwVarTreeGroup_Inputs,
  gwVarTreeGroup_Ports,
  gwVarTreeGroup_InConnBusesSuffix,
  gwLoadingProgress,
  gwSavingProgress,
  gwRunning,
  gwSaving,
  gwLoading,
  gwAllFiles,
  gwSystemFiles,
  gwBlkAndSysFiles,
  gwBlkFiles,
  gwBMPFiles,
  gwPNGFiles,
  gwDLLFiles,
  gwGRFiles,
  gwCritFiles,
  gwGroupEditFiles,
  gwSchemeTranslFiles,
  gwTextFiles,
  gwNewLayerName,
  gwNewLayerConfigName,
  gwMainLayerConfigName,
  gwNewClassName,
  gwNewConnStyleName,
  gwNewBusName,
  gwClassUsedSuffix,
  gwTooManyFunctions,
  gwConnListErrorPrefix,
  gwRootSysNameForMessages,
  gwRootSysWindowDefaultName,
  gwClassPrefixForStatus,
  gwClassesPrefixForStatus,
  gwMsgBlockTypeSystem,
  gwMsgBlockTypeBlock,
  gwMsgBlockTypeInput,
  gwMsgBlockTypeOutput,
  gwMsgBlockTypeError,
  gwTextAlignHint,
  gwText_Hleft,
  gwText_Hright,
  gwText_Hmiddle,
  gwText_Vtop,
  gwText_Vbottom,
  gwText_Vmiddle,
  gwEmptyListsWord,
  gwConnVarsCount,
  gwConnInputsCount,
  gwConnOutputsCount,
  gwBlocksCount,
  gw32BitVersion,
  gw64BitVersion,
  GeneralWordCount
};

struct TGeneralWordInfo {
  const char* Key;              // "_OKButton"
  int32_t Kind;                 // the text kind it is looked up with (1 or 6)
  const char16_t* DefaultText;  // the built-in Russian text
};

const TGeneralWordInfo& GeneralWordInfo(TGeneralWord word);
// The word's current text.
const QString& GeneralWord(TGeneralWord word);
void SetGeneralWord(TGeneralWord word, const QString& text);
// Every word back to its built-in text.
void ResetGeneralWords();

#pragma once
// The service functions whose text result (char* or ZPX_WCHAR*, not const)
// is a copy made for the caller: the model owns it and gives it back with
// zpxFree. Every service that answers with a text that is not const is one
// of them; a service that lends a text of the program's answers with a
// const one. The list is the one home for models and tools that free what
// they are handed (the all-services probe checks it against the
// declarations it calls).

#include <cstring>

inline constexpr const char* kCallerOwnedTextResults[] = {
    "zpxGetBlockVarTypeStringA", "zpxGetBlockVarTypeStringW",
    "zpxCreateVarTypeStringA", "zpxCreateVarTypeStringW",
    "zpxCreateVarTypeTextA", "zpxCreateVarTypeTextW",
    "zpxCreateVarDescriptionStringA", "zpxCreateVarDescriptionStringW",
    "zpxDynStrCatA", "zpxDynStrCatW",
    "zpxDynStrCopyA", "zpxDynStrCopyW",
    "zpxCreateFullBlockNameStringA", "zpxCreateFullBlockNameStringW",
    "zpxVarTypeTextByParamsA", "zpxVarTypeTextByParamsW",
    "zpxListVarTypesA", "zpxListVarTypesW",
    "zpxItoAA", "zpxItoAW",
    "zpxDwtoAA", "zpxDwtoAW",
    "zpxDtoAA", "zpxDtoAW",
    "zpxUTF16toUTF8",
    "zpxUTF8toUTF16",
    "zpxGetEnvironmentVariableW", "zpxGetEnvironmentVariableA",
    "zpxSetEnvironmentVariableW", "zpxSetEnvironmentVariableA",
    "zpxStructToFontTextA", "zpxStructToFontTextW",
    "zpxGetTextWordDynA", "zpxGetTextWordDynW",
    "zpxProcessTextA", "zpxProcessTextW",
    "zpxGetBlockVarDefValueStrA", "zpxGetBlockVarDefValueStrW",
    "zpxStringReplaceA", "zpxStringReplaceW",
    "zpxTransformFileNameA", "zpxTransformFileNameW",
    "zpxGetFullFilePathA", "zpxGetFullFilePathW",
    "zpxGetRelFilePathA", "zpxGetRelFilePathW",
    "zpxCallFileDialogA", "zpxCallFileDialogW",
    "zpxCallDirDialogA", "zpxCallDirDialogW",
    "zpxGetUIModsListA", "zpxGetUIModsListW",
    "zpxVSGetVarDefValueStrA", "zpxVSGetVarDefValueStrW",
    "zpxMakeUniqueBlockNameA", "zpxMakeUniqueBlockNameW",
    "zpxInputStringA", "zpxInputStringW",
    "zpxVNValidateA", "zpxVNValidateW",
    "zpxNetListServerChannelsA", "zpxNetListServerChannelsW",
    "zpxNetListChannelsA", "zpxNetListChannelsW",
};

// Whether the named service's result is the caller's to free.
inline bool IsCallerOwnedTextResult(const char* name) {
  if (!name) return false;
  for (const char* owned : kCallerOwnedTextResults)
    if (std::strcmp(owned, name) == 0) return true;
  return false;
}

#pragma once
// What the services hand to the caller to keep: the model owns it and gives
// it back with zpxFree. The one home for models and tools that free what
// they are handed; the all-services probe frees exactly these (and checks
// the lists of texts against the declarations it calls: every service that
// answers with a text that is not const, or writes one into a parameter
// that is a pointer to a text that is not const, makes it for the caller;
// a service that lends a text of the program's uses const).

#include <cstddef>
#include <cstdint>
#include <cstring>

// Services whose text result (char* or ZPX_WCHAR*) is a copy made for the
// caller.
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

// Services whose memory result (void*) is a block made for the caller.
inline constexpr const char* kCallerOwnedMemoryResults[] = {
    "zpxAllocate",         "zpxBlockStateToBuffer", "zpxCopySelectedToMem",
    "zpxBlockVarToMem",    "zpxVarToMem",           "zpxBMPMakeDynamicBuffer",
};

// Services that write a text made for the caller into a parameter (a
// char** or ZPX_WCHAR**, by its position from 0); what it held before is
// freed or taken over by the service.
struct TCallerOwnedTextParameter {
  const char* Service;
  int32_t Parameter;
};
inline constexpr TCallerOwnedTextParameter kCallerOwnedTextParameters[] = {
    {"zpxAddToDynStrA", 0},
    {"zpxAddToDynStrW", 0},
    {"zpxVarParamsByTypeTextA", 2},
    {"zpxVarParamsByTypeTextW", 2},
    {"zpxcompTestCompileA", 3},
    {"zpxcompTestCompileA", 4},
    {"zpxcompTestCompileA", 5},
    {"zpxcompTestCompileW", 3},
    {"zpxcompTestCompileW", 4},
    {"zpxcompTestCompileW", 5},
    {"zpxGetRuntimeTypeDataA", 1},
    {"zpxGetRuntimeTypeDataW", 1},
    {"zpxFileExistsA", 2},
    {"zpxFileExistsW", 2},
};

namespace caller_owned_detail {
template <size_t N>
bool Listed(const char* const (&names)[N], const char* name) {
  if (!name) return false;
  for (const char* owned : names)
    if (std::strcmp(owned, name) == 0) return true;
  return false;
}
}  // namespace caller_owned_detail

// Whether the named service's text result is the caller's to free.
inline bool IsCallerOwnedTextResult(const char* name) {
  return caller_owned_detail::Listed(kCallerOwnedTextResults, name);
}

// Whether the named service's memory result is the caller's to free.
inline bool IsCallerOwnedMemoryResult(const char* name) {
  return caller_owned_detail::Listed(kCallerOwnedMemoryResults, name);
}

// Whether the named service writes a text for the caller into that
// parameter.
inline bool IsCallerOwnedTextParameter(const char* name, int32_t parameter) {
  if (!name) return false;
  for (const TCallerOwnedTextParameter& owned : kCallerOwnedTextParameters)
    if (owned.Parameter == parameter && std::strcmp(owned.Service, name) == 0) return true;
  return false;
}

#pragma once
// The setup windows of the function source blocks (InputFunc,
// InputFuncLog) and of FuncParamsOut: the library's window of variables
// and functions set up for one function and its arguments. Installed as
// the blocks' window hooks when the library is loaded.

#include <cstdint>
#include <string>

#include "function_blocks/func_params_out_data.h"
#include "function_blocks/input_func_data.h"
#include "service_api/zpx_model_api.h"

namespace wv3 {

class TVarFuncSetupForm;

// The window's set configured for one function with its arguments (list I
// under the caption `listKey` of the translation `group`, columns name,
// type and value); `buttons`: the list's add, up, down, delete and
// properties buttons are shown.
void ConfigureFunctionWindow(TVarFuncSetupForm& form, const char* group, const char* listKey,
                             const char* const columnKeys[3], bool buttons);

// Runs the window modally for `block`; while the user asks to see a block
// of the sources tab, that block is shown and the window runs again. The
// last modal result.
int RunFunctionWindow(TVarFuncSetupForm& form, void* block);

// The window of FuncParamsOut over `functionText`: the function and its
// arguments, read-only; the caller may add the block's appearance, then
// calls Setup.
void ConfigureReceivedFunctionWindow(TVarFuncSetupForm& form, const std::string& functionText);
// Shows `functionText` in that window, without a block, modally.
void ShowReceivedFunction(const std::string& functionText);

// 1 when confirmed: an editable function is taken over (declared,
// test-compiled, passed on when changed) and the appearance stored.
int32_t ShowInputFuncWindow(ZPX_BLOCKDATA* bd, TInputFuncData& data);
// 1 when confirmed: the appearance is stored.
int32_t ShowParamsOutSetupWindow(ZPX_BLOCKDATA* bd, TFuncParamsOutData& data);

// Installs both hooks (done when the library is loaded).
void InstallFunctionSetupWindows();

}  // namespace wv3

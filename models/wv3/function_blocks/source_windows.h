#pragma once
// The setup of the function source blocks: the network dialog of a
// NetworkFunc block (a dialog of the program), the function window of
// InputFunc and InputFuncLog (reached through a hook that the library's
// window part installs), and the silent test compile of a block's
// function.

#include <cstdint>

#include "function_blocks/input_func_data.h"
#include "service_api/zpx_model_api.h"

namespace wv3 {

// 1 when the user confirmed; a changed connection is opened again.
int32_t ShowNetworkDialog(TInputFuncData& data);

using TSourceWindowFn = int32_t (*)(ZPX_BLOCKDATA* bd, TInputFuncData& data);
extern TSourceWindowFn SourceWindowHook;
// 1 when confirmed; 0 without a window part.
int32_t ShowSourceWindow(ZPX_BLOCKDATA* bd, TInputFuncData& data);

// A block fed by a function source has no error of its own; otherwise
// the function is compiled with the check template.
void SilentTestCompile(ZPX_BLOCKDATA* bd, TInputFuncData& data);

}  // namespace wv3

#pragma once
// The setup of the function source blocks: the network dialog of a
// NetworkFunc block (a dialog of the program), the function window of
// InputFunc and InputFuncLog (reached through a hook that the library's
// window part installs), and the silent test compile of a block's
// function.

#include <cstdint>
#include <string>

#include "function_blocks/input_func_data.h"
#include "service_api/zpx_model_api.h"

namespace wv3 {

// 1 when the user confirmed; a changed connection is opened again.
int32_t ShowNetworkDialog(TInputFuncData& data);

using TSourceWindowFn = int32_t (*)(ZPX_BLOCKDATA* bd, TInputFuncData& data);
extern TSourceWindowFn SourceWindowHook;
// 1 when confirmed. Without a window part installed, the program's
// dialog of the function's title, arguments and body.
int32_t ShowSourceWindow(ZPX_BLOCKDATA* bd, TInputFuncData& data);
// That dialog: a confirmed new function is declared, test-compiled and,
// when it compiles, passed on (send kind 1). A fed block shows its
// function read-only.
int32_t ShowFunctionDialog(ZPX_BLOCKDATA* bd, TInputFuncData& data);
// The function text of a title, arguments (names separated by commas or
// blanks) and a body; `*namesValid` false (and nothing) for a name the
// rules refuse or given twice.
std::string FunctionTextOf(const std::string& title, const std::string& arguments,
                           const std::string& body, bool* namesValid);

// Takes the function text of a confirmed setup: the block's variables are
// declared for it, and a changed text is test-compiled and, when it
// compiles, passed on (send kind 1) and sent over the network. True when
// the text changed.
bool TakeEditedFunction(ZPX_BLOCKDATA* bd, TInputFuncData& data, const std::string& function);

// A block fed by a function source has no error of its own; otherwise
// the function is compiled with the check template.
void SilentTestCompile(ZPX_BLOCKDATA* bd, TInputFuncData& data);

}  // namespace wv3

#pragma once
// The tool "CppCompileTool": checks that a model source compiles with the
// system's C++ compiler (g++ on PATH) against the program's include folder.
//
// Extended call (mode 12), command 0. Inputs: [0] the model file, [1] the
// caption of the message, [2] unused, [3] the block's full name (optional).
// Result: 1 when the source compiled, 0 otherwise; then the compiler's
// messages have been shown to the user, unless `IntValue` is 2 (a caller
// that reports the failure its own way). The tool opens no file itself and
// keeps nothing open after it returns.

#include <string>
#include <vector>

#include "service_api/zpx_model_api.h"

namespace zpxcommon {

struct TCompileCheck {
  std::string ModelFile;
  std::string Caption;
  std::string BlockName;
  std::string IncludeFolder;
};

// The compiler's arguments (argument 0 included) for the check.
std::vector<std::string> CompileCheckArguments(const TCompileCheck& check);

// Runs the check; true when it compiled. On failure the text to show.
bool RunCompileCheck(const TCompileCheck& check, std::string& message);

}  // namespace zpxcommon

extern "C" __attribute__((visibility("default"))) int32_t ZPX_CALL CppCompileTool(
    int32_t mode, ZPX_TOOLMODULEDATA* data, void* param);

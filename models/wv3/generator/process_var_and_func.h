#pragma once
// The template service function of the library: other modules (compiler
// modules building autocompiled models from templates, the library's own
// blocks) have it read model descriptions, generate model text from
// templates, take received functions into model files and compare
// function texts. Exported as the tool module "ProcessVarAndFunc" and
// reached through the program's extended tool calls.

#include <cstdint>

#include "service_api/zpx_model_api.h"

namespace wv3 {

// The function's own data between calls (one per loaded instance).
struct TProcessVarAndFuncData {
  bool OutdatedModelsSeen = false;
};

// Serves one extended request (tool mode 12).
void ServeTemplateRequest(ZPX_TOOLEXTCALLDATA* record, TProcessVarAndFuncData* data);
// The tool module's call in every mode; always 1, which keeps it loaded.
int32_t ProcessVarAndFuncCall(int32_t mode, ZPX_TOOLMODULEDATA* module, void* record);

}  // namespace wv3

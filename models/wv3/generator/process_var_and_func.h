#pragma once
// The template service function of the library: other modules (compiler
// modules building autocompiled models from templates, the library's own
// blocks) have it read model descriptions, generate model text from
// templates, take received functions into model files and compare
// function texts. Exported as the tool module "ProcessVarAndFunc" and
// reached through the program's extended tool calls.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "service_api/zpx_model_api.h"

namespace wv3 {

// The setup windows kept hidden between requests, owned by the data below
// and known only to the library's window part.
class TKeptSetupWindows {
 public:
  virtual ~TKeptSetupWindows() = default;
};

// The function's own data between calls (one per loaded instance).
struct TProcessVarAndFuncData {
  bool OutdatedModelsSeen = false;
  std::unique_ptr<TKeptSetupWindows> Windows;
};

// What a setup-window request answers: the result and, when `Texts` has
// any, the output texts (an absent one is a null text).
struct TSetupWindowAnswer {
  int32_t Result = 0;
  std::vector<std::optional<std::string>> Texts;
};
// Requests 0 and 7 (the setup window of a model), served by the library's
// window part once it is there; without it they answer 0.
using TSetupWindowRequestFn = TSetupWindowAnswer (*)(ZPX_TOOLEXTCALLDATA& record,
                                                    std::unique_ptr<TKeptSetupWindows>& kept);
void SetSetupWindowRequests(TSetupWindowRequestFn serve);

// Serves one extended request (tool mode 12).
void ServeTemplateRequest(ZPX_TOOLEXTCALLDATA* record, TProcessVarAndFuncData* data);
// The tool module's call in every mode; always 1, which keeps it loaded.
int32_t ProcessVarAndFuncCall(int32_t mode, ZPX_TOOLMODULEDATA* module, void* record);

}  // namespace wv3

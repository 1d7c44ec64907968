#pragma once
// The private record of FuncParamsOut, the end of a function chain: the
// last function it took and the transfer that maps each parameter of the
// function to one of the block's outputs.

#include <cstdint>
#include <string>

#include "service_api/zpx_model_api.h"
#include "text_helpers.h"
#include "userfuncs/func_transfer.h"
#include "wv3_string.h"

namespace wv3 {

class TWv3UserVarsAndFuncs;

enum : int32_t { kParamsOutReadyVar = 1, kParamsOutInputVar = 2 };
// Where the parameter outputs begin: after Aux_out.
constexpr int32_t kParamsOutFirstOffset = 7, kParamsOutFirstIndex = 5;

struct TFuncParamsOutData {
  std::string FunctionText() const { return Utf8OrEmpty(Function.Text()); }
  Wv3_String Function;
  std::string StructureText;
  Wv3_FuncTransfer Transfer;
  int32_t TextRectMode = 0;
  std::string TextRectText;
};

// The block's variables for the parsed function (null: none); the
// transfer is cleared when they cannot be applied.
void DeclareParamsOutVars(void* block, TFuncParamsOutData& data, const TWv3UserVarsAndFuncs* set);
// Copies a delivered value into the parameter's output when it differs,
// marks the output's signal and then "_Ready"; 1 when anything was copied.
int32_t StoreParameter(void* block, void* area, TFuncParamsOutData& data,
                       Wv3_AcceptParameterData* record);
void SaveParamsOutState(const TFuncParamsOutData& data);
void LoadParamsOutState(void* block, TFuncParamsOutData& data, const char* text);

using TParamsOutWindowFn = int32_t (*)(ZPX_BLOCKDATA* bd, TFuncParamsOutData& data);
extern TParamsOutWindowFn ParamsOutWindowHook;
// "NoInputFunctionAtBlock" for an unfed block without the text-rectangle
// option; else the window (0 without a window part).
int32_t ShowParamsOutWindow(ZPX_BLOCKDATA* bd, TFuncParamsOutData& data);

}  // namespace wv3

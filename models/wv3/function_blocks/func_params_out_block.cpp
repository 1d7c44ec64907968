// The model of FuncParamsOut, the end of a function chain: it takes the
// function, declares the function's parameters as its own outputs and
// copies every value that travels with the function into them.

#include <cstring>

#include "block_helpers.h"
#include "library_exports.h"
#include "function_blocks/function_block_translation.h"
#include "function_blocks/block_var_access.h"
#include "function_blocks/func_params_out_data.h"
#include "function_blocks/state_words.h"
#include "library_messages.h"
#include "library_state.h"
#include "matrix_equality.h"
#include "service_table.h"
#include "text_helpers.h"
#include "userfuncs/transfer_declarations.h"
#include "userfuncs/transfer_functions.h"
#include "windows/text_rect_text.h"
#include "userfuncs/user_vars_and_funcs.h"

namespace wv3 {

namespace {

constexpr uint32_t kModelTextFlag = 0x4000;

const char kFixedLines[] =
    "signal name \"_Start\" in run default 1\n"
    "signal name \"_Ready\" out default 0\n"
    "char name \"Func_in\" in menu default 0\n"
    "short name \"Aux_in\" in hide default 0\n"
    "short name \"Aux_out\" out hide default 0";

TFuncParamsOutData* Record(ZPX_BLOCKDATA* bd) {
  return bd ? static_cast<TFuncParamsOutData*>(bd->BlockData) : nullptr;
}

void UpdateTextFlag(ZPX_BLOCKDATA* bd, const TFuncParamsOutData& data) {
  SetOrClearBits(&bd->Flags, kModelTextFlag, Library.TextRectEnabled && data.TextRectMode > 0);
}

bool Parse(const std::string& text, TWv3UserVarsAndFuncs& set) {
  const QStringList lines = TextToLines(Utf8ToUStr(text));
  return set.LoadFromText(&lines, false);
}

void AcceptOffer(ZPX_BLOCKDATA* bd, TFuncParamsOutData& data, Wv3_AcceptFunctionData* offer) {
  if (!AcceptTransferredText(bd->Block, offer, data.Function, nullptr)) return;
  TWv3UserVarsAndFuncs set;
  const bool parsed = Parse(data.FunctionText(), set);
  DeclareParamsOutVars(bd->Block, data, parsed ? &set : nullptr);
  if (Library.TextRectEnabled)
    ApplyVarsToTextRect(set, bd->Block, data.TextRectMode, data.TextRectText);
}

}  // namespace

void DeclareParamsOutVars(void* block, TFuncParamsOutData& data, const TWv3UserVarsAndFuncs* set) {
  std::string links;
  std::string declaration = kFixedLines;
  if (set)
    declaration += DeclareFunctionOutputs(set->SimpleVars, &links, data.Transfer,
                                          kParamsOutFirstOffset, kParamsOutFirstIndex);
  if (!ApplyVarStructure(block, declaration.c_str(), links.c_str()) || !set) data.Transfer.Clear();
}

int32_t StoreParameter(void* block, void* area, TFuncParamsOutData& data,
                       Wv3_AcceptParameterData* record) {
  if (!record || !WV3_COVERS(record, Kind)) return 0;
  bool copied = false;
  for (Wv3_FuncTransferParameter& p : data.Transfer.Items) {
    if (p.NameId != record->NameId || p.SubKey != record->SubKey) continue;
    if (record->Kind == kParamCheck) {
      if (WV3_COVERS(record, ReportFn) && record->OriginBlock == block && record->ReportFn)
        record->ReportFn(record->UserData, p.NameId, p.SubKey, 0, record->SenderBlock);
      return 0;
    }
    if (p.Var < 0 || !record->Value) continue;
    int32_t size = 0;
    void* target = Svc.zpxGetBlockVarBase(block, p.Var, &size);
    if (!target) continue;
    bool copiedThis = false;
    if (p.IsMatrix && record->Kind == kParamMatrix) {
      if (!DoubleMatricesEqual(target, record->Value, nullptr)) {
        Svc.zpxCopyVarArray(target, record->Value);
        copiedThis = true;
      }
    } else if (!p.IsMatrix && record->Kind == kParamDouble &&
               size == static_cast<int32_t>(sizeof(double))) {
      if (std::memcmp(target, record->Value, sizeof(double)) != 0) {
        std::memcpy(target, record->Value, sizeof(double));
        copiedThis = true;
      }
    }
    if (copiedThis) {
      copied = true;
      if (p.SignalOffset > 0 && area) static_cast<char*>(area)[p.SignalOffset] = 1;
    }
  }
  if (copied) {
    if (char* ready = BlockVarBytes(block, kParamsOutReadyVar, 1)) *ready = 1;
  }
  return copied ? 1 : 0;
}

void SaveParamsOutState(const TFuncParamsOutData& data) {
  WriteMultilineText("line", data.FunctionText());
  Svc.zpxWriteWordValueTextA("version", 1);
  Svc.zpxWriteWordStringTextA("vars", data.StructureText.c_str());
  data.Transfer.SaveText("transnum", "transparam");
  Svc.zpxWriteWordStringTextA("tr_text", data.TextRectText.c_str());
  Svc.zpxWriteWordValueTextA("tr_mode", data.TextRectMode);
}

void LoadParamsOutState(void* block, TFuncParamsOutData& data, const char* text) {
  data.TextRectMode = 0;
  data.Function.Assign(nullptr);
  data.Transfer.Clear();
  if (!text || !*text) return;
  std::string function, vars;
  int32_t version = 0;
  bool rebuild = false;
  TStateWordReader reader(text);
  std::string word;
  while (reader.Next(&word)) {
    if (word == "line") function += reader.Text();
    else if (word == "version") version = reader.Integer();
    else if (word == "vars") vars = reader.Text();
    else if (word == "transnum") data.Transfer.Reserve(reader.Integer());
    else if (word == "transparam") {
      int32_t position = reader.Position();
      if (!data.Transfer.LoadText(text, &position)) rebuild = true;
      reader.SetPosition(position);
    } else if (word == "tr_text") data.TextRectText = reader.Text();
    else if (word == "tr_mode") data.TextRectMode = reader.Integer();
  }
  data.Function.Assign(function.c_str());
  if (version < 1 || vars != data.StructureText || rebuild ||
      !TransferMatchesBlockVars(block, data.Transfer)) {
    TWv3UserVarsAndFuncs set;
    const bool parsed = Parse(data.FunctionText(), set);
    if (parsed) {
      QStringList lines;
      set.SaveFunctionToText(0, &lines, false);
      data.Function.Assign(ListTextToUtf8(lines).c_str());
    }
    DeclareParamsOutVars(block, data, parsed ? &set : nullptr);
  }
}

int32_t ParamsOutModel(int32_t mode, ZPX_BLOCKDATA* bd, void* modeData) {
  if (!bd) return 0;
  if (mode == ZPX_BFM_INIT) {
    RegisterTransferFunctions();
    bd->BlockData = new TFuncParamsOutData;
    bd->Flags |= ZPX_BLOCKFLAG_SETUPWITHOUTEDIT;
    return 0;
  }
  TFuncParamsOutData* data = Record(bd);
  if (!data) return 0;
  switch (mode) {
    case ZPX_BFM_CLEANUP:
      delete data;
      bd->BlockData = nullptr;
      return 0;
    case ZPX_BFM_VARCHECK:
      data->StructureText = Utf8OrEmpty(static_cast<const char*>(modeData));
      return 0;
    case ZPX_BFM_SETUP: {
      const int32_t result = ShowParamsOutWindow(bd, *data);
      if (result == 1) UpdateTextFlag(bd, *data);
      return result == 1 ? 1 : 0;
    }
    case ZPX_BFM_RESETCALC:
      data->Transfer.ResetLastValues();
      return 0;
    case ZPX_BFM_FUNCTIONCALL: {
      auto* call = static_cast<ZPX_FUNCTIONCALLDATA*>(modeData);
      if (!call || call->Function == 0) return 0;
      const TTransferFunctionIds& ids = TransferFunctions;
      try {
        if (call->Function == ids.AcceptFunction)
          AcceptOffer(bd, *data, static_cast<Wv3_AcceptFunctionData*>(call->Data));
        else if (call->Function == ids.AcceptParameter)
          StoreParameter(bd->Block, bd->VarTreeData, *data, static_cast<Wv3_AcceptParameterData*>(call->Data));
        else if (call->Function == ids.CheckParamTransfer)
          data->Transfer.CheckParamTransfer(bd->Block, -1,
                                            static_cast<Wv3_CheckParamTransferData*>(call->Data));
        else if (call->Function == ids.IsParameterTransferred)
          data->Transfer.AnswerParameterQuery(
              bd->Block, static_cast<Wv3_ParamQueryData*>(call->Data), kParamsOutInputVar);
      } catch (...) {
      }
      return 0;
    }
    case ZPX_BFM_TRANSLATE: {
      TWv3UserVarsAndFuncs set;
      Parse(data->FunctionText(), set);
      const bool changed =
          TranslateFunctionBlockTexts(data->TextRectMode, data->TextRectText, set, data->Function);
      if (changed && Library.TextRectEnabled && data->TextRectMode > 0)
        ApplyVarsToTextRect(set, bd->Block, data->TextRectMode, data->TextRectText);
      return 0;
    }
    case ZPX_BFM_SAVETXT:
      SaveParamsOutState(*data);
      return 0;
    case ZPX_BFM_LOADTXT:
      LoadParamsOutState(bd->Block, *data, static_cast<const char*>(modeData));
      UpdateTextFlag(bd, *data);
      return 0;
    default:
      return 0;
  }
}

TParamsOutWindowFn ParamsOutWindowHook = nullptr;

int32_t ShowParamsOutWindow(ZPX_BLOCKDATA* bd, TFuncParamsOutData& data) {
  if (!IsFedByFunctionSource(bd->Block, kParamsOutInputVar) && !Library.TextRectEnabled) {
    ShowLibraryMessage("NoInputFunctionAtBlock",
                       QStringLiteral("На этот блок функция сейчас не поступает"), QString(), 48);
    return 0;
  }
  return ParamsOutWindowHook ? ParamsOutWindowHook(bd, data) : 0;
}

}  // namespace wv3

WV3_EXPORT int32_t FuncParamsOut(int32_t mode,
                                                                        ZPX_BLOCKDATA* data,
                                                                        void* modeData) {
  return wv3::ParamsOutModel(mode, data, modeData);
}

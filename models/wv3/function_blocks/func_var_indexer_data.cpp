#include "function_blocks/func_var_indexer_data.h"

#include <vector>

#include "block_helpers.h"
#include "function_blocks/function_op_data.h"
#include "function_blocks/state_words.h"
#include "service_table.h"
#include "text_helpers.h"
#include "userfuncs/c_text_processor.h"
#include "userfuncs/transfer_declarations.h"
#include "userfuncs/transfer_functions.h"
#include "userfuncs/user_vars_and_funcs.h"

namespace wv3 {

namespace {

const char kFixedVarLines[] =
    "signal name \"_Start\" in run default 1\n"
    "signal name \"_Ready\" out default 0\n"
    "char name \"Func_in\" in menu default 0\n"
    "char name \"Func_out\" out menu default 0\n"
    "short name \"Aux_in\" in hide default 0\n"
    "short name \"Aux_out\" out hide default 0\n"
    "int name \"Index_in\" in run default -1\n"
    "signal name \"_Index_chg\" default 0";
constexpr int32_t kFirstArgOffset = 13, kFirstArgIndex = 8;

}  // namespace

TFuncVarIndexerWindowFn FuncVarIndexerWindowHook = nullptr;

TFuncVarIndexerData::TFuncVarIndexerData() { InputFunction.Assign(kZeroFunctionText); }

void IndexFunctionVars(TFuncVarIndexerData& data, void* block) {
  TWv3UserVarsAndFuncs object;
  const QStringList input = TextToLines(Utf8ToUStr(Utf8OrEmpty(data.InputFunction.Text())));
  object.LoadFromText(&input, false);

  // The ids of every name before and after indexing.
  TWv3UserVarList& vars = object.SimpleVars;
  std::vector<int32_t> oldIds, newIds;
  for (int32_t i = 0; i < vars.Count(); ++i) {
    oldIds.push_back(data.Transfer.RegisterName(vars.At(i)->Name));
    newIds.push_back(oldIds.back());
  }
  bool renamed = false;
  if (data.Operation != IndexNone && data.Index >= 0 && object.UserFunctions.Count() > 0) {
    const std::string suffix = std::to_string(data.Index);
    TWv3UserFunction* function = object.UserFunctions.At(0);
    for (int32_t i = 0; i < vars.Count(); ++i) {
      TWv3UserVar* var = vars.At(i);
      if (data.Operation == IndexSelected &&
          !data.SelectedNames.contains(Utf8ToUStr(var->Name), Qt::CaseSensitive))
        continue;
      const std::string newName = var->Name + suffix;
      if (vars.FindByName(newName)) continue;
      ReplaceCIdentifier(function->Body, newName, var->Name, kCUnqualified);
      var->SourceName = var->Name;
      var->Name = newName;
      newIds[static_cast<size_t>(i)] = data.Transfer.RegisterName(newName);
      renamed = true;
    }
  }
  QStringList lines;
  object.SaveFunctionToText(0, &lines, false);
  data.OutputFunction = ListTextToUtf8(lines);

  std::string links;
  const std::string declaration =
      kFixedVarLines +
      DeclareArgumentInputs(vars, &links, data.Transfer, nullptr, kFirstArgOffset, kFirstArgIndex);
  links += "\nvar \"Index_in\" ctrl \"_Index_chg\"";
  if (!ApplyVarStructure(block, declaration.c_str(), links.c_str())) {
    data.Transfer.Clear();
  } else {
    RegisterTransfer(vars, data.Transfer);
  }
  if (!renamed) return;
  for (size_t i = 0; i < oldIds.size(); ++i) {
    if (newIds[i] == oldIds[i]) continue;
    for (Wv3_FuncTransferParameter& p : data.Transfer.Items)
      if (p.NameId == oldIds[i]) p.ForwardNameId = newIds[i];
  }
}

void SaveFuncVarIndexerState(const TFuncVarIndexerData& data, int32_t context) {
  const bool keepOut = context == 6 || context == 8;
  WriteMultilineText("input", keepOut ? std::string(kZeroFunctionText)
                                      : Utf8OrEmpty(data.InputFunction.Text()));
  Svc.zpxWriteWordValueTextA("version", 1);
  if (!data.SelectedNames.isEmpty())
    Svc.zpxWriteWordStringTextA("ivars", UStrToUtf8(data.SelectedNames.join(u'\n')).c_str());
  Svc.zpxWriteWordValueTextA("index", data.Index);
  Svc.zpxWriteWordValueTextA("op", data.Operation);
}

bool LoadFuncVarIndexerState(TFuncVarIndexerData& data, const char* text, int32_t context) {
  data.InputFunction.Assign(nullptr);
  data.OutputFunction.clear();
  data.Transfer.Clear();
  data.SelectedNames.clear();
  data.Index = 0;
  data.Operation = IndexNone;
  if (!text || !*text) return false;

  std::string input;
  int32_t version = 0;
  TStateWordReader reader(text);
  std::string word;
  while (reader.Next(&word)) {
    if (word == "input") {
      input += reader.Text();
    } else if (word == "version") {
      version = reader.Integer();
    } else if (word == "ivars") {
      data.SelectedNames = TextToLines(Utf8ToUStr(reader.Text()));
      while (!data.SelectedNames.isEmpty() && data.SelectedNames.back().isEmpty())
        data.SelectedNames.removeLast();
    } else if (word == "index") {
      const int32_t value = reader.Integer();
      data.Index = value < 0 ? 0 : value;
    } else if (word == "op") {
      data.Operation = reader.Integer();
    } else if (word == "line") {
      reader.Text();
    }
  }
  if (context == 5 || context == 7 || version < 1) {
    data.InputFunction.Assign(kZeroFunctionText);
    data.Transfer.Clear();
  } else {
    data.InputFunction.Assign(input.c_str());
  }
  return true;
}

QString FuncVarIndexerHintText(const TFuncVarIndexerData& data) {
  QString text;
  auto append = [&](const QString& line) {
    if (!text.isEmpty()) text += u'\n';
    text += line;
  };
  if (data.LoopMark)
    append(QStringLiteral("Ошибка приема функции по связи - блоки замкнуты в кольцо"));
  if (data.BadIndex) append(QStringLiteral("По связи приходит недопустимое значение индекса"));
  if (data.IndexChanging)
    append(QStringLiteral("В процессе расчета на входе Index_in изменяется значение индекса "
                          "(используется только начальное значение)"));
  return text;
}

void ApplyFuncVarIndexerSettings(ZPX_BLOCKDATA* bd, TFuncVarIndexerData& data) {
  void* block = bd ? bd->Block : nullptr;
  IndexFunctionVars(data, block);
  SendFunctionText(block, kIndexerOutputVar, 1, data.OutputFunction.c_str(), nullptr);
}

}  // namespace wv3

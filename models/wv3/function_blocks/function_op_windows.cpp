/*
 * Holds what the setup windows of the function operation blocks need apart from widgets: the call
 * into the window part, the check of the integral's limit names and the step that puts confirmed
 * settings into effect. The window is reached through a hook pointer and is skipped while that
 * pointer is null. The limit check works on plain input and gives back a verdict per field, with
 * at most one message box. Applying the settings rebuilds the output function in the record first
 * and then sends that text from Func_out.
 */
#include "function_blocks/function_op_windows.h"

#include "foundation/utf_codec.h"
#include "function_blocks/function_op_builder.h"
#include "library_messages.h"
#include "library_state.h"
#include "service_table.h"
#include "userfuncs/transfer_functions.h"
#include "userfuncs/user_name_rules.h"

namespace wv3 {

TFuncOpWindowFn FuncOpWindowHook = nullptr;

int32_t ShowFuncOpWindow(ZPX_BLOCKDATA* bd, TFuncOpArgMaxData& data) {
  return FuncOpWindowHook ? FuncOpWindowHook(bd, data) : 0;
}

TIntegralLimitCheck CheckIntegralLimits(const TIntegralLimitInput& input, bool messages,
                                        const QString& caption) {
  TIntegralLimitCheck check;
  const QString lower = input.LowerName.trimmed(), upper = input.UpperName.trimmed();
  const QString variable = input.Variable.trimmed();
  QString clash;
  // Names are compared after trimming. With variable "x", lower " x " and upper "x", both
  // arguments, both limits are invalid and marked, one box names "x", and the focus goes to the
  // lower field.
  check.LowerValid = !input.LowerIsArgument || lower != variable;
  if (!check.LowerValid) clash = lower;
  check.UpperValid = !input.UpperIsArgument || upper != variable;
  if (!check.UpperValid && clash.isNull()) clash = upper;
  if (!clash.isNull() && messages) {
    const QString text = LibraryText(
        "TFuncOpArgMaxForm_Msg", "LimitVarDuplicateName", 2,
        QStringLiteral("Имя переменной предела интегрирования \"%NAME\" совпадает с именем "
                       "переменной интегрирования"));
    const std::string name = UStrToUtf8(clash);
    const QString shown = FormatWithPlaceholders(text, {{"%NAME", name.c_str()}});
    Svc.zpxMessageBoxW(UStrChars(shown), UStrChars(caption), 48);
    // With the messages off, the rule checks below still judge the names but open no second box.
    messages = false;
  }
  // An empty name is no argument: the fixed value stands instead.
  if (check.LowerValid && input.LowerIsArgument && !lower.isEmpty() &&
      !CheckUserNameRules(lower, caption, messages, 0, false)) {
    check.LowerValid = false;
    messages = false;
  }
  if (check.UpperValid && input.UpperIsArgument && !upper.isEmpty() &&
      !CheckUserNameRules(upper, caption, messages, 0, false)) {
    check.UpperValid = false;
  }
  check.Focus = !check.LowerValid   ? TLimitField::Lower
                : !check.UpperValid ? TLimitField::Upper
                                    : TLimitField::None;
  // An empty field can fail but gets no colour, as it has no text to mark.
  check.LowerMarked = !check.LowerValid && !lower.isEmpty();
  check.UpperMarked = !check.UpperValid && !upper.isEmpty();
  check.Valid = check.LowerValid && check.UpperValid;
  return check;
}

void ApplyFuncOpSettings(ZPX_BLOCKDATA* bd, TFuncOpArgMaxData& data) {
  // The rebuild comes first because the send reads OutputFunction. Without block data both calls
  // get a null block.
  RebuildFuncOpOutput(data, bd ? bd->Block : nullptr);
  SendFunctionText(bd ? bd->Block : nullptr, kFuncOpOutputVar, 1, data.OutputFunction.c_str(),
                   nullptr);
}

}  // namespace wv3

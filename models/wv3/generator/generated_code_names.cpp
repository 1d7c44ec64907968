#include "generator/generated_code_names.h"

#include <string>

#include "userfuncs/c_text_processor.h"
#include "userfuncs/user_vars_and_funcs.h"

namespace wv3 {

namespace {

bool Fits(const std::string& name) { return name.empty() || IsCIdentifierText(name); }

bool FunctionFits(const TWv3GeneralUserFunction& f) {
  if (!Fits(f.ResultVar) || !Fits(f.Name)) return false;
  for (int32_t i = 0; i < f.Params.Count(); ++i)
    if (!Fits(f.Params.At(i)->Name)) return false;
  return true;
}

}  // namespace

bool NamesFitGeneratedCode(const TWv3UserVarsAndFuncs& set) {
  for (const TWv3UserVarList* list : {&set.NumVars, &set.SimpleVars, &set.ServVars})
    for (int32_t i = 0; i < list->Count(); ++i)
      if (!Fits(list->At(i)->Name)) return false;
  for (int32_t i = 0; i < set.UserFunctions.Count(); ++i) {
    const TWv3UserFunction& f = *set.UserFunctions.At(i);
    if (!FunctionFits(f)) return false;
    for (int32_t k = 0; k < f.InnerCount(); ++k)
      if (!FunctionFits(*f.InnerAt(k))) return false;
  }
  return true;
}

}  // namespace wv3

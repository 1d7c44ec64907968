#include "generator/generated_code_names.h"

#include <string>

#include "library_messages.h"
#include "userfuncs/c_text_processor.h"
#include "userfuncs/user_vars_and_funcs.h"

namespace wv3 {

namespace {

bool Fits(const std::string& name) { return name.empty() || IsCIdentifierText(name); }

bool Refuse(const std::string& name, int kind, TRefusedName* refused) {
  if (refused) *refused = {name, kind};
  return false;
}

// `kind` names the function itself: an inner function's name is a
// function's, an outer function's result variable a variable's. `codeName`
// is how the function's name stands in the code: an inner function is
// called by "_f_" + its call name, so a call name such as "0" (the first
// one the inner functions window gives) or "int" is fine there; the box
// quotes the name as the user typed it.
bool FunctionFits(const TWv3GeneralUserFunction& f, const std::string& codeName,
                  TRefusedName* refused) {
  if (!Fits(f.ResultVar)) return Refuse(f.ResultVar, ObjValueVariable, refused);
  if (!Fits(codeName)) return Refuse(f.Name, ObjFunction, refused);
  for (int32_t i = 0; i < f.Params.Count(); ++i)
    if (!Fits(f.Params.At(i)->Name)) return Refuse(f.Params.At(i)->Name, ObjParameter, refused);
  return true;
}

}  // namespace

bool NamesFitGeneratedCode(const TWv3UserVarsAndFuncs& set, TRefusedName* refused) {
  for (const TWv3UserVarList* list : {&set.NumVars, &set.SimpleVars, &set.ServVars})
    for (int32_t i = 0; i < list->Count(); ++i)
      if (!Fits(list->At(i)->Name)) return Refuse(list->At(i)->Name, ObjValueVariable, refused);
  for (int32_t i = 0; i < set.UserFunctions.Count(); ++i) {
    const TWv3UserFunction& f = *set.UserFunctions.At(i);
    if (!FunctionFits(f, f.Name, refused)) return false;
    for (int32_t k = 0; k < f.InnerCount(); ++k)
      if (!FunctionFits(*f.InnerAt(k), f.InnerAt(k)->CallIdentifier(), refused)) return false;
  }
  return true;
}

}  // namespace wv3

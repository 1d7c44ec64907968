// Taking a function received from another block into a block's own set:
// in place of one of its functions (merge) or as an inner function of its
// first function (composition).

#include "userfuncs/user_vars_and_funcs.h"

#include "foundation/utf_codec.h"

namespace wv3 {

namespace {

TWv3UserVar* CopyVar(TWv3UserVarList& target, const TWv3UserVar& source, bool inUse) {
  TWv3UserVar* var = target.AddNewVar();
  var->Type = source.Type;
  var->Value = source.Value;
  var->ValueKind = source.ValueKind;
  var->Order = source.Order;
  var->Name = source.Name;
  var->InUse = inUse;
  return var;
}

void TakeFields(TWv3UserVar& target, const TWv3UserVar& source) {
  target.Type = source.Type;
  target.Value = source.Value;
  target.ValueKind = source.ValueKind;
  target.Order = source.Order;
}

}  // namespace

bool TWv3UserVarsAndFuncs::MergeReceivedFunction(int32_t index, TWv3UserVarsAndFuncs& received) {
  if (index < 0) return false;
  TWv3UserFunction* target = UserFunctions.GetOrCreate(index);
  if (!target || received.UserFunctions.Count() == 0) return false;
  const TWv3UserFunction& source = *received.UserFunctions.At(0);

  for (const auto& v : received.SimpleVars.Vars) {
    if (TWv3UserVar* own = SimpleVars.FindByName(v->Name)) {
      TakeFields(*own, *v);
      own->InUse = true;
      continue;
    }
    const int32_t n = NumVars.FindNameIndex(v->Name);
    if (n < 0) {
      CopyVar(SimpleVars, *v, true);
    } else if (v->Type == 'V' || v->Type == 'P') {
      NumVars.At(n)->Value = v->Value;
      NumVars.At(n)->InUse = true;
    } else if (NumVars.At(n)->KeepOnNewFunction) {
      v->Name = received.SimpleVars.MakeUniqueVarName(v->Name, nullptr, &NumVars);
      CopyVar(SimpleVars, *v, true);
    } else {
      NumVars.DeleteAt(n);
      CopyVar(SimpleVars, *v, true);
    }
  }
  for (const auto& v : received.ServVars.Vars) {
    if (TWv3UserVar* own = ServVars.FindByName(v->Name)) own->InUse = true;
    else CopyVar(ServVars, *v, true);
  }

  target->CopyInnerFrom(source);
  target->Title = source.Title;
  target->Body = source.Body;
  target->ResultVar = source.ResultVar;
  target->ReturnType = source.ReturnType;
  target->Name = source.Name;
  target->Params.CopyFrom(source.Params);
  target->ConnVar = source.ConnVar;
  target->FirstLineTitle = source.FirstLineTitle;
  target->Fixed = true;

  if (UserFunctions.Multiple) ClearUsedMarks();
  if (UserFunctions.Multiple && UserFunctions.ConnVarFromList && UseNumVars) {
    for (int32_t f = 0; f < UserFunctions.Count(); ++f) {
      const std::string connVar = UserFunctions.At(f)->ConnVar;
      if (connVar.empty() || NumVars.FindNameIndex(connVar) >= 0) continue;
      const int32_t i = SimpleVars.FindNameIndex(connVar);
      if (i >= 0 && SimpleVars.At(i)->Type == 'V') {
        NumVars.Add(SimpleVars.Extract(i))->InUse = true;
        continue;
      }
      if (i >= 0) {
        // The variable of list I gives way; the functions whose connection
        // variable this is keep it, so that it names the new value below
        // (renaming it too would leave that value unused, and dropped).
        const std::string renamed = SimpleVars.MakeUniqueVarName(connVar, nullptr, &NumVars);
        SimpleVars.At(i)->Name = renamed;
        std::vector<TWv3UserFunction*> connected;
        for (const auto& function : UserFunctions.Functions)
          if (function->ConnVar == connVar) connected.push_back(function.get());
        RenameVarEverywhere(connVar, renamed, true);
        for (TWv3UserFunction* function : connected) function->ConnVar = connVar;
      }
      TWv3UserVar* added = NumVars.AddNewVar();
      added->Name = connVar;
      added->Type = 'V';
      added->InUse = true;
    }
  }
  if (UserFunctions.Multiple) MarkUsedVars(false);
  DropUnusedVars();
  return true;
}

int32_t TWv3UserVarsAndFuncs::ComposeFunction(TWv3UserVarsAndFuncs& received,
                                              const std::string& name,
                                              TWv3GeneralUserFunction** inner) {
  if (inner) *inner = nullptr;
  for (const auto& v : received.SimpleVars.Vars) v->InUse = false;
  TWv3UserFunction* host = UserFunctions.GetOrCreate(0);
  if (!host || received.UserFunctions.Count() == 0) return -1;
  TWv3UserFunction& source = *received.UserFunctions.At(0);

  // Names of inner functions on the move carry "@" in front, so that no
  // rename meets a name still in use.
  QStringList moved;
  std::vector<const TWv3GeneralUserFunction*> toCopy;
  for (int32_t q = 0; q < source.InnerCount(); ++q) {
    TWv3GeneralUserFunction* function = source.InnerAt(q);
    const std::string old = function->Name;
    if (const TWv3GeneralUserFunction* equal = host->FindEqualInner(*function)) {
      moved << Utf8ToUStr(equal->Name);
      source.RenameFunction(old, "@" + equal->Name);
      continue;
    }
    if (host->FindInnerByName(old)) {
      const std::string unique = host->UniqueInnerName(old, &moved);
      moved << Utf8ToUStr(unique);
      source.RenameFunction(old, "@" + unique);
    }
    toCopy.push_back(function);
  }
  for (const TWv3GeneralUserFunction* from : toCopy) {
    TWv3GeneralUserFunction* to = host->AddNewInner();
    to->Title = from->Title;
    to->Body = from->Body;
    to->ResultVar = from->ResultVar;
    to->ReturnType = from->ReturnType;
    to->Name = from->Name;
    to->Params.CopyFrom(from->Params);
  }
  for (const QString& x : moved) host->RenameFunction("@" + UStrToUtf8(x), UStrToUtf8(x));

  auto composed = std::make_unique<TWv3GeneralUserFunction>();
  composed->Name = host->UniqueInnerName(name, nullptr);
  for (const auto& v : received.SimpleVars.Vars) {
    TWv3InnerFunctionParam* param = composed->Params.AddNew();
    param->Name = v->Name;
    param->Kind = v->Type;
    param->Type = v->ValueKind;
    v->InUse = true;
  }
  for (const auto& v : received.ServVars.Vars) {
    if (TWv3UserVar* own = ServVars.FindByName(v->Name)) TakeFields(*own, *v);
    else CopyVar(ServVars, *v, false);
  }
  composed->ResultVar = source.ResultVar;
  composed->ReturnType = source.ReturnType;
  composed->Body = source.Body;
  composed->Title = source.Title;
  for (const QString& x : moved) composed->RenameFunction("@" + UStrToUtf8(x), UStrToUtf8(x));

  int32_t index = -1;
  TWv3GeneralUserFunction* result = host->FindEqualInner(*composed, &index);
  if (!result) result = host->AddInner(std::move(composed), &index);
  if (inner) *inner = result;
  return index;
}

void TWv3UserVarsAndFuncs::MarkUsedVars(bool clearFirst) {
  if (clearFirst) ClearUsedMarks();
  const bool connVars = UseNumVars && UserFunctions.ConnVarFromList && UserFunctions.Multiple;
  for (const auto& var : NumVars.Vars)
    if (UserFunctions.AnyUsesName(var->Name) || (connVars && UserFunctions.ConnVarInUse(var->Name)))
      var->InUse = true;
  for (const auto& var : SimpleVars.Vars)
    if (UserFunctions.AnyUsesName(var->Name)) var->InUse = true;
  for (const auto& var : ServVars.Vars)
    if (UserFunctions.AnyUsesVarName(var->Name)) var->InUse = true;
}

void TWv3UserVarsAndFuncs::DropUnusedVars() {
  for (const auto& var : NumVars.Vars)
    if (!var->InUse && !var->KeepOnNewFunction) OutTables.RemoveName(var->Name);
  NumVars.DeleteUnused();
  SimpleVars.DeleteUnused();
  ServVars.DeleteUnused();
}

}  // namespace wv3

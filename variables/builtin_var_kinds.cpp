#include "variables/builtin_var_kinds.h"

#include "variables/array_var.h"
#include "variables/runtime_var.h"
#include "variables/string_var.h"
#include "variables/struct_var.h"

void RegisterBuiltInVarKinds() {
  RegisterArrayVarKind();
  RegisterStringVarKind();
  RegisterRuntimeVarKind();
  RegisterStructVarKind();
}

#include "shell/var_set_comp_block_vars.h"

#include "helper_objects/helper_objects_set.h"
#include "helper_objects/vars_helper.h"
#include "variables/struct_var.h"
#include "variables/var_edit_row.h"

void* TVarSetCompBlockVars::Make(const TStructVar* vars,
                                 const std::vector<TVarEditAutoConn>* autoConns) {
  auto* set = new TVarsHelper();
  // The set keeps its own copy; the working copy stays the dialog's.
  set->SetStructAndNotify(const_cast<TStructVar*>(vars), nullptr);
  if (autoConns)
    for (const TVarEditAutoConn& conn : *autoConns) set->AddAutoConn(conn.Var, conn.Target);
  return LinkNewHelperObject(set);
}

void TVarSetCompBlockVars::Free(void* object) {
  // Only an object this program made and still holds is released; a
  // module may have deleted it through the services already.
  if (THelperObject* live = HelperObjectOfHandle(object, hocVarSet))
    HelperObjects().RequestDelete(live);
}

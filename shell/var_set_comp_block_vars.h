#pragma once
// The variable-set object a compiler module gets with a request about a
// model block: a live helper object of the program (so the module reaches
// it through the variable-set services) holding a copy of the dialog's
// working variables and auto-connections. It goes when the request ends.

#include "service_api/auto_comp_prop_edit.h"

class TVarSetCompBlockVars : public TCompBlockVarsFactory {
 public:
  void* Make(const TStructVar* vars, const std::vector<TVarEditAutoConn>* autoConns) override;
  void Free(void* object) override;
};
